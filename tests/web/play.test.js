// Plays the web build (build/web, made by scripts/web.sh) in headless Chromium with WebGL 2: the
// page is served on the loopback interface, level 1's stored solution is played through the
// page's own input (touch events at the canvas, each on the level frame the solution names, as the
// game tells the page its frames), and the test checks the win, a screenshot of the course, and
// that the progress is still there after a reload of the page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { assertShowsTheCourse } from './picture.js';
import { servePageInChromium } from './browser.js';
import { watchOutput } from './output.js';

const REPO = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const PAGE_DIR = process.env.BLASTBACK_WEB_DIR || join(REPO, 'build/web');
const OUT_DIR = process.env.BLASTBACK_WEB_TEST_OUT || join(REPO, 'build/web-test');
// The canvas in CSS pixels, at a device pixel ratio of 1: a small phone's portrait screen.
const VIEWPORT = { width: 360, height: 640 };
const REFERENCE = { width: 1080, height: 1920 };
const PLAY_TIME_LIMIT_MS = 600_000;
// The win panel's Next button, on the reference screen (y up from the bottom).
const NEXT_BUTTON = { x: 540, y: 750 };

let site;

before(async () => {
  mkdirSync(OUT_DIR, { recursive: true });
  site = await servePageInChromium(PAGE_DIR);
});

after(async () => {
  await site?.close();
});

// In the page: touches at the canvas. The menu's play is tapped until the level begins; then each
// tap of `taps` goes in just before the frame that the game says will be the tap's level frame (the
// game reads a frame's events at its start), and is let go before the frame `hold` level frames on.
// After each frame the game says which level frame ran, so the test sees every tap land where meant.
function playByTouch({ taps, reference, screenshotFrame, next }) {
  const canvas = Module.canvas;
  const state = { frame: 0, levelBegunAt: -1, wonAt: -1, secondLevelAt: -1, frameTimes: [], started: 0,
                  screenshotDue: false, sent: [], missed: [], shots: [] };
  window.blastbackTest = state;
  function send(type, x, y, id) {
    const box = canvas.getBoundingClientRect();
    const touch = new Touch({ identifier: id, target: canvas, clientX: box.left + x, clientY: box.top + y,
                              pageX: box.left + x, pageY: box.top + y, screenX: box.left + x, screenY: box.top + y });
    const held = type === 'touchstart' ? [touch] : [];
    canvas.dispatchEvent(new TouchEvent(type, { touches: held, targetTouches: held, changedTouches: [touch],
                                                bubbles: true, cancelable: true }));
  }
  const box = canvas.getBoundingClientRect();
  // Reference positions are on a 1080 x 1920 screen with y up from the bottom; no position is the
  // screen's centre, as in the game's scripts.
  const toCanvas = (p) => ({ x: (p.x ?? reference.width / 2) / reference.width * box.width,
                             y: box.height - (p.y ?? reference.height / 2) / reference.height * box.height });
  const schedule = new Map();
  const at = (frame, event) => schedule.set(frame, [...(schedule.get(frame) || []), event]);
  taps.forEach((tap, i) => {
    const { x, y } = toCanvas(tap);
    at(tap.frame, { type: 'touchstart', x, y, id: i + 1 });
    at(tap.frame + Math.max(1, tap.hold ?? 1), { type: 'touchend', x, y, id: i + 1 });
  });
  Module.outputListeners.push((stream, line) => {
    if (state.levelBegunAt < 0 && /level 1 begins/.test(line)) state.levelBegunAt = state.frame;
    if (state.wonAt < 0 && /level 1 (won|lost)/.test(line)) state.wonAt = state.frame;
    if (state.secondLevelAt < 0 && /level 2 begins/.test(line)) state.secondLevelAt = state.frame;
  });
  Module.noteListeners.push((name, value) => {
    if (name === 'shot' && state.wonAt < 0) state.shots.push(value);
  });
  const nextAt = toCanvas(next);
  // Buttons (the menu's play covers the screen; the win panel's Next shows after its animation)
  // are tapped every so many frames until what they start has begun.
  const BUTTON_TAP_EVERY = 30;
  let release = null;
  let expected = 0;  // the level frame the frame being run was meant to be
  Module.preMainLoop = () => {
    state.frame++;
    state.started = performance.now();
    if (release) {
      send('touchend', release.x, release.y, release.id);
      release = null;
    }
    const tapButton = (p, id) => {
      send('touchstart', p.x, p.y, id);
      release = { ...p, id };
    };
    if (state.levelBegunAt < 0 && state.frame % BUTTON_TAP_EVERY === 0) tapButton({ x: box.width / 2, y: box.height / 2 }, 1000);
    if (state.wonAt >= 0 && state.secondLevelAt < 0 && (state.frame - state.wonAt) % BUTTON_TAP_EVERY === 0) tapButton(nextAt, 2000);
    expected = 0;
    const coming = Module.gameNotes.nextLevelFrame || 0;
    if (state.levelBegunAt >= 0 && state.wonAt < 0 && coming > 0) {
      expected = coming;
      for (const e of schedule.get(coming) || []) {
        send(e.type, e.x, e.y, e.id);
        state.sent.push(coming);
      }
      if (coming === screenshotFrame) state.screenshotDue = true;
    }
  };
  Module.postMainLoop = () => {
    state.frameTimes.push(performance.now() - state.started);
    if (expected > 0 && Module.gameNotes.levelFrame !== expected)
      state.missed.push({ meant: expected, ran: Module.gameNotes.levelFrame });
  };
}

