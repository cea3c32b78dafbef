// The web build in Debian's Chromium on a phone held sideways: it loads, draws frames at
// the device pixel ratio, and answers a tap.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { buildDir, startBrowser } from './browser.mjs';
import { decodePng } from './png.mjs';
import { baseNamed, launch, nextMove } from './game.mjs';

const phone = { width: 844, height: 390, scale: 3 };

let served, browser, address;
before(async () => {
  served = await startBrowser();
  ({ browser, address } = served);
});
after(async () => {
  await served?.close();
});

// `before` runs in the page ahead of its own scripts; `search` is the address's query.
async function openPhone(options = {}, before = null, search = '') {
  const context = await browser.newContext({
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.scale,
    hasTouch: true,
    isMobile: true,
    ...options,
  });
  const page = await context.newPage();
  if (before) await page.addInitScript(before);
  const errors = [], warnings = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
    if (message.type() === 'warning') warnings.push(message.text());
  });
  // At full resolution, as the pixels and positions these tests check are the device's.
  await page.goto(address + search + (search ? '&' : '?') + 'resolution=full');
  return { context, page, errors, warnings };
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
  await page.waitForFunction(() => Module.conquistaSound.queued() >= 0, null, { timeout: 30000 });
  await page.waitForFunction(() => window.conquista.soundPeak > 0.01 &&
    window.conquista.soundPlayed > 0, null, { timeout: 30000 });
  assert.equal(await page.evaluate(() => window.conquista.soundPlayer), 'AudioWorklet');
  assert.deepEqual(errors, []);
  await context.close();
});

test('without an AudioWorklet a ScriptProcessor plays the song', async () => {
  const { context, page, errors } = await openPhone({}, () => { delete window.AudioWorkletNode; });
  await page.waitForFunction(() => window.conquista.frames >= 10, null, { timeout: 30000 });
  await page.touchscreen.tap(100, 100);
  await page.waitForFunction(() => window.conquista.soundPeak > 0.01 &&
    window.conquista.soundPlayed > 0, null, { timeout: 30000 });
  assert.equal(await page.evaluate(() => window.conquista.soundPlayer), 'ScriptProcessor');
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

// The game's own state, read from the page between frames (window.conquista.state()).
const state = (page) => page.evaluate(() => window.conquista.state());
// The page reports points in drawing pixels from the canvas' bottom left; taps are in CSS
// pixels from its top left.
async function cssPoint(page, [x, y]) {
  const { height, ratio } = await page.evaluate(() =>
    ({ height: window.conquista.height, ratio: window.devicePixelRatio }));
  return { x: x / ratio, y: (height - y) / ratio };
}
const centre = (widget) => [(widget.min[0] + widget.max[0]) / 2, (widget.min[1] + widget.max[1]) / 2];
async function tapAt(page, drawingPoint) {
  const { x, y } = await cssPoint(page, drawingPoint);
  await page.touchscreen.tap(x, y);
}

// Taps the widget of that name, a few frames apart, until `done` holds for the game's state.
async function tapWidgetUntil(page, name, done) {
  for (let attempt = 0; attempt < 20; ++attempt) {
    const widget = (await state(page)).widgets.find((w) => w.name === name);
    if (widget) await tapAt(page, centre(widget));
    await waitFrames(page, 10);
    if (done(await state(page))) return true;
  }
  return false;
}
async function waitForState(page, done, frames = 600) {
  for (let waited = 0; waited < frames; waited += 5) {
    if (done(await state(page))) return true;
    await waitFrames(page, 5);
  }
  return false;
}

// From the main menu to Andalucía by taps on the buttons the game shows, until its match runs.
async function playFirstLevel(page) {
  await page.waitForFunction(() => window.conquista.frames >= 10, null, { timeout: 30000 });
  assert.ok(await tapWidgetUntil(page, 'btnPlay', (s) => s.menu.panel === 'SelectionWorld'),
    'the level selection opens');
  assert.ok(await tapWidgetUntil(page, '1', (s) => s.level === 'Andalucía'), 'Andalucía opens');
  assert.ok(await waitForState(page, (s) => s.match.EstadoPartida === 0 && baseNamed(s, 'Huelva').screen),
    'its match is on');
}


// The phone's motor, stubbed: what the page asked it to buzz, milliseconds each.
function stubVibration() {
  window.vibrated = [];
  navigator.vibrate = (milliseconds) => { window.vibrated.push(milliseconds); return true; };
}

test('taps select a base and launch from it, each felt, and two fingers zoom the map', async () => {
  const { context, page, errors } = await openPhone({}, stubVibration, '?seed=1');
  await playFirstLevel(page);
  const before = await state(page);
  assert.equal(baseNamed(before, 'Huelva').owner, 'Jugador1');
  assert.equal(baseNamed(before, 'Sevilla').owner, null);
  assert.ok(await launch(page, baseNamed(before, 'Huelva'), baseNamed(before, 'Sevilla')), 'launched');
  assert.ok(await waitForState(page, (s) => s.packets.some((p) => p.from === 'Huelva') ||
    baseNamed(s, 'Sevilla').owner === 'Jugador1'), 'a packet left Huelva');
  assert.ok(await waitForState(page, (s) => baseNamed(s, 'Sevilla').owner === 'Jugador1'),
    'Sevilla is taken');
  // A light buzz for the choice, a firmer one for the launch, the firmest for the capture.
  const felt = await page.evaluate(() => window.vibrated);
  assert.ok([12, 22, 40].every((ms) => felt.includes(ms)), `buzzed ${felt}`);
  assert.ok(felt.indexOf(12) < felt.indexOf(22) && felt.indexOf(22) < felt.indexOf(40), `buzzed ${felt}`);

  // Two fingers on an empty stretch of the map, spread apart over a few frames.
  const cdp = await context.newCDPSession(page);
  const fingers = (apart) => [{ x: 422 - apart / 2, y: 340, id: 1 }, { x: 422 + apart / 2, y: 340, id: 2 }];
  const size = (await state(page)).camera.size;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(60) });
  for (let apart = 80; apart <= 260; apart += 20) {
    await waitFrames(page, 2);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(apart) });
  }
  await waitFrames(page, 2);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitFrames(page, 2);
  const zoomed = (await state(page)).camera.size;
  assert.ok(zoomed < size, `spread fingers zoom in: size ${size} became ${zoomed}`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the pause button pauses the level and Resume plays on', async () => {
  const { context, page, errors } = await openPhone();
  await playFirstLevel(page);
  assert.ok(await tapWidgetUntil(page, 'btnPause', (s) => s.paused), 'paused');
  assert.equal((await state(page)).time_scale, 0);
  assert.ok(await tapWidgetUntil(page, 'btnReanude', (s) => !s.paused), 'resumed');
  assert.ok(await waitForState(page, (s) => s.time_scale === 1), 'time runs again');
  assert.deepEqual(errors, []);
  await context.close();
});

