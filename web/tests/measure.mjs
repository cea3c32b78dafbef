// The web build's figures, printed rather than checked: the download (raw, Brotli, gzip),
// the time from the page's start to its first frame, and frames per second on Mundial
// while the autopilot plays the human side, on a phone-shaped page (844 x 390 at scale 3),
// with the drawing resolution the page settled at and where a frame goes.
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

// Frames per second while the autopilot plays Mundial: `query` adds to the address.
async function mundial(query, scale) {
  const { context, page } = await open('?start=Mundial&watch' + query, scale);
  await page.waitForFunction(() => window.conquista.frames >= 120, null, { timeout: 60000 });
  const before = await page.evaluate(() => ({ ...window.conquista.costs }));
  const counted = await page.evaluate((ms) => new Promise((resolve) => {
    const from = window.conquista.frames, start = performance.now();
    setTimeout(() => resolve({ frames: window.conquista.frames - from, ms: performance.now() - start }), ms);
  }), seconds * 1000);
  const { width, height, resolutionScale, costs } = await page.evaluate(() => window.conquista);
  const packets = (await page.evaluate(() => window.conquista.state())).packets.length;
  await context.close();
  const fps = counted.frames * 1000 / counted.ms;
  const mean = {};
  if (costs) for (const key of Object.keys(costs)) mean[key] = (costs[key] - before[key]) / (costs.frames - before.frames);
  return { fps, width, height, resolutionScale, packets, mean, ms: counted.ms };
}

// At the phone's own scale with the resolution free to fall (to one drawing pixel per CSS
// pixel at least) and held full, then at one drawing pixel per CSS pixel.
const runs = [
  ['scale 3, dynamic resolution', '', 3],
  ['scale 3, full resolution', '&resolution=full', 3],
  ['scale 1', '', 1],
];
for (const [name, query, scale] of runs) {
  const run = await mundial(query, scale);
  console.log(`Mundial, autopilot, ${name}: ${run.fps.toFixed(1)} frames per second over ` +
    `${(run.ms / 1000).toFixed(0)} s, drawn at ${run.width} x ${run.height} (scale ` +
    `${(run.resolutionScale ?? 1).toFixed(2)} of full), ${run.packets} packets in flight at the end`);
}

// Where a frame goes, at full resolution: the scene's update, building the draw list, and
// the GL calls up to a glFinish; the rest of the interval is the browser's, the GPU's work
// among it (its process draws later than the page's glFinish returns). Then the same frames
// with nothing drawn but the clear: what the frame costs without the drawing.
for (const scale of [3, 1]) {
  const run = await mundial('&resolution=full&measure', scale);
  if (run.mean.frames === undefined) break;  // a build that does not count its costs
  const { sceneMs, buildMs, drawMs, quads, overdraw } = run.mean;
  const interval = 1000 / run.fps;
  console.log(`costs at ${run.width} x ${run.height}: ${interval.toFixed(1)} ms a frame: scene ` +
    `${sceneMs.toFixed(1)} ms, draw list ${buildMs.toFixed(1)} ms, GL calls ${drawMs.toFixed(1)} ms, ` +
    `the browser ${(interval - sceneMs - buildMs - drawMs).toFixed(1)} ms; ${quads.toFixed(0)} quads ` +
    `filling ${overdraw.toFixed(2)} screens`);
  const bare = await mundial('&resolution=full&measure=clear', scale);
  console.log(`  with only the clear drawn: ${bare.fps.toFixed(1)} frames per second`);
}
await close();
