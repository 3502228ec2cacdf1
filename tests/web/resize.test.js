// The page's canvas follows the browser: after a resize or a turn of the phone it fills the new
// height (a portrait column of at most 9:16 on a wide screen) at the screen's pixel ratio, the game
// draws the course across all of it, and touches still reach the game.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { servePageInChromium } from './browser.js';
import { watchOutput } from './output.js';
import { assertShowsTheCourse } from './picture.js';

const REPO = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const PAGE_DIR = process.env.BLASTBACK_WEB_DIR || join(REPO, 'build/web');
const OUT_DIR = process.env.BLASTBACK_WEB_TEST_OUT || join(REPO, 'build/web-test');
const RATIO = 2;
// Each step: the browser's viewport, then the canvas's box (CSS pixels) and its pixels.
const STEPS = [
  { name: 'portrait', viewport: { width: 360, height: 640 }, box: [360, 640], pixels: [720, 1280] },
  { name: 'turned to landscape', viewport: { width: 640, height: 360 }, box: [203, 360], pixels: [406, 720] },
  { name: 'a taller phone', viewport: { width: 390, height: 844 }, box: [390, 844], pixels: [780, 1688] },
  { name: 'a desktop window', viewport: { width: 1000, height: 600 }, box: [338, 600], pixels: [676, 1200] },
];

let site;

before(async () => {
  mkdirSync(OUT_DIR, { recursive: true });
  site = await servePageInChromium(PAGE_DIR);
});

after(async () => {
  await site?.close();
});

// The canvas's box and pixel size, once both are what `step` expects (or the last seen on time-out).
async function canvasAfter(page, step) {
  const read = () => page.evaluate(() => {
    const box = Module.canvas.getBoundingClientRect();
    return { box: [Math.round(box.width), Math.round(box.height)], pixels: [Module.canvas.width, Module.canvas.height] };
  });
  const started = Date.now();
  let seen = await read();
  while (JSON.stringify(seen) !== JSON.stringify({ box: step.box, pixels: step.pixels }) && Date.now() - started < 30_000) {
    await new Promise((r) => setTimeout(r, 100));
    seen = await read();
  }
  return seen;
}

// Frames the game has run so far.
const framesRun = (page) => page.evaluate(() => window.blastbackFrames || 0);

test('the canvas follows resizes and turns of the screen, and the game draws and takes touches on it', { timeout: 300_000 }, async () => {
  const context = await site.browser.newContext({ viewport: STEPS[0].viewport, deviceScaleFactor: RATIO, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const output = watchOutput(page);
  await page.goto(`${site.url}/index.html?level=1`);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true, null, { timeout: 120_000 });
  await page.evaluate(() => {
    window.blastbackFrames = 0;
    window.blastbackShots = [];
    Module.postMainLoop = () => { window.blastbackFrames++; };
    Module.noteListeners.push((name, value) => { if (name === 'shot') window.blastbackShots.push(value); });
  });
  // A touch at the canvas's centre, let go two frames later.
  const tap = () => page.evaluate(() => {
    const canvas = Module.canvas;
    const box = canvas.getBoundingClientRect();
    const touch = new Touch({ identifier: 7, target: canvas, clientX: box.left + box.width / 2, clientY: box.top + box.height / 2 });
    const send = (type, held) => canvas.dispatchEvent(new TouchEvent(type, { touches: held, targetTouches: held, changedTouches: [touch], bubbles: true, cancelable: true }));
    send('touchstart', [touch]);
    requestAnimationFrame(() => requestAnimationFrame(() => send('touchend', [])));
  });
  // The menu's play starts the level, whose course is then on screen.
  const started = Date.now();
  while (!output.lines.some((l) => /level 1 begins/.test(l)) && Date.now() - started < 60_000) {
    await tap();
    await new Promise((r) => setTimeout(r, 500));
  }
  assert.ok(output.lines.some((l) => /level 1 begins/.test(l)), `the menu took no touch:\n${output.lines.slice(-10).join('\n')}`);
  // Past the level's first frames, when the launcher takes taps.
  await page.waitForFunction(() => Module.gameNotes.levelFrame > 30, null, { timeout: 60_000, polling: 50 });
  for (const step of STEPS) {
    await page.setViewportSize(step.viewport);
    assert.deepEqual(await canvasAfter(page, step), { box: step.box, pixels: step.pixels }, step.name);
    // A few frames drawn at the new size, then the picture.
    const from = await framesRun(page);
    await page.waitForFunction((n) => window.blastbackFrames >= n, from + 10, { timeout: 60_000, polling: 50 });
    const shot = await page.locator('#canvas').screenshot();
    writeFileSync(join(OUT_DIR, `resize-${step.name.replace(/ /g, '-')}.png`), shot);
    assertShowsTheCourse(shot);
  }
  // Touches still reach the game after the last change: a tap fires a shot.
  const shotsBefore = await page.evaluate(() => window.blastbackShots.length);
  await tap();
  await page.waitForFunction((n) => window.blastbackShots.length > n, shotsBefore, { timeout: 30_000, polling: 50 });
  await context.close();
});
