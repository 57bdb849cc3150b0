// The page test against an engine that never answers: its browser (Chromium,
// Firefox, or WebKit's MiniBrowser), or the X server that WebKit is given
// where there is no display (xvfb), replaced by a program that only
// sleeps, so that the browser's start, WebKitWebDriver's session, or the
// X server's display, never comes; or Chromium or Firefox that start and
// answer, and then stop answering (chromium-stops, firefox-stops: the
// browser's own process stopped with SIGSTOP 5 s after it starts), so that
// a step after the start waits. The test must fail within its step's
// deadline, with one line that names the engine and the step, and leave
// nothing running: no browser, driver or X server. What it started is
// found by a mark in the environment, which every program it starts
// inherits.
//   node unanswered.mjs --engine chromium|firefox|webkit|xvfb|chromium-stops|firefox-stops --modules DIR --page lms-VERSION.html
//                       --wasm lms.wasm --expected tests/expected --work DIR
// Ends with "N passed, N failed".
import { spawn } from 'node:child_process';
import { chmodSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const here = dirname(fileURLToPath(import.meta.url));
const { values: options } = parseArgs({
  options: {
    engine: { type: 'string', default: 'webkit' }, modules: { type: 'string' }, page: { type: 'string' },
    wasm: { type: 'string' },
    expected: { type: 'string' }, work: { type: 'string' },
  },
});
let passed = 0;
let failed = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) passed += 1; else failed += 1;
};

const work = resolve(options.work);
rmSync(work, { recursive: true, force: true });
mkdirSync(work, { recursive: true });
// Each case's engine, how the sleeper takes the place of what never
// answers (a setting, or first on PATH as Xvfb, with no display to use
// instead), and the step that then waits.
const sleeper = join(work, 'bin', 'Xvfb');
mkdirSync(dirname(sleeper));
writeFileSync(sleeper, '#!/bin/sh\nexec sleep 600\n');
chmodSync(sleeper, 0o755);
const cases = {
  chromium: { engine: 'chromium', environment: { LMS_CHROMIUM: sleeper }, step: /its start/ },
  firefox: { engine: 'firefox', environment: { LMS_FIREFOX: sleeper }, step: /its start/ },
  webkit: { engine: 'webkit', environment: { LMS_MINIBROWSER: sleeper }, step: /session/ },
  xvfb: {
    engine: 'webkit', environment: { PATH: `${dirname(sleeper)}:${process.env.PATH}`, DISPLAY: null, WAYLAND_DISPLAY: null },
    step: /Xvfb/,
  },
  'chromium-stops': { engine: 'chromium', environment: {}, stops: /chrom/, step: /chromium: (?!its start)/ },
  'firefox-stops': { engine: 'firefox', environment: {}, stops: /firefox/, step: /firefox: (?!its start)/ },
};
const engine = cases[options.engine];
if (engine === undefined) {
  console.error(`unanswered.mjs: no engine ${options.engine}: ${Object.keys(cases).join(', ')}`);
  process.exit(2);
}
const environment = { ...process.env, ...engine.environment };
for (const [name, value] of Object.entries(environment)) {
  if (value === null) delete environment[name];
}
const mark = `lms-unanswered-${process.pid}-${Date.now()}`;

// The processes that carry the mark, by pid.
function marked() {
  const found = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry) || Number(entry) === process.pid) continue;
    try {
      if (readFileSync(`/proc/${entry}/environ`, 'latin1').includes(`LMS_PAGE_MARK=${mark}`)) {
        found.push(`${entry} (${readFileSync(`/proc/${entry}/cmdline`, 'latin1').split('\0')[0]})`);
      }
    } catch {
      // gone, or not ours to read
    }
  }
  return found;
}

const stepSeconds = 5;
const started = Date.now();
const child = spawn(process.execPath, [join(here, 'test.mjs'), '--engine', engine.engine, '--modules', options.modules,
  '--page', options.page, '--wasm', options.wasm, '--expected', options.expected, '--work', join(work, 'test')], {
  env: { ...environment, LMS_PAGE_STEP_SECONDS: String(stepSeconds), LMS_PAGE_MARK: mark },
  stdio: ['ignore', 'pipe', 'pipe'],
});
// The browser that stops answering: its own process (found by the mark,
// its program's name and its parent, the page test) stopped 5 s after it
// starts, well after its first answer; its helpers go on.
const parent = (pid) => {
  try {
    return Number(readFileSync(`/proc/${pid}/stat`, 'latin1').replace(/^.*\) /s, '').split(' ')[1]);
  } catch {
    return 0;
  }
};
let stopped = [];
if (engine.stops !== undefined) {
  const browser = () => marked().filter((line) => engine.stops.test(line.split(' ')[1] ?? '') &&
    parent(Number(line.split(' ')[0])) === child.pid);
  const watch = setInterval(() => {
    if (browser().length > 0) {
      clearInterval(watch);
      setTimeout(() => {
        stopped = browser();
        for (const line of stopped) {
          try { process.kill(Number(line.split(' ')[0]), 'SIGSTOP'); } catch { /* gone */ }
        }
      }, 5000);
    }
  }, 50);
  child.on('exit', () => clearInterval(watch));
}
let said = '';
child.stdout.on('data', (chunk) => { said += chunk; });
child.stderr.on('data', (chunk) => { said += chunk; });
const status = await new Promise((done) => {
  const timer = setTimeout(() => { child.kill('SIGKILL'); done('killed after 60 s'); }, 60000);
  child.on('exit', (code) => { clearTimeout(timer); done(code); });
});
const seconds = (Date.now() - started) / 1000;
const lines = said.trim().split('\n');
const failures = lines.filter((line) => line.startsWith('FAIL'));
check(status === 1, `the page test ends with status 1 (${status}) after ${seconds.toFixed(1)} s, within a minute`);
check(failures.length === 1 && failures[0].includes(engine.engine) && engine.step.test(failures[0]) &&
  /did not answer within 5 s/.test(failures[0]), `it fails in one line naming the engine and the step (${failures.join(' / ')})`);
check(!/\n\s+at /.test(said), 'it prints no stack trace');
if (engine.stops !== undefined) {
  check(stopped.length > 0, `the browser was running when it was stopped (${stopped.length} processes)`);
}
// What was killed may take a moment to be reaped by its parent.
let left = marked();
for (let i = 0; i < 20 && left.length > 0; i++) {
  await new Promise((done) => { setTimeout(done, 100); });
  left = marked();
}
check(left.length === 0, `nothing it started is left running (${left.join(', ')})`);
for (const line of marked()) process.kill(Number(line.split(' ')[0]), 'SIGKILL');
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