// What IndexedDB holds of a file of the data folder, as text (null when nothing).
function storedText(page, name) {
  return page.evaluate((key) => new Promise((resolve, reject) => {
    const opening = indexedDB.open('/data');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const files = opening.result.transaction('FILE_DATA').objectStore('FILE_DATA');
      const reading = files.get(key);
      reading.onerror = () => reject(reading.error);
      reading.onsuccess = () => {
        opening.result.close();
        const entry = reading.result;
        resolve(entry && entry.contents ? new TextDecoder().decode(entry.contents) : null);
      };
    };
  }), `/data/${name}`);
}
async function waitForStored(page, name, holds) {
  for (let attempt = 0; attempt < 60; ++attempt) {
    const text = await storedText(page, name);
    if (text !== null && holds(text)) return;
    await waitFrames(page, 5);
  }
  assert.fail(`IndexedDB never held the expected ${name}: ${await storedText(page, name)}`);
}


test('a whole match by taps ends in victory, and the progress and language survive a reload', async () => {
  // The draw of seed 1, as the tests play: a fresh draw could deal the player a losing hand.
  // One drawing pixel a CSS pixel: the match is the point, and software GL plays it faster.
  const { context, page, errors } = await openPhone({ deviceScaleFactor: 1 }, null, '?seed=1');
  await page.waitForFunction(() => window.conquista.frames >= 10, null, { timeout: 30000 });
  assert.ok(await tapWidgetUntil(page, 'btnOptions', (s) => s.menu.panel === 'OptionsMenu'), 'options');
  assert.ok(await tapWidgetUntil(page, 'btnLanguageGerman', (s) => s.language === 3), 'German chosen');
  assert.ok(await tapWidgetUntil(page, 'btnBackOptions', (s) => s.menu.panel === 'MainMenu'), 'back');
  await playFirstLevel(page);
  assert.equal(await page.evaluate(() => window.conquista.keepAsked), undefined, 'nothing won yet');
  // At three times the pace, as a player who knows the button would.
  assert.ok(await tapWidgetUntil(page, 'btnSpeed', (s) => s.speed === 3), 'x3');
  let status = await state(page);
  for (let turn = 0; turn < 1000 && !status.match.victory; ++turn) {
    assert.ok(!status.match.defeat, 'not beaten');
    const move = nextMove(status);
    if (move) await launch(page, move.origin, move.target);
    // Each turn lets the match run a little, as a player's would: however quickly the page
    // answers, the turns then cover the match's time.
    await waitFrames(page, move ? 6 : 10);
    status = await state(page);
  }
  const owners = {};
  for (const base of status.bases) owners[base.owner] = (owners[base.owner] || 0) + 1;
  assert.ok(status.match.victory, `the victory panel is up (frame ${status.frame}, bases ${JSON.stringify(owners)})`);
  // The first win asks the browser to keep the data folder through its clean-ups.
  assert.ok(await page.evaluate(() => window.conquista.keepAsked), 'persistent storage asked');
  await waitFrames(page, 30);  // its slide settles
  assert.deepEqual(await targetFaults(page, 'victory panel'), []);
  assert.equal(status.progress, 'Andalucía');
  // The save and the preferences reach IndexedDB by themselves, with no tab hidden.
  await waitForStored(page, 'SaveFile.json', (text) => JSON.parse(text).Progress === 'Andalucía');
  await waitForStored(page, 'preferences.json', (text) => JSON.parse(text).Language === 3);
  await page.reload();
  await page.waitForFunction(() => window.conquista.frames >= 10, null, { timeout: 30000 });
  status = await state(page);
  assert.equal(status.progress, 'Andalucía', 'the victory is kept');
  assert.equal(status.language, 3, 'German is kept');
  assert.ok(await tapWidgetUntil(page, 'btnPlay', (s) => s.menu.panel === 'SelectionWorld'));
  assert.ok((await state(page)).menu.pressable.includes(2), 'Galicia is open');
  assert.equal(await page.evaluate(() => window.conquista.pageLanguage), 'de', 'the page speaks German too');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the full-screen button comes with the first touch, and full screen turns the phone sideways', async () => {
  const { context, page, errors } = await openPhone();
  await page.waitForFunction(() => window.conquista.frames >= 10, null, { timeout: 30000 });
  await page.evaluate(() => {
    window.locked = [];
    screen.orientation.lock = (to) => { window.locked.push(to); return Promise.reject(new Error('not here')); };
  });
  const shown = () => page.evaluate(() => !document.getElementById('fullscreen').hidden);
  assert.equal(await shown(), false, 'no button before a touch');
  await page.touchscreen.tap(100, 100);
  assert.equal(await shown(), true, 'a touch brings the button');
  const box = await page.locator('#fullscreen').boundingBox();
  assert.ok(box.width >= 44 && box.height >= 44, `a finger's size, not ${box.width} x ${box.height}`);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 10000 });
  await page.waitForFunction(() => window.locked.length > 0, null, { timeout: 10000 });
  assert.deepEqual(await page.evaluate(() => window.locked), ['landscape']);
  assert.equal(await shown(), false, 'no button in full screen');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the portrait card speaks the browser\'s language, English where the game has none', async () => {
  const cases = [['es-ES', 'Gira el teléfono'], ['fr-FR', 'Tournez le téléphone'], ['en-GB', 'Turn your phone'],
    ['de-AT', 'Dreh dein Handy'], ['it-IT', 'Ruota il telefono'], ['pt-BR', 'Gire o telefone'],
    ['ja-JP', 'Turn your phone']];
  for (const [locale, words] of cases) {
    const { context, page, errors } = await openPhone({ locale, viewport: { width: phone.height, height: phone.width } });
    await page.waitForFunction(() => window.conquista.frames >= 1, null, { timeout: 30000 });
    assert.equal(await page.locator('#rotate-text').innerText(), words, locale);
    assert.ok(await page.locator('#rotate-text').isVisible(), locale);
    assert.deepEqual(errors, []);
    await context.close();
  }
});


