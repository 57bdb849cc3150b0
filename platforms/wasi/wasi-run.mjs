// Runs a WebAssembly program for WASI under Node.js, with the current
// folder preopened as "." (the only files it can reach), the standard
// streams passed through, no environment, and its exit status handed back.
//   node wasi-run.mjs PROGRAM.wasm [ARGUMENT...]
// Node.js 20 or later (Debian: nodejs). A module that cannot be read,
// compiled, linked or started, or that traps, is one line on standard
// error, "wasi-run: PROGRAM: reason", and status 1.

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

// Text as lms shows an argument: each byte outside printable ASCII as a
// backslash and three octal digits, a backslash doubled, so that no name
// can drive the terminal.
function shown(text) {
  let out = '';
  for (const byte of Buffer.from(text, 'utf8')) {
    if (byte === 0x5c) {
      out += '\\\\';
    } else if (byte < 0x20 || byte > 0x7e) {
      out += '\\' + byte.toString(8).padStart(3, '0');
    } else {
      out += String.fromCharCode(byte);
    }
  }
  return out;
}

const [program, ...args] = process.argv.slice(2);
if (program === undefined) {
  console.error('usage: node wasi-run.mjs PROGRAM.wasm [ARGUMENT...]');
  process.exit(2);
}

// One line for a module that does not run: the reason is the first line
// of the engine's message.
function fail(reason) {
  process.stderr.write(`wasi-run: ${shown(program)}: ${shown(String(reason).split('\n')[0])}\n`);
  process.exit(1);
}
const said = (error) => (error.code === undefined ? error.message ?? String(error) : reasonOf(error));

let module;
try {
  module = await WebAssembly.compile(await readFile(program));
} catch (error) {
  fail(said(error));
}
const wasi = new WASI({
  version: 'preview1',
  args: [program, ...args],
  env: {},
  preopens: { '.': '.' },
  returnOnExit: true,
});
let instance;
try {
  instance = await WebAssembly.instantiate(module, wasi.getImportObject());
} catch (error) {
  fail(said(error));
}
if (typeof instance.exports._start !== 'function') {
  fail('the module has no _start, the entry of a WASI program');
}
try {
  process.exitCode = wasi.start(instance);
} catch (error) {
  fail(said(error));
}
