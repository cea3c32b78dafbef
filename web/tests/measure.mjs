// The web build's figures, printed rather than checked: the download (raw, Brotli, gzip),
// the time from the page's start to its first frame, and frames per second on Mundial
// while the autopilot plays the human side, on a phone-shaped page (844 x 390 at scale 3).
//   node web/tests/measure.mjs [seconds of Mundial, default 20]
import { readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { siteDir, startBrowser } from './browser.mjs';

const seconds = Number(process.argv[2] ?? 20);
const version = readdirSync(path.join(siteDir, 'v'))[0];
const total = { raw: 0, br: 0, gz: 0 };
for (const name of ['index.html', ...['conquista.js', 'conquista.wasm', 'conquista.data'].map((n) => `v/${version}/${n}`)]) {
  const size = (suffix) => statSync(path.join(siteDir, name + suffix)).size;
  const [raw, br, gz] = [size(''), size('.br'), size('.gz')];
  Object.entries({ raw, br, gz }).forEach(([key, value]) => { total[key] += value; });
  console.log(`${name}: ${raw} bytes, ${br} in Brotli, ${gz} gzipped`);
}
console.log(`download: ${total.raw} bytes, ${total.br} in Brotli, ${total.gz} gzipped`);

const { browser, address, close } = await startBrowser();
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
async function open(query, scale = 3) {
  const context = await browser.newContext({ ...phone, deviceScaleFactor: scale });
  const page = await context.newPage();
  await page.goto(address + query);
  await page.waitForFunction(() => window.conquista.frames >= 1, null, { timeout: 60000 });
  return { context, page };
}

// The first frame, timed in the page from its navigation's start; the best of three loads.
// With the best load's stages: each stage's end, from the page's start.
const firsts = [], stages = [];
for (let run = 0; run < 3; ++run) {
  const { context, page } = await open('');
  firsts.push(await page.evaluate(() => window.conquista.firstFrameMs));
  stages.push(await page.evaluate(() => window.conquista.startUp));
  await context.close();
}
const best = firsts.indexOf(Math.min(...firsts));
console.log(`first frame: ${firsts[best].toFixed(0)} ms (loads: ${firsts.map((ms) => ms.toFixed(0)).join(', ')})`);
console.log(`  its stages, ended at: ${stages[best].map(([stage, ms]) => `${stage} ${ms.toFixed(0)}`).join(', ')}`);

// At the phone's own scale, then at one drawing pixel per CSS pixel: what the drawing costs.
for (const scale of [3, 1]) {
  const { context, page } = await open('?start=Mundial&watch', scale);
  await page.waitForFunction(() => window.conquista.frames >= 120, null, { timeout: 60000 });
  const counted = await page.evaluate((ms) => new Promise((resolve) => {
    const from = window.conquista.frames, start = performance.now();
    setTimeout(() => resolve({ frames: window.conquista.frames - from, ms: performance.now() - start }), ms);
  }), seconds * 1000);
  const { width, height } = await page.evaluate(() => window.conquista);
  const packets = (await page.evaluate(() => window.conquista.state())).packets.length;
  console.log(`Mundial, autopilot, ${width} x ${height}: ${(counted.frames * 1000 / counted.ms).toFixed(1)} ` +
    `frames per second over ${(counted.ms / 1000).toFixed(0)} s, ${packets} packets in flight at the end`);
  await context.close();
}
await close();
