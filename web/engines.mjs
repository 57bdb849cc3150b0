// The three browser engines the page test drives, each behind the same few
// calls: Chromium and Firefox through puppeteer-core (the DevTools protocol
// and WebDriver BiDi), WebKit through WebKitWebDriver and MiniBrowser with
// selenium-webdriver (classic WebDriver), under Xvfb when there is no
// display. What an engine's driver cannot do is said by a null answer, and
// the test then says what it checks instead.
//
//   const engine = await launch('chromium' | 'firefox' | 'webkit', { modules, work });
//   await engine.open(url)            a fresh page; console messages and page
//                                     errors are collected from here on
//   await engine.evaluate(fn, ...args) fn's value, run in the page by the
//                                     driver (not subject to the page's policy)
//   await engine.resize(width, height) the viewport, in CSS px
//   await engine.screenshot(path)
//   await engine.screenshotAbove(path, selector) the page above an element
//                                     (Chromium and Firefox; else null)
//   await engine.click(selector); await engine.tab()
//   await engine.download(selector, name) the bytes a click on the link
//                                     saves, or null where the driver cannot
//                                     save a download
//   await engine.openWithout(what, url) a page without 'javascript' or
//                                     'webassembly', or null where unsupported
//   await engine.openSized(url, w, h) a page whose viewport is w x h from
//                                     its start, or null where unsupported
//   await engine.openWith(media, url) a page with media features emulated
//                                     ({ 'prefers-color-scheme': 'dark' } or
//                                     { 'forced-colors': 'active' }), or null
//                                     where unsupported
//   engine.messages                   what reached the console, and page errors
//   engine.blocked                    requests beyond the page (where seen)
//   await engine.close()
// Chromium is LMS_CHROMIUM or chromium on PATH; Firefox LMS_FIREFOX or
// firefox-esr (or firefox); MiniBrowser LMS_MINIBROWSER or Debian's.
//
// Every call has a deadline, LMS_PAGE_STEP_SECONDS (default 60, which a
// browser starting on a machine busy with other builds has needed): a browser
// or driver that does not answer by then fails the call with one line that
// names the engine and the step (error.deadline), and close() then ends the
// browser, the driver and the X server whatever state they are in. So does
// the test's process ending, by a signal or otherwise.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { createServer } from 'node:net';
import { join, resolve } from 'node:path';

const pause = (ms) => new Promise((done) => { setTimeout(done, ms); });

const stepSeconds = Number(process.env.LMS_PAGE_STEP_SECONDS ?? 60);

// `promise`, or a rejection naming `step` when it has not settled within
// the deadline of `steps` steps (a call made of several, each of which may
// take a step's time).
function deadline(promise, step, steps = 1) {
  let timer;
  const seconds = stepSeconds * steps;
  const late = new Promise((done, fail) => {
    timer = setTimeout(() => {
      const error = new Error(`${step} did not answer within ${seconds} s`);
      error.deadline = true;
      fail(error);
    }, seconds * 1000);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Process groups to end when this process ends, however it ends: a
// driver, a browser, an X server.
const groups = new Set();
function endGroup(pid) {
  try { process.kill(-pid, 'SIGKILL'); } catch { /* gone */ }
  groups.delete(pid);
}
// This process's own children, each the leader of its group as a browser,
// a driver or an X server is: one whose start has not answered yet (and
// so is not in `groups`) is among them.
function children() {
  const found = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const fields = readFileSync(`/proc/${entry}/stat`, 'latin1').replace(/^.*\) /s, '').split(' ');
      if (Number(fields[1]) === process.pid && Number(fields[2]) === Number(entry)) found.push(Number(entry));
    } catch {
      // gone
    }
  }
  return found;
}
function endGroups() {
  for (const pid of [...groups, ...children()]) endGroup(pid);
}
process.on('exit', endGroups);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(signal, () => { endGroups(); process.exit(128 + (signal === 'SIGINT' ? 2 : signal === 'SIGTERM' ? 15 : 1)); });
}
// A helper program in a process group of its own, ended with the others.
function spawnGroup(command, args, options) {
  const child = spawn(command, args, { ...options, detached: true });
  groups.add(child.pid);
  child.on('exit', () => groups.delete(child.pid));
  return child;
}

