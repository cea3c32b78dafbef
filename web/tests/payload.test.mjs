// What a phone downloads to play: the page, the game's code and its data, compressed as a
// web server sends them, stays under 2 MB.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, statSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const buildDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../build-web');
const files = ['index.html', 'conquista.js', 'conquista.wasm', 'conquista.data'];

test('the page, the code and the data travel in under 2 MB compressed', () => {
  const sizes = files.map((name) => {
    const bytes = readFileSync(path.join(buildDir, name));
    return { name, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  });
  const total = sizes.reduce((sum, file) => sum + file.gzip, 0);
  assert.ok(total < 2 * 1000 * 1000, `${total} bytes: ${JSON.stringify(sizes)}`);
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
