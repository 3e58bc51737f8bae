// The level editor's pace in the page on a phone, as "row:" lines for scripts/bench:
//   node bench/web_editor_bench.mjs SITE_DIR
// At 844x390 and 3 device pixels per CSS pixel (a phone held sideways), by touch: CREATE opens
// the editor, six pieces are placed from the palette, then a finger pans the view, two fingers
// pinch it and a finger drags a piece, each move a frame apart, for about five seconds. Over
// those seconds of editing it reports the intervals of the browser's animation frames, of the
// frames the game ran (the pacing may let an animation frame pass) and the game's own work in
// each of its frames (update and drawing calls, on the page's clock): median and 95th
// percentile.
import { BrowserSession, sleep } from '../tests/web/browser_session.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node bench/web_editor_bench.mjs SITE_DIR');
  process.exit(2);
}
const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const MOVE_MS = 16; // one touch move an animation frame, as a finger on a phone reports them

function row(name, figure, target = '') {
  console.log(`row: ${name} | ${figure} | ${target}`);
}

// A point at a share of the viewport (the ground behind the widgets).
function at(x, y, id = 1) {
  return { x: PHONE.width * x, y: PHONE.height * y, id };
}

async function openEditor(session) {
  await session.load();
  await session.tap('AdsOverlay/Consent/Accept');
  await session.waitFor('Canvas/Home/Create', 'shown', 60);
  if (await session.widget('Canvas/DailyReward/Panel/Later')) await session.tap('Canvas/DailyReward/Panel/Later');
  for (let attempt = 1; !(await session.widget('Canvas/TestRide')); ++attempt) {
    for (const ad of ['AdsOverlay/Interstitial/Card/Close', 'AdsOverlay/RewardedVideo/Close'])
      if (await session.widget(ad)) await session.tap(ad);
    if (attempt > 3) throw new Error('CREATE did not open the editor after three taps');
    await session.tap('Canvas/Home/Create');
    await sleep(1500);
  }
}

// Tile N of the palette, then the ground at `where`, then the tile again to put it down.
async function place(session, tile, where) {
  const path = `Canvas/Palette/Tile${tile}`;
  if (!(await session.widget(path))) return false;
  await session.tap(path);
  await session.fingers('touchStart', [where]);
  await sleep(80);
  await session.fingers('touchEnd', []);
  await sleep(150);
  await session.tap(path);
  return true;
}

// Fingers moved from `from` to `to` (lists of points, one a finger) in `moves` frames.
async function gesture(session, from, to, moves) {
  await session.fingers('touchStart', from);
  // Moves are sent a frame apart without waiting for each to be answered (that takes longer
  // than a frame through DevTools); they arrive in order all the same.
  const sent = [];
  for (let i = 1; i <= moves; ++i) {
    await sleep(MOVE_MS);
    sent.push(session.fingers('touchMove', from.map((p, k) => ({
      x: p.x + (to[k].x - p.x) * i / moves, y: p.y + (to[k].y - p.y) * i / moves, id: p.id }))));
  }
  await Promise.all(sent);
  await session.fingers('touchEnd', []);
}

// The page keeps, every animation frame, its time, the game's frame count and its last frame's
// work, until asked for them.
function startRecording(page) {
  return page.evaluate(() => {
    const log = [];
    window.rampRiderEditorFrames = log;
    const record = (t) => {
      log.push([t, Module._ramprider_frames_run(), Module._ramprider_last_frame_ms()]);
      if (window.rampRiderEditorFrames === log) requestAnimationFrame(record);
    };
    requestAnimationFrame(record);
  });
}

function stopRecording(page) {
  return page.evaluate(() => {
    const log = window.rampRiderEditorFrames;
    window.rampRiderEditorFrames = null;
    return log;
  });
}

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
}

function figure(values) {
  return `median ${percentile(values, 0.5).toFixed(1)} ms, p95 ${percentile(values, 0.95).toFixed(1)} ms`;
}

function report(log) {
  const animation = [];
  const game = [];
  const work = [];
  let lastGameFrame = null;
  for (let i = 1; i < log.length; ++i) {
    animation.push(log[i][0] - log[i - 1][0]);
    if (log[i][1] === log[i - 1][1]) continue;
    if (lastGameFrame !== null) game.push(log[i][0] - lastGameFrame);
    lastGameFrame = log[i][0];
    work.push(log[i][2]);
  }
  if (game.length < 10) throw new Error(`only ${game.length} game frames while editing`);
  const seconds = (log[log.length - 1][0] - log[0][0]) / 1000;
  row('browser editor at 844x390 DPR 3, touch editing: animation frame interval',
    `${figure(animation)} (${animation.length} frames in ${seconds.toFixed(1)} s)`, 'median <= 16.7 ms');
  row('browser editor at 844x390 DPR 3, touch editing: game frame interval',
    `${figure(game)} (${(game.length / seconds).toFixed(0)} frames a second)`, '60 frames a second');
  row('browser editor at 844x390 DPR 3, touch editing: the game\'s own frame work',
    figure(work), 'p95 < 16.7 ms');
}

const session = await BrowserSession.open(site, PHONE, { isolated: true });
let code = 0;
try {
  await openEditor(session);
  const spots = [at(0.35, 0.3), at(0.5, 0.3), at(0.65, 0.3), at(0.35, 0.5), at(0.5, 0.5), at(0.65, 0.5)];
  let placed = 0;
  for (let tile = 1; tile <= spots.length; ++tile) placed += (await place(session, tile, spots[tile - 1])) ? 1 : 0;
  if (placed === 0) throw new Error('no palette tile could be placed');
  await sleep(500);
  await startRecording(session.page);
  // Pan across empty ground and back, pinch out and in, then drag a placed piece about.
  await gesture(session, [at(0.5, 0.8)], [at(0.2, 0.7)], 60);
  await gesture(session, [at(0.2, 0.7)], [at(0.6, 0.85)], 60);
  await gesture(session, [at(0.45, 0.6, 1), at(0.55, 0.6, 2)], [at(0.3, 0.6, 1), at(0.7, 0.6, 2)], 45);
  await gesture(session, [at(0.3, 0.6, 1), at(0.7, 0.6, 2)], [at(0.45, 0.6, 1), at(0.55, 0.6, 2)], 45);
  await gesture(session, [spots[1]], [at(0.6, 0.4)], 45);
  await gesture(session, [at(0.6, 0.4)], [spots[1]], 45);
  report(await stopRecording(session.page));
  if (process.env.RAMPRIDER_EDITOR_BENCH_SHOT) await session.screenshot(process.env.RAMPRIDER_EDITOR_BENCH_SHOT);
  console.log(`editor bench: ${placed} pieces placed`);
  if (session.problems.length) throw new Error(session.problems.join('; '));
} catch (e) {
  console.error(`web editor bench: ${e.message}`);
  code = 1;
} finally {
  await session.close();
}
process.exit(code);
