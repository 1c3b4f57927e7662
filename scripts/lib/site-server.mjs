// The built site (build/web/site) served as a host should serve it: each file
// with its type, its precompressed .br or .gz form when the browser takes it,
// and no file outside the folders given. The browser tests, the benchmark and
// `scripts/web --serve` all serve through this.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

export const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8',
};

function fileOf(root, rest) {
  try {
    const file = path.join(root, path.normalize('/' + decodeURIComponent(rest)).slice(1));
    if (!file.startsWith(root)) return null;
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) return path.join(file, 'index.html');
    return file;
  } catch {
    return null;
  }
}

// mounts: { '/': SITE, '/test-data/': DIR, ... }, the longest prefix first.
export function handler(mounts) {
  const prefixes = Object.keys(mounts).sort((a, b) => b.length - a.length);
  return (request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const prefix = prefixes.find((p) => url.pathname.startsWith(p));
    const file = prefix === undefined ? null : fileOf(path.resolve(mounts[prefix]), url.pathname.slice(prefix.length));
    if (!file || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const accepts = String(request.headers['accept-encoding'] || '');
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      // Names stay the same from build to build: the browser asks again each time (the offline copy works without).
      'Cache-Control': 'no-cache',
      'Vary': 'Accept-Encoding',
    };
    // The smallest form the browser takes (a picture already compressed may be smallest as it is).
    let sent = file;
    for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (new RegExp(`\\b${encoding}\\b`).test(accepts) && fs.existsSync(file + suffix) &&
          fs.statSync(file + suffix).size < fs.statSync(sent).size) {
        sent = file + suffix;
        headers['Content-Encoding'] = encoding;
      }
    }
    const stat = fs.statSync(sent);
    // A validator, so that a second fetch of the same file (the offline copy's) costs no download.
    headers['ETag'] = `"${stat.size.toString(36)}-${Math.floor(stat.mtimeMs).toString(36)}${sent === file ? '' : path.extname(sent)}"`;
    if (request.headers['if-none-match'] === headers['ETag']) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = stat.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else fs.createReadStream(sent).pipe(response);
  };
}

export async function serve(mounts, { host = '127.0.0.1', port = 0 } = {}) {
  const server = http.createServer(handler(mounts));
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  return { server, port: server.address().port };
}
