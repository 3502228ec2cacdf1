// Checks on what the page showed, from a screenshot (PNG).
import assert from 'node:assert/strict';
import { decodePng } from './png.js';

// A picture of the course, not an empty or one-coloured canvas: sky above, the course's own
// colours below, and many colours in all.
export function assertShowsTheCourse(png) {
  const { width, height, pixels } = decodePng(png);
  const buckets = new Map();
  for (let i = 0; i < width * height; ++i) {
    const key = ((pixels[i * 4] >> 4) << 8) | ((pixels[i * 4 + 1] >> 4) << 4) | (pixels[i * 4 + 2] >> 4);
    buckets.set(key, (buckets.get(key) || 0) + 1);
  }
  const common = [...buckets.values()].filter((n) => n > width * height * 0.002).length;
  assert.ok(common >= 8, `the screenshot has only ${common} colours covering more than 0.2% of it`);
  const mean = (y0, y1) => {
    const sum = [0, 0, 0];
    let n = 0;
    for (let y = Math.floor(y0 * height); y < Math.floor(y1 * height); ++y)
      for (let x = 0; x < width; ++x, ++n) for (let c = 0; c < 3; ++c) sum[c] += pixels[(y * width + x) * 4 + c];
    return sum.map((s) => s / n);
  };
  const top = mean(0.1, 0.3), bottom = mean(0.6, 0.9);
  const difference = Math.hypot(top[0] - bottom[0], top[1] - bottom[1], top[2] - bottom[2]);
  assert.ok(difference > 20, `the top and the bottom of the screenshot look alike (${top} vs ${bottom})`);
}
