// Opens the built page from file:// in headless Chromium, with no network,
// and checks it as a user would meet it: no page error and no request
// beyond the page; the run succeeds, its picture is drawn and its records
// shown; each download link gives exactly the expected file; the page fits
// a phone's width and is reached from the keyboard; and a run that fails
// (a folder named Y_OUT put in its way, through window.lmsPage.run) is
// shown as a failure with no files offered. Keeps screenshots.
// It also checks that the page is at most 150 KB and embeds the module
// WASM byte for byte.
//   node test.mjs --modules DIR --page lms-1.0.html --wasm lms.wasm --expected tests/expected --work DIR
// Chromium is LMS_CHROMIUM, or chromium (or chromium-browser) on PATH.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';

const { values: options } = parseArgs({
  options: {
    modules: { type: 'string' }, page: { type: 'string' }, wasm: { type: 'string' },
    expected: { type: 'string' }, work: { type: 'string' },
  },
});
const puppeteer = createRequire(join(resolve(options.modules), 'puppeteer-core', 'package.json'))('puppeteer-core');
const traceNames = ['DESIRED', 'Y_OUT', 'ERROR'];
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
};

function findChromium() {
  if (process.env.LMS_CHROMIUM) return process.env.LMS_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium: install it (Debian: chromium) or set LMS_CHROMIUM');
}

const html = readFileSync(options.page, 'utf8');
check(html.length <= 150 * 1024, `the page is ${html.length} bytes, at most 150 KB`);
const embedded = html.match(/<script id="lms-wasm" type="application\/octet-stream">\n([A-Za-z0-9+/=]+)\n<\/script>/);
check(embedded !== null && Buffer.compare(Buffer.from(embedded[1], 'base64'), readFileSync(options.wasm)) === 0,
  `the page embeds ${options.wasm} byte for byte`);

const work = resolve(options.work);
rmSync(work, { recursive: true, force: true });
const downloads = join(work, 'downloads');
mkdirSync(downloads, { recursive: true });
const pageUrl = pathToFileURL(resolve(options.page)).href;

