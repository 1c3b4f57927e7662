// What the browser tests and the screenshot maker share: a static server on
// a free port of 127.0.0.1, and Debian's Chromium driven by puppeteer-core.
import puppeteer from 'puppeteer-core';
import { serve as serveSite } from '../../scripts/lib/site-server.mjs';

// Serves site at / and each of extra ({ '/test-data/': DIR }) under its prefix; nothing outside them.
export async function serve(site, extra = {}) {
  const { server, port } = await serveSite({ '/': site, ...extra });
  return { server, origin: `http://127.0.0.1:${port}` };
}

// Chromium's sandbox needs user namespaces that root does not get here.
export function launch() {
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: [...(root ? ['--no-sandbox'] : []), '--disable-gpu', '--mute-audio'],
  });
}

// Arguments as --name value pairs.
export function options(argv) {
  const named = {};
  for (let i = 0; i + 1 < argv.length; i++) if (argv[i].startsWith('--')) named[argv[i].slice(2)] = argv[++i];
  return named;
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
