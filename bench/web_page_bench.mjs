// The browser build's figures, as "row:" lines for scripts/bench:
//   node bench/web_page_bench.mjs SITE_DIR [RIDE_FRAMES]
// - the page's compressed transfer size (gzip, as the page's server sends it);
// - navigation to the first main-menu frame that takes a tap, in headless Chromium on a later
//   visit (consent answered before), with the splash's wait and without it;
// - level 8's frame split while the autoplay driver rides it in the page (1280x720): the same
//   rows as the desktop's windowed benchmark (bench_render), over the same 900 frames of 1/60 s
//   of game time after the same warm-up, timed by the engine's frame phases on the page's clock
//   (the wall clock: a browser has no other), mean and median.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { BrowserSession, sleep } from '../tests/web/browser_session.mjs';

const [site, rideArg] = process.argv.slice(2);
if (!site) {
  console.error('usage: node bench/web_page_bench.mjs SITE_DIR [RIDE_FRAMES]');
  process.exit(2);
}
const rideFrames = Number(rideArg || 900);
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
  const started = await session.page.evaluate((frames) =>
    Module.ccall('ramprider_bench_ride', 'number', ['number', 'number'], [8, frames]), rideFrames);
  if (!started) throw new Error('level 8 did not load in the page');
  const until = Date.now() + 600000;
  let f = await figures();
  while (!f.done) {
    if (Date.now() > until) throw new Error(`the ride timed only ${f.frames} of ${rideFrames} frames (twice) in 10 minutes`);
    await sleep(1000);
    f = await figures();
  }
  for (const [name, figure, target] of f.rows) row(name, figure, target);
  console.log(`page-work-us: ${f.workUs.toFixed(1)}`);
  row('level 8 frame, browser: the game\'s work aside drawing, few clock reads', f.fewReadsFigure);
  console.log(`page-work-median-us: ${f.workMedianUs.toFixed(1)}`);
  console.log(`page-work-few-reads-median-us: ${f.fewReadsMedianUs.toFixed(1)}`);
}

// Served cross-origin isolated: the page's clock then reads to 5 us, not 100 us.
const session = await BrowserSession.open(site, DESKTOP, { isolated: true });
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
