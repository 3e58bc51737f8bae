// A level link opened on a phone: the page at 844x390 (a ratio of 3, touch) opened at its
// address with "#level=CODE", the code made by the game's own encoder from a small level file.
// The level is added to MY LEVELS, where a tap finds it by its name; PLAY rides it, the
// countdown runs, a held throttle takes the bike through its first gate and on to the finish,
// whose dialog leads back to MY LEVELS with the ride's best time on the entry. Every step also
// wants no console error, no failed request and no request away from the page's own server.
//   node level_link_test.mjs SITE_DIR LEVEL_CODE_TOOL LEVEL.json OUTPUT_DIR
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';

import { BrowserSession, sleep } from './browser_session.mjs';
import { PageSteps, expect } from './page_steps.mjs';

const [site, tool, levelFile, out] = process.argv.slice(2);
if (!site || !tool || !levelFile || !out) {
  console.error('usage: node level_link_test.mjs SITE_DIR LEVEL_CODE_TOOL LEVEL.json OUTPUT_DIR');
  process.exit(2);
}
mkdirSync(out, { recursive: true });

const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LEVEL_NAME = 'LINK ROAD';

let session;
const steps = new PageSteps(() => session, out, 'link_failed');
const step = (name, body) => steps.step(name, body);
const dismissAds = () => steps.dismissAds();
const tapUntil = (path, next) => steps.tapUntil(path, next);
const shot = (name) => steps.shot(name);

async function entryOf(name) {
  for (let i = 0; i < 8; ++i) {
    const label = await session.widget(`Canvas/MyLevels/Level${i}/Name`);
    if (label && label.text === name) return `Canvas/MyLevels/Level${i}`;
  }
  return null;
}

async function main() {
  const code = execFileSync('node', [tool, levelFile], { encoding: 'utf8' }).trim();
  expect(/^[A-Za-z0-9_-]+$/.test(code), `the level code is not URL-safe text: ${code.slice(0, 40)}`);
  session = await BrowserSession.open(site, PHONE);

  await step('the page opens at a level link and the menu comes up', async () => {
    await session.page.goto(`${session.origin}/#level=${code}`, { waitUntil: 'load' });
    await session.waitFor('AdsOverlay/Consent/Accept', 'shown', 60);
    await session.tap('AdsOverlay/Consent/Accept');
    await session.waitFor('Canvas/Home/Play', 'shown', 30);
    if (await session.widget('Canvas/DailyReward/Panel/Claim')) await session.tap('Canvas/DailyReward/Panel/Claim');
    const hash = await session.page.evaluate(() => location.hash);
    expect(!hash.includes('level='), `the level stays in the address: ${hash.slice(0, 40)}`);
  });

  let entry;
  await step('the linked level is in MY LEVELS', async () => {
    await tapUntil('Canvas/Home/Play', 'Canvas/ModeSelection/MyLevels');
    await tapUntil('Canvas/ModeSelection/MyLevels', 'Canvas/MyLevels/PasteCode');
    for (const until = Date.now() + 10000; !entry && Date.now() < until; await sleep(200))
      entry = await entryOf(LEVEL_NAME);
    expect(entry, `no entry of MY LEVELS is named ${LEVEL_NAME}`);
    const best = await session.widget(`${entry}/Best`);
    expect(best && best.text === 'NOT FINISHED', `a level never ridden shows "${best?.text}"`);
    await shot('web_my_levels');
  });

  await step('a tap on it and on PLAY ride it: the countdown runs', async () => {
    await session.tap(entry);
    await session.tap('Canvas/MyLevels/Actions/Play');
    let next = null;
    for (const until = Date.now() + 60000; !next && Date.now() < until; await sleep(300)) {
      await dismissAds();
      if (await session.widget('Canvas/Objective/Go')) next = 'go';
      else if (await session.widget('Canvas/CutSceneButtons/Skip')) next = 'skip';
    }
    expect(next, 'neither the intro nor the objective showed within 60 s');
    if (next === 'skip') await tapUntil('Canvas/CutSceneButtons/Skip', 'Canvas/Objective/Go');
    await tapUntil('Canvas/Objective/Go', 'Canvas/Hud/BikeButtons/Accelerate');
    const clock = 'Canvas/Hud/Timer/Label';
    const first = (await session.waitFor(clock)).text;
    await session.waitFor(clock, (w) => w.text !== first, 10);
  });

  await step('a held throttle takes the bike through the first gate and on to the finish', async () => {
    const counter = 'Canvas/Hud/CheckPoints/Counter';
    const before = (await session.waitFor(counter)).text;
    const gas = BrowserSession.centre(await session.widget('Canvas/Hud/BikeButtons/Accelerate'), 1);
    await session.fingers('touchStart', [gas]);
    await session.waitFor(counter, (w) => w.text !== before, 30);
    await shot('web_my_level_ride');
    await session.waitFor('Canvas/LevelComplete/Leave', 'shown', 60);
    await session.fingers('touchEnd', []);
    const leave = await session.widget('Canvas/LevelComplete/Leave');
    expect(leave.text === 'MY LEVELS', `the way back reads "${leave.text}"`);
    expect(!(await session.widget('Canvas/LevelComplete/NextLevel')), 'a player level offers a next level');
  });

  await step('the way back leads to MY LEVELS, the entry with its best time', async () => {
    await dismissAds();
    await session.tap('Canvas/LevelComplete/Leave');
    await session.waitFor('Canvas/MyLevels/PasteCode', 'shown', 30);
    await dismissAds();
    const back = await entryOf(LEVEL_NAME);
    expect(back, `${LEVEL_NAME} is gone from MY LEVELS`);
    const best = await session.waitFor(`${back}/Best`);
    expect(best.text.startsWith('BEST '), `the entry shows "${best.text}" after a finish`);
  });
}

await steps.runAndExit(main);
