// A CPU profile of the page while the autoplay driver rides a level, for finding where the
// page's frame goes that the desktop's does not:
//   node bench/web_page_profile.mjs SITE_DIR [LEVEL] [FRAMES] [OUT.cpuprofile]
// Build the site with function names for it to say much, in a build folder of its own (the
// shipped page has none), e.g. after scripts/web --build:
//   emcmake cmake -S . -B build/web-prof -G Ninja -DCMAKE_BUILD_TYPE=Release \
//     -DRAMPRIDER_WEB_DEPS=$PWD/build/web-deps -DRAMPRIDER_IMGUI_SOURCE=<build/web's> \
//     -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs && cmake --build build/web-prof
// (NODE_PATH=/usr/share/nodejs, as scripts/web sets it). The page is
// the benchmark's (bench/web_page_bench.mjs): 1280x720, served cross-origin isolated, the ride
// stepped by 1/60 s a frame. Chromium samples every 100 us while FRAMES frames are ridden;
// then the self time of each function is summed over the whole profile and over the frame's
// work aside drawing (what runs under the page's frame, into which the runtime's is inlined,
// less the drawing and the driver), and the busiest are printed per frame, with the calls out
// of WebAssembly into JavaScript (each a wasm-to-js node: its caller and its callee).
import { writeFileSync } from 'node:fs';

import { BrowserSession, sleep } from '../tests/web/browser_session.mjs';

const [site, levelArg, framesArg, out] = process.argv.slice(2);
if (!site) {
  console.error('usage: node bench/web_page_profile.mjs SITE_DIR [LEVEL] [FRAMES] [OUT.cpuprofile]');
  process.exit(2);
}
const level = Number(levelArg || 8);
const frames = Number(framesArg || 900);
const DESKTOP = { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false };

// Subtrees that are not the game's work aside drawing, by the function they start at.
const DRAWING = /RenderSystem::Render\b|Runtime::Frame\(double\)::\$_4|GameWindow::Swap|SDL_EGL_SwapBuffers/;
const DRIVER = /AutoplayDriver::/;
// The runtime's frame is inlined into the page's frame function.
const FRAME = /engine::Runtime::Frame\(double\)$|\bOneFrame\(\)/;

function summarise(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const selfUs = new Map();
  profile.samples.forEach((id, i) => selfUs.set(id, (selfUs.get(id) || 0) + (profile.timeDeltas[i] || 0)));
  // Where a node stands: under the runtime's frame, and inside drawing or the driver there.
  const place = new Map();
  const placeOf = (id) => {
    if (place.has(id)) return place.get(id);
    const n = byId.get(id);
    const up = parent.has(id) ? placeOf(parent.get(id)) : { inFrame: false, excluded: false };
    const name = n.callFrame.functionName;
    const p = {
      inFrame: up.inFrame || FRAME.test(name),
      excluded: up.excluded || (up.inFrame && (DRAWING.test(name) || DRIVER.test(name))),
    };
    place.set(id, p);
    return p;
  };
  const all = new Map();
  const aside = new Map();
  const calls = new Map();
  let total = 0;
  let asideTotal = 0;
  for (const [id, us] of selfUs) {
    const n = byId.get(id);
    const name = n.callFrame.functionName || `(${n.callFrame.url.split('/').pop() || 'program'})`;
    all.set(name, (all.get(name) || 0) + us);
    total += us;
    const p = placeOf(id);
    if (p.inFrame && !p.excluded) {
      aside.set(name, (aside.get(name) || 0) + us);
      asideTotal += us;
      // Charged to the nearest call out of WebAssembly above it, if any.
      let below = id;
      for (let up = parent.get(id); up !== undefined; below = up, up = parent.get(up)) {
        if (byId.get(up).callFrame.functionName !== 'wasm-to-js') continue;
        const caller = byId.get(parent.get(up))?.callFrame.functionName || '?';
        const key = `${caller.slice(0, 70)} -> ${byId.get(below).callFrame.functionName}`;
        calls.set(key, (calls.get(key) || 0) + us);
        break;
      }
    }
  }
  return { all, aside, calls, total, asideTotal };
}

function print(title, table, totalUs, limit) {
  console.log(`\n${title}: ${(totalUs / frames).toFixed(1)} us a frame`);
  const rows = [...table].sort((a, b) => b[1] - a[1]).slice(0, limit);
  for (const [name, us] of rows)
    console.log(`${(us / frames).toFixed(2).padStart(9)} us  ${((100 * us) / totalUs).toFixed(1).padStart(5)}%  ${name.slice(0, 150)}`);
}

const session = await BrowserSession.open(site, DESKTOP, { isolated: true });
try {
  await session.load();
  await session.tap('AdsOverlay/Consent/Accept');
  await session.page.waitForFunction(() => window.rampRiderMenuInteractiveMs > 0, { timeout: 60000 });
  const cdp = await session.page.target().createCDPSession();
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  const ridden = () => session.page.evaluate(() => Module.ccall('ramprider_frames_run', 'number', [], []));
  const started = await session.page.evaluate((l, f) =>
    Module.ccall('ramprider_bench_ride', 'number', ['number', 'number'], [l, f]), level, frames);
  if (!started) throw new Error(`level ${level} did not load in the page`);
  await sleep(500);
  const from = await ridden();
  await cdp.send('Profiler.start');
  while ((await ridden()) < from + frames) await sleep(200);
  const { profile } = await cdp.send('Profiler.stop');
  if (out) writeFileSync(out, JSON.stringify(profile));
  const s = summarise(profile);
  print('the whole page, self time', s.all, s.total, 40);
  print('the frame\'s work aside drawing (less drawing and driver), self time', s.aside, s.asideTotal, 60);
  print('calls out to JavaScript in that work, by caller and callee', s.calls, s.asideTotal, 20);
  if (session.problems.length) console.log(`\nproblems: ${session.problems.join('; ')}`);
} finally {
  await session.close();
}
