// How soon the page's result is there in each engine: from the start of the
// navigation (performance's time origin, the one clock every engine keeps
// alike for a page opened from disk) to its download links, beside a
// trivial page opened the same way, whose one inline script notes the time
// it runs; the difference is what the page costs beyond any page's own
// opening. The run itself (the module's instantiation and run) is shown
// apart. Opens both pages from disk OPENS times in turn in each engine, and
// prints the medians in ms. A benchmark, not a test: it checks nothing.
//   node bench.mjs --modules DIR --page lms-VERSION.html [--opens 10] [--engines chromium,firefox,webkit]
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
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
const work = mkdtempSync(join(tmpdir(), 'lms-bench-'));
const trivial = join(work, 'trivial.html');
writeFileSync(trivial, '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>trivial</title></head>' +
  '<body><p>A trivial page.</p><script>window.lmsReadyAt = performance.now();</script></body></html>\n');
const pages = { trivial: pathToFileURL(trivial).href, page: pathToFileURL(resolve(options.page)).href };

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
    const pageReady = [];
    const runs = [];
    try {
      for (let i = 0; i < opens; i++) {
        trivialReady.push((await timesOf(engine, name, pages.trivial)).ready);
        const page = await timesOf(engine, name, pages.page);
        pageReady.push(page.ready);
        runs.push(page.run);
      }
    } finally {
      await engine.close();
    }
    const [t, p] = [median(trivialReady), median(pageReady)];
    rows.push([name, t, p, p - t, median(runs)]);
  }
} finally {
  rmSync(work, { recursive: true, force: true });
}
console.log(`medians of ${opens} opens of each from disk, in ms from the navigation's start`);
console.log("| engine | a trivial page's script | the page's links | the difference | of which the run |");
console.log('|---|---|---|---|---|');
for (const [name, ...times] of rows) {
  console.log(`| ${name} | ${times.map((x) => x.toFixed(1)).join(' | ')} |`);
}
