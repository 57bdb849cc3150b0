// Opens the built page from file:// in one browser engine (Chromium,
// Firefox or WebKit), with no network, and checks it as a user would meet
// it: no console message, no page error and no request beyond the page;
// eval refused by the page's policy; the run succeeds, its picture is drawn
// and its records shown; each download link gives exactly the expected
// file; the page is reached from the keyboard, fits a phone's width with its
// picture's text still legible, and axe-core finds no accessibility
// violation at 360 and 1200 px; runs started together go one at a time with
// only three links live; a run that fails (a folder named Y_OUT put in its
// way, through window.lmsPage.run) is shown as a failure with no files
// offered; without WebAssembly, or without JavaScript, the page says what
// it needs and nothing else; the first download is in view at 360 x 780;
// the picture is named by its short title and described by its paragraph;
// "Running…" is painted before the run ends, where the engine reports its
// paints; in the light and dark schemes and in forced colours (where the
// driver can emulate them) the lines and the focus ring stand at 3:1 or more
// against the page, the picture's text at 4.5:1, and axe-core finds nothing,
// on a failed run too. Keeps screenshots. It also checks that the page is at
// most 150 KB and embeds the module WASM byte for byte. A step that does not
// answer fails the test in one line naming the engine and the step.
//   node test.mjs --engine chromium|firefox|webkit --modules DIR --page lms-VERSION.html
//                 --wasm lms.wasm --expected tests/expected --work DIR
// Ends with "N passed, N failed"; prints how long the page took from its
// start to its links, a benchmark and not a check.
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { launch } from './engines.mjs';
import { traceNames } from './src/traces.js';

const { values: options } = parseArgs({
  options: {
    engine: { type: 'string', default: 'chromium' }, modules: { type: 'string' }, page: { type: 'string' },
    wasm: { type: 'string' }, expected: { type: 'string' }, work: { type: 'string' },
  },
});
let passed = 0;
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${options.engine}: ${what}`);
  if (ok) passed += 1; else failures.push(what);
};
const note = (what) => console.log(`     ${options.engine}: ${what}`);

const html = readFileSync(options.page, 'utf8');
check(html.length <= 150 * 1024, `the page is ${html.length} bytes, at most 150 KB`);
const embedded = html.match(/<script id="lms-wasm" type="application\/octet-stream">\n([A-Za-z0-9+/=]+)\n<\/script>/);
check(embedded !== null && Buffer.compare(Buffer.from(embedded[1], 'base64'), readFileSync(options.wasm)) === 0,
  `the page embeds ${options.wasm} byte for byte`);

const work = resolve(options.work);
rmSync(work, { recursive: true, force: true });
const pageUrl = pathToFileURL(resolve(options.page)).href;
const axeSource = readFileSync(join(resolve(options.modules), 'axe-core', 'axe.min.js'), 'utf8');
const expected = (name) => readFileSync(join(options.expected, name));

let engine = null;
const state = () => engine.evaluate(() => document.body.dataset.state);
// Waits until the page's run has ended, done or failed.
async function settled() {
  for (let i = 0; i < 400; i++) {
    const now = await state();
    if (now === 'done' || now === 'failed') return now;
    await new Promise((done) => { setTimeout(done, 50); });
  }
  return 'still running after 20 s';
}
// axe-core, put in by the driver (the page's policy admits no other
// script): the violations of WCAG 2.1 A and AA and of best practice.
async function violations() {
  await engine.inject(axeSource);
  return engine.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] },
    });
    return result.violations.map((v) => `${v.id} (${v.nodes.length})`);
  });
}

// The contrast, by WCAG 2.1, of the picture's lines and text and of the
// focus ring (on the element that has the focus) against the page's
// background.
function contrasts() {
  return engine.evaluate(() => {
    const rgb = (colour) => (colour.match(/[\d.]+/g) ?? ['0', '0', '0']).slice(0, 3).map(Number);
    const luminance = ([r, g, b]) => {
      const f = (c) => { const v = c / 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; };
      return 0.2126 * f(r) + 0.7152 * f(g) + 0.0722 * f(b);
    };
    const ratio = (a, b) => {
      const [high, low] = [luminance(rgb(a)), luminance(rgb(b))].sort((x, y) => y - x);
      return (high + 0.05) / (low + 0.05);
    };
    const page = getComputedStyle(document.body).backgroundColor;
    const lines = [...document.querySelectorAll('#picture .line, #picture .open')]
      .map((line) => ratio(getComputedStyle(line).stroke, page));
    const texts = [...document.querySelectorAll('#picture text')].map((text) => ratio(getComputedStyle(text).fill, page));
    const focused = document.activeElement;
    return {
      page,
      lines: Math.min(...lines),
      texts: Math.min(...texts),
      // A ring that is drawn: with no outline style, outlineColor is the
      // text's, and would pass for a ring.
      focus: focused === document.body || getComputedStyle(focused).outlineStyle === 'none' ||
        !focused.matches(':focus-visible') ? 0 : ratio(getComputedStyle(focused).outlineColor, page),
      focused: focused.tagName.toLowerCase(),
    };
  });
}

// The focus moved from the heading to the first link, by the keyboard.
async function focusFirstLink() {
  await engine.evaluate(() => window.scrollTo(0, 0));
  await engine.click('h1');
  await engine.tab();
}

// In `scheme`: the contrasts, and what axe-core finds.
async function checkScheme(scheme) {
  await focusFirstLink();
  const seen = await contrasts();
  check(seen.lines >= 3, `${scheme}: every line of the picture is at 3:1 or more on ${seen.page} (${seen.lines.toFixed(2)})`);
  check(seen.texts >= 4.5, `${scheme}: the picture's text is at 4.5:1 or more (${seen.texts.toFixed(2)})`);
  check(seen.focus >= 3, `${scheme}: the focus ring of the ${seen.focused} is drawn, at 3:1 or more (${seen.focus.toFixed(2)})`);
  const found = await violations();
  check(found.length === 0, `${scheme}: axe-core finds no violation (${found.join(', ')})`);
}