// The first of `names` on PATH, or the setting `variable`.
function program(variable, names, what) {
  if (process.env[variable]) return process.env[variable];
  for (const name of names) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error(`no ${what}: install it (Debian: ${names[0]}) or set ${variable}`);
}

// A browser that puppeteer started (in a process group of its own, as it
// starts them): it is ended with the others.
function kept(browser) {
  const pid = browser.process()?.pid;
  if (pid !== undefined) {
    groups.add(pid);
    browser.process().on('exit', () => groups.delete(pid));
  }
  return browser;
}

// A browser started by puppeteer within the step's deadline: puppeteer
// gives up on one that does not answer then, and ends it, and the failure
// is the one line of any step that does not answer.
async function started(puppeteer, name, settings) {
  try {
    return kept(await puppeteer.launch({ ...settings, timeout: stepSeconds * 1000 }));
  } catch (error) {
    if (error?.name !== 'TimeoutError') throw error;
    const late = new Error(`${name}: its start did not answer within ${stepSeconds} s`);
    late.deadline = true;
    throw late;
  }
}

// Firefox, headless, with these preferences.
async function firefox(puppeteer, prefs) {
  return started(puppeteer, 'firefox', {
    browser: 'firefox',
    executablePath: program('LMS_FIREFOX', ['firefox-esr', 'firefox'], 'Firefox'),
    headless: true,
    extraPrefsFirefox: prefs,
  });
}

