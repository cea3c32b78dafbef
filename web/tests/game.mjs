// Reading and tapping the game in a page, for the browser tests: its state between frames,
// frames counted, and taps on the widgets and points the state reports.
import assert from 'node:assert/strict';

// The game's own state, read from the page between frames (window.conquista.state()).
export const state = (page) => page.evaluate(() => window.conquista.state());

export async function waitFrames(page, count, timeout = 30000) {
  const start = await page.evaluate(() => window.conquista.frames);
  await page.waitForFunction((n) => window.conquista.frames >= n, start + count, { timeout });
}

export async function waitForState(page, done, frames = 600) {
  for (let waited = 0; waited < frames; waited += 5) {
    if (done(await state(page))) return true;
    await waitFrames(page, 5);
  }
  return false;
}

export const centre = (box) => [(box.min[0] + box.max[0]) / 2, (box.min[1] + box.max[1]) / 2];

// The state reports points in drawing pixels from the canvas' bottom left; taps are in CSS
// pixels from its top left. Through the drawing's own ratio, which falls with the resolution.
export async function tapAt(page, [x, y]) {
  const { height, ratio } = await page.evaluate(() =>
    ({ height: window.conquista.height, ratio: window.conquista.ratio }));
  await page.touchscreen.tap(x / ratio, (height - y) / ratio);
}

export async function tapWidget(page, name) {
  const widget = (await state(page)).widgets.find((w) => w.name === name);
  assert.ok(widget, `${name} is shown`);
  await tapAt(page, centre(widget));
}

// Taps the widget of that name, a few frames apart, until `done` holds for the game's state.
export async function tapWidgetUntil(page, name, done) {
  for (let attempt = 0; attempt < 20; ++attempt) {
    if ((await state(page)).widgets.some((w) => w.name === name)) await tapWidget(page, name);
    await waitFrames(page, 10);
    if (done(await state(page))) return true;
  }
  return false;
}

export const baseNamed = (status, name) => status.bases.find((base) => base.name === name);

// A move as a player would see it: from the own base with the most troops, at the weakest
// base it reaches that it outnumbers.
export function nextMove(status) {
  let best = null;
  for (const origin of status.bases.filter((base) => base.owner === 'Jugador1')) {
    for (const target of origin.reach.map((name) => baseNamed(status, name))) {
      if (target.owner === 'Jugador1' || origin.Ntropas < target.Ntropas + 10) continue;
      if (!best || target.Ntropas < best.target.Ntropas ||
          (target.Ntropas === best.target.Ntropas && origin.Ntropas > best.origin.Ntropas))
        best = { origin, target };
    }
  }
  return best;
}

// One launch by taps: the origin until it is selected, then the target.
export async function launch(page, origin, target) {
  for (let attempt = 0; attempt < 10; ++attempt) {
    let status = await state(page);
    if (status.selection.PuntoOrigen !== origin.name) {
      await tapAt(page, baseNamed(status, origin.name).screen);
      await waitFrames(page, 3);
      continue;
    }
    const packets = status.packets.length;
    await tapAt(page, baseNamed(status, target.name).screen);
    await waitFrames(page, 3);
    status = await state(page);
    if (status.selection.PuntoOrigen === null || status.packets.length > packets) return true;
  }
  return false;
}

// A fresh profile on a phone held sideways (844 x 390 CSS pixels at three drawing pixels
// each, unless `options` say otherwise) with the page at `url` running: the page, its
// context and the page's errors heard.
export async function openPhone(browser, url, options = {}) {
  const context = await browser.newContext({
    viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
    ...options,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url);
  await page.waitForFunction(() => window.conquista && window.conquista.frames >= 10, null,
    { timeout: 30000 });
  await waitFrames(page, 30);
  return { context, page, errors };
}
