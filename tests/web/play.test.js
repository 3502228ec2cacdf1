// Plays the web build (build/web, made by scripts/web.sh) in headless Chromium with WebGL 2: the
// page is served on the loopback interface, level 1's stored solution is played through the
// page's own input (touch events at the canvas, each on the frame the solution names), and the
// test checks the win, a screenshot of the course, and that the progress is still there after a
// reload of the page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveFolder } from './server.js';
import { decodePng } from './png.js';
import { chromiumArguments, findChromium } from './browser.js';

const REPO = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const PAGE_DIR = process.env.BLASTBACK_WEB_DIR || join(REPO, 'build/web');
const OUT_DIR = join(REPO, 'build/web-test');
// The canvas in CSS pixels, at a device pixel ratio of 1: a small phone's portrait screen.
const VIEWPORT = { width: 360, height: 640 };
const REFERENCE = { width: 1080, height: 1920 };
const PLAY_TIME_LIMIT_MS = 600_000;
// The win panel's Next button, on the reference screen (y up from the bottom).
const NEXT_BUTTON = { x: 540, y: 750 };

let served, browser;

before(async () => {
  assert.ok(existsSync(join(PAGE_DIR, 'index.html')), `${PAGE_DIR}/index.html is missing: scripts/web.sh builds it`);
  mkdirSync(OUT_DIR, { recursive: true });
  served = await serveFolder(PAGE_DIR);
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: chromiumArguments(),
  });
});

after(async () => {
  await browser?.close();
  served?.server.close();
});

