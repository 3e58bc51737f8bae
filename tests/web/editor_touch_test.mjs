// The editor in the page, on a phone by touch: at 844x390 CREATE opens it; a tap on the RAMP
// tile and one on the ground place a ramp there; a finger dragging the ramp moves it; two
// fingers pinch the view without editing; UNDO takes the move back. TEST RIDE plays the level,
// a held throttle takes the bike to the finish, BACK TO EDITOR returns to the editor with the
// ramp still selected, and SHARE, locked until then, shows the level's code. Every step also
// wants no console error, no failed request and no request away from the page's own server.
//   node editor_touch_test.mjs SITE_DIR OUTPUT_DIR
import { mkdirSync } from 'node:fs';

import { BrowserSession, sleep } from './browser_session.mjs';
import { PageSteps, expect } from './page_steps.mjs';

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node editor_touch_test.mjs SITE_DIR OUTPUT_DIR');
  process.exit(2);
}
mkdirSync(out, { recursive: true });

const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let session;
const steps = new PageSteps(() => session, out, 'editor_failed');
const step = (name, body) => steps.step(name, body);
const dismissAds = () => steps.dismissAds();
const tapUntil = (path, next) => steps.tapUntil(path, next);
const shot = (name) => steps.shot(name);

// The page's point at a share of the viewport (the world behind the widgets).
function at(x, y, id = 1) {
  return { x: PHONE.width * x, y: PHONE.height * y, id };
}

async function drag(from, to, steps = 6) {
  await session.fingers('touchStart', [from]);
  for (let i = 1; i <= steps; ++i) {
    await sleep(40);
    await session.fingers('touchMove', [{ x: from.x + (to.x - from.x) * i / steps,
      y: from.y + (to.y - from.y) * i / steps, id: from.id }]);
  }
  await sleep(60);
  await session.fingers('touchEnd', []);
  await sleep(200);
}

const selection = async () => (await session.widget('Canvas/Selection/Label'))?.text ?? '';

async function main() {
  session = await BrowserSession.open(site, PHONE);

  await step('CREATE on the home screen opens the editor on a new level', async () => {
    await session.load();
    await session.waitFor('AdsOverlay/Consent/Accept', 'shown', 60);
    await session.tap('AdsOverlay/Consent/Accept');
    await session.waitFor('Canvas/Home/Create', 'shown', 30);
    if (await session.widget('Canvas/DailyReward/Panel/Later')) await session.tap('Canvas/DailyReward/Panel/Later');
    await tapUntil('Canvas/Home/Create', 'Canvas/TestRide');
    const share = await session.widget('Canvas/Share');
    expect(share && !share.interactable, 'SHARE can be tapped before the maker has ridden the level');
    await shot('web_editor_new');
  });

  let ramp;
  await step('a tap on RAMP and one on the ground place a ramp there', async () => {
    await session.tap('Canvas/Palette/Tile3');
    await session.fingers('touchStart', [at(0.5, 0.33)]);
    await sleep(80);
    await session.fingers('touchEnd', []);
    await sleep(300);
    ramp = await selection();
    expect(ramp.startsWith('RAMP'), `after the tap the selection reads "${ramp}"`);
    await session.tap('Canvas/Palette/Tile3');
    await shot('web_editor_ramp');
  });

  await step('a finger dragging the ramp moves it, UNDO takes it back', async () => {
    await drag(at(0.5, 0.33), at(0.62, 0.33));
    const moved = await selection();
    expect(moved.startsWith('RAMP') && moved !== ramp, `the drag left the ramp at "${moved}" (was "${ramp}")`);
    await session.tap('Canvas/Undo');
    expect((await selection()) === ramp, `UNDO left "${await selection()}", not "${ramp}"`);
  });

  await step('two fingers pinch the view and change nothing in the level', async () => {
    await session.fingers('touchStart', [at(0.45, 0.5, 1), at(0.55, 0.5, 2)]);
    for (let i = 1; i <= 6; ++i) {
      await sleep(40);
      await session.fingers('touchMove', [at(0.45 - 0.03 * i, 0.5, 1), at(0.55 + 0.03 * i, 0.5, 2)]);
    }
    await session.fingers('touchEnd', []);
    await sleep(300);
    expect((await selection()) === ramp, `the pinch changed the selection to "${await selection()}"`);
    await shot('web_editor_pinched');
  });

  await step('TEST RIDE plays the level; a held throttle reaches the finish', async () => {
    await session.tap('Canvas/TestRide');
    // A maker's test ride has no opening flight: the objective comes up at once.
    let go = null;
    for (const until = Date.now() + 60000; !go && Date.now() < until; await sleep(300)) {
      await dismissAds();
      go = await session.widget('Canvas/Objective/Go');
    }
    expect(go, 'the objective did not show within 60 s');
    await tapUntil('Canvas/Objective/Go', 'Canvas/Hud/BikeButtons/Accelerate');
    const gas = BrowserSession.centre(await session.widget('Canvas/Hud/BikeButtons/Accelerate'), 1);
    await session.fingers('touchStart', [gas]);
    const leave = await session.waitFor('Canvas/LevelComplete/Leave', 'shown', 60);
    await session.fingers('touchEnd', []);
    expect(leave.text === 'BACK TO EDITOR', `the way back reads "${leave.text}"`);
  });

  await step('BACK TO EDITOR returns to the editor as it was; SHARE shows the code', async () => {
    await dismissAds();
    await tapUntil('Canvas/LevelComplete/Leave', 'Canvas/TestRide');
    expect((await selection()) === ramp, `back in the editor the selection reads "${await selection()}"`);
    await session.waitFor('Canvas/Share', (w) => w.interactable, 10);
    await session.tap('Canvas/Share');
    const code = await session.waitFor('Canvas/ShareDialog/Panel/Code/Label');
    expect(/^[A-Za-z0-9_-]{20,}/.test(code.text), `the share panel's code reads "${code.text.slice(0, 40)}"`);
    const link = await session.widget('Canvas/ShareDialog/Panel/Link/Label');
    expect(link.text.startsWith(session.origin), `the link does not open this page: "${link.text.slice(0, 60)}"`);
    await shot('web_editor_share');
  });
}

await steps.runAndExit(main);
