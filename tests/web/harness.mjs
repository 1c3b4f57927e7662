// What the browser tests and the screenshot maker share: a static server on
// a free port of 127.0.0.1, and Debian's Chromium driven by puppeteer-core.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.txt': 'text/plain',
};

// Serves site at / and each of extra ({ '/test-data/': DIR }) under its prefix; nothing outside them.
export async function serve(site, extra = {}) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let root = site, rest = url.pathname;
    for (const [prefix, dir] of Object.entries(extra))
      if (url.pathname.startsWith(prefix)) [root, rest] = [dir, url.pathname.slice(prefix.length)];
    let file;
    try {
      file = path.join(root, path.normalize('/' + decodeURIComponent(rest)).slice(1) || 'index.html');
    } catch {
      file = '';
    }
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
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
