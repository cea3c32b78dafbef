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
import { decodePng } from './png.mjs';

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
const waitFrames = async (page, count) => {
  const start = await framesDrawn(page);
  await page.waitForFunction((n) => window.conquista.frames >= n, start + count, { timeout: 30000 });
};
// The page's colour at a point in CSS pixels.
async function colourAt(page, { x, y }) {
  return decodePng(await page.screenshot({ clip: { x, y, width: 1, height: 1 } })).at(0, 0);
}
async function brightness(page, x, y) {
  const [r, g, b] = await colourAt(page, { x, y });
  return (r + g + b) / 3;
}
// Where things stand on this phone: the main menu's Play button (a light button on a dark
// page), the level selection's first card, Andalucía's two starting bases, and the pause
// menu's Resume button.
const play = { x: 422, y: 205 };
const firstLevel = { x: 169, y: 140 };
const blueBase = { x: 152, y: 221 };
const orangeBase = { x: 692, y: 250 };
const resume = { x: 422, y: 180 };

// Panels slide in: a tap is repeated, a few frames apart, until the point it was aimed at
// shows the next panel (`changed` says how it looks there then).
async function tapUntil(page, point, changed) {
  for (let attempt = 0; attempt < 10; ++attempt) {
    await page.touchscreen.tap(point.x, point.y);
    await waitFrames(page, 15);
    if (changed(await brightness(page, point.x, point.y))) return true;
  }
  return false;
}

// From the main menu to Andalucía, by taps.
async function openFirstLevel(page) {
  assert.ok(await tapUntil(page, play, (light) => light < 150), 'the level selection opens');
  assert.ok(await tapUntil(page, firstLevel, (light) => light < 120), 'Andalucía opens');
}

// The level opens with its title card, during which it cannot pause yet: the action is
// tried again, a few frames apart, until the pause menu shows.
async function pauseBy(page, action) {
  for (let attempt = 0; attempt < 40; ++attempt) {
    await action();
    await waitFrames(page, 10);
    if (await brightness(page, resume.x, resume.y) > 180) return true;
  }
  return false;
}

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

test('a tap on Play leaves the menu for the level selection', async () => {
  const { context, page, errors } = await openPhone();
  await page.waitForFunction(() => window.conquista.frames >= 30, null, { timeout: 30000 });
  assert.ok(await brightness(page, play.x, play.y) > 180, 'the Play button is where it was');
  assert.ok(await tapUntil(page, play, (light) => light < 150), 'the menu is gone');
  await page.screenshot({ path: path.join(buildDir, 'levels.png') });
  // The tap let the page start its sound, and the menu's song reaches it.
  assert.equal(await page.evaluate(() => Module.conquistaSound.queued() >= 0), true, 'sound started');
  await page.waitForFunction(() => window.conquista.soundPeak > 0.01 &&
    window.conquista.soundPlayed > 0, null, { timeout: 30000 });
  assert.deepEqual(errors, []);
  await context.close();
});

test('the data folder comes back from IndexedDB after a reload', async () => {
  const { context, page, errors } = await openPhone();
  const read = () => Module.FS.readFile('/data/SaveFile.json', { encoding: 'utf8' });
  // The game saves its first progress at start; a file of the test's own beside it shows
  // that what comes back was kept, not made again.
  await page.waitForFunction(() => window.conquista.frames > 0 &&
    Module.FS.readdir('/data').includes('SaveFile.json'), null, { timeout: 30000 });
  await page.evaluate(() => {
    Module.FS.writeFile('/data/kept.txt', 'kept');
    window.conquista.synced = 0;
    Module.conquistaSyncData();
  });
  await page.waitForFunction(() => window.conquista.synced > 0, null, { timeout: 30000 });
  const before = await page.evaluate(read);
  await page.reload();
  // Loaded before the game starts: there at the first frame.
  await page.waitForFunction(() => window.conquista.frames > 0, null, { timeout: 30000 });
  assert.equal(await page.evaluate(() => Module.FS.readFile('/data/kept.txt', { encoding: 'utf8' })), 'kept');
  assert.equal(await page.evaluate(read), before);
  assert.deepEqual(errors, []);
  await context.close();
});

test('taps lead to the first level, where the teams hold their bases, and Esc pauses it', async () => {
  const { context, page, errors } = await openPhone();
  await page.waitForFunction(() => window.conquista.frames >= 30, null, { timeout: 30000 });
  await openFirstLevel(page);
  await page.screenshot({ path: path.join(buildDir, 'level.png') });
  // The map fades in: its colours are read once they have settled.
  const blue = ([r, , b]) => b > r + 60, orange = ([r, , b]) => r > b + 60;
  let human, opponent;
  for (let attempt = 0; attempt < 20; ++attempt) {
    [human, opponent] = [await colourAt(page, blueBase), await colourAt(page, orangeBase)];
    if (blue(human) && orange(opponent)) break;
    await waitFrames(page, 5);
  }
  assert.ok(blue(human), `the human's base is blue, not rgb ${human}`);
  assert.ok(orange(opponent), `the opponent's base is orange, not rgb ${opponent}`);
  assert.ok(await brightness(page, resume.x, resume.y) < 120, 'no panel over the map yet');
  assert.ok(await pauseBy(page, () => page.keyboard.press('Escape')), 'the pause menu is up');
  await page.screenshot({ path: path.join(buildDir, 'paused.png') });
  assert.deepEqual(errors, []);
  await context.close();
});

test('a hidden tab pauses the level', async () => {
  const { context, page, errors } = await openPhone();
  await page.waitForFunction(() => window.conquista.frames >= 30, null, { timeout: 30000 });
  await openFirstLevel(page);
  assert.ok(await brightness(page, resume.x, resume.y) < 120, 'no panel over the map yet');
  // As when the phone switches to another app: the page hides, then shows again.
  const visibility = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', { configurable: true,
      get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  assert.ok(await pauseBy(page, async () => {
    await visibility(true);
    await waitFrames(page, 2);
    await visibility(false);
  }), 'the pause menu is up');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the canvas follows the window: a wider phone, and a card asking to turn a portrait one', async () => {
  const { context, page, errors } = await openPhone();
  await page.waitForFunction(() => window.conquista.frames >= 10, null, { timeout: 30000 });
  const rotateShown = () => page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display !== 'none');
  assert.equal(await rotateShown(), false);
  await page.setViewportSize({ width: 960, height: 411 });  // about 21:9
  await waitFrames(page, 5);
  assert.deepEqual(await page.evaluate(() => [window.conquista.width, window.conquista.height]),
    [960 * phone.scale, 411 * phone.scale]);
  await page.setViewportSize({ width: phone.height, height: phone.width });
  await waitFrames(page, 5);
  assert.equal(await rotateShown(), true);
  assert.deepEqual(errors, []);
  await context.close();
});
