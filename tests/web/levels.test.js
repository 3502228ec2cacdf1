// Every level with a stored solution plays out in the page in headless Chromium as it does in the
// native game: the same frames, coins, shots (on the same level frames), progress and result. The
// page runs headless (no drawing) so that all levels fit in a short run; the simulation is the same.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { servePageInChromium } from './browser.js';
import { watchOutput } from './output.js';

const REPO = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const PAGE_DIR = process.env.BLASTBACK_WEB_DIR || join(REPO, 'build/web');
const KEYS = ['result', 'frames', 'level_frame', 'coins', 'level_coins', 'shots', 'shot_frames', 'progress', 'level'];
// Pages played at once: each waits on the browser's frame pacing far more than it computes.
const AT_ONCE = Number(process.env.BLASTBACK_WEB_PAGES || 8);

// The native game that the page is held against: the release binary the other tests compare
// with (BLASTBACK_RELEASE_BINARY), else the first game binary of a build tree.
function nativeBinary() {
  const candidates = [process.env.BLASTBACK_RELEASE_BINARY, ...['release-clang', 'release', 'dev'].map((t) => join(REPO, 'build', t, 'bin/blastback'))];
  const found = candidates.find((path) => path && existsSync(path));
  assert.ok(found, 'no native game binary: set BLASTBACK_RELEASE_BINARY or build a preset');
  return found;
}

function levels() {
  return readdirSync(join(REPO, 'assets/Solutions')).filter((f) => /^\d+\.json$/.test(f)).map((f) => parseInt(f, 10)).sort((a, b) => a - b);
}

function nativeSummary(binary, level) {
  const data = mkdtempSync(join(tmpdir(), 'blastback-native-'));
  try {
    const out = execFileSync(binary, ['--headless', '--data-dir', data, '--level', String(level), '--autoplay',
                                      '--until', 'end', '--json'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    return JSON.parse(out.trim().split('\n').pop());
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

let site;

before(async () => {
  site = await servePageInChromium(PAGE_DIR);
});

after(async () => {
  await site?.close();
});

async function pageSummary(level) {
  // A context of its own: a fresh browser store, as the native run has a fresh data folder.
  const context = await site.browser.newContext({ viewport: { width: 270, height: 480 } });
  try {
    const page = await context.newPage();
    const output = watchOutput(page);
    await page.goto(`${site.url}/index.html?level=${level}&autoplay&until=end&json&headless`);
    return JSON.parse(await output.waitFor(/^\{"/, 300_000));
  } finally {
    await context.close();
  }
}

test('every level plays out in the page as it does natively', { timeout: 900_000 }, async () => {
  const binary = nativeBinary();
  const all = levels();
  assert.ok(all.length > 0, 'no stored solutions');
  const results = new Map();
  const queue = [...all];
  await Promise.all(Array.from({ length: Math.min(AT_ONCE, all.length) }, async () => {
    for (let level = queue.shift(); level !== undefined; level = queue.shift()) results.set(level, await pageSummary(level));
  }));
  const differences = [];
  for (const level of all) {
    const native = nativeSummary(binary, level);
    const page = results.get(level);
    for (const key of KEYS) {
      if (JSON.stringify(page[key]) !== JSON.stringify(native[key]))
        differences.push(`level ${level}: ${key} is ${JSON.stringify(page[key])} in the page, ${JSON.stringify(native[key])} natively`);
    }
    assert.equal(native.result, 'won', `level ${level} is not won natively by its stored solution`);
  }
  assert.deepEqual(differences, []);
  console.log(`${all.length} levels alike in the page and in ${binary}`);
});