// What is wrong with the widgets on the screen now: any leaving the canvas or lying under
// the page's full-screen button, and on a 390 x 844 phone any smaller than a finger.
async function targetFaults(page, screen) {
  const faults = [];
  const status = await state(page);
  const { width: w, height: h, ratio } = await page.evaluate(() =>
    ({ ...window.conquista, ratio: window.devicePixelRatio }));
  const button = await page.locator('#fullscreen').boundingBox();
  for (const widget of status.widgets) {
    const where = `${screen} ${widget.name} [${widget.min}]-[${widget.max}]`;
    if (widget.min[0] < 0 || widget.min[1] < 0 || widget.max[0] > w || widget.max[1] > h)
      faults.push(`${where} leaves the ${w} x ${h} canvas`);
    const css = [0, 1].map((axis) => (widget.max[axis] - widget.min[axis]) / ratio);
    if (w === phone.width * phone.scale && h === phone.height * phone.scale && Math.min(...css) < 44)
      faults.push(`${where} is ${css.map((v) => v.toFixed(0)).join(' x ')} CSS px`);
    if (button) {
      const [left, top] = [widget.min[0] / ratio, (h - widget.max[1]) / ratio];
      const [right, bottom] = [widget.max[0] / ratio, (h - widget.min[1]) / ratio];
      if (button.x < right && button.x + button.width > left && button.y < bottom && button.y + button.height > top)
        faults.push(`${where} lies under the full-screen button`);
    }
  }
  return faults;
}
// Every screen a phone shows, from 4:3 to 21:9 held sideways: each widget a finger can touch
// lies wholly on the canvas, and on a 390 x 844 phone each is at least 44 CSS pixels both
// ways (Apple's and Google's smallest touch target).
test('touch targets stay on screen from 4:3 to 21:9 and take a finger on a 390 x 844 phone', async () => {
  const shapes = [['4:3', 520], ['16:9', 693], ['19.5:9', 844], ['21:9', 910]];
  const faults = [];
  for (const [shape, width] of shapes) {
    // The layout follows the canvas' shape alone: the other shapes are drawn at one pixel
    // per CSS pixel, which the software WebGL here draws nine times as fast.
    const deviceScaleFactor = width === phone.width ? phone.scale : 1;
    const { context, page, errors } = await openPhone({ viewport: { width, height: 390 }, deviceScaleFactor });
    await page.waitForFunction(() => window.conquista.frames >= 10, null, { timeout: 30000 });
    const check = async (screen) => faults.push(...await targetFaults(page, `${shape} ${screen}`));
    await check('main menu');
    assert.ok(await tapWidgetUntil(page, 'btnOptions', (s) => s.menu.panel === 'OptionsMenu'), shape);
    await waitFrames(page, 30);  // the panel's slide settles
    await check('options');
    assert.ok(await tapWidgetUntil(page, 'btnBackOptions', (s) => s.menu.panel === 'MainMenu'), shape);
    assert.ok(await tapWidgetUntil(page, 'btnPlay', (s) => s.menu.panel === 'SelectionWorld'), shape);
    await waitFrames(page, 30);
    await check('level selection');
    assert.ok(await tapWidgetUntil(page, '1', (s) => s.level === 'Andalucía'), shape);
    assert.ok(await waitForState(page, (s) => s.match.EstadoPartida === 0 && baseNamed(s, 'Huelva').screen));
    await check('level');
    assert.ok(await tapWidgetUntil(page, 'btnPause', (s) => s.paused), shape);
    await waitFrames(page, 30);
    await check('pause menu');
    assert.deepEqual(errors, []);
    await context.close();
  }
  assert.deepEqual(faults, []);
});

