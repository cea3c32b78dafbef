// Assembles what the page serves, in BUILD_DIR/site: the game's files under v/VERSION/
// (VERSION from their contents, so a new build never mixes with an old one's), the page,
// its manifest, icons and service worker naming that version, and of each text or binary
// file a Brotli and a gzip copy for the server to send.
//   node web/site.mjs SOURCE_WEB_DIR BUILD_DIR ICONS_DIR
import { createHash } from 'node:crypto';
import { cpSync, mkdirSync, readFileSync, readdirSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [source, build, icons] = process.argv.slice(2);
const versioned = ['conquista.js', 'conquista.wasm', 'conquista.data'];
const compressed = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest']);

const hash = createHash('sha256');
for (const name of versioned) hash.update(readFileSync(path.join(build, name)));
hash.update(readFileSync(path.join(source, 'index.html')));
hash.update(readFileSync(path.join(source, 'sw.js')));
const version = hash.digest('hex').slice(0, 12);

// Built beside the old site and swapped in at once, so a server never serves half of it.
const site = path.join(build, 'site');
const next = path.join(build, 'site.next');
rmSync(next, { recursive: true, force: true });
mkdirSync(path.join(next, 'v', version), { recursive: true });
for (const name of versioned) cpSync(path.join(build, name), path.join(next, 'v', version, name));
cpSync(icons, path.join(next, 'icons'), { recursive: true });
cpSync(path.join(source, 'manifest.webmanifest'), path.join(next, 'manifest.webmanifest'));
const fill = (text) => text.replaceAll('@VERSION@', version);
writeFileSync(path.join(next, 'index.html'), fill(readFileSync(path.join(source, 'index.html'), 'utf8')));

// Every file but the worker itself, as the worker's cache holds them.
const files = [];
(function walk(folder, prefix) {
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const relative = prefix + entry.name;
    if (entry.isDirectory()) walk(path.join(folder, entry.name), relative + '/');
    else files.push(relative);
  }
})(next, '');
files.sort();
writeFileSync(path.join(next, 'sw.js'),
  fill(readFileSync(path.join(source, 'sw.js'), 'utf8')).replace('@FILES@', JSON.stringify(['./', ...files])));

for (const relative of [...files, 'sw.js']) {
  if (!compressed.has(path.extname(relative))) continue;
  const file = path.join(next, relative);
  const bytes = readFileSync(file);
  writeFileSync(file + '.gz', gzipSync(bytes, { level: 9 }));
  writeFileSync(file + '.br', brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}

const old = path.join(build, 'site.old');
rmSync(old, { recursive: true, force: true });
try {
  renameSync(site, old);
} catch {
  // the first build has no site yet
}
renameSync(next, site);
rmSync(old, { recursive: true, force: true });
console.log(`site ${version}: ${files.length + 1} files in ${site}`);
