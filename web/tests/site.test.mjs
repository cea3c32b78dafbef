// The site as scripts/web serves it: only the build's outputs, the encoding the browser
// accepts, the versioned files cached for good and the page revalidated.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import path from 'node:path';
import { siteDir } from './browser.mjs';
import { answer } from '../serve.mjs';

const version = readdirSync(path.join(siteDir, 'v'))[0];
const ask = (url, headers = {}, method = 'GET') => answer(siteDir, { url, method, headers });

test('each file comes in the encoding asked for, with its cache rule', () => {
  const cases = [
    // url, accept-encoding, content-encoding, cache-control, type
    ['/', 'gzip, deflate, br', 'br', 'no-cache', 'text/html; charset=utf-8'],
    ['/index.html', 'gzip', 'gzip', 'no-cache', 'text/html; charset=utf-8'],
    ['/sw.js', '', undefined, 'no-cache', 'text/javascript; charset=utf-8'],
    ['/manifest.webmanifest', 'br', 'br', 'no-cache', 'application/manifest+json'],
    [`/v/${version}/conquista.wasm`, 'br;q=1.0, gzip;q=0.8', 'br', 'public, max-age=31536000, immutable', 'application/wasm'],
    [`/v/${version}/conquista.js?x=1`, 'gzip', 'gzip', 'public, max-age=31536000, immutable', 'text/javascript; charset=utf-8'],
    ['/icons/icon-192.png', 'br', undefined, 'no-cache', 'image/png'],
  ];
  for (const [url, accepted, encoding, cache, type] of cases) {
    const { status, headers, body } = ask(url, { 'accept-encoding': accepted });
    assert.equal(status, 200, url);
    assert.equal(headers['Content-Encoding'], encoding, url);
    assert.equal(headers['Cache-Control'], cache, url);
    assert.equal(headers['Content-Type'], type, url);
    const file = path.join(siteDir, new URL(url, 'http://x').pathname.replace(/\/$/, '/index.html'));
    const plain = encoding === 'br' ? brotliDecompressSync(body) : encoding === 'gzip' ? gunzipSync(body) : body;
    assert.ok(plain.equals(readFileSync(file)), `${url} decodes to the file`);
  }
});

test('a page asked again with its tag is not sent again', () => {
  const first = ask('/', { 'accept-encoding': 'br' });
  const again = ask('/', { 'accept-encoding': 'br', 'if-none-match': first.headers.ETag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  assert.equal(ask('/', { 'accept-encoding': 'gzip', 'if-none-match': first.headers.ETag }).status, 200,
    'another encoding is another answer');
});

test('nothing but the site is served', () => {
  const refused = ['/CMakeCache.txt', '/compile_commands.json', '/../CMakeCache.txt', '/%2e%2e/CMakeCache.txt',
    `/v/${version}/../../../CMakeCache.txt`, '/..%2fCMakeCache.txt', '/index.html.br', '/%00', '/.git/config',
    '/build.ninja', '/conquista.wasm', '/v/', '/%E0%A4%A'];
  for (const url of refused) assert.equal(ask(url).status, 404, url);
  assert.equal(ask('/', {}, 'POST').status, 405);
  assert.equal(ask('/', {}, 'HEAD').body.length, 0);
});