try {
  engine = await launch(options.engine, { modules: options.modules, work });
  await engine.open(pageUrl);
  await engine.resize(1000, 900);
  check(await settled() === 'done', 'the run succeeds');
  const picture = await engine.evaluate(() => {
    const svg = document.getElementById('picture');
    const text = (ids) => (ids ?? '').split(' ').map((id) => document.getElementById(id)?.textContent ?? '').join(' ');
    return { name: text(svg.getAttribute('aria-labelledby')), describedBy: svg.getAttribute('aria-describedby'),
      next: svg.nextElementSibling?.id };
  });
  check(picture.name.length > 0 && picture.name.length <= 100 && picture.describedBy === null &&
    picture.next === 'picture-desc',
  `the picture is named by its title (${picture.name.length} characters), and its paragraph, right under it, is read once`);
  const computed = await engine.accessible('#picture');
  if (computed !== null) {
    check(computed.name === picture.name && !computed.description,
      `the accessibility tree names the picture "${computed.name}" and gives it no second description`);
  }
  const readyAt = await engine.evaluate(() => window.lmsReadyAt);
  check(await engine.evaluate(() => document.getElementById('status').textContent) === '0', 'the exit status shown is 0');
  check(await engine.evaluate(() => document.getElementById('messages').textContent) === '(none)',
    'no message on standard error is shown');

  // The page's policy refuses eval to the page's own scripts. The eval
  // runs from a timer, outside the driver's call, which may itself be let
  // through. The refusal the browser reports for it is the test's own doing,
  // and is not counted as a console message.
  const heardBefore = engine.messages.length;
  await engine.evaluate(() => {
    const script = document.createElement('script');
    script.textContent = "setTimeout(() => { try { eval('6*7'); window.lmsEval = 'ran'; } " +
      "catch (error) { window.lmsEval = error.name; } })";
    document.body.append(script);
    script.remove();
  });
  let evaluated;
  for (let i = 0; i < 100 && evaluated === undefined; i++) {
    evaluated = await engine.evaluate(() => window.lmsEval);
    if (evaluated === undefined) await new Promise((done) => { setTimeout(done, 20); });
  }
  check(evaluated === 'EvalError', `eval in the page throws (${evaluated})`);
  // An engine whose driver reports the page's messages as they come
  // reports the refusal too, but on its own time (late, on a loaded
  // machine): it is waited for, up to 2 s, before it is set aside.
  const refusal = (message) => /JavaScript eval|'unsafe-eval'/.test(message);
  for (let i = 0; !engine.heard && i < 100 && !engine.messages.slice(heardBefore).some(refusal); i++) {
    await new Promise((done) => { setTimeout(done, 20); });
  }
  const refusals = engine.messages.splice(heardBefore);
  engine.messages.push(...refusals.filter((message) => !refusal(message)));

  // The picture: three traces of 40 points each, and a legend.
  const traces = await engine.evaluate(() => [...document.querySelectorAll('#picture path.trace')]
    .map((p) => [p.dataset.trace, (p.getAttribute('d').match(/[ML]/g) || []).length]));
  check(JSON.stringify(traces) === JSON.stringify(traceNames.map((name) => [name, 40])),
    `the picture draws D, Y and E with 40 points each (${JSON.stringify(traces)})`);
  const labels = await engine.evaluate(() => [...document.querySelectorAll('#picture text')].map((t) => t.textContent));
  check(labels.includes('time (ms)') && labels.includes('value') && labels.includes('\u22122') &&
    !labels.some((label) => label.includes('-')),
  'the picture labels both axes, time in ms, and writes its minus signs as U+2212');
  const box = await engine.evaluate(() => document.getElementById('picture').getBoundingClientRect().height);
  check(box > 200, `the picture is on the page (${Math.round(box)} px high)`);
  await engine.screenshot(join(work, 'page.png'));
  // The README's picture of the page: above the footer, whose module hash
  // changes with every build, and which alone names the version, so that
  // the picture does not go stale with the next one.
  await engine.evaluate(() => document.querySelectorAll('details').forEach((d) => { d.open = false; }));
  const named = await engine.evaluate(() => {
    const footer = document.querySelector('footer');
    const version = /^lms (\S+)\./.exec(footer.textContent);
    const above = document.body.cloneNode(true);
    above.querySelectorAll('footer, footer ~ *, details').forEach((e) => e.remove());
    return version && above.textContent.includes(version[1]) ? version[1] : (version ? '' : null);
  });
  check(named !== null, 'the footer names the version (lms VERSION.)');
  check(named === '', `the page above its footer, which the README's picture shows, names no version${named ? ` (it names ${named})` : ''}`);
  await engine.screenshotAbove(join(work, 'page-above-footer.png'), 'footer');

  // The records, on demand.
  await engine.evaluate(() => document.querySelectorAll('details').forEach((d) => { d.open = true; }));
  for (const name of traceNames) {
    const text = await engine.evaluate((id) => document.getElementById(id).textContent, `text-${name}`);
    const lines = expected(name).toString('latin1').replace(/^\r\n/, '').replaceAll('\r\n', '\n');
    check(text === lines, `the records of ${name} are shown as its 40 lines`);
  }

  // Each download link gives exactly the file the program wrote: saved by
  // the browser where its driver can, else read from inside the page.
  for (const name of traceNames) {
    const selector = `#downloads a[download="${name}"]`;
    check(await engine.evaluate((s) => document.querySelector(s) !== null, selector), `a download link for ${name}`);
    let bytes = await engine.download(selector, name);
    let how = 'the download';
    if (bytes === null) {
      const numbers = await engine.evaluate((n) => window.lmsPage.linkedBytes(n), name);
      bytes = Buffer.from(numbers ?? []);
      how = 'the bytes behind the link';
    }
    check(Buffer.compare(bytes, expected(name)) === 0, `${how} ${name} is tests/expected/${name} byte for byte`);
  }

  // From the keyboard: Tab reaches the links and the records, from the
  // heading on (a click there sets where Tab starts).
  await engine.evaluate(() => window.scrollTo(0, 0));
  await engine.click('h1');
  const reached = new Set();
  for (let i = 0; i < 12; i++) {
    await engine.tab();
    reached.add(await engine.evaluate(() => document.activeElement.getAttribute('download') ??
      document.activeElement.tagName.toLowerCase()));
  }
  check(traceNames.every((n) => reached.has(n)) && reached.has('summary'),
    `Tab reaches the three links and the records (${[...reached].join(', ')})`);

  await engine.resize(1200, 900);
  const wide = await violations();
  check(wide.length === 0, `axe-core at 1200 px: no violation (${wide.join(', ')})`);

  // At a phone's width nothing sticks out sideways, and the picture, drawn
  // for that width, keeps its text legible. (A driver whose window cannot
  // be made that narrow is measured at its narrowest.)
  await engine.resize(360, 780);
  await new Promise((done) => { setTimeout(done, 200); });
  const narrow = await engine.evaluate(() => ({
    width: document.documentElement.scrollWidth,
    viewport: window.innerWidth,
    drawn: document.getElementById('picture').viewBox.baseVal.width,
    smallest: Math.min(...[...document.querySelectorAll('#picture text')]
      .map((t) => t.getBoundingClientRect().height)),
  }));
  if (narrow.viewport !== 360) note(`its window is at least ${narrow.viewport} px wide: measured there`);
  check(narrow.width <= Math.max(360, narrow.viewport), `at ${narrow.viewport} px the page is ${narrow.width} px wide`);
  check(narrow.drawn <= narrow.viewport, `at ${narrow.viewport} px the picture is drawn ${narrow.drawn} px wide, for its width`);
  check(narrow.smallest >= 12,
    `at ${narrow.viewport} px every label of the picture is at least 12 px tall (${narrow.smallest.toFixed(1)})`);
  await engine.resize(360, 780);
  const firstLink = await engine.evaluate(() => {
    window.scrollTo(0, 0);
    const link = document.querySelector('#downloads a');
    return { bottom: link.getBoundingClientRect().bottom, height: window.innerHeight, text: link.textContent };
  });
  check(firstLink.bottom <= firstLink.height,
    `at 360 x ${firstLink.height} px the first download is in the first screen (its bottom at ${Math.round(firstLink.bottom)} px)`);
  check(firstLink.text === `Download DESIRED (${expected('DESIRED').length.toLocaleString('en')} bytes)`,
    `the first download says what it does (${firstLink.text})`);
  await engine.screenshot(join(work, 'page-360.png'));

  // At 320 px, WCAG's reflow width (and a 640 px window at 200 %), no text
  // of the picture is clipped: each lies within the picture, and none is
  // under 12 px; and the first download is in the first screen of 480 px.
  await engine.resize(320, 480);
  await new Promise((done) => { setTimeout(done, 200); });
  const reflow = await engine.evaluate(() => {
    window.scrollTo(0, 0);
    const svg = document.getElementById('picture').getBoundingClientRect();
    const texts = [...document.querySelectorAll('#picture text')].map((t) => t.getBoundingClientRect());
    const out = texts.filter((r) => r.left < svg.left - 0.5 || r.right > svg.right + 0.5 ||
      r.top < svg.top - 0.5 || r.bottom > svg.bottom + 0.5).length;
    return { viewport: window.innerWidth, svgWidth: svg.width, out, count: texts.length,
      smallest: Math.min(...texts.map((r) => r.height)), page: document.documentElement.scrollWidth,
      link: document.querySelector('#downloads a').getBoundingClientRect().bottom, height: window.innerHeight };
  });
  if (reflow.viewport !== 320) note(`its window is at least ${reflow.viewport} px wide: measured there`);
  check(reflow.count > 0 && reflow.out === 0 && reflow.page <= reflow.viewport,
    `at ${reflow.viewport} px every text of the picture (${reflow.count}) lies within it (${Math.round(reflow.svgWidth)} px), and nothing sticks out`);
  // So with WCAG's text spacing too (letters 0.12 em apart, words 0.16 em,
  // lines 1.5), as a reader's own style sets it.
  const spaced = await engine.evaluate(() => {
    const style = document.createElement('style');
    style.textContent = '* { letter-spacing: .12em !important; word-spacing: .16em !important; line-height: 1.5 !important; }';
    document.head.append(style);
    const svg = document.getElementById('picture').getBoundingClientRect();
    const texts = [...document.querySelectorAll('#picture text')];
    const out = texts.filter((t) => {
      const r = t.getBoundingClientRect();
      return r.left < svg.left - 0.5 || r.right > svg.right + 0.5;
    }).map((t) => t.textContent);
    style.remove();
    return { out, count: texts.length };
  });
  check(spaced.count > 0 && spaced.out.length === 0,
    `at ${reflow.viewport} px with WCAG's text spacing every text of the picture lies within it (${spaced.out.join(', ') || 'none sticks out'})`);
  check(reflow.smallest >= 12, `at ${reflow.viewport} px no text of the picture is under 12 px (${reflow.smallest.toFixed(1)})`);
  check(reflow.link <= reflow.height,
    `at ${reflow.viewport} x ${reflow.height} px the first download is in the first screen (its bottom at ${Math.round(reflow.link)} px)`);
  const small = await violations();
  check(small.length === 0, `axe-core at 360 px: no violation (${small.join(', ')})`);
  await engine.resize(1000, 900);

  // Runs started together go one at a time (each one's start and end marks
  // follow one another, in the order they are made: a run can take less
  // than a tick of the engine's clock, so their times may tie), and three
  // links are shown, each holding its file in its data: URL: no blob: URL
  // is made, which would have to be let go.
  const together = await engine.evaluate(async () => {
    const { createObjectURL } = URL;
    const { mark } = performance;
    let made = 0;
    const order = [];
    URL.createObjectURL = (blob) => { made++; return createObjectURL(blob); };
    performance.mark = (name, ...rest) => { order.push(name); return mark.call(performance, name, ...rest); };
    try {
      await Promise.all([window.lmsPage.run(), window.lmsPage.run(), window.lmsPage.run()]);
    } finally {
      URL.createObjectURL = createObjectURL;
      delete performance.mark;
    }
    const marks = order.join(' ');
    const links = [...document.querySelectorAll('#downloads a')];
    return { made, marks, links: links.length, data: links.every((a) => a.href.startsWith('data:application/octet-stream;base64,')),
      state: document.body.dataset.state };
  });
  check(together.marks === Array(3).fill('lms-run-start lms-run-end').join(' '),
    `three runs started together go one at a time (${together.marks})`);
  check(together.made === 0 && together.links === traceNames.length && together.data && together.state === 'done',
    `then one link a trace file (${traceNames.length}) is shown, each holding its file in a data: URL, and no blob: URL is made (${together.links} links, ${together.made} blob: URLs, state ${together.state})`);

  // A run that fails is shown as one, with its message, and offers no file.
  await engine.evaluate(() => window.lmsPage.run(['Y_OUT']));
  check(await state() === 'failed', 'a run with a folder named Y_OUT fails');
  check(await engine.evaluate(() => document.getElementById('status').textContent) === '1', 'its exit status shown is 1');
  const messages = await engine.evaluate(() => document.getElementById('messages').textContent);
  check(messages === 'lms: Y_OUT: Is a directory', `its message names Y_OUT and says what every system says (${messages})`);
  const said = await engine.evaluate(() => {
    const state = document.getElementById('state');
    return { text: state.textContent, mark: getComputedStyle(state, '::before').content,
      border: getComputedStyle(state).borderLeftStyle };
  });
  check(/^Failed: the run ended with exit status 1/.test(said.text) && said.mark.includes('\u2717') && said.border === 'double',
    `the page says the run failed in words, with a mark and a double border, not by colour alone (${said.mark}, ${said.border})`);
  check(await engine.evaluate(() => document.querySelectorAll('#downloads a').length) === 0, 'no file is offered after a failed run');
  check(await engine.evaluate(() => document.getElementById('results').hidden), 'no picture or records of the failed run');
  await engine.resize(360, 780);
  const wrapped = await engine.evaluate(() => {
    const box = document.getElementById('messages');
    return box.scrollWidth <= box.clientWidth;
  });
  check(wrapped, 'at 360 px the failed run\'s message wraps, and needs no scroll');
  await engine.screenshot(join(work, 'page-failed.png'));
  const failedViolations = await violations();
  check(failedViolations.length === 0, `axe-core on the failed run: no violation (${failedViolations.join(', ')})`);
  await engine.resize(1000, 900);
  if (engine.heard) {
    await engine.heard();
    note('console and page errors heard from the runs started through the seam (its driver reports none from the load)');
  }

  // Where the engine has no Uint8Array.fromBase64 and toBase64, atob and
  // btoa give the same bytes: the module's, and a run's files in its links.
  const decoded = await engine.evaluate(async (names) => {
    const linked = () => names.map((name) => (window.lmsPage.linkedBytes(name) ?? []).join()).join(' ');
    const native = { from: Uint8Array.fromBase64, to: Uint8Array.prototype.toBase64 };
    const bytes = Array.from(window.lmsPage.moduleBytes());
    await window.lmsPage.run();
    const files = linked();
    Uint8Array.fromBase64 = undefined;
    Uint8Array.prototype.toBase64 = undefined;
    try {
      const fallback = Array.from(window.lmsPage.moduleBytes());
      await window.lmsPage.run();
      return { module: fallback.length > 0 && fallback.join() === bytes.join(), files: files.length > 10 && linked() === files,
        native: typeof native.from === 'function' && typeof native.to === 'function' };
    } finally {
      if (native.from === undefined) delete Uint8Array.fromBase64; else Uint8Array.fromBase64 = native.from;
      if (native.to === undefined) delete Uint8Array.prototype.toBase64; else Uint8Array.prototype.toBase64 = native.to;
    }
  }, traceNames);
  check(decoded.module, `the module decoded by atob, without Uint8Array.fromBase64, is the same bytes${decoded.native ? ' as by it' : ''}`);
  check(decoded.files, `a run's files in its links, coded by btoa without toBase64, are the same bytes${decoded.native ? ' as by it' : ''}`);

  // Nothing moves when the result comes: the run's place is kept from the
  // first paint. Measured where the engine reports layout shifts
  // (Chromium), on a page opened at each size.
  for (const [width, height] of [[360, 780], [1280, 800]]) {
    if (await engine.openSized(pageUrl, width, height) === null) {
      note('its driver cannot open a page at a size of its own: its layout shift is not measured here');
      break;
    }
    check(await settled() === 'done', `at ${width} x ${height} px the run succeeds`);
    const shift = await engine.evaluate(() => new Promise((done) => {
      if (!(PerformanceObserver.supportedEntryTypes ?? []).includes('layout-shift')) {
        done(null);
        return;
      }
      let sum = 0;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) if (!entry.hadRecentInput) sum += entry.value;
      }).observe({ type: 'layout-shift', buffered: true });
      setTimeout(() => done(sum), 300);
    }));
    if (shift === null) {
      note('it reports no layout shift: not measured here');
      break;
    }
    check(shift < 0.01, `at ${width} x ${height} px the layout shifts by ${shift.toFixed(4)} in all, under 0.01`);
  }
  await engine.resize(1000, 900);

  // The light scheme, then the dark one and forced colours where the driver
  // can emulate them.
  await engine.evaluate(() => window.lmsPage.run());
  await checkScheme('the light scheme');
  // What the reader's scheme changes: the page's background, and in forced
  // colours what the picture draws its lines with.
  const drawn = () => engine.evaluate(() => ({
    background: getComputedStyle(document.body).backgroundColor,
    strokes: [...document.querySelectorAll('#picture .line')].map((line) => getComputedStyle(line).stroke).join('|'),
  }));
  const light = await drawn();
  for (const [scheme, media, shot] of [['the dark scheme', { 'prefers-color-scheme': 'dark' }, 'page-dark.png'],
    ['forced colours', { 'forced-colors': 'active' }, 'page-forced.png']]) {
    if (await engine.openWith(media, pageUrl) === null) {
      note(`its driver cannot emulate ${scheme}: not checked here`);
      continue;
    }
    await engine.resize(1000, 900);
    check(await settled() === 'done', `${scheme}: the run succeeds`);
    await checkScheme(scheme);
    const now = await drawn();
    if (media['prefers-color-scheme'] === 'dark') {
      const [r, g, b] = (now.background.match(/[\d.]+/g) ?? ['255', '255', '255']).map(Number);
      check(Math.max(r, g, b) < 64, `${scheme}: the page follows the reader's scheme, on a dark background (${now.background})`);
    } else {
      check(now.strokes !== light.strokes, `${scheme}: the picture draws its lines in the system's colours (${now.strokes.split('|')[0]}), not the light scheme's`);
    }
    await engine.screenshot(join(work, shot));
  }

  // A browser without WebAssembly is told so in words.
  if (await engine.openWithout('webassembly', pageUrl) === null) {
    note('its driver cannot take WebAssembly away before the page loads: not checked here');
  } else {
    check(await settled() === 'failed' &&
      /has no WebAssembly/.test(await engine.evaluate(() => document.getElementById('state').textContent)) &&
      await engine.evaluate(() => document.querySelectorAll('#downloads a').length) === 0,
    'without WebAssembly the page says so and offers no file');
  }

  // Without JavaScript only the noscript text says what is needed.
  if (await engine.openWithout('javascript', pageUrl) === null) {
    note('its driver cannot turn JavaScript off: not checked here');
  } else {
    const shown = await engine.evaluate(() => ({
      text: document.body.innerText,
      state: document.getElementById('state').getClientRects().length,
    }));
    check(/needs JavaScript and WebAssembly/.test(shown.text) && !/Loading|Running/.test(shown.text) && shown.state === 0,
      'without JavaScript only the noscript text shows, and no run is promised');
  }

  check(engine.messages.length === 0, `nothing reaches the console and no page error (${engine.messages.join('; ')})`);
  if (engine.blocked !== null) {
    check(engine.blocked.length === 0, `no request beyond the page (${engine.blocked.join(', ')})`);
  }

  // On a host whose policy allows no inline script (default-src 'none';
  // script-src 'self', as a second policy beside the page's own, which the
  // engine enforces both of), nothing runs: the markup says why, and no run
  // is promised.
  mkdirSync(work, { recursive: true });
  const strict = join(work, 'strict.html');
  const strictHtml = html.replace('<meta charset="utf-8">',
    '<meta charset="utf-8">\n<meta http-equiv="Content-Security-Policy" content="default-src \'none\'; script-src \'self\'">');
  writeFileSync(strict, strictHtml);
  await engine.open(pathToFileURL(strict).href);
  await new Promise((done) => { setTimeout(done, 500); });
  const blocked = await engine.evaluate(() => document.getElementById('state').textContent);
  check(/inline script, which this host does not allow: open the page from disk/.test(blocked) && !/Running/.test(blocked),
    `under a policy that blocks its script the page says why it cannot run ("${blocked}")`);

  // Every part of the page keeps, from its markup on, the box that the
  // run's result then fills: the markup as it first paints (its styles, the
  // state line the running page gives it, and no script run) against the
  // page after its run, at one size.
  await engine.resize(1000, 900);
  const boxes = () => engine.evaluate(() => Object.fromEntries(['files', 'outcome', 'results', 'picture', 'records']
    .map((id) => {
      const box = document.getElementById(id).getBoundingClientRect();
      return [id, `${Math.round(box.top)}+${Math.round(box.height)}`];
    })));
  const markup = join(work, 'markup.html');
  writeFileSync(markup, html.replace('<meta charset="utf-8">',
    '<meta charset="utf-8">\n<meta http-equiv="Content-Security-Policy" content="script-src \'none\'">')
    .replace(/(<p id="state"[^>]*>)[^<]*/, '$1Running lms.wasm&hellip;'));
  await engine.open(pathToFileURL(markup).href);
  const kept = await boxes();
  await engine.open(pageUrl);
  await settled();
  const filled = await boxes();
  if (Object.values(kept).every((box) => box === '0+0')) {
    note('its driver gives no box of a part of the page here: the boxes are not compared');
  } else {
    check(JSON.stringify(kept) === JSON.stringify(filled),
      `each part of the page has, after the run, the box its markup keeps for it (${JSON.stringify(kept)} then ${JSON.stringify(filled)})`);
  }
  console.log(`${options.engine}: the links were ready ${readyAt?.toFixed(0)} ms after the page began to load`);
} catch (error) {
  check(false, error.deadline ? error.message.replace(`${options.engine}: `, '') : `the test itself: ${error.stack ?? error}`);
} finally {
  if (engine !== null) {
    await engine.close().catch((error) => check(false, error.message));
  }
}
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