// Chromium and Firefox, through puppeteer-core.
async function puppeteerEngine(name, modules, work) {
  const puppeteer = createRequire(join(modules, 'puppeteer-core', 'package.json'))('puppeteer-core');
  const downloads = join(work, 'downloads');
  mkdirSync(downloads, { recursive: true });
  let browser;
  const others = [];
  if (name === 'chromium') {
    // Chromium's sandbox refuses to start as root; only then is it turned off.
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${join(work, 'profile')}`];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    browser = await started(puppeteer, 'chromium', {
      executablePath: program('LMS_CHROMIUM', ['chromium', 'chromium-browser'], 'Chromium'), headless: true, args,
    });
  } else {
    // Downloads go to the folder without asking.
    browser = await firefox(puppeteer, {
      'browser.download.dir': downloads,
      'browser.download.folderList': 2,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.download.start_downloads_in_tmp_dir': false,
      'browser.helperApps.neverAsk.saveToDisk': 'application/octet-stream',
    });
  }
  const engine = { name, messages: [], blocked: [] };
  let page;
  let cdp;
  const finished = new Set();

  // A page that reports what reaches its console, its errors, and requests
  // beyond the page (which it aborts).
  async function newPage(url, before, from = browser) {
    const fresh = await from.newPage();
    fresh.on('pageerror', (error) => engine.messages.push(`page error: ${error.message}`));
    fresh.on('console', (message) => engine.messages.push(`console.${message.type()}: ${message.text()}`));
    await fresh.setRequestInterception(true);
    fresh.on('request', (request) => {
      const at = request.url();
      if (at === url || at.startsWith('data:')) {
        request.continue();
      } else {
        engine.blocked.push(at);
        request.abort();
      }
    });
    if (before) await before(fresh);
    await fresh.goto(url);
    return fresh;
  }

  engine.open = async (url) => {
    page = await newPage(url);
    if (name === 'chromium') {
      cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
      // A download is complete when the browser says so: before that, the
      // file may already be there, in part.
      cdp.on('Browser.downloadProgress', (event) => { if (event.state !== 'inProgress') finished.add(event.guid); });
    }
  };
  engine.evaluate = (fn, ...args) => page.evaluate(fn, ...args);
  engine.inject = (source) => page.evaluate(source);
  engine.resize = (width, height) => page.setViewport({ width, height });
  engine.screenshot = (path) => page.screenshot({ path, fullPage: true });
  // The page above the element `selector`, whole.
  engine.screenshotAbove = async (path, selector) => {
    const [width, top] = await page.evaluate((s) => [document.documentElement.clientWidth,
      Math.ceil(document.querySelector(s).getBoundingClientRect().top + window.scrollY)], selector);
    return page.screenshot({ path, clip: { x: 0, y: 0, width, height: top }, captureBeyondViewport: true });
  };
  engine.click = async (selector) => (await page.$(selector)).click();
  engine.tab = () => page.keyboard.press('Tab');

  engine.download = async (selector, file) => {
    const saved = join(downloads, file);
    if (name === 'chromium') {
      let timer;
      const begun = new Promise((done) => {
        cdp.once('Browser.downloadWillBegin', (event) => done(event.guid));
        timer = setTimeout(done, 15000, undefined);
      });
      await engine.click(selector);
      const guid = await begun;
      clearTimeout(timer);
      for (let i = 0; guid && i < 600 && !finished.has(guid); i++) await pause(25);
      return guid !== undefined && finished.has(guid) && existsSync(saved) ? readFileSync(saved) : Buffer.alloc(0);
    }
    // Firefox writes the file under its own name first, as NAME.part, and
    // gives it its name when it is complete.
    await engine.click(selector);
    for (let i = 0; i < 600; i++) {
      const partial = readdirSync(downloads).some((entry) => entry.endsWith('.part'));
      if (!partial && existsSync(saved) && statSync(saved).size > 0) return readFileSync(saved);
      await pause(25);
    }
    return Buffer.alloc(0);
  };

  engine.openWithout = async (what, url) => {
    if (what === 'webassembly') {
      return newPage(url, (fresh) => fresh.evaluateOnNewDocument(() => { delete window.WebAssembly; }))
        .then((fresh) => { page = fresh; return true; });
    }
    if (name === 'firefox') {
      // WebDriver BiDi cannot turn scripts off in a page: a browser of its
      // own, with JavaScript off in its preferences.
      const bare = await firefox(puppeteer, { 'javascript.enabled': false });
      others.push(bare);
      page = await newPage(url, undefined, bare);
      return true;
    }
    page = await newPage(url, (fresh) => fresh.setJavaScriptEnabled(false));
    return true;
  };
  // Chromium emulates media features in a page; Firefox takes them as
  // preferences, in a browser of its own.
  const firefoxMedia = {
    'prefers-color-scheme': { dark: { 'layout.css.prefers-color-scheme.content-override': 0 } },
    'forced-colors': { active: { 'browser.display.document_color_use': 2 } },
  };
  engine.openSized = async (url, width, height) => {
    page = await newPage(url, (fresh) => fresh.setViewport({ width, height }));
    return true;
  };
  engine.openWith = async (media, url) => {
    if (name === 'chromium') {
      // (The DevTools protocol itself: puppeteer's own call knows no
      // forced-colors.)
      const features = Object.entries(media).map(([feature, value]) => ({ name: feature, value }));
      page = await newPage(url, async (fresh) => {
        await (await fresh.createCDPSession()).send('Emulation.setEmulatedMedia', { features });
      });
      return true;
    }
    const prefs = Object.assign({}, ...Object.entries(media).map(([feature, value]) => firefoxMedia[feature][value]));
    const other = await firefox(puppeteer, prefs);
    others.push(other);
    page = await newPage(url, undefined, other);
    return true;
  };
  engine.accessible = async (selector) => {
    if (name !== 'chromium') return null;
    const node = await page.accessibility.snapshot({ root: await page.$(selector), interestingOnly: false });
    return node === null ? null : { name: node.name, description: node.description };
  };
  engine.close = async () => {
    for (const other of others) await other.close();
    await browser.close();
  };
  return engine;
}

// A free TCP port on the loopback address.
function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.on('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

function miniBrowser() {
  if (process.env.LMS_MINIBROWSER) return process.env.LMS_MINIBROWSER;
  const multiarch = (() => {
    try { return execFileSync('gcc', ['-print-multiarch'], { encoding: 'utf8' }).trim(); } catch { return 'x86_64-linux-gnu'; }
  })();
  for (const at of [`/usr/lib/${multiarch}/webkit2gtk-4.1/MiniBrowser`, `/usr/lib/${multiarch}/webkit2gtk-4.0/MiniBrowser`,
    '/usr/libexec/webkit2gtk-4.1/MiniBrowser', '/usr/libexec/webkit2gtk-4.0/MiniBrowser']) {
    if (existsSync(at)) return at;
  }
  throw new Error('no MiniBrowser: install WebKitGTK (Debian: webkit2gtk-driver) or set LMS_MINIBROWSER');
}

// WebKit: WebKitWebDriver drives MiniBrowser, in a process group of its own
// so that closing ends the browser, the driver and Xvfb together.
async function webkitEngine(modules, work) {
  const { Builder, By, Key } = createRequire(join(modules, 'selenium-webdriver', 'package.json'))('selenium-webdriver');
  const driverProgram = program('LMS_WEBKIT_DRIVER', ['WebKitWebDriver'], 'WebKitWebDriver');
  const binary = miniBrowser();
  const port = await freePort();
  const headless = !process.env.DISPLAY && !process.env.WAYLAND_DISPLAY;
  // A home of the test's own, where MiniBrowser saves what it downloads.
  const home = join(work, 'home');
  mkdirSync(home, { recursive: true });
  const environment = { ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, '.config') };
  let xvfb = null;
  if (headless) {
    // An X server of the test's own: it writes the display it took to
    // descriptor 3, so that no display is picked by a scan that another
    // server could race.
    try {
      xvfb = spawnGroup('Xvfb', ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0', '1280x1024x24'],
        { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    } catch (error) {
      throw new Error(`webkit: Xvfb could not start (Debian: xvfb): ${error.message}`);
    }
    const display = await deadline(new Promise((done, fail) => {
      let text = '';
      xvfb.on('error', (error) => fail(new Error(`webkit: Xvfb could not start (Debian: xvfb): ${error.message}`)));
      xvfb.on('exit', () => fail(new Error('webkit: Xvfb ended before it took a display')));
      xvfb.stdio[3].on('data', (chunk) => {
        text += chunk;
        if (text.includes('\n')) done(text.trim());
      });
    }), 'webkit: Xvfb');
    environment.DISPLAY = `:${display}`;
  }
  const service = spawnGroup(driverProgram, [`--port=${port}`], { env: environment, stdio: ['ignore', 'ignore', 'pipe'] });
  let said = '';
  service.stderr.on('data', (chunk) => { said += chunk; });
  const stop = () => {
    for (const child of [service, xvfb]) {
      if (child !== null) endGroup(child.pid);
    }
  };
  const server = `http://127.0.0.1:${port}`;
  for (let i = 0; ; i++) {
    try {
      if ((await fetch(`${server}/status`, { signal: AbortSignal.timeout(2000) })).ok) break;
    } catch {
      // not listening yet
    }
    if (i === 200 || service.exitCode !== null) {
      stop();
      throw new Error(`webkit: WebKitWebDriver did not start: ${said.trim().split('\n').pop() ?? ''}`);
    }
    await pause(50);
  }
  // A session: MiniBrowser with these settings.
  const session = (settings = []) => new Builder().usingServer(server).withCapabilities({
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': { binary, args: ['--automation', ...settings] },
  }).build();
  let driver;
  try {
    driver = await deadline(session(), 'webkit: the session (MiniBrowser)');
  } catch (error) {
    stop();
    throw error;
  }

  const engine = { name: 'webkit', messages: [], blocked: null };
  // Classic WebDriver reports neither the console nor page errors. After the
  // page has loaded, hooks put in by the driver collect both, and the test
  // runs the page again through its seam to hear that run.
  const listen = () => driver.executeScript(() => {
    window.lmsHeard = [];
    for (const kind of ['log', 'info', 'warn', 'error', 'debug']) {
      const original = console[kind];
      console[kind] = (...parts) => { window.lmsHeard.push(`console.${kind}: ${parts.join(' ')}`); original.apply(console, parts); };
    }
    window.addEventListener('error', (event) => window.lmsHeard.push(`page error: ${event.message}`));
    window.addEventListener('unhandledrejection', (event) => window.lmsHeard.push(`page error: ${event.reason}`));
  });
  const heard = async () => {
    const now = await driver.executeScript(() => window.lmsHeard ?? []);
    engine.messages.push(...now);
    await driver.executeScript(() => { if (window.lmsHeard) window.lmsHeard.length = 0; });
  };
  engine.listens = true;
  engine.open = async (url) => {
    await driver.get(url);
    await listen();
  };
  engine.heard = heard;
  engine.evaluate = (fn, ...args) => driver.executeScript(`return (${fn}).apply(null, arguments);`, ...args);
  engine.inject = (source) => driver.executeScript(`${source};`);
  // The window holds the browser's own frame: the viewport is set by its
  // difference from the window.
  engine.resize = async (width, height) => {
    for (let i = 0; i < 3; i++) {
      const [innerWidth, innerHeight] = await driver.executeScript(() => [window.innerWidth, window.innerHeight]);
      if (innerWidth === width && innerHeight === height) return;
      const rect = await driver.manage().window().getRect();
      await driver.manage().window().setRect({ width: rect.width + width - innerWidth, height: rect.height + height - innerHeight });
      await pause(100);
    }
  };
  engine.screenshot = async (path) => writeFileSync(path, Buffer.from(await driver.takeScreenshot(), 'base64'));
  engine.click = async (selector) => (await driver.findElement(By.css(selector))).click();
  engine.tab = () => driver.actions().sendKeys(Key.TAB).perform();
  // MiniBrowser saves a download in its home's Downloads folder (or the
  // home itself), under a name of its own until it is complete.
  engine.download = async (selector, file) => {
    const folders = [join(home, 'Downloads'), home];
    await engine.click(selector);
    for (let i = 0; i < 600; i++) {
      for (const folder of folders) {
        const saved = join(folder, file);
        const partial = existsSync(folder) && readdirSync(folder).some((entry) => entry.startsWith(file) && entry !== file);
        if (!partial && existsSync(saved) && statSync(saved).size > 0) return readFileSync(saved);
      }
      await pause(25);
    }
    return Buffer.alloc(0);
  };
  // The dark scheme: a session of its own, with MiniBrowser's setting (it
  // has none for forced colours).
  engine.openWith = async (media, url) => {
    if (Object.keys(media).join() !== 'prefers-color-scheme' || media['prefers-color-scheme'] !== 'dark') return null;
    await driver.quit();
    driver = await deadline(session(['--dark-mode']), 'webkit: a session in the dark scheme');
    await driver.get(url);
    await listen();
    return true;
  };
  // (Each ends a session, starts one and loads the page: three steps.)
  engine.openWith.steps = 3;
  engine.openSized = async () => null;
  engine.accessible = async () => null;
  engine.screenshotAbove = async () => null;
  // JavaScript off: a session of its own, with MiniBrowser's setting.
  engine.openWithout = async (what, url) => {
    if (what !== 'javascript') return null;
    await driver.quit();
    driver = await deadline(session(['--enable-javascript=false']), 'webkit: a session without JavaScript');
    await driver.get(url);
    return true;
  };
  engine.openWithout.steps = 3;
  engine.close = async () => {
    try {
      // A session that a step which did not answer had already ended has
      // nothing left to quit: that step's failure is the one said.
      await deadline(driver.quit(), 'webkit: quit').catch((error) => {
        if (error?.name !== 'NoSuchSessionError') throw error;
      });
    } finally {
      stop();
    }
  };
  return engine;
}

// Every call of the engine with its deadline, named by the engine and the
// call; close() also ends whatever it started, answering or not.
function withDeadlines(engine) {
  for (const [key, value] of Object.entries(engine)) {
    if (typeof value === 'function') {
      engine[key] = (...args) => deadline(value(...args), `${engine.name}: ${key}`, value.steps);
    }
  }
  // A browser that no longer answers (its failed step said so) is ended
  // here all the same: its close's own deadline is no second failure.
  const close = engine.close;
  engine.close = async () => {
    try {
      await close();
    } catch (error) {
      if (!error.deadline) throw error;
    } finally {
      endGroups();
    }
  };
  return engine;
}

export async function launch(name, { modules, work }) {
  const root = resolve(modules);
  mkdirSync(work, { recursive: true });
  try {
    // (Starting has the deadlines of its own steps: puppeteer's launch, and
    // WebKit's X server, driver and session.)
    if (name === 'chromium' || name === 'firefox') return withDeadlines(await puppeteerEngine(name, root, work));
    if (name === 'webkit') return withDeadlines(await webkitEngine(root, work));
  } catch (error) {
    endGroups();
    throw error;
  }
  throw new Error(`no engine ${name}: chromium, firefox or webkit`);
}
