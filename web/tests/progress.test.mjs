// The player's progress carried between browsers by touch: exported from one phone's
// profile as a download, imported into a fresh profile through the file picker, and a bad
// file refused with nothing changed.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { startBrowser } from './browser.mjs';
import { state, tapWidget, tapWidgetUntil, waitFrames, waitForState } from './game.mjs';

const phone = { width: 844, height: 390, scale: 3 };

let served, browser, address, scratch;
before(async () => {
  served = await startBrowser();
  ({ browser, address } = served);
  scratch = await fs.mkdtemp(path.join(os.tmpdir(), 'conquista-progress-'));
});
after(async () => {
  await served?.close();
  if (scratch) await fs.rm(scratch, { recursive: true, force: true });
});

// A phone of its own: a fresh profile each time.
async function openPhone() {
  const context = await browser.newContext({
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.scale,
    hasTouch: true,
    isMobile: true,
    acceptDownloads: true,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(address);
  await page.waitForFunction(() => window.conquista && window.conquista.frames >= 10, null,
    { timeout: 30000 });
  return { context, page, errors };
}

// The options, shown and settled, so that a single tap lands where it aims.
async function openOptions(page) {
  assert.ok(await tapWidgetUntil(page, 'btnOptions', (s) => s.menu.panel === 'OptionsMenu'), 'options');
  await waitFrames(page, 60);
}

// What IndexedDB holds of the data folder's files, as text (null for a file not there).
function stored(page, names) {
  return page.evaluate((keys) => new Promise((resolve, reject) => {
    const opening = indexedDB.open('/data');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const files = opening.result.transaction('FILE_DATA').objectStore('FILE_DATA');
      const texts = {};
      let left = keys.length;
      for (const key of keys) {
        const reading = files.get(`/data/${key}`);
        reading.onerror = () => reject(reading.error);
        reading.onsuccess = () => {
          const entry = reading.result;
          texts[key] = entry && entry.contents ? new TextDecoder().decode(entry.contents) : null;
          if (--left === 0) {
            opening.result.close();
            resolve(texts);
          }
        };
      }
    };
  }), names);
}
const progressFiles = ['SaveFile.json', 'Records.json', 'preferences.json'];

test('progress exported by touch imports into a fresh profile, and a bad file changes nothing', async () => {
  // One phone's progress: two levels won (written as a victory writes them), German chosen.
  const first = await openPhone();
  await first.page.evaluate(() => {
    Module.FS.writeFile('/data/SaveFile.json', '{"Progress":"Galicia"}');
    Module.FS.writeFile('/data/Records.json',
      '{"Andaluc\u00eda":{"completed":true,"bestSeconds":83.25},"Galicia":{"completed":true}}');
    Module.conquistaSyncData();
  });
  for (let tries = 0; tries < 60; ++tries) {
    if ((await stored(first.page, ['SaveFile.json']))['SaveFile.json']) break;
    await waitFrames(first.page, 5);
  }
  await first.page.reload();
  await first.page.waitForFunction(() => window.conquista && window.conquista.frames >= 10, null,
    { timeout: 30000 });
  assert.equal((await state(first.page)).progress, 'Galicia');
  await openOptions(first.page);
  assert.ok(await tapWidgetUntil(first.page, 'btnLanguageGerman', (s) => s.language === 3), 'German');
  await waitFrames(first.page, 30);
  const downloading = first.page.waitForEvent('download');
  await tapWidget(first.page, 'btnExportProgress');
  const download = await downloading;
  assert.equal(download.suggestedFilename(), 'conquista-progress.json');
  const exported = path.join(scratch, 'conquista-progress.json');
  await download.saveAs(exported);
  const file = JSON.parse(await fs.readFile(exported, 'utf8'));
  assert.equal(file.format, 'conquista-progress');
  assert.equal(file['SaveFile.json'], '{"Progress":"Galicia"}');
  assert.equal(JSON.parse(file['preferences.json']).Language, 3);
  assert.ok(await waitForState(first.page, (s) => (s.progress_notice || '').startsWith('Fortschritt gespeichert')),
    'the options say where the file went');
  assert.deepEqual(first.errors, []);
  await first.context.close();

  // A fresh profile takes it by the file picker, at once and for the next start.
  const second = await openPhone();
  assert.equal((await state(second.page)).progress, 'Tutorial');
  await openOptions(second.page);
  let choosing = second.page.waitForEvent('filechooser');
  await tapWidget(second.page, 'btnImportProgress');
  await (await choosing).setFiles(exported);
  assert.ok(await waitForState(second.page, (s) => s.progress === 'Galicia' && s.language === 3),
    'the imported progress and language are taken');
  assert.equal((await state(second.page)).progress_notice, 'Fortschritt importiert');
  let kept = {};
  for (let tries = 0; tries < 60; ++tries) {
    kept = await stored(second.page, progressFiles);
    if (kept['SaveFile.json'] === '{"Progress":"Galicia"}') break;
    await waitFrames(second.page, 5);
  }
  assert.equal(kept['SaveFile.json'], '{"Progress":"Galicia"}', 'IndexedDB holds the import');
  assert.equal(kept['Records.json'], file['Records.json']);

  // A damaged file is refused, saying what is wrong, and nothing changes.
  const damaged = { ...file, 'Records.json': '{"Asia":{"completed":1}}', 'SaveFile.json': '{"Progress":"Mundial"}' };
  choosing = second.page.waitForEvent('filechooser');
  await tapWidget(second.page, 'btnImportProgress');
  await (await choosing).setFiles({
    name: 'conquista-progress.json', mimeType: 'application/json',
    buffer: Buffer.from(JSON.stringify(damaged)),
  });
  assert.ok(await waitForState(second.page, (s) => (s.progress_notice || '').includes('kein Conquista-Fortschritt')),
    'the refusal shows');
  const refused = await state(second.page);
  assert.match(refused.progress_notice, /Records\.json: \/Asia\/completed must be true or false/);
  assert.equal(refused.progress, 'Galicia');
  await waitFrames(second.page, 30);
  assert.deepEqual(await stored(second.page, progressFiles), kept, 'the stored files are unchanged');

  await second.page.reload();
  await second.page.waitForFunction(() => window.conquista && window.conquista.frames >= 10, null,
    { timeout: 30000 });
  const again = await state(second.page);
  assert.equal(again.progress, 'Galicia', 'the import survives a reload');
  assert.equal(again.language, 3);
  assert.deepEqual(second.errors, []);
  await second.context.close();
});
