// A level's link opened on a phone: its level offered over the menu, kept among the custom
// levels (in IndexedDB too), listed on the Custom page and shared again from there; a
// damaged link offers nothing to play.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { startBrowser } from './browser.mjs';
import { openPhone, state, tapWidget, tapWidgetUntil, waitFrames } from './game.mjs';

const levels = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../assets/levels');

let served, browser, address;
before(async () => {
  served = await startBrowser();
  ({ browser, address } = served);
});
after(async () => {
  await served?.close();
});

// The link's fragment for a campaign level under another name, packed as the game packs it.
async function fragmentFor(name) {
  const level = JSON.parse(await fs.readFile(path.join(levels, '01-andalucia.json'), 'utf8'));
  level.name = name;
  return '#level=' + zlib.deflateRawSync(Buffer.from(JSON.stringify(level))).toString('base64url');
}


const shown = (s, name) => s.widgets.some((w) => w.name === name);

// The paths IndexedDB holds of the data folder, files and folders.
function storedPaths(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open('/data');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const reading = opening.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      reading.onerror = () => reject(reading.error);
      reading.onsuccess = () => {
        opening.result.close();
        resolve(reading.result.map(String));
      };
    };
  }));
}

test('a shared level is offered, kept, listed and shared again', async () => {
  const { context, page, errors } = await openPhone(browser, address + await fragmentFor('From a friend'));
  const first = await state(page);
  assert.ok(shown(first, 'btnSharedPlay') && shown(first, 'btnSharedKeep'), 'the level is offered');
  assert.equal(first.custom.card.level, 'From a friend');
  await tapWidget(page, 'btnPlay');  // under the card's shade
  await waitFrames(page, 20);
  const covered = await state(page);
  assert.equal(covered.menu.panel, 'MainMenu', 'the card keeps touches from the menu');
  assert.ok(covered.custom.card);

  assert.ok(await tapWidgetUntil(page, 'btnSharedKeep', (s) => !shown(s, 'btnSharedKeep')), 'kept');
  let inStorage = false;
  for (let tries = 0; tries < 60 && !inStorage; ++tries) {
    inStorage = (await storedPaths(page)).includes('/data/levels/From a friend.json');
    if (!inStorage) await waitFrames(page, 5);
  }
  assert.ok(inStorage, 'IndexedDB holds the kept level');

  assert.ok(await tapWidgetUntil(page, 'btnSharedCancel', (s) => s.custom.card === null), 'back to the menu');
  assert.ok(await tapWidgetUntil(page, 'btnPlay', (s) => s.menu.panel === 'SelectionWorld'), 'level selection');
  assert.ok(await tapWidgetUntil(page, 'btnCustom', (s) => s.custom.page !== null), 'custom page');
  assert.deepEqual((await state(page)).custom.page.levels, ['From a friend']);
  await tapWidget(page, 'btnCustomShare1');
  await page.waitForFunction(() => window.conquista.sharedLink, null, { timeout: 10000 });
  const link = await page.evaluate(() => window.conquista.sharedLink);
  assert.ok(link && link.startsWith(address.replace(/#.*$/, '') + '#level='), `the link: ${link}`);
  assert.ok(await page.isVisible('#shared-link'), 'the page shows the link');
  assert.equal(await page.inputValue('#shared-link-text'), link);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a damaged link offers nothing to play and writes nothing', async () => {
  const { context, page, errors } = await openPhone(browser, address + '#level=%%%');
  const s = await state(page);
  assert.ok(shown(s, 'btnSharedCancel'), 'the refusal shows');
  assert.ok(!shown(s, 'btnSharedPlay') && !shown(s, 'btnSharedKeep'));
  assert.ok(s.custom.card.level === null && s.custom.card.detail.startsWith('the link is damaged: '),
    JSON.stringify(s.custom.card));
  assert.ok(await tapWidgetUntil(page, 'btnSharedCancel', (t) => t.custom.card === null), 'back to the menu');
  await waitFrames(page, 30);
  assert.deepEqual((await storedPaths(page)).filter((p) => p.startsWith('/data/levels')), []);
  assert.deepEqual(errors, []);
  await context.close();
});
