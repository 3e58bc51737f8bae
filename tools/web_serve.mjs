// A small static file server for the browser build (scripts/web, and the browser tests).
//   node tools/web_serve.mjs --root DIR [--host 127.0.0.1] [--port 8080]
// It listens on 127.0.0.1 unless told otherwise, serves only files inside DIR (no listings,
// no paths out of it) and names the types a browser needs (wasm, the manifest).
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
};

const ISOLATION = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
};

// The file a request's path names inside root, or null when it names nothing there.
export function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  const full = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
  if (full !== root && !full.startsWith(root + sep)) return null;
  try {
    return statSync(full).isFile() ? full : null;
  } catch {
    return null;
  }
}

// Starts serving; resolves to the server once it listens (port 0 picks a free one).
// `isolated` serves the page cross-origin isolated (the opener and embedder policies), for the
// benchmarks: only there does the browser read its clock to 5 us instead of 100 us.
export function serve({ root, host = '127.0.0.1', port = 8080, isolated = false }) {
  const base = resolve(root);
  const server = createServer((req, res) => {
    const file = req.method === 'GET' || req.method === 'HEAD' ? fileFor(base, req.url) : null;
    if (!file) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found\n');
      return;
    }
    res.writeHead(200, {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
      ...(isolated ? ISOLATION : {}),
    });
    if (req.method === 'HEAD') res.end();
    else createReadStream(file).pipe(res);
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok(server));
  });
}

function option(args, name, fallback) {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const root = option(args, '--root', null);
  if (!root) {
    console.error('usage: web_serve.mjs --root DIR [--host ADDR] [--port N]');
    process.exit(2);
  }
  const host = option(args, '--host', '127.0.0.1');
  const port = Number(option(args, '--port', '8080'));
  serve({ root, host, port })
    .then(() => console.log(`serving ${root} on http://${host}:${port}/`))
    .catch((e) => {
      console.error(`web_serve: ${e.message}`);
      process.exit(1);
    });
}