// Touches as the browser delivers them, sent through the DevTools protocol.
async function touchScreen(context, page) {
  const cdp = await context.newCDPSession(page);
  return (type, touchPoints = []) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
}
const basesHeld = (status) => status.bases.map(({ name, owner, Ntropas }) => ({ name, owner, Ntropas }));

test('a press the system interrupts clicks nothing: a cancelled touch, a lost focus', async () => {
  const { context, page, errors } = await openPhone();
  await page.waitForFunction(() => window.conquista.frames >= 10, null, { timeout: 30000 });
  const touch = await touchScreen(context, page);
  const at = await cssPoint(page, centre((await state(page)).widgets.find((w) => w.name === 'btnPlay')));
  const finger = [{ x: at.x, y: at.y, id: 1 }];
  const interruptions = [
    ['the browser cancels the touch', () => touch('touchCancel')],
    ['the window loses the focus before the lift', async () => {
      await page.evaluate(() => window.dispatchEvent(new Event('blur')));
      await waitFrames(page, 3);
      await touch('touchEnd');
    }],
  ];
  for (const [what, interrupt] of interruptions) {
    await touch('touchStart', finger);
    await waitFrames(page, 3);
    await interrupt();
    await waitFrames(page, 15);
    assert.equal((await state(page)).menu.panel, 'MainMenu', `no click when ${what}`);
  }
  await touch('touchStart', finger);
  await waitFrames(page, 3);
  await touch('touchEnd');
  assert.ok(await waitForState(page, (s) => s.menu.panel === 'SelectionWorld', 60), 'the same press lifted clicks');
  assert.deepEqual(errors, []);
  await context.close();
});

