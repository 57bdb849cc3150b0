// How long the page's own work takes in each engine: from the moment its
// document is there (the navigation's responseEnd) to its download links,
// less the time it waits, on purpose, for the engine to report its first
// paint (which is the engine's, not the page's, and is shown apart with the
// whole time), and with the run itself (the module's instantiation and
// run) apart. Opens the page
// from disk OPENS times in each engine, side by side in one run, and prints
// the medians in ms. A benchmark, not a test: it checks nothing.
//   node bench.mjs --modules DIR --page lms-VERSION.html [--opens 10] [--engines chromium,firefox,webkit]
import { mkdtempSync, rmSync } from 'node:fs';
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
const url = pathToFileURL(resolve(options.page)).href;
const opens = Number(options.opens);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const work = mkdtempSync(join(tmpdir(), 'lms-bench-'));

const rows = [];
try {
  for (const name of options.engines.split(',')) {
    const engine = await launch(name, { modules: options.modules, work: join(work, name) });
    const samples = [];
    try {
      for (let i = 0; i < opens; i++) {
        await engine.open(url);
        let times = null;
        for (let wait = 0; wait < 200 && times === null; wait++) {
          times = await engine.evaluate(() => {
            if (window.lmsReadyAt === undefined) return null;
            const start = performance.getEntriesByType('navigation')[0]?.responseEnd ?? 0;
            const mark = (what) => performance.getEntriesByName(what)[0]?.startTime ?? NaN;
            const wait = mark('lms-painted') - mark('lms-paint-asked');
            return { document: start, whole: window.lmsReadyAt - start, wait, own: window.lmsReadyAt - start - wait,
              run: mark('lms-run-end') - mark('lms-run-start') };
          });
          if (times === null) await new Promise((done) => { setTimeout(done, 25); });
        }
        if (times === null) throw new Error(`${name}: the links never came`);
        samples.push(times);
      }
    } finally {
      await engine.close();
    }
    rows.push([name, ...['document', 'whole', 'wait', 'own', 'run'].map((key) => median(samples.map((s) => s[key])))]);
  }
} finally {
  rmSync(work, { recursive: true, force: true });
}
console.log(`medians of ${opens} opens from disk, in ms`);
console.log('| engine | navigation to the document | the document to the links | of which the wait for the first paint | own work | of which the run |');
console.log('|---|---|---|---|---|---|');
for (const [name, ...times] of rows) {
  console.log(`| ${name} | ${times.map((t) => t.toFixed(1)).join(' | ')} |`);
}
