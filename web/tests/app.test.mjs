// The page as an app on a phone: Chromium finds it installable, once loaded it plays
// without the server, and its labels are sharp at the phone's scale.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { launchOptions, serveSite, startBrowser } from './browser.mjs';
import { edgeWidth } from './edge.mjs';

let served, browser;
before(async () => {
  served = await startBrowser();
  ({ browser } = served);
});
after(async () => {
  await served?.close();
});

const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };

async function open(address) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.goto(address);
  await page.waitForFunction(() => window.conquista.frames >= 10, null, { timeout: 60000 });
  // Controlled by the worker, its cache filled.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
  return { context, page, errors };
}
const state = (page) => page.evaluate(() => window.conquista.state());
// Taps the named widget (its rectangle in drawing pixels from the bottom left) until `done`.
async function tapWidgetUntil(page, name, done) {
  for (let attempt = 0; attempt < 20; ++attempt) {
    const status = await state(page);
    if (done(status)) return true;
    const widget = status.widgets.find((w) => w.name === name);
    if (widget) {
      const { height, ratio } = await page.evaluate(() =>
        ({ height: window.conquista.height, ratio: window.devicePixelRatio }));
      const [x, y] = [0, 1].map((axis) => (widget.min[axis] + widget.max[axis]) / 2);
      await page.touchscreen.tap(x / ratio, (height - y) / ratio);
    }
    await page.waitForTimeout(300);
  }
  return false;
}

// A profile of its own: Chromium installs nothing from a private window.
test('Chromium finds the page installable: manifest, icons and an offline worker', async () => {
  const profile = mkdtempSync(path.join(tmpdir(), 'conquista-profile-'));
  const context = await chromium.launchPersistentContext(profile, { ...launchOptions(), ...phone });
  const page = context.pages()[0] ?? await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(served.address);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.orientation, 'landscape');
  assert.ok(parsed.icons.some((icon) => icon.purpose === 'maskable' && icon.sizes === '512x512'));
  assert.equal(await page.locator('meta[name="theme-color"]').getAttribute('content'), parsed.theme_color);
  assert.deepEqual(errors, []);
  await context.close();
  rmSync(profile, { recursive: true, force: true });
});

test('after one visit the game loads and plays a level with the server gone', async () => {
  const site = await serveSite();
  const { context, page, errors } = await open(site.address);
  const version = await page.evaluate(() => window.conquista.version);
  await site.stop();
  await page.reload();
  await page.waitForFunction(() => window.conquista.frames >= 10, null, { timeout: 60000 });
  assert.equal(await page.evaluate(() => window.conquista.version), version);
  assert.ok(await tapWidgetUntil(page, 'btnPlay', (s) => s.menu?.panel === 'SelectionWorld'), 'the level selection opens offline');
  assert.ok(await tapWidgetUntil(page, '1', (s) => s.level === 'Andalucía'), 'the first level starts offline');
  await page.waitForFunction(() => window.conquista.state().match?.EstadoPartida === 0, null,
    { timeout: 60000 });
  assert.deepEqual(errors.filter((e) => !e.includes('net::ERR_CONNECTION_REFUSED')), []);
  await context.close();
});

// The main menu's "Play" is drawn about twice the size its glyphs are baked at on a phone at
// scale 3. Bitmap glyphs stretched that far took 2.1 device pixels to pass from the button's
// colour to the text's; glyphs drawn from distance fields take about one.
test('labels keep hard edges at three device pixels a CSS pixel', async () => {
  const context = await browser.newContext({ ...phone, deviceScaleFactor: 3 });
  const page = await context.newPage();
  await page.goto(served.address + '?resolution=full');
  await page.waitForFunction(() => window.conquista.frames >= 90, null, { timeout: 60000 });
  const status = await state(page);
  const play = status.widgets.find((w) => w.name === 'btnPlay');
  const height = await page.evaluate(() => window.conquista.height);
  const at = { x: (play.min[0] + play.max[0]) / 6, y: (height - (play.min[1] + play.max[1]) / 2) / 3 };
  const { width, rows } = await edgeWidth(page, at, (play.max[0] - play.min[0]) / 6);
  assert.ok(rows > 20, `the label is found (${rows} rows cross it)`);
  assert.ok(width < 1.5, `edges ${width.toFixed(2)} device pixels wide`);
  await context.close();
});
