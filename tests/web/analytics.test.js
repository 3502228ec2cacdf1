// The page's analytics go out over the browser's fetch, on the game's own thread: to a collector
// on the page's own loopback server, gzipped, signed with the secret key, as valid JSON.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createHmac } from 'node:crypto';
import { existsSync } from 'node:fs';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serveFolder } from './server.js';
import { chromiumArguments, findChromium } from './browser.js';

const REPO = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const PAGE_DIR = process.env.BLASTBACK_WEB_DIR || join(REPO, 'build/web');
const GAME_KEY = 'webtestgame';
const SECRET_KEY = 'webtestsecret';

test('the page sends its events over fetch, gzipped and signed', { timeout: 300_000 }, async () => {
  assert.ok(existsSync(join(PAGE_DIR, 'index.html')), `${PAGE_DIR}/index.html is missing: scripts/web.sh builds it`);
  const requests = [];
  const served = await serveFolder(PAGE_DIR, (path, headers, body) => {
    requests.push({ path, headers, body });
    return path.endsWith('/init') ? { status: 200, json: { enabled: true, server_ts: Math.floor(Date.now() / 1000) } }
                                  : { status: 200, json: {} };
  });
  const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: chromiumArguments() });
  try {
    const page = await browser.newPage({ viewport: { width: 270, height: 480 } });
    // Set by whoever hosts the page, before the game's script runs.
    await page.addInitScript(({ url, game, secret }) => {
      window.blastbackEnvironment = { BLASTBACK_ANALYTICS_URL: url, BLASTBACK_ANALYTICS_GAME_KEY: game,
                                      BLASTBACK_ANALYTICS_SECRET_KEY: secret, BLASTBACK_ANALYTICS_SEND_INTERVAL: '1' };
    }, { url: served.url, game: GAME_KEY, secret: SECRET_KEY });
    await page.goto(`${served.url}/index.html?level=1&autoplay&fixed-frame-time&headless`);
    const started = Date.now();
    while (!requests.some((r) => r.path.endsWith('/events')) && Date.now() - started < 120_000)
      await new Promise((r) => setTimeout(r, 200));
  } finally {
    await browser.close();
    served.server.close();
  }
  assert.ok(requests.some((r) => r.path === `/v2/${GAME_KEY}/init`), `no init request: ${requests.map((r) => r.path)}`);
  const batches = requests.filter((r) => r.path === `/v2/${GAME_KEY}/events`);
  assert.ok(batches.length > 0, 'no batch of events arrived');
  for (const r of requests) {
    assert.equal(r.headers['content-encoding'], 'gzip');
    const expected = createHmac('sha256', SECRET_KEY).update(r.body).digest('base64');
    assert.equal(r.headers.authorization, expected, `the signature of ${r.path}`);
    JSON.parse(gunzipSync(r.body).toString('utf8'));
  }
  const events = JSON.parse(gunzipSync(batches[0].body).toString('utf8'));
  assert.ok(Array.isArray(events) && events.length > 0, 'a batch is a list of events');
  assert.ok(events.some((e) => e.category === 'user'), 'the session start is among the first events');
});
