// The web build in Debian's Chromium on a phone held sideways: it loads, draws frames at
// the device pixel ratio, and answers a tap.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const buildDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../build-web');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream' };
const phone = { width: 844, height: 390, scale: 3 };

// CHROMIUM names the browser; otherwise the one on PATH.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

let server, browser, address;
before(async () => {
  server = createServer(async (request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.replace(/^\/$/, '/index.html');
    try {
      const body = await readFile(path.join(buildDir, path.normalize(name)));
      response.writeHead(200, { 'Content-Type': types[path.extname(name)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  address = `http://127.0.0.1:${server.address().port}/`;
  const env = { ...process.env };
  delete env.DISPLAY;  // headless, whatever the desktop
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    env,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  });
});
after(async () => {
  await browser?.close();
  server?.close();
});

async function openPhone() {
  const context = await browser.newContext({
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.scale,
    hasTouch: true,
    isMobile: true,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.goto(address);
  return { context, page, errors };
}

const framesDrawn = (page) => page.evaluate(() => window.conquista.frames);

test('the menu draws frames on the whole canvas at the device pixel ratio', async () => {
  const { context, page, errors } = await openPhone();
  await page.waitForFunction(() => window.conquista.frames >= 30, null, { timeout: 30000 });
  const status = await page.evaluate(() => window.conquista);
  assert.equal(status.width, phone.width * phone.scale);
  assert.equal(status.height, phone.height * phone.scale);
  await page.screenshot({ path: path.join(buildDir, 'menu.png') });
  assert.deepEqual(errors, []);
  await context.close();
});

test('a tap reaches the game and the frames go on', async () => {
  const { context, page, errors } = await openPhone();
  await page.waitForFunction(() => window.conquista.frames >= 30, null, { timeout: 30000 });
  await page.touchscreen.tap(phone.width / 2, phone.height / 2);
  const before = await framesDrawn(page);
  await page.waitForFunction((n) => window.conquista.frames > n + 10, before, { timeout: 10000 });
  await page.screenshot({ path: path.join(buildDir, 'tapped.png') });
  assert.deepEqual(errors, []);
  await context.close();
});
