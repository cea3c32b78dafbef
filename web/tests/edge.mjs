// How sharp a label's edges are drawn: a base's troop number on a phone at device scale 3,
// as the pixels an edge takes to pass from the background's brightness to the text's.
import { decodePng } from './png.mjs';

const luminance = ([r, g, b]) => 0.2126 * r + 0.7152 * g + 0.0722 * b;

// The edge width, in device pixels, of the label whose centre is `at` (CSS pixels), `size`
// CSS pixels across: over the rows that cross strokes, the brightness range over the
// steepest step between neighbours (1 for a perfectly hard edge).
export async function edgeWidth(page, at, size) {
  const scale = await page.evaluate(() => window.devicePixelRatio);
  const clip = { x: at.x - size / 2, y: at.y - size / 4, width: size, height: size / 2 };
  const image = decodePng(await page.screenshot({ clip, scale: 'device' }));
  const widths = [];
  for (let y = 0; y < image.height; ++y) {
    const row = [];
    for (let x = 0; x < image.width; ++x) row.push(luminance(image.at(x, y)));
    const range = Math.max(...row) - Math.min(...row);
    if (range < 120) continue;  // no stroke crossed
    let steepest = 0;
    for (let x = 1; x < row.length; ++x) steepest = Math.max(steepest, Math.abs(row[x] - row[x - 1]));
    widths.push(range / steepest);
  }
  widths.sort((a, b) => a - b);
  return { width: widths[Math.floor(widths.length / 2)], rows: widths.length, scale };
}
