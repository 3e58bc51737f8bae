// PageSteps: what every browser test of the page does between its steps. A step passes when its
// body does and the page logged no console error, failed request or request away from its own
// server meanwhile; a failing step leaves a screenshot behind. A screenshot that looks blank
// fails the step, and a tap that an ad over the screen swallowed is tried again.
import { join } from 'node:path';

import { sleep } from './browser_session.mjs';
import { pictureVariety } from './png_check.mjs';

export function expect(condition, message) {
  if (!condition) throw new Error(message);
}

export class PageSteps {
  // `session()` gives the test's BrowserSession once it is open; failed steps' screenshots go
  // to OUT as `<failedPrefix>_<n>.png`.
  constructor(session, out, failedPrefix) {
    this.session = session;
    this.out = out;
    this.failedPrefix = failedPrefix;
    this.results = [];
  }

  async step(name, body) {
    const session = this.session();
    const before = session.problems.length;
    try {
      await body();
      const problems = session.problems.slice(before);
      if (problems.length) throw new Error(problems.join('; '));
      this.results.push(true);
      console.log(`ok - ${name}`);
    } catch (e) {
      this.results.push(false);
      console.log(`not ok - ${name}: ${e.message}`);
      const file = join(this.out, `${this.failedPrefix}_${this.results.length}.png`);
      await session.screenshot(file).catch(() => {});
      throw e;
    }
  }

  // Runs the test's steps (`main`), closes the session however they end, prints the tally and
  // exits the process: failing when a step failed or none ran.
  async runAndExit(main) {
    try {
      await main();
    } catch (e) {
      // A failed step has said so already; anything else failed between steps.
      if (!this.results.includes(false)) console.log(`not ok - ${e.message}`);
    } finally {
      await this.session()?.close();
    }
    const failed = this.results.filter((r) => !r).length;
    console.log(`${this.results.length - failed} of ${this.results.length} steps passed`);
    process.exit(failed || this.results.length === 0 ? 1 : 0);
  }

  // The screenshot's picture, once it is known not to be blank.
  async shot(name) {
    const png = await this.session().screenshot(join(this.out, `${name}.png`));
    const v = pictureVariety(png);
    expect(v.otherShare > 0.2 && v.colours > 40,
      `${name}.png looks blank (${(v.otherShare * 100).toFixed(0)}% off the main colour, ${v.colours} colours)`);
    return v;
  }

  // Closes a full-screen house ad if one is up (they come between screens, as on a phone).
  async dismissAds() {
    const session = this.session();
    for (const path of ['AdsOverlay/Interstitial/Card/Close', 'AdsOverlay/RewardedVideo/Close']) {
      if (await session.widget(path)) {
        await session.tap(path);
        await sleep(200);
      }
    }
  }

  // Taps PATH until NEXT is shown, as a player taps again once an ad over the screen is closed.
  async tapUntil(path, next) {
    const session = this.session();
    for (let attempt = 1; ; ++attempt) {
      await this.dismissAds();
      await session.tap(path);
      try {
        return await session.waitFor(next, 'shown', 4);
      } catch (e) {
        if (attempt === 3) throw new Error(`after three taps on ${path}: ${e.message}`);
      }
    }
  }

  // From the garage's RIDE to the objective's GO: the intro (skipped when its button shows) or
  // the objective, with any ad closed on the way.
  async untilTheObjective() {
    const session = this.session();
    await session.tap('Canvas/Garage/Select');
    let next = null;
    for (const until = Date.now() + 60000; !next && Date.now() < until; await sleep(300)) {
      await this.dismissAds();
      if (await session.widget('Canvas/Objective/Go')) next = 'go';
      else if (await session.widget('Canvas/CutSceneButtons/Skip')) next = 'skip';
    }
    expect(next, 'neither the intro nor the objective showed within 60 s');
    if (next === 'skip') await this.tapUntil('Canvas/CutSceneButtons/Skip', 'Canvas/Objective/Go');
  }
}
