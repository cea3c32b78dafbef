// A phone with a notch and a home bar, its safe-area insets set through the DevTools
// protocol: the game reads them from env(safe-area-inset-*) and keeps its widgets, its bases
// and the full-screen button inside.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { buildDir, startBrowser } from './browser.mjs';
import { state, tapWidgetUntil, waitFrames, waitForState } from './game.mjs';

const phone = { width: 844, height: 390, scale: 3 };
// CSS pixels, as an iPhone held sideways reports them with the notch on either side.
const insets = { top: 0, left: 44, bottom: 21, right: 44 };

let served, browser, address;
before(async () => {
  served = await startBrowser();
  ({ browser, address } = served);
});
after(async () => {
  await served?.close();
});

async function openNotchedPhone() {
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
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  // At full resolution, so that the insets come out at exactly three drawing pixels apiece.
  await page.goto(address + '?seed=1&resolution=full');
  await page.waitForFunction(() => window.conquista.frames >= 10, null, { timeout: 30000 });
  return { context, page, errors };
}

// Drawing pixels from the canvas' bottom left to CSS pixels from its top left.
const css = ([x, y]) => ({ x: x / phone.scale, y: phone.height - y / phone.scale });

// The safe area in drawing pixels from the bottom left, and what lies outside it or under the
// full-screen button: every widget a finger can touch, and every base's centre.
const safe = {
  min: [insets.left * phone.scale, insets.bottom * phone.scale],
  max: [(phone.width - insets.right) * phone.scale, (phone.height - insets.top) * phone.scale],
};
async function faults(page, screen) {
  const status = await state(page);
  const button = await page.locator('#fullscreen-slot').boundingBox();
  const under = ([x, y]) => {
    const at = css([x, y]);
    return at.x > button.x && at.x < button.x + button.width && at.y > button.y && at.y < button.y + button.height;
  };
  const found = [];
  for (const widget of status.widgets) {
    if (widget.min[0] < safe.min[0] || widget.min[1] < safe.min[1] ||
        widget.max[0] > safe.max[0] || widget.max[1] > safe.max[1])
      found.push(`${screen}: ${widget.name} [${widget.min}]-[${widget.max}] leaves the safe area`);
  }
  for (const base of status.bases) {
    if (!base.screen) continue;
    const [x, y] = base.screen;
    if (x < safe.min[0] || y < safe.min[1] || x > safe.max[0] || y > safe.max[1])
      found.push(`${screen}: the base ${base.name} at [${base.screen}] lies outside the safe area`);
    if (under(base.screen)) found.push(`${screen}: the base ${base.name} lies under the full-screen button`);
  }
  return found;
}

test('a notch and a home bar keep the widgets, the bases and the full-screen button inside the safe area', async () => {
  const { context, page, errors } = await openNotchedPhone();
  assert.deepEqual((await state(page)).safe_area, safe, 'the engine has the insets at the device pixel ratio');
  const found = [...await faults(page, 'main menu')];
  assert.ok(await tapWidgetUntil(page, 'btnPlay', (s) => s.menu.panel === 'SelectionWorld'), 'the level selection opens');
  await waitFrames(page, 30);  // the panel's slide settles
  found.push(...await faults(page, 'level selection'));
  assert.ok(await tapWidgetUntil(page, '1', (s) => s.level === 'Andalucía'), 'Andalucía opens');
  assert.ok(await waitForState(page, (s) => s.match.EstadoPartida === 0 && s.bases.every((b) => b.screen)),
    'its match is on');
  found.push(...await faults(page, 'level'));
  assert.ok(await tapWidgetUntil(page, 'btnPause', (s) => s.paused), 'the pause menu opens');
  await waitFrames(page, 30);
  found.push(...await faults(page, 'pause menu'));
  assert.deepEqual(found, []);

  // The button shows from the first touch, at the middle of the safe area's top.
  assert.equal(await page.evaluate(() => !document.getElementById('fullscreen').hidden), true);
  const button = await page.locator('#fullscreen').boundingBox();
  const middle = (insets.left + phone.width - insets.right) / 2;
  assert.ok(Math.abs(button.x + button.width / 2 - middle) < 1, `centred in the safe area: ${JSON.stringify(button)}`);
  assert.ok(button.y >= insets.top && button.width >= 44 && button.height >= 44, JSON.stringify(button));
  await page.screenshot({ path: path.join(buildDir, 'insets.png') });
  assert.deepEqual(errors, []);
  await context.close();
});