test('the page plays level 1 by touch, wins, shows the course and keeps the progress after a reload', { timeout: PLAY_TIME_LIMIT_MS + 120_000 }, async () => {
  const solution = JSON.parse(readFileSync(join(REPO, 'assets/Solutions/1.json'), 'utf8'));
  const context = await site.browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const output = watchOutput(page);

  // Each frame is 1/60 s of game time, so the taps land where they did when the solution was made.
  await page.goto(`${site.url}/index.html?level=1&fixed-frame-time`);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true, null, { timeout: 120_000 });
  assert.ok(await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2')), 'this Chromium gives no WebGL 2 context');
  const screenshotFrame = solution.taps[2].frame + 20;
  await page.evaluate(playByTouch, { taps: solution.taps, reference: REFERENCE, screenshotFrame, next: NEXT_BUTTON });

  // The course part way through: the ragdoll in flight over the platforms.
  await page.waitForFunction(() => window.blastbackTest.screenshotDue, null, { timeout: PLAY_TIME_LIMIT_MS, polling: 50 });
  const shot = await page.locator('#canvas').screenshot();
  writeFileSync(join(OUT_DIR, 'level1.png'), shot);
  assertShowsTheCourse(shot);

  const result = await output.waitFor(/level 1 (won|lost)/, PLAY_TIME_LIMIT_MS);
  const state = await page.evaluate(() => window.blastbackTest);
  assert.deepEqual(state.missed, [], 'frames that ran as another level frame than the game had said');
  assert.match(result, /level 1 won/, `level 1 was not won:\n${output.lines.slice(-10).join('\n')}`);
  const [, shots, coins] = result.match(/level 1 won: (\d+) shots, (\d+) coins/);
  // Every tap went in on its frame, and each fired its shot there, as in the native run.
  assert.deepEqual(state.sent, solution.taps.flatMap((t) => [t.frame, t.frame + Math.max(1, t.hold ?? 1)]).sort((a, b) => a - b));
  assert.deepEqual(state.shots, solution.taps.map((t) => t.frame), 'the level frames of the shots');
  assert.equal(Number(shots), solution.taps.length);
  assert.equal(Number(coins), solution.coins, 'the coins of the stored solution');

  // Next on the win panel stores the next level; the menu of that level starts it.
  await output.waitFor(/level 2 begins/, 120_000);
  const times = (await page.evaluate(() => window.blastbackTest.frameTimes)).sort((a, b) => a - b);
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  console.log(`page frame time over ${times.length} frames at ${VIEWPORT.width}x${VIEWPORT.height}: mean ` +
              `${mean.toFixed(2)} ms, median ${times[times.length >> 1].toFixed(2)} ms, 95th percentile ` +
              `${times[Math.floor(times.length * 0.95)].toFixed(2)} ms`);

  // The store is copied to IndexedDB after each flush; wait until no copy is running or due.
  await page.waitForFunction(() => Module.storedFiles.copies > 0 && !Module.storedFiles.copying && !Module.storedFiles.again,
                             null, { timeout: 30_000 });
  assert.equal(await page.evaluate(() => Module.storedFiles.error), null);

  // A new visit of the page (no --level): it opens on level 2, with the coins of level 1.
  const reloaded = watchOutput(page);
  await page.goto(`${site.url}/index.html?frames=3&json`);
  const again = JSON.parse(await reloaded.waitFor(/^\{"coins"/, 120_000));
  assert.equal(again.level, 2, 'the stored level survived the reload');
  assert.equal(again.shown_level, 2, 'the level shown survived the reload');
  assert.equal(again.coins, Number(coins), 'the coins survived the reload');
  await context.close();
});
