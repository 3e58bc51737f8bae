// The game in a real browser, played as a player on a phone would: taps on a 915x412 touch
// screen at a device-pixel ratio of 2.6. From the consent question through the menu to a ride
// of level 0 with two fingers down at once (throttle and steering) to the finish, the objective's
// GO and the throttle also worked from a gamepad as on the desktop; then a reload keeps the
// coins and the unlocked level. Then a second phone, 844x390 at a ratio of 3, first launch
// again: a touch the browser cancels on Accept answers nothing, and the buttons of the consent
// question, the daily reward, the menu screens and the quit question are a thumb's 48 CSS px on
// their short side, and the ride's controls sit at the screen's edges, clear of a notch. Every step also wants no console error, no failed request and no request
// away from the page's own server. Screenshots of the menu and the ride are checked not to be
// blank and kept in the output folder.
//   node page_test.mjs SITE_DIR OUTPUT_DIR
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { BrowserSession, PHONE, sleep } from './browser_session.mjs';
import { PageSteps, expect } from './page_steps.mjs';

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node page_test.mjs SITE_DIR OUTPUT_DIR');
  process.exit(2);
}
mkdirSync(out, { recursive: true });

let session;
const steps = new PageSteps(() => session, out, 'failed');
const results = steps.results;
const step = (name, body) => steps.step(name, body);
const dismissAds = () => steps.dismissAds();
const tapUntil = (path, next) => steps.tapUntil(path, next);

// Not blank, and at the phone's device pixels.
async function shot(name) {
  const v = await steps.shot(name);
  expect(v.width === 2379 && v.height === 1071, `${name}.png is ${v.width}x${v.height}, not the phone's pixels`);
}

