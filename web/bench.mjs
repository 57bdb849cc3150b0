// How soon the page's result is there in each engine: from the start of the
// navigation (performance's time origin, the one clock every engine keeps
// alike for a page opened from disk) to its download links, beside two
// pages opened the same way:
// - a trivial page, whose one inline script notes the time it runs: the
//   page's cost beyond any page's own opening;
// - the least page that makes the same links: the page's module, as text,
//   and a script of the WASI layer that runs it and links its files,
//   with nothing else. Its own cost beyond the trivial page is the engine's
//   for the layer, the module and the run; the page's beyond it, the page's
//   own.
// The run itself (the module's instantiation and run) is shown apart. Opens
// the three pages from disk OPENS times in turn in each engine, and prints
// the medians in ms. A benchmark, not a test: it checks nothing.
//   node bench.mjs --modules DIR --page lms-VERSION.html [--opens 10] [--engines chromium,firefox,webkit]
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { launch } from './engines.mjs';

const { values: options } = parseArgs({
  options: {
    modules: { type: 'string' }, page: { type: 'string' }, opens: { type: 'string', default: '10' },
    engines: { type: 'string', default: 'chromium,firefox,webkit' },
  },
});
const opens = Number(options.opens);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
// The page's module, as text, for the least page.
const moduleText = /<script id="lms-wasm" type="application\/octet-stream">([^<]*)<\/script>/
  .exec(readFileSync(options.page, 'utf8'))?.[1];
if (moduleText === undefined) {
  console.error(`bench.mjs: ${options.page} holds no module`);
  process.exit(2);
}

// The least page's script: the layer runs the module and links its three
// files, nothing else. Bundled before anything is written.
const leastSource = `import { ConsoleStdout, File, OpenFile, PreopenDirectory, WASI } from '@bjorn3/browser_wasi_shim';
import { traceNames } from './src/traces.js';
const folder = new Map();
const wasi = new WASI(['lms'], [], [new OpenFile(new File([])), new ConsoleStdout(() => {}),
  new ConsoleStdout(() => {}), new PreopenDirectory('.', folder)], { debug: false });
const module = new WebAssembly.Module(Uint8Array.fromBase64(document.getElementById('lms-wasm').textContent));
wasi.start(new WebAssembly.Instance(module, { wasi_snapshot_preview1: wasi.wasiImport }));
const list = document.getElementById('downloads');
for (const name of traceNames) {
  const link = document.createElement('a');
  link.href = 'data:application/octet-stream;base64,' + folder.get(name).data.toBase64();
  link.download = name;
  link.textContent = name;
  const item = document.createElement('li');
  item.append(link);
  list.append(item);
}
window.lmsReadyAt = performance.now();
`;
const here = dirname(fileURLToPath(import.meta.url));
const esbuild = createRequire(join(resolve(options.modules), 'esbuild', 'package.json'))('esbuild');
const leastScript = (await esbuild.build({
  stdin: { contents: leastSource, resolveDir: here }, bundle: true, write: false, format: 'iife', minify: true,
  target: 'es2020', nodePaths: [resolve(options.modules)], logLevel: 'warning',
})).outputFiles[0].text;

const work = mkdtempSync(join(tmpdir(), 'lms-bench-'));
const trivial = join(work, 'trivial.html');
writeFileSync(trivial, '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>trivial</title></head>' +
  '<body><p>A trivial page.</p><script>window.lmsReadyAt = performance.now();</script></body></html>\n');
const least = join(work, 'least.html');
writeFileSync(least, '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>least</title></head>' +
  `<body><ul id="downloads"></ul><script id="lms-wasm" type="application/octet-stream">${moduleText}</script>` +
  `<script>${leastScript}</script></body></html>\n`);

const pages = {
  trivial: pathToFileURL(trivial).href, least: pathToFileURL(least).href, page: pathToFileURL(resolve(options.page)).href,
};

// Opens `url` and waits for its window.lmsReadyAt; the times, in ms from
// the navigation's start.
async function timesOf(engine, name, url) {
  await engine.open(url);
  for (let wait = 0; wait < 200; wait++) {
    const times = await engine.evaluate(() => {
      if (window.lmsReadyAt === undefined) return null;
      const mark = (what) => performance.getEntriesByName(what)[0]?.startTime ?? NaN;
      return { ready: window.lmsReadyAt, run: mark('lms-run-end') - mark('lms-run-start') };
    });
    if (times !== null) return times;
    await new Promise((done) => { setTimeout(done, 25); });
  }
  throw new Error(`${name}: ${url} never got ready`);
}

const rows = [];
try {
  for (const name of options.engines.split(',')) {
    const engine = await launch(name, { modules: options.modules, work: join(work, name) });
    const trivialReady = [];
    const leastReady = [];
    const pageReady = [];
    const runs = [];
    try {
      for (let i = 0; i < opens; i++) {
        trivialReady.push((await timesOf(engine, name, pages.trivial)).ready);
        leastReady.push((await timesOf(engine, name, pages.least)).ready);
        const page = await timesOf(engine, name, pages.page);
        pageReady.push(page.ready);
        runs.push(page.run);
      }
    } finally {
      await engine.close();
    }
    const [t, l, p] = [median(trivialReady), median(leastReady), median(pageReady)];
    rows.push([name, t, l, p, l - t, p - t, p - l, median(runs)]);
  }
} finally {
  rmSync(work, { recursive: true, force: true });
}
console.log(`medians of ${opens} opens of each from disk, in ms from the navigation's start`);
console.log("| engine | a trivial page's script | the least page's links | the page's links | " +
  'the least page beyond the trivial | the page beyond the trivial | the page beyond the least | of which the run |');
console.log('|---|---|---|---|---|---|---|---|');
for (const [name, ...times] of rows) {
  console.log(`| ${name} | ${times.map((x) => x.toFixed(1)).join(' | ')} |`);
}
