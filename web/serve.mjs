// Serves the built site as a phone would fetch it: only the site's own files, precompressed
// (Brotli or gzip, as the browser accepts), the versioned files cached for good and the rest
// revalidated each time.
//   node web/serve.mjs SITE_DIR [--port N] [--bind ADDRESS] [--cert FILE --key FILE]
import { createServer } from 'node:http';
import { createServer as createSecureServer } from 'node:https';
import { readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
const encodings = [['br', '.br'], ['gzip', '.gz']];

// The file a request names inside `root`, or null: nothing outside it, no hidden files,
// no precompressed copies asked for by name.
export function siteFile(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (name.endsWith('/')) name += 'index.html';
  const parts = name.split('/').filter((part) => part !== '');
  if (parts.some((part) => part.startsWith('.') || part.includes('\\') || part.includes('\0')))
    return null;
  if (/\.(br|gz)$/.test(name)) return null;
  const file = path.join(root, ...parts);
  try {
    return statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

function cacheControl(root, file) {
  const inVersioned = path.relative(root, file).split(path.sep)[0] === 'v';
  return inVersioned ? 'public, max-age=31536000, immutable' : 'no-cache';
}

// The request's answer: status, headers, body (a Buffer, or empty).
export function answer(root, request) {
  if (request.method !== 'GET' && request.method !== 'HEAD')
    return { status: 405, headers: { Allow: 'GET, HEAD' }, body: Buffer.alloc(0) };
  const file = siteFile(root, request.url);
  if (file === null) return { status: 404, headers: { 'Content-Type': 'text/plain' }, body: Buffer.from('not found\n') };
  const accepted = String(request.headers['accept-encoding'] ?? '');
  let body = null, encoding = null;
  for (const [name, suffix] of encodings) {
    if (!new RegExp(`(^|[ ,])${name}($|[ ,;])`).test(accepted)) continue;
    try {
      body = readFileSync(file + suffix);
      encoding = name;
      break;
    } catch {
      // no precompressed copy of this one
    }
  }
  body ??= readFileSync(file);
  const stat = statSync(file);
  const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
  const headers = {
    'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
    'Cache-Control': cacheControl(root, file),
    'Vary': 'Accept-Encoding',
    'ETag': tag,
    'X-Content-Type-Options': 'nosniff',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  if (request.headers['if-none-match'] === tag) return { status: 304, headers, body: Buffer.alloc(0) };
  headers['Content-Length'] = body.length;
  return { status: 200, headers, body: request.method === 'HEAD' ? Buffer.alloc(0) : body };
}

// A server of `root` (not yet listening); with `tls` ({ cert, key } file contents), HTTPS.
export function siteServer(root, tls = null) {
  const handle = (request, response) => {
    const { status, headers, body } = answer(root, request);
    response.writeHead(status, headers);
    response.end(body);
  };
  return tls ? createSecureServer(tls, handle) : createServer(handle);
}

function main(argv) {
  const options = { port: 8080, bind: '127.0.0.1', cert: null, key: null };
  const [root, ...rest] = argv;
  for (let i = 0; i < rest.length; i += 2) {
    const flag = rest[i].replace(/^--/, '');
    if (!(flag in options) || rest[i + 1] === undefined) {
      console.error(`serve.mjs: unknown flag or missing value: ${rest[i]}`);
      process.exit(2);
    }
    options[flag] = rest[i + 1];
  }
  if (!root || !statSync(root, { throwIfNoEntry: false })?.isDirectory()) {
    console.error(`serve.mjs: ${root ?? '(no folder)'}: not a folder; build the site first`);
    process.exit(2);
  }
  if ((options.cert === null) !== (options.key === null)) {
    console.error('serve.mjs: --cert and --key go together');
    process.exit(2);
  }
  const tls = options.cert ? { cert: readFileSync(options.cert), key: readFileSync(options.key) } : null;
  const scheme = tls ? 'https' : 'http';
  siteServer(root, tls).listen(Number(options.port), options.bind, () =>
    console.log(`scripts/web: open ${scheme}://${options.bind}:${options.port}/ (Ctrl-C stops)`));
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) main(process.argv.slice(2));