// A standard-mapping gamepad the page's Gamepad API reports, as a browser does for a pad that
// is plugged in: connected on demand, its buttons (by the standard layout's numbers) pressed and
// let go, each change a new sample as a real pad's.
function installTestPad() {
  const pads = [];
  Object.defineProperty(Navigator.prototype, 'getGamepads', { value: () => pads, configurable: true });
  window.rampRiderTestPad = {
    connect() {
      const pad = { id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
        timestamp: performance.now(), axes: [0, 0, 0, 0],
        buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
      pads[0] = pad;
      const e = new Event('gamepadconnected');
      e.gamepad = pad;
      window.dispatchEvent(e);
    },
    press(button, down) {
      const pad = pads[0];
      pad.buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp = performance.now() + 1;
    },
  };
}
const PAD_A = 0;
const PAD_RIGHT_TRIGGER = 7;

async function pad(button, down) {
  await session.page.evaluate((b, d) => window.rampRiderTestPad.press(b, d), button, down);
}

// The canvas draws between `low` and `high` device pixels per CSS pixel (its size may round by
// a pixel), as the game says it does, never fewer than one per CSS pixel nor more than the
// screen has.
async function expectPixelScale(low, high) {
  const fits = (p) => p.scale >= low - 1e-3 && p.scale <= high + 1e-3 &&
    Math.abs(p.width - p.cssWidth * p.scale) <= 1 && Math.abs(p.height - p.cssHeight * p.scale) <= 1;
  let pixels;
  for (const until = Date.now() + 10000; Date.now() < until; await sleep(200)) {
    pixels = await session.pixels();
    if (fits(pixels)) break;
  }
  expect(fits(pixels), `the canvas is ${pixels.width}x${pixels.height} for ${pixels.cssWidth}x` +
    `${pixels.cssHeight} CSS px at scale ${pixels.scale}, not ${low} to ${high} device px per CSS px`);
  expect(pixels.scale >= 1 && pixels.scale <= pixels.devicePixelRatio + 1e-3,
    `scale ${pixels.scale} is outside 1 to the screen's ${pixels.devicePixelRatio}`);
}

async function main() {
  session = await BrowserSession.open(site);
  await session.page.evaluateOnNewDocument(installTestPad);

  await step('the page loads and asks for consent', async () => {
    await session.load();
    await session.waitFor('AdsOverlay/Consent/Accept', 'shown', 60);
    await shot('web_consent');
    // The page draws at most 1.5 device pixels per CSS pixel to start, not the phone's 2.6, and
    // fewer when its frames run long (as they do in a software-drawn headless browser).
    await expectPixelScale(1, 1.5);
  });

  // (Headless Chromium does not hold sound back until a touch as a phone does, so this sees the
  // game's sound device playing, not the moment it was let start.)
  await step('a tap on Accept answers it, the sound plays and the menu opens', async () => {
    await session.tap('AdsOverlay/Consent/Accept');
    await session.page.waitForFunction(() => typeof AL !== 'undefined' &&
      Object.values(AL.contexts).some((c) => c.audioCtx.state === 'running'), { timeout: 5000 });
    await session.waitGone('AdsOverlay/Consent/Accept', 10);
    await session.waitFor('Canvas/Home/Play', 'shown', 30);
    await session.page.waitForFunction(() => window.rampRiderMenuInteractiveMs > 0, { timeout: 30000 });
  });

  await step('the daily reward is claimed with a tap', async () => {
    await session.tap('Canvas/DailyReward/Panel/Claim');
    await session.waitFor('Canvas/Home/Coins', (w) => w.text === '100', 10);
    await sleep(500);
    await shot('web_menu');
  });

  const throttle = 'Canvas/Hud/BikeButtons/Accelerate';
  await step('a menu that nothing moves on rests at 30 frames a second', async () => {
    // Once the reward panel has slid away and the tap's grace is over (a loaded machine may
    // take a while), the menu rests.
    let pixels;
    for (const until = Date.now() + 15000; Date.now() < until; await sleep(250)) {
      pixels = await session.pixels();
      if (Math.abs(pixels.frameInterval - 1 / 30) < 1e-6) break;
    }
    expect(Math.abs(pixels.frameInterval - 1 / 30) < 1e-6,
      `the resting menu's frames are ${pixels.frameInterval} s apart, not 1/30 s`);
  });

  await step('play, the first mode, level 0 and the free bike lead into the level', async () => {
    await tapUntil('Canvas/Home/Play', 'Canvas/ModeSelection/MegaRamp');
    await tapUntil('Canvas/ModeSelection/MegaRamp', 'Canvas/LevelSelection/Levels/Level0');
    await tapUntil('Canvas/LevelSelection/Levels/Level0', 'Canvas/Garage/Select');
    await steps.untilTheObjective();
    // Before the first ride the objective carries the controls card, on the touch page for a
    // player who tapped their way here.
    expect(await session.widget('Canvas/Objective/Controls/TOUCH'), 'no touch controls card');
    expect(!(await session.widget('Canvas/Objective/Controls/KEYS')), 'the keys card for a touch player');
    await shot('web_controls_card');
  });

  await step('a gamepad plugged in presses GO with A and holds the throttle with its trigger', async () => {
    await session.page.evaluate(() => window.rampRiderTestPad.connect());
    await sleep(500);
    await dismissAds();
    await pad(PAD_A, true);
    await sleep(400);
    await pad(PAD_A, false);
    await session.waitFor('Canvas/Hud/BikeButtons/Accelerate', 'shown', 10);
    await session.waitGone('Canvas/Objective/Go', 10);
    // A finger on the hand brake keeps the bike on the start line meanwhile.
    const brake = BrowserSession.centre(await session.widget('Canvas/Hud/BikeButtons/HandBrake'), 3);
    await session.fingers('touchStart', [brake]);
    await pad(PAD_RIGHT_TRIGGER, true);
    await session.waitFor(throttle, (w) => w.pressed, 10);
    await pad(PAD_RIGHT_TRIGGER, false);
    await session.waitFor(throttle, (w) => !w.pressed, 10);
    await session.fingers('touchEnd', []);
  });

  await step('the PIXELS setting draws every device pixel, one per CSS pixel, or the budget\'s', async () => {
    await session.tap('Canvas/Hud/PauseButton');
    await tapUntil('Canvas/Pause/Settings', 'Canvas/Settings/Pixels');
    const choices = [['SHARP', 2.6, 2.6], ['BATTERY', 1, 1], ['AUTO', 1, 1.5]];
    for (const [label, low, high] of choices) {
      await session.tap('Canvas/Settings/Pixels');
      await session.waitFor('Canvas/Settings/Pixels', (w) => w.text === label, 10);
      await expectPixelScale(low, high);
    }
    await sleep(800);  // past the write-behind
    const saved = await session.savedPreferences();
    expect(saved.PixelMode === 0, `saved PixelMode is ${saved.PixelMode}, not 0 (AUTO)`);
    await tapUntil('Canvas/Settings/Close', 'Canvas/Pause/Resume');
    await tapUntil('Canvas/Pause/Resume', 'Canvas/Hud/BikeButtons/Accelerate');
  });

  // The settings panel's Sound switch reaches every sound of the level through the mixer, not
  // only the sound manager's own: with it off the one source still heard is the level's music
  // (at its volume, 0.65); on again, the bike's engine, idling on the start line, is heard
  // once more.
  await step('the Sound switch silences the level and brings it back', async () => {
    const heardGains = () => session.page.evaluate(() => {
      const gains = [];
      for (const context of Object.values(AL.contexts)) {
        for (const source of Object.values(context.sources)) {
          if (source.state === 0x1012 /* AL_PLAYING */ && source.gain.gain.value > 0.001)
            gains.push(Number(source.gain.gain.value.toFixed(3)));
        }
      }
      return gains;
    });
    const toggleSound = async () => {
      await tapUntil('Canvas/Hud/PauseButton', 'Canvas/Pause/Settings');
      await tapUntil('Canvas/Pause/Settings', 'Canvas/Settings/Sound');
      await session.tap('Canvas/Settings/Sound');
      await tapUntil('Canvas/Settings/Close', 'Canvas/Pause/Resume');
      await tapUntil('Canvas/Pause/Resume', throttle);
      await sleep(500);
    };
    const before = await heardGains();
    await toggleSound();
    const off = await heardGains();
    await toggleSound();
    const on = await heardGains();
    expect(before.length >= 2, `before the switch only ${before.length} sources are heard (${before})`);
    expect(off.length === 1 && off[0] === 0.65,
      `with Sound off ${off.length} sources are heard (gains ${off}), not only the music`);
    expect(on.length >= 2, `switched on again only ${on.length} sources are heard (${on})`);
  });

  // The left thumb on the steering and the right on the throttle at once, on the start line:
  // SwiftShader draws the page at a few frames a second, so any touch
  // lasts a sixth of a second or more, and a steering thumb held while the bike rolled sent it
  // off the road; the hand brake keeps it on the line meanwhile.
  await step('two fingers at once, steering and throttle, both held', async () => {
    const steerPath = 'Canvas/Hud/BikeButtons/SteerLeft';
    const gas = BrowserSession.centre(await session.widget(throttle), 1);
    const steer = BrowserSession.centre(await session.widget(steerPath), 2);
    // A third finger holds the hand brake first, so the bike stays on the line meanwhile.
    const brake = BrowserSession.centre(await session.widget('Canvas/Hud/BikeButtons/HandBrake'), 3);
    await session.fingers('touchStart', [brake]);
    await session.fingers('touchStart', [brake, gas, steer]);
    await session.waitFor(steerPath, (w) => w.pressed, 10);
    const held = await session.widget(throttle);
    await session.fingers('touchEnd', []);
    expect(held && held.pressed, 'the throttle was not held while the steering was');
  });

  // The engine's voices are looping sounds whose pitch the revs set; what Web Audio plays them
  // at (the node's own rate, which glides to each setting) rises with the throttle held.
  await step('the engine\'s pitch follows the throttle', async () => {
    const engineRate = () => session.page.evaluate(() => {
      let rate = 0;
      for (const context of Object.values(AL.contexts)) {
        for (const source of Object.values(context.sources)) {
          const node = source.audioQueue[0];
          if (source.state === 0x1012 /* AL_PLAYING */ && source.looping && node)
            rate = Math.max(rate, node.playbackRate.value);
        }
      }
      return rate;
    });
    await sleep(1500);  // the revs of the step before die down
    const idle = await engineRate();
    await session.fingers('touchStart', [BrowserSession.centre(await session.widget(throttle), 1)]);
    let revved = idle;
    for (const until = Date.now() + 10000; Date.now() < until && revved < idle * 1.2; await sleep(200))
      revved = await engineRate();
    await session.fingers('touchEnd', []);
    expect(idle > 0, 'no engine sound plays on the start line');
    expect(revved >= idle * 1.2, `the engine plays at ${revved.toFixed(2)}x with the throttle held, ` +
      `against ${idle.toFixed(2)}x without`);
  });

  // Then the throttle and the booster, held together through a gate.
  await step('two fingers at once, throttle and boost, ride through a gate', async () => {
    const gas = BrowserSession.centre(await session.widget(throttle), 1);
    await session.fingers('touchStart', [gas]);
    // The booster shows once the bike is fast enough.
    const boost = BrowserSession.centre(await session.waitFor('Canvas/Hud/BikeButtons/Boost', 'shown', 20), 2);
    const counter = 'Canvas/Hud/CheckPoints/Counter';
    const before = (await session.waitFor(counter)).text;
    await session.fingers('touchStart', [gas, boost]);  // both held
    await session.waitFor(counter, (w) => w.text !== before, 30);
    await shot('web_ride');
    // Both thumbs lift and the throttle thumb goes straight back (DevTools lifts all fingers
    // at once).
    await session.fingers('touchEnd', []);
    await session.fingers('touchStart', [gas]);
  });

  await step('holding the throttle rides on to the finish', async () => {
    await session.waitFor('Canvas/LevelComplete', 'shown', 90);
    await session.fingers('touchEnd', []);
  });

  let saved;
  await step('the finish pays its coins and opens level 1, saved in the browser', async () => {
    await sleep(1500);  // past the write-behind and the page's sync
    saved = await session.savedPreferences();
    expect(saved.Coins >= 200, `saved coins are ${saved.Coins}, not 100 for the reward and 100 for the finish`);
    expect(saved.LevelsUnlocked >= 2, `saved LevelsUnlocked is ${saved.LevelsUnlocked}`);
    await tapUntil('Canvas/LevelComplete/NextLevel', 'Canvas/LevelSelection/Levels/Level1');
    expect(!(await session.widget('Canvas/LevelSelection/Levels/Level1/Lock')), 'level 1 is still locked');
  });

  await step('a reload keeps the coins and the unlocked level', async () => {
    await session.page.reload({ waitUntil: 'load' });
    await session.waitFor('Canvas/Home/Coins', 'shown', 60);
    const again = await session.savedPreferences();
    expect(again.Coins === saved.Coins, `coins after the reload: ${again.Coins}, before: ${saved.Coins}`);
    expect(again.LevelsUnlocked === saved.LevelsUnlocked, 'the unlocked levels changed on reload');
    const shown = await session.widget('Canvas/Home/Coins');
    expect(Number(shown.text) === saved.Coins, `the menu shows ${shown.text} coins, saved ${saved.Coins}`);
  });
}

// A thumb wants a target this many CSS pixels on its short side.
const THUMB = 48;
const NARROW_PHONE = { ...PHONE, width: 844, height: 390, deviceScaleFactor: 3 };

async function expectThumbSized(paths) {
  const small = [];
  for (const path of paths) {
    const w = await session.waitFor(path, 'shown', 20);
    if (Math.min(w.width, w.height) < THUMB - 0.5) small.push(`${path} ${w.width.toFixed(0)}x${w.height.toFixed(0)}`);
  }
  expect(!small.length, `under ${THUMB} CSS px: ${small.join(', ')}`);
}

async function narrowPhone() {
  session = await BrowserSession.open(site, NARROW_PHONE);

  await step('844x390: a touch the browser cancels on Accept presses nothing', async () => {
    await session.load();
    const accept = await session.waitFor('AdsOverlay/Consent/Accept', 'shown', 60);
    await session.fingers('touchStart', [BrowserSession.centre(accept, 1)]);
    await session.waitFor('AdsOverlay/Consent/Accept', (w) => w.pressed, 10);
    await session.fingers('touchCancel', []);
    await sleep(1500);
    const after = await session.widget('AdsOverlay/Consent/Accept');
    expect(after && !after.pressed, 'the consent question went away or Accept stayed held after the cancel');
    expect((await session.savedPreferences()).ConsentAccepted !== 1, 'the cancel answered the consent question');
  });

  await step('844x390: the buttons of the consent, the reward, the menus and the quit question are thumb-sized', async () => {
    await expectThumbSized(['AdsOverlay/Consent/Accept', 'AdsOverlay/Consent/Decline']);
    await session.tap('AdsOverlay/Consent/Accept');
    await session.waitGone('AdsOverlay/Consent/Accept', 10);
    await expectThumbSized(['Canvas/DailyReward/Panel/Claim', 'Canvas/DailyReward/Panel/Later']);
    await session.tap('Canvas/DailyReward/Panel/Later');
    await expectThumbSized(['Canvas/Home/Play', 'Canvas/Home/DailyRewardButton', 'Canvas/Home/RateUs',
      'Canvas/Home/MoreGames', 'Canvas/Home/About', 'Canvas/Home/Privacy']);
    await tapUntil('Canvas/Home/Play', 'Canvas/ModeSelection/MegaRamp');
    await expectThumbSized(['Canvas/ModeSelection/Back', 'Canvas/ModeSelection/MegaRamp']);
    await tapUntil('Canvas/ModeSelection/MegaRamp', 'Canvas/LevelSelection/Levels/Level0');
    await expectThumbSized(['Canvas/LevelSelection/Back', 'Canvas/LevelSelection/Levels/Level0']);
    await tapUntil('Canvas/LevelSelection/Levels/Level0', 'Canvas/Garage/Select');
    await expectThumbSized(['Canvas/Garage/Back', 'Canvas/Garage/Select', 'Canvas/Garage/NextBike']);
    // The back key on the menu asks whether to quit.
    await session.page.keyboard.press('Escape');
    await expectThumbSized(['AdsOverlay/ExitAd/Quit', 'AdsOverlay/ExitAd/Stay']);
    await session.tap('AdsOverlay/ExitAd/Stay');
  });

  // The thumbs' controls at the screen's own edges, a margin in (28 of the 720 high canvas,
  // the pause 24), whatever the screen's shape; then a notch's insets, as a phone with one
  // reports them through CSS, keep them clear of it.
  await step('844x390: the ride\'s controls sit at the screen\'s edges, clear of a notch', async () => {
    await steps.untilTheObjective();
    await tapUntil('Canvas/Objective/Go', 'Canvas/Hud/BikeButtons/Accelerate');
    const unit = NARROW_PHONE.height / 720;
    const near = (a, b) => Math.abs(a - b) < 1.5;
    const expectEdges = async ({ left, right, top, bottom }) => {
      const gas = await session.waitFor('Canvas/Hud/BikeButtons/Accelerate', 'shown', 10);
      const steer = await session.widget('Canvas/Hud/BikeButtons/SteerLeft');
      const pause = await session.widget('Canvas/Hud/PauseButton');
      const where = JSON.stringify({ gas, steer, pause });
      expect(near(gas.x + gas.width, NARROW_PHONE.width - right - 28 * unit) &&
        near(gas.y + gas.height, NARROW_PHONE.height - bottom - 28 * unit), `GAS is not in the bottom right corner: ${where}`);
      expect(near(steer.x, left + 28 * unit), `the steering is not at the left edge: ${where}`);
      expect(near(pause.x, left + 24 * unit) && near(pause.y, top + 24 * unit),
        `the pause is not in the top left corner: ${where}`);
    };
    await expectEdges({ left: 0, right: 0, top: 0, bottom: 0 });
    const notch = { left: 44, right: 44, top: 0, bottom: 21 };
    await session.page.evaluate((n) => {
      document.getElementById('safe-area').style.padding = `${n.top}px ${n.right}px ${n.bottom}px ${n.left}px`;
    }, notch);
    // The game reads the insets again when the page changes size, as it does on turning.
    await session.page.setViewport({ ...NARROW_PHONE, width: NARROW_PHONE.width + 1 });
    await sleep(300);
    await session.page.setViewport(NARROW_PHONE);
    await session.waitFor('Canvas/Hud/BikeButtons/SteerLeft', (w) => w.x > notch.left, 10);
    await expectEdges(notch);
  });
}

let code = 0;
try {
  await main();
  await session.close();
  session = null;
  await narrowPhone();
} catch {
  code = 1;
} finally {
  await session?.close();
}
const passed = results.filter(Boolean).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
writeFileSync(join(out, 'result.txt'), `${passed} passed, ${results.length - passed} failed\n`);
process.exit(code || (results.length - passed ? 1 : 0));