// Chromium's sandbox refuses to start as root; only then is it turned off.
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${join(work, 'profile')}`];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args });
try {
  const page = await browser.newPage();
  const errors = [];
  const outside = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = request.url();
    if (url === pageUrl || url.startsWith('blob:') || url.startsWith('data:')) {
      request.continue();
    } else {
      outside.push(url);
      request.abort();
    }
  });
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
  // A download is complete when the browser says so: before that, the file
  // may already be there, in part.
  const finished = new Set();
  cdp.on('Browser.downloadProgress', (event) => { if (event.state !== 'inProgress') finished.add(event.guid); });
  // downloaded(click): whether the download that click starts completes
  // within 15 s.
  const downloaded = async (click) => {
    let timer;
    const begun = new Promise((resolve) => {
      cdp.once('Browser.downloadWillBegin', (event) => resolve(event.guid));
      timer = setTimeout(resolve, 15000, undefined);
    });
    await click();
    const guid = await begun;
    clearTimeout(timer);
    for (let i = 0; guid && i < 600 && !finished.has(guid); i++) await new Promise((r) => setTimeout(r, 25));
    return guid !== undefined && finished.has(guid);
  };

  await page.setViewport({ width: 1000, height: 900 });
  await page.goto(pageUrl);
  await page.waitForSelector('body[data-state="done"], body[data-state="failed"]', { timeout: 20000 });
  const readyAt = await page.evaluate(() => window.lmsReadyAt);
  check(await page.evaluate(() => document.body.dataset.state) === 'done', 'the run succeeds');
  check(await page.$eval('#status', (e) => e.textContent) === '0', 'the exit status shown is 0');
  check(await page.$eval('#messages', (e) => e.textContent) === '(none)', 'no message on standard error is shown');

  // The picture: three traces of 40 points each, and a legend.
  const traces = await page.$$eval('#picture path.trace', (paths) =>
    paths.map((p) => [p.dataset.trace, (p.getAttribute('d').match(/[ML]/g) || []).length]));
  check(JSON.stringify(traces) === JSON.stringify([['DESIRED', 40], ['Y_OUT', 40], ['ERROR', 40]]),
    `the picture draws D, Y and E with 40 points each (${JSON.stringify(traces)})`);
  const box = await page.$eval('#picture', (e) => e.getBoundingClientRect().height);
  check(box > 200, `the picture is on the page (${Math.round(box)} px high)`);

  await page.screenshot({ path: join(work, 'page.png'), fullPage: true });

  // The records, on demand.
  await page.$$eval('details', (all) => all.forEach((d) => { d.open = true; }));
  for (const name of traceNames) {
    const text = await page.$eval(`#text-${name}`, (e) => e.textContent);
    const expected = readFileSync(join(options.expected, name), 'latin1').replace(/^\r\n/, '').replaceAll('\r\n', '\n');
    check(text === expected, `the records of ${name} are shown as its 40 lines`);
  }

  // Each download link gives exactly the file the program wrote.
  for (const name of traceNames) {
    const link = await page.$(`#downloads a[download="${name}"]`);
    check(link !== null, `a download link for ${name}`);
    if (link === null) continue;
    const complete = await downloaded(() => link.click());
    const file = join(downloads, name);
    check(complete && existsSync(file) && Buffer.compare(readFileSync(file), readFileSync(join(options.expected, name))) === 0,
      `the download ${name} is tests/expected/${name} byte for byte`);
  }

  // From the keyboard: Tab reaches the links and the records.
  await page.evaluate(() => { document.activeElement?.blur(); window.scrollTo(0, 0); });
  const reached = new Set();
  for (let i = 0; i < 12; i++) {
    await page.keyboard.press('Tab');
    reached.add(await page.evaluate(() => document.activeElement.getAttribute('download') ??
      document.activeElement.tagName.toLowerCase()));
  }
  check(traceNames.every((n) => reached.has(n)) && reached.has('summary'),
    `Tab reaches the three links and the records (${[...reached].join(', ')})`);

  // At a phone's width nothing sticks out sideways.
  await page.setViewport({ width: 360, height: 780 });
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth);
  check(overflow <= 360, `at 360 px the page is ${overflow} px wide`);
  await page.screenshot({ path: join(work, 'page-360.png'), fullPage: true });
  await page.setViewport({ width: 1000, height: 900 });

  // A run that fails is shown as one, with its message, and offers no file.
  await page.evaluate(() => window.lmsPage.run(['Y_OUT']));
  check(await page.evaluate(() => document.body.dataset.state) === 'failed', 'a run with a folder named Y_OUT fails');
  check(await page.$eval('#status', (e) => e.textContent) === '1', 'its exit status shown is 1');
  const messages = await page.$eval('#messages', (e) => e.textContent);
  check(/^lms: Y_OUT: /.test(messages), `its message names Y_OUT (${messages})`);
  check(/failed with exit status 1/.test(await page.$eval('#state', (e) => e.textContent)), 'the page says the run failed');
  check(await page.$$eval('#downloads a', (links) => links.length) === 0, 'no file is offered after a failed run');
  check(await page.$eval('#results', (e) => e.hidden), 'no picture or records of the failed run');
  await page.screenshot({ path: join(work, 'page-failed.png') });

  // A browser without WebAssembly is told so in words.
  const bare = await browser.newPage();
  await bare.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await bare.goto(pageUrl);
  await bare.waitForSelector('body[data-state="failed"]', { timeout: 20000 });
  check(/has no WebAssembly/.test(await bare.$eval('#state', (e) => e.textContent)) &&
    await bare.$$eval('#downloads a', (links) => links.length) === 0,
  'without WebAssembly the page says so and offers no file');

  check(errors.length === 0, `no page error (${errors.join('; ')})`);
  check(outside.length === 0, `no request beyond the page (${outside.join(', ')})`);
  console.log(`the links were ready ${readyAt?.toFixed(0)} ms after the page began to load`);
} finally {
  await browser.close();
}
if (failures.length > 0) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
