// The drawing resolution on a phone at scale 3 whose frames come slowly: the page draws
// fewer pixels, never fewer than one per CSS pixel, taps still land where it draws, and
// ?resolution=full keeps the device's pixels.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from './browser.mjs';
import { state, waitFrames as waitFramesWithin } from './game.mjs';

// Slow frames take long: a minute for each wait.
const waitFrames = (page, count) => waitFramesWithin(page, count, 60000);

const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

let served, browser, address;
before(async () => {
  served = await startBrowser();
  ({ browser, address } = served);
});
after(async () => {
  await served?.close();
});

// Each frame callback comes 40 ms late while window.slowFrames holds, as on a phone that
// cannot fill its screen in time. Once it is dropped, the page's clock moves a display's
// frame per frame, so that a loaded test machine, slower than the display itself, still
// shows the page frames at the display's pace.
function slowFrames() {
  const next = window.requestAnimationFrame.bind(window);
  const realNow = performance.now.bind(performance);
  let paced = null, frame = null;  // every callback of one frame sees its time
  window.slowFrames = true;
  performance.now = () => paced ?? realNow();
  window.requestAnimationFrame = (callback) => {
    if (window.slowFrames) return setTimeout(() => next(callback), 40);
    return next((time) => {
      if (time !== frame) paced = (paced ?? realNow()) + 1000 / 60;
      frame = time;
      callback(paced);
    });
  };
}

async function openSlow(search) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.addInitScript(slowFrames);
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.goto(address + search);
  await page.waitForFunction(() => window.conquista.frames >= 10, null, { timeout: 60000 });
  return { context, page, errors };
}

test('slow frames lower the drawing resolution to one pixel per CSS pixel, and taps still land', async () => {
  const { context, page, errors } = await openSlow('?seed=1&start=Galicia');
  await page.waitForFunction(() => window.conquista.resolutionScale < 0.34, null, { timeout: 90000 });
  await waitFrames(page, 120);  // four more windows, each of them slow
  const drawn = await page.evaluate(() => window.conquista);
  assert.ok(Math.abs(drawn.resolutionScale - 1 / 3) < 1e-3, `held at its floor: ${drawn.resolutionScale}`);
  assert.equal(drawn.ratio, 1);
  assert.deepEqual([drawn.width, drawn.height], [844, 390]);

  // A tap on the player's base, through the ratio the page draws at, selects it.
  const own = (await state(page)).bases.find((base) => base.owner === 'Jugador1');
  let selected = null;
  for (let attempt = 0; attempt < 10 && selected !== own.name; ++attempt) {
    const { ratio, height } = await page.evaluate(() => window.conquista);
    await page.touchscreen.tap(own.screen[0] / ratio, (height - own.screen[1]) / ratio);
    await waitFrames(page, 3);
    selected = (await state(page)).selection.PuntoOrigen;
  }
  assert.equal(selected, own.name);

  // Frames at the display's pace again: the resolution climbs back.
  await page.evaluate(() => { window.slowFrames = false; });
  await page.waitForFunction(() => window.conquista.resolutionScale > 0.34, null, { timeout: 90000 });
  assert.deepEqual(errors, []);
  await context.close();
});

test('?resolution=full draws at the device pixel ratio however slow the frames', async () => {
  const { context, page, errors } = await openSlow('?seed=1&start=Galicia&resolution=full');
  await waitFrames(page, 150);  // five windows that would each have stepped down
  const drawn = await page.evaluate(() => window.conquista);
  assert.equal(drawn.resolutionScale, 1);
  assert.deepEqual([drawn.width, drawn.height, drawn.ratio], [2532, 1170, 3]);
  assert.deepEqual(errors, []);
  await context.close();
});
