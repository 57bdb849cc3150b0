// The WebAssembly runner on modules that do not run: one that is missing,
// one that is no module, one that cannot be linked, one with no entry, one
// that traps, and a name with a control character. Each must be one line,
// "wasi-run: NAME: reason", the name shown as lms shows an argument, and
// status 1.
//   node runner.mjs WASI-RUN.mjs WORK
import { spawnSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [runner, work] = process.argv.slice(2);
mkdirSync(work, { recursive: true });

const header = [0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00];
const text = (s) => [s.length, ...Buffer.from(s)];
const section = (id, ...content) => [id, content.length, ...content];
const voidType = section(0x01, 0x01, 0x60, 0x00, 0x00);  // one type: () -> ()
const modules = {
  'no-module.wasm': [...Buffer.from('not a module\n')],
  // imports a function env.nothing, which the runner does not give
  'unlinked.wasm': [...header, ...voidType, ...section(0x02, 0x01, ...text('env'), ...text('nothing'), 0x00, 0x00)],
  'no-start.wasm': header,
  // _start is one unreachable instruction; memory is exported, as WASI wants
  'traps.wasm': [...header, ...voidType, ...section(0x03, 0x01, 0x00), ...section(0x05, 0x01, 0x00, 0x01),
    ...section(0x07, 0x02, ...text('_start'), 0x00, 0x00, ...text('memory'), 0x02, 0x00),
    ...section(0x0a, 0x01, 0x03, 0x00, 0x00, 0x0b)],
  'bad\x1bname.wasm': header,
};
for (const [name, bytes] of Object.entries(modules)) {
  writeFileSync(join(work, name), Buffer.from(bytes));
}

const cases = [
  ['missing.wasm', 'missing.wasm: No such file or directory'],
  ['no-module.wasm', 'no-module.wasm: '],
  ['unlinked.wasm', 'unlinked.wasm: '],
  ['no-start.wasm', 'no-start.wasm: the module has no _start'],
  ['traps.wasm', 'traps.wasm: '],
  ['bad\x1bname.wasm', 'bad\\033name.wasm: the module has no _start'],
];
let failed = 0;
for (const [name, begins] of cases) {
  const run = spawnSync(process.execPath, [runner, name], { cwd: work, encoding: 'utf8' });
  const lines = run.stderr.split('\n');
  // A case that gives only how the line begins wants a reason after it.
  const head = `wasi-run: ${begins}`;
  const ok = run.status === 1 && run.stdout === '' && lines.length === 2 && lines[1] === '' &&
    lines[0].startsWith(head) && (!head.endsWith(': ') || lines[0].length > head.length);
  if (!ok) {
    failed += 1;
    console.error(`${JSON.stringify(name)}: status ${run.status}, printed:\n${run.stdout}${run.stderr}`);
  }
}
console.log(`${cases.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