test('turning the phone upright pauses a running match behind the portrait card', async () => {
  const { context, page, errors } = await openPhone();
  await playFirstLevel(page);
  assert.ok(await waitForState(page, (s) => s.time_scale === 1), 'the clock runs');
  await page.setViewportSize({ width: phone.height, height: phone.width });
  assert.ok(await waitForState(page, (s) => s.paused, 30), 'the card paused the match');
  const held = await state(page);
  await waitFrames(page, 60);
  const later = await state(page);
  assert.equal(later.time_scale, 0);
  assert.deepEqual(basesHeld(later), basesHeld(held), 'no troops grow unseen');
  await page.setViewportSize({ width: phone.width, height: phone.height });
  await waitFrames(page, 20);
  assert.ok(await brightness(page, resume.x, resume.y) > 180, 'the pause menu waits sideways');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a lost WebGL context comes back: the level is drawn again with its match as it was', async () => {
  const { context, page, errors } = await openPhone();
  await playFirstLevel(page);
  assert.ok(await waitForState(page, (s) => s.time_scale === 1), 'the clock runs');
  await page.evaluate(() => {
    window.contextLoss = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
    window.contextLoss.loseContext();
  });
  await waitFrames(page, 10);  // the game runs on without a picture
  const blue = ([r, , b]) => b > r + 60, orange = ([r, , b]) => r > b + 60;
  const unseen = await colourAt(page, blueBase);
  assert.ok(!blue(unseen), `the lost context shows no base, yet rgb ${unseen} is there`);
  assert.ok(await waitForState(page, (s) => s.paused, 30), 'a match nobody can see pauses');
  const held = await state(page);
  await page.evaluate(() => window.contextLoss.restoreContext());
  await waitFrames(page, 15);
  const back = await state(page);
  assert.equal(back.level, 'Andalucía');
  assert.deepEqual(basesHeld(back), basesHeld(held), 'the same match');
  assert.ok(await tapWidgetUntil(page, 'btnReanude', (s) => !s.paused), 'resumed');
  await waitFrames(page, 15);
  const [human, opponent] = [await colourAt(page, blueBase), await colourAt(page, orangeBase)];
  assert.ok(blue(human), `the human's base is drawn blue again, not rgb ${human}`);
  assert.ok(orange(opponent), `the opponent's base is drawn orange again, not rgb ${opponent}`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a volume set with the options open reaches IndexedDB as the page hides or closes', async () => {
  const leavings = [
    ['the tab hides', () => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    }],
    ['the page closes', () => window.dispatchEvent(new PageTransitionEvent('pagehide'))],
  ];
  for (const [what, leave] of leavings) {
    const { context, page, errors } = await openPhone();
    await page.waitForFunction(() => window.conquista.frames >= 10, null, { timeout: 30000 });
    assert.ok(await tapWidgetUntil(page, 'btnOptions', (s) => s.menu.panel === 'OptionsMenu'), what);
    await waitFrames(page, 30);  // the panel's slide settles
    const slider = (await state(page)).widgets.find((w) => w.name === 'musicSlider');
    await tapAt(page, [slider.min[0] + 6, centre(slider)[1]]);  // its quiet end
    await waitFrames(page, 5);
    await page.evaluate(leave);
    await waitForStored(page, 'preferences.json', (text) => JSON.parse(text).Music < -70);
    assert.equal((await state(page)).menu.panel, 'OptionsMenu', `${what} with the options still open`);
    assert.deepEqual(errors, []);
    await context.close();
  }
});

// A preferences file the game would not take, put into IndexedDB as the page keeps it.
async function storePreferences(page, text) {
  await page.evaluate((contents) => new Promise((resolve, reject) => {
    Module.FS.writeFile('/data/preferences.json', contents);
    Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
  }), text);
}

