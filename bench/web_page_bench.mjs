// The browser build's figures, as "row:" lines for scripts/bench:
//   node bench/web_page_bench.mjs SITE_DIR [RIDE_SECONDS]
// - the page's compressed transfer size (gzip, as the page's server sends it);
// - navigation to the first main-menu frame that takes a tap, in headless Chromium on a later
//   visit (consent answered before), with the splash's wait and without it;
// - the game's own work per frame while the autoplay driver rides level 8 in the page
//   (1280x720), aside drawing and its drawing calls, timed by the engine's frame phases on the
//   page's clock.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { BrowserSession, sleep } from '../tests/web/browser_session.mjs';

const [site, rideArg] = process.argv.slice(2);
if (!site) {
  console.error('usage: node bench/web_page_bench.mjs SITE_DIR [RIDE_SECONDS]');
  process.exit(2);
}
const rideSeconds = Number(rideArg || 20);
const DESKTOP = { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false };

function row(name, figure, target = '') {
  console.log(`row: ${name} | ${figure} | ${target}`);
}

function transferSize() {
  let total = 0;
  const parts = [];
  for (const file of ['ramprider.wasm', 'ramprider.js', 'ramprider.data', 'index.html']) {
    const size = gzipSync(readFileSync(join(site, file)), { level: 6 }).length;
    total += size;
    parts.push(`${file.split('.').pop()} ${(size / 1e6).toFixed(2)}`);
  }
  row('browser build: compressed transfer size (gzip)', `${(total / 1e6).toFixed(2)} MB (${parts.join(', ')} MB)`, '< 8 MB');
}

async function startup(session) {
  await session.load();
  await session.tap('AdsOverlay/Consent/Accept');
  await session.page.waitForFunction(() => window.rampRiderMenuInteractiveMs > 0, { timeout: 60000 });
  await sleep(1000);  // the consent answer stored before the next visit
  await session.page.reload({ waitUntil: 'load' });
  await session.page.waitForFunction(() => window.rampRiderMenuInteractiveMs > 0, { timeout: 60000 });
  const { ms, report } = await session.page.evaluate(() => ({
    ms: window.rampRiderMenuInteractiveMs, report: window.rampRiderStartupReport }));
  console.log(`startup report: ${report}`);
  const wait = Number((/splash wait ([0-9.]+)/.exec(report) || [])[1] || 0);
  row('browser: navigation to first interactive menu frame, with the splash\'s wait',
    `${ms.toFixed(0)} ms (the wait ${wait.toFixed(0)} ms)`, '< 3 s (wait by design)');
  row('browser: the same without the wait', `${(ms - wait).toFixed(0)} ms`, '< 3 s');
}

async function ride(session) {
  const figures = () => session.page.evaluate(() =>
    JSON.parse(UTF8ToString(Module.ccall('ramprider_bench_figures', 'number', [], []))));
  const started = await session.page.evaluate(() => Module.ccall('ramprider_bench_ride', 'number', ['number'], [8]));
  if (!started) throw new Error('level 8 did not load in the page');
  await sleep(3000);
  await figures();  // the level's first frames are not riding yet
  await sleep(rideSeconds * 1000);
  const f = await figures();
  row('browser: level 8 ridden in the page (1280x720): game work aside drawing, per frame',
    `${(f.workMs * 1000).toFixed(0)} us mean (${f.frames} frames)`, '<= 2x native');
  row('browser: the same, drawing calls per frame', `${f.drawMs.toFixed(2)} ms`, '');
  console.log(`page-work-us: ${(f.workMs * 1000).toFixed(1)}`);
}

const session = await BrowserSession.open(site, DESKTOP);
let code = 0;
try {
  transferSize();
  await startup(session);
  await ride(session);
  if (session.problems.length) throw new Error(session.problems.join('; '));
} catch (e) {
  console.error(`web bench: ${e.message}`);
  code = 1;
} finally {
  await session.close();
}
process.exit(code);
