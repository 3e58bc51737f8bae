// BrowserSession: Debian's Chromium, headless with WebGL2 on SwiftShader, driven by
// puppeteer-core, on a phone-sized touch viewport; the game's page served from 127.0.0.1. It
// records every console error, page error, failed request and request that leaves the page's
// server, and taps widgets the way a finger does (touch events through the DevTools protocol),
// finding them by their object path through the page's ramprider_inspect.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { serve } from '../../tools/web_serve.mjs';

export const PHONE = { width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };

const CHROMIUM = process.env.RAMPRIDER_CHROMIUM || '/usr/bin/chromium';

function chromiumArgs(profile) {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--no-default-browser-check',
    `--user-data-dir=${profile}`];
  // Chromium's sandbox refuses to run as root; everywhere else it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

export class BrowserSession {
  // `isolated`: the page served cross-origin isolated, so that its clock reads to 5 us (the
  // benchmarks time phases of a few microseconds).
  static async open(site, viewport = PHONE, { isolated = false } = {}) {
    const s = new BrowserSession();
    s.server = await serve({ root: site, port: 0, isolated });
    s.origin = `http://127.0.0.1:${s.server.address().port}`;
    s.profile = mkdtempSync(join(tmpdir(), 'ramprider-chromium-'));
    s.browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true,
      args: chromiumArgs(s.profile), protocolTimeout: 120000 });
    s.page = await s.browser.newPage();
    s.viewport = viewport;
    await s.page.setViewport(viewport);
    // A page loaded again asks for fullscreen again at its first touch.
    s.page.on('load', () => { s.touchAreaSettled = false; });
    s.problems = [];
    s.watch();
    s.touch = await s.page.createCDPSession();
    return s;
  }

  watch() {
    const p = this.page;
    p.on('console', (m) => {
      if (m.type() === 'error') this.problems.push(`console error: ${m.text()}`);
    });
    p.on('pageerror', (e) => this.problems.push(`page error: ${e.message}`));
    p.on('requestfailed', (r) => this.problems.push(`failed request: ${r.url()} (${r.failure()?.errorText})`));
    p.on('response', (r) => {
      if (r.status() >= 400) this.problems.push(`request answered ${r.status()}: ${r.url()}`);
    });
    p.on('request', (r) => {
      const url = r.url();
      if (!url.startsWith(this.origin + '/') && !url.startsWith('data:') && !url.startsWith('blob:'))
        this.problems.push(`request left the page's server: ${url}`);
    });
  }

  async load() {
    await this.page.goto(this.origin + '/', { waitUntil: 'load' });
  }

  async close() {
    await this.browser?.close();
    this.server?.close();
    rmSync(this.profile, { recursive: true, force: true });
  }

  // The game's drawing size and pacing (ramprider_pixels): canvas and CSS sizes, the screen's
  // ratio, the scale drawn at and the frames' interval.
  async pixels() {
    const json = await this.page.evaluate(() =>
      UTF8ToString(Module.ccall('ramprider_pixels', 'number', [], [])));
    return JSON.parse(json);
  }

  // The widget at PATH ({x, y, width, height, text}) or null while it is not shown.
  async widget(path) {
    const json = await this.page.evaluate((p) => {
      if (!window.Module || !Module.calledRun || !Module._ramprider_inspect) return 'null';
      return UTF8ToString(Module.ccall('ramprider_inspect', 'number', ['string'], [p]));
    }, path);
    return JSON.parse(json);
  }

  async waitFor(path, what = 'shown', seconds = 30) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const w = await this.widget(path);
      if (w && (typeof what !== 'function' || what(w))) return w;
      if (Date.now() > until) throw new Error(`${path} was not ${typeof what === 'string' ? what : 'as expected'} within ${seconds} s`);
      await sleep(100);
    }
  }

  async waitGone(path, seconds = 30) {
    const until = Date.now() + seconds * 1000;
    while (await this.widget(path)) {
      if (Date.now() > until) throw new Error(`${path} still shown after ${seconds} s`);
      await sleep(100);
    }
  }

  // Touch points: ids stay with their finger while it is down, as on a phone. The points given
  // are all the fingers down after the event; touchEnd (with none) lifts them all, and DevTools
  // has no way to lift only one.
  async fingers(type, points) {
    await this.touch.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map(({ x, y, id }) => ({ x, y, id, radiusX: 8, radiusY: 8, force: 1 })),
    });
    if (!points.length && !this.touchAreaSettled) await this.settleTouchArea();
  }

  // The page asks for fullscreen at the first touch, which headless Chromium grants as its own
  // 800x600 screen: from then on a touch beyond that (on a control at the right edge of a wider
  // phone) would come uncancellable, as if the page ended there, until the viewport next
  // changes. A phone's fullscreen is its screen; here the viewport is nudged once, after the
  // first touch ends.
  async settleTouchArea() {
    this.touchAreaSettled = true;
    await this.page.setViewport({ ...this.viewport, width: this.viewport.width + 1 });
    await sleep(300);
    await this.page.setViewport(this.viewport);
    await sleep(300);
  }

  static centre(w, id) {
    return { x: w.x + w.width / 2, y: w.y + w.height / 2, id };
  }

  // One finger down and up on the widget at PATH, once it is shown.
  async tap(path) {
    const w = await this.waitFor(path);
    const p = BrowserSession.centre(w, 1);
    await this.fingers('touchStart', [p]);
    await sleep(80);
    await this.fingers('touchEnd', []);
    await sleep(120);
  }

  async screenshot(file) {
    return this.page.screenshot({ path: file, type: 'png' });
  }

  // The int values of the preferences file the page keeps in IndexedDB (as the game last wrote
  // it, or as it was read back at start).
  async savedPreferences() {
    const text = await this.page.evaluate(() => {
      try {
        return FS.readFile('/save/preferences.json', { encoding: 'utf8' });
      } catch {
        return '{}';
      }
    });
    return JSON.parse(text).int || {};
  }
}

export function sleep(ms) {
  return new Promise((ok) => setTimeout(ok, ms));
}
