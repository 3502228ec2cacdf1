// Finding and starting the Chromium that the tests drive.
import assert from 'node:assert/strict';
import { accessSync, constants, existsSync } from 'node:fs';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';
import { serveFolder } from './server.js';

// Chromium from the setting, else the first on PATH.
export function findChromium() {
  if (process.env.BLASTBACK_CHROMIUM) return process.env.BLASTBACK_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const path = join(dir, name);
      try {
        accessSync(path, constants.X_OK);
        return path;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no Chromium on PATH (scripts/install-deps.sh --web installs it; BLASTBACK_CHROMIUM names another)');
}

// WebGL 2 on the CPU (there is no GPU here or in CI), and no calls to the outside.
export function chromiumArguments() {
  return ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
          '--disable-background-networking', '--disable-component-update', '--disable-sync',
          '--no-first-run', '--disable-quic'];
}

// The built page served on the loopback interface, and a headless Chromium to open it in;
// `close` ends both.
export async function servePageInChromium(pageDir) {
  assert.ok(existsSync(join(pageDir, 'index.html')), `${pageDir}/index.html is missing: scripts/web.sh builds it`);
  const served = await serveFolder(pageDir);
  let browser;
  try {
    browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: chromiumArguments() });
  } catch (error) {
    served.server.close();
    throw error;
  }
  return {
    url: served.url,
    browser,
    close: async () => {
      await browser.close();
      served.server.close();
    },
  };
}