test('a damaged preferences file never stops the start: the page reads the language as the game does', async () => {
  const codes = ['es', 'fr', 'en', 'de', 'it', 'pt'];
  // What is stored, and the page's language after a reload (the browser's French when the
  // game takes no choice from the file).
  const cases = [
    ['{"Language":"length"}', 'fr'], ['{"Language":"constructor"}', 'fr'], ['{"Language":"push"}', 'fr'],
    ['{"Language":"3"}', 'fr'], ['{"Language":6}', 'fr'], ['{"Language":-1}', 'fr'], ['{"Language":2.5}', 'fr'],
    ['{"Language":3,"Music":"loud"}', 'fr'], ['{"Language":3,"Music":1e39}', 'fr'], ['[3]', 'fr'],
    ['{"Language":3', 'fr'], ['{"Language":4}', 'it'],
  ];
  const { context, page, errors } = await openPhone({ locale: 'fr-FR' });
  await page.waitForFunction(() => window.conquista.frames >= 1, null, { timeout: 30000 });
  for (const [stored, code] of cases) {
    await storePreferences(page, stored);
    await page.reload();
    await page.waitForFunction(() => window.conquista.frames >= 1, null, { timeout: 30000 });
    const { pageLanguage, gameLanguage } = await page.evaluate(() =>
      ({ pageLanguage: window.conquista.pageLanguage, gameLanguage: window.conquista.state().language }));
    assert.equal(pageLanguage, code, stored);
    assert.equal(codes[gameLanguage], code, `the game's language with ${stored}`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('address flags a page has no use for are named in the console, and the others still apply', async () => {
  const { context, page, errors, warnings } =
    await openPhone({}, null, '?replay=x.json&data-dir=/tmp&frames=3&start=Galicia&bad%0Aflag');
  await page.waitForFunction(() => window.conquista.frames >= 10, null, { timeout: 30000 });
  const named = warnings.filter((line) => line.includes('ignores'));
  assert.equal(named.length, 1, warnings.join('\n'));
  for (const flag of ['"--replay"', '"--data-dir"', '"--frames"', '"--bad\\nflag"'])
    assert.ok(named[0].includes(flag), `${flag} in ${named[0]}`);
  assert.ok(!named[0].includes('--start"'), named[0]);
  assert.equal((await state(page)).level, 'Galicia', '--start still applies');
  assert.deepEqual(errors, []);
  await context.close();
});

// Without ?seed= each load draws a seed of its own from the browser's entropy and shows it
// (the state's seed, the log's line); ?seed=5 plays 5 every time.
test('each load without ?seed= draws its own seed and tells it, and ?seed=5 plays 5', async () => {
  const seeds = async (search) => {
    const { context, page, errors, warnings } = await openPhone({}, null, search);
    const drawn = [];
    for (let load = 0; load < 2; ++load) {
      if (load > 0) await page.reload();
      await page.waitForFunction(() => window.conquista.frames >= 3, null, { timeout: 30000 });
      const { seed } = await state(page);
      assert.ok(warnings.some((line) => line.startsWith(`Seed ${seed} `)), `the log tells ${seed}`);
      drawn.push(seed);
    }
    assert.deepEqual(errors, []);
    await context.close();
    return drawn;
  };
  const fresh = await seeds('');
  assert.ok(fresh.every(Number.isInteger), String(fresh));
  assert.notEqual(fresh[0], fresh[1], 'two loads, two draws');
  assert.deepEqual(await seeds('?seed=5'), [5, 5]);
});

// The portrait card in two lines: its arrow above its words, both centred.
test('the portrait card shows its arrow above its words', async () => {
  const { context, page, errors } = await openPhone({ viewport: { width: phone.height, height: phone.width } });
  await page.waitForFunction(() => window.conquista.frames >= 1, null, { timeout: 30000 });
  const arrow = await page.locator('#rotate-arrow').boundingBox();
  const words = await page.locator('#rotate-text').boundingBox();
  assert.ok(arrow && words, 'both shown');
  assert.ok(arrow.y + arrow.height <= words.y, `the arrow ${JSON.stringify(arrow)} above ${JSON.stringify(words)}`);
  const middle = (box) => box.x + box.width / 2;
  assert.ok(Math.abs(middle(arrow) - phone.height / 2) < 2 && Math.abs(middle(words) - phone.height / 2) < 2,
    'both centred');
  assert.deepEqual(errors, []);
  await context.close();
});
