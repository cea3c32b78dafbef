// The build served on the loopback and Debian's Chromium, headless, to open it in.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { siteServer } from '../serve.mjs';

export const buildDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../build-web');
export const siteDir = path.join(buildDir, 'site');

// CHROMIUM names the browser; otherwise the one on PATH.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// The site served on a free loopback port, as scripts/web serves it.
export async function serveSite() {
  const server = siteServer(siteDir);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    server,
    address: `http://127.0.0.1:${server.address().port}/`,
    stop: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}

// How the tests start Debian's Chromium: headless, whatever the desktop, with software GL.
export function launchOptions() {
  const env = { ...process.env };
  delete env.DISPLAY;
  return {
    executablePath: chromiumPath(),
    env,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  };
}

// Serves the site and starts the browser; `close` stops both.
export async function startBrowser() {
  const site = await serveSite();
  const browser = await chromium.launch(launchOptions());
  return {
    browser,
    address: site.address,
    close: async () => {
      await browser.close();
      await site.stop();
    },
  };
}