// What the page printed, and a wait for a line that matches.
function watchOutput(page) {
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
  return {
    lines,
    async waitFor(pattern, timeout) {
      const started = Date.now();
      for (;;) {
        const line = lines.find((l) => pattern.test(l));
        if (line) return line;
        const failure = lines.find((l) => /^page error|Aborted\(|RuntimeError/.test(l));
        if (failure) throw new Error(`the page failed: ${failure}\n${lines.slice(-20).join('\n')}`);
        if (Date.now() - started > timeout)
          throw new Error(`no output matching ${pattern} within ${timeout} ms; the last lines:\n${lines.slice(-20).join('\n')}`);
        await new Promise((r) => setTimeout(r, 100));
      }
    },
  };
}

// The one-line JSON summary the game prints with --json.
function summaryOf(line) {
  return JSON.parse(line);
}

// In the page: touches at the canvas, the menu's play at once, then each tap of `taps` (frames
// counted from the level's start, as the game counts them) on its frame. The game reads the
// events of a frame at its start, so they are sent just before the frame runs.
function playByTouch({ taps, reference, screenshotFrame, next }) {
  const canvas = Module.canvas;
  const state = { frame: 0, levelFrame: -1, levelStartedAt: -1, wonAt: -1, secondLevelAt: -1, frameTimes: [],
                  started: 0, screenshotDue: false };
  window.blastbackTest = state;
  let nextId = 1;
  function send(type, x, y, id) {
    const box = canvas.getBoundingClientRect();
    const touch = new Touch({ identifier: id, target: canvas, clientX: box.left + x, clientY: box.top + y,
                              pageX: box.left + x, pageY: box.top + y, screenX: box.left + x, screenY: box.top + y });
    const held = type === 'touchstart' ? [touch] : [];
    canvas.dispatchEvent(new TouchEvent(type, { touches: held, targetTouches: held, changedTouches: [touch],
                                                bubbles: true, cancelable: true }));
  }
  const box = canvas.getBoundingClientRect();
  // Reference taps are on a 1080 x 1920 screen with y up from the bottom.
  const schedule = new Map();
  function at(frame, event) {
    if (!schedule.has(frame)) schedule.set(frame, []);
    schedule.get(frame).push(event);
  }
  for (const tap of taps) {
    const x = (tap.x ?? reference.width / 2) / reference.width * box.width;
    const y = box.height - (tap.y ?? reference.height / 2) / reference.height * box.height;
    const id = nextId++;
    at(tap.frame, { type: 'touchstart', x, y, id });
    at(tap.frame + Math.max(1, tap.hold ?? 1), { type: 'touchend', x, y, id });
  }
  Module.outputListeners.push((stream, line) => {
    // Said while the frame that starts the level runs; the level's frame 1 is the next one.
    if (state.levelStartedAt < 0 && /level 1 begins/.test(line)) state.levelStartedAt = state.frame;
    if (state.wonAt < 0 && /level 1 won/.test(line)) state.wonAt = state.frame;
    if (state.secondLevelAt < 0 && /level 2 begins/.test(line)) state.secondLevelAt = state.frame;
  });
  const nextX = next.x / reference.width * box.width, nextY = box.height - next.y / reference.height * box.height;
  // The menu's play button covers the screen: it is tapped until the level begins (the menu shows
  // a few frames after the page starts).
  const MENU_TAP_EVERY = 30;
  let menuRelease = -1, menuReleaseAt = null;
  Module.preMainLoop = () => {
    state.frame++;
    state.started = performance.now();
    if (state.frame === menuRelease) send('touchend', menuReleaseAt.x, menuReleaseAt.y, menuReleaseAt.id);
    if (state.levelStartedAt < 0 && state.frame % MENU_TAP_EVERY === 0) {
      send('touchstart', box.width / 2, box.height / 2, 1000);
      menuRelease = state.frame + 1;
      menuReleaseAt = { x: box.width / 2, y: box.height / 2, id: 1000 };
    }
    if (state.wonAt >= 0 && state.secondLevelAt < 0 && (state.frame - state.wonAt) % MENU_TAP_EVERY === 0) {
      // The win panel's Next (it shows after the panel's animation), then the next level's menu.
      send('touchstart', nextX, nextY, 2000);
      menuRelease = state.frame + 1;
      menuReleaseAt = { x: nextX, y: nextY, id: 2000 };
    }
    if (state.levelStartedAt >= 0 && state.wonAt < 0) {
      state.levelFrame = state.frame - state.levelStartedAt;
      for (const e of schedule.get(state.levelFrame) || []) send(e.type, e.x, e.y, e.id);
      if (state.levelFrame === screenshotFrame) state.screenshotDue = true;
    }
  };
  Module.postMainLoop = () => {
    state.frameTimes.push(performance.now() - state.started);
  };
}

test('the page plays level 1 by touch, wins, shows the course and keeps the progress after a reload', { timeout: PLAY_TIME_LIMIT_MS + 120_000 }, async () => {
  const solution = JSON.parse(readFileSync(join(REPO, 'assets/Solutions/1.json'), 'utf8'));
  const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const output = watchOutput(page);

  // Each frame is 1/60 s of game time, so the taps land where they did when the solution was made.
  await page.goto(`${served.url}/index.html?level=1&fixed-frame-time`);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true, null, { timeout: 120_000 });
  const webgl2 = await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2'));
  assert.ok(webgl2, 'this Chromium gives no WebGL 2 context');
  const screenshotFrame = solution.taps[2].frame + 20;
  await page.evaluate(playByTouch, { taps: solution.taps, reference: REFERENCE, screenshotFrame, next: NEXT_BUTTON });

  // The course part way through: the ragdoll in flight over the platforms.
  await page.waitForFunction(() => window.blastbackTest.screenshotDue, null, { timeout: PLAY_TIME_LIMIT_MS, polling: 50 });
  const shot = await page.locator('#canvas').screenshot();
  writeFileSync(join(OUT_DIR, 'level1.png'), shot);
  assertShowsTheCourse(decodePng(shot));

  const [, shots, coins] = (await output.waitFor(/level 1 (won|lost)/, PLAY_TIME_LIMIT_MS)).match(/level 1 \w+: (\d+) shots, (\d+) coins/) || [];
  assert.ok(output.lines.some((l) => /level 1 won/.test(l)), `level 1 was not won:\n${output.lines.slice(-10).join('\n')}`);
  assert.equal(Number(shots), solution.taps.length, 'every tap of the solution fired one shot');
  // Next on the win panel stores the next level; the menu of that level starts it.
  await output.waitFor(/level 2 begins/, 120_000);
  const stats = await page.evaluate(() => ({
    times: window.blastbackTest.frameTimes.slice().sort((a, b) => a - b),
    levelFrames: window.blastbackTest.wonAt - window.blastbackTest.levelStartedAt,
  }));
  const mean = stats.times.reduce((a, b) => a + b, 0) / stats.times.length;
  const p95 = stats.times[Math.floor(stats.times.length * 0.95)];
  console.log(`page frame time over ${stats.times.length} frames: mean ${mean.toFixed(2)} ms, 95th percentile ` +
              `${p95.toFixed(2)} ms; level 1 won ${stats.levelFrames} frames after it began, ${coins} coins`);

  // The store is copied to IndexedDB after each flush; wait until no copy is running or due.
  await page.waitForFunction(() => Module.storedFiles.copies > 0 && !Module.storedFiles.copying && !Module.storedFiles.again,
                             null, { timeout: 30_000 });
  assert.equal(await page.evaluate(() => Module.storedFiles.error), null);

  // A new visit of the page (no --level): it opens on level 2, with the coins of level 1.
  const reloaded = watchOutput(page);
  await page.goto(`${served.url}/index.html?frames=3&json`);
  const again = summaryOf(await reloaded.waitFor(/^\{"coins"/, 120_000));
  assert.equal(again.level, 2, 'the stored level survived the reload');
  assert.equal(again.shown_level, 2, 'the level shown survived the reload');
  assert.equal(again.coins, Number(coins), 'the coins survived the reload');
  await context.close();
});

// A picture of the course, not an empty or one-coloured canvas: sky above, the course's own
// colours below, and many colours in all.
function assertShowsTheCourse({ width, height, pixels }) {
  const buckets = new Map();
  for (let i = 0; i < width * height; ++i) {
    const key = ((pixels[i * 4] >> 4) << 8) | ((pixels[i * 4 + 1] >> 4) << 4) | (pixels[i * 4 + 2] >> 4);
    buckets.set(key, (buckets.get(key) || 0) + 1);
  }
  const common = [...buckets.values()].filter((n) => n > width * height * 0.002).length;
  assert.ok(common >= 8, `the screenshot has only ${common} colours covering more than 0.2% of it`);
  const mean = (y0, y1) => {
    let sum = [0, 0, 0], n = 0;
    for (let y = Math.floor(y0 * height); y < Math.floor(y1 * height); ++y)
      for (let x = 0; x < width; ++x, ++n) for (let c = 0; c < 3; ++c) sum[c] += pixels[(y * width + x) * 4 + c];
    return sum.map((s) => s / n);
  };
  const top = mean(0.1, 0.3), bottom = mean(0.6, 0.9);
  const difference = Math.hypot(top[0] - bottom[0], top[1] - bottom[1], top[2] - bottom[2]);
  assert.ok(difference > 20, `the top and the bottom of the screenshot look alike (${top} vs ${bottom})`);
}
