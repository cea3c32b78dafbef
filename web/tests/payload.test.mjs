// What a phone downloads to play: the page, the game's code and its data, as the site
// serves them (Brotli), stays under 600 KB, and under 1 MB for a browser that takes gzip only.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const buildDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../build-web');
const siteDir = path.join(buildDir, 'site');
const version = readdirSync(path.join(siteDir, 'v'))[0];
const files = ['index.html', ...['conquista.js', 'conquista.wasm', 'conquista.data'].map((name) => `v/${version}/${name}`)];

test('the page, the code and the data travel in under 600 KB compressed', () => {
  const sizes = files.map((name) => {
    const size = (suffix) => statSync(path.join(siteDir, name + suffix)).size;
    return { name, raw: size(''), br: size('.br'), gzip: size('.gz') };
  });
  const total = (encoding) => sizes.reduce((sum, file) => sum + file[encoding], 0);
  assert.ok(total('br') < 600 * 1000, `${total('br')} bytes: ${JSON.stringify(sizes)}`);
  assert.ok(total('gzip') < 1000 * 1000, `${total('gzip')} bytes: ${JSON.stringify(sizes)}`);
});

// The fonts are cut down to what the labels draw (Font bakes U+0020 to U+00FF): every such
// glyph Debian's faces have is still there, and little else.
test('the shipped fonts hold every glyph a label can draw and not much more', () => {
  const codePoints = (file) => JSON.parse(execFileSync('/usr/bin/python3', ['-c',
    'import json, sys; from fontTools.ttLib import TTFont; ' +
    'print(json.dumps(sorted(TTFont(sys.argv[1]).getBestCmap())))', file], { encoding: 'utf8' }));
  for (const face of ['DejaVuSans', 'DejaVuSans-Bold']) {
    const shipped = path.join(buildDir, 'fonts', `${face}.ttf`);
    const drawn = codePoints(`/usr/share/fonts/truetype/dejavu/${face}.ttf`).filter((c) => c >= 0x20 && c <= 0xff);
    assert.deepEqual(codePoints(shipped), drawn, face);
    assert.ok(statSync(shipped).size < 100 * 1000, `${face}: ${statSync(shipped).size} bytes`);
  }
});

// The fonts' licence asks that its notice travel with every copy: the cut keeps the licence
// text (name record 13) and its address (14) as Debian's faces carry them.
test('the shipped fonts keep their licence records', () => {
  const licence = (file) => JSON.parse(execFileSync('/usr/bin/python3', ['-c',
    'import json, sys; from fontTools.ttLib import TTFont; name = TTFont(sys.argv[1])["name"]; ' +
    'print(json.dumps([str(name.getName(i, 3, 1, 0x409) or "") for i in (13, 14)]))', file],
    { encoding: 'utf8' }));
  for (const face of ['DejaVuSans', 'DejaVuSans-Bold']) {
    const system = licence(`/usr/share/fonts/truetype/dejavu/${face}.ttf`);
    assert.ok(system[0].includes('Bitstream Vera') && system[1].startsWith('http'), face);
    assert.deepEqual(licence(path.join(buildDir, 'fonts', `${face}.ttf`)), system, face);
  }
});
