// Runs a WebAssembly program for WASI under Node.js, with the current
// folder preopened as "." (the only files it can reach), the standard
// streams passed through, no environment, and its exit status handed back.
//   node wasi-run.mjs PROGRAM.wasm [ARGUMENT...]
// Node.js 20 or later (Debian: nodejs).

// Node.js warns on standard error that its WASI is experimental, when the
// module loads: that line is not the program's, so it is left out.
const emitWarning = process.emitWarning;
process.emitWarning = (warning, ...rest) => {
  const type = typeof rest[0] === 'string' ? rest[0] : rest[0]?.type;
  if (type !== 'ExperimentalWarning') {
    emitWarning.call(process, warning, ...rest);
  }
};
const { readFile } = await import('node:fs/promises');
const { WASI } = await import('node:wasi');

// The system's reason for a failed read, as the C library words it.
function reasonOf(error) {
  const reasons = { ENOENT: 'No such file or directory', EACCES: 'Permission denied',
    EISDIR: 'Is a directory' };
  return reasons[error.code] ?? error.code;
}

const [program, ...args] = process.argv.slice(2);
if (program === undefined) {
  console.error('usage: node wasi-run.mjs PROGRAM.wasm [ARGUMENT...]');
  process.exit(2);
}
const wasi = new WASI({
  version: 'preview1',
  args: [program, ...args],
  env: {},
  preopens: { '.': '.' },
  returnOnExit: true,
});
// A module that cannot be read or compiled is one line, as any error of
// the program is, and status 1.
let module;
try {
  module = await WebAssembly.compile(await readFile(program));
} catch (error) {
  console.error(`wasi-run: ${program}: ${error.code === undefined ? error.message : reasonOf(error)}`);
  process.exit(1);
}
const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
process.exitCode = wasi.start(instance);
