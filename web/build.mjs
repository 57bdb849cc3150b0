// Builds the page lms-VERSION.html: page.html with the bundled script of
// src/ (esbuild), and lms.wasm embedded as base64 with its SHA-256, so that
// the one file runs offline from disk or from any static host.
//   node build.mjs --modules DIR --wasm lms.wasm --version VERSION --licence LICENSE
//                  --wasi-libc-copyright FILE --out lms-VERSION.html
// DIR is the node_modules folder that `npm ci` made from package-lock.json.
// The page carries the licences of what it holds: lms's (LICENSE), the
// WASI layer's MIT notice (from DIR), and wasi-libc's notices as Debian's
// copyright file of it gives them (FILE), in a closed <details>.
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const here = dirname(fileURLToPath(import.meta.url));
const { values: options } = parseArgs({
  options: {
    modules: { type: 'string' }, wasm: { type: 'string' }, version: { type: 'string' }, out: { type: 'string' },
    licence: { type: 'string' }, 'wasi-libc-copyright': { type: 'string' },
  },
});
for (const name of ['modules', 'wasm', 'version', 'out', 'licence', 'wasi-libc-copyright']) {
  if (options[name] === undefined) {
    console.error(`build.mjs: --${name} is needed`);
    process.exit(2);
  }
}

const modules = resolve(options.modules);
const esbuild = createRequire(join(modules, 'esbuild', 'package.json'))('esbuild');
const bundle = await esbuild.build({
  entryPoints: [join(here, 'src', 'main.js')],
  bundle: true,
  write: false,
  format: 'iife',
  minify: true,
  target: 'es2020',
  legalComments: 'inline',
  nodePaths: [modules],
  logLevel: 'warning',
});
const script = bundle.outputFiles[0].text.trim();
if (/<\/script|<!--/i.test(script)) {
  console.error('build.mjs: the bundle holds text that would end its <script> element');
  process.exit(1);
}

const wasm = readFileSync(options.wasm);
const shim = JSON.parse(readFileSync(join(modules, '@bjorn3', 'browser_wasi_shim', 'package.json'), 'utf8'));
const escaped = (path) => readFileSync(path, 'utf8').replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').trimEnd();
const values = {
  LICENSE_LMS: escaped(options.licence),
  LICENSE_SHIM: escaped(join(modules, '@bjorn3', 'browser_wasi_shim', 'LICENSE-MIT')),
  LICENSE_WASI_LIBC: escaped(options['wasi-libc-copyright']),
  VERSION: options.version,
  SHIM_VERSION: shim.version,
  WASM_SHA256: createHash('sha256').update(wasm).digest('hex'),
  WASM_BASE64: wasm.toString('base64'),
  SCRIPT: script,
};
const page = readFileSync(join(here, 'page.html'), 'utf8').replace(/@([A-Z0-9_]+)@/g, (whole, name) => {
  if (!(name in values)) {
    throw new Error(`page.html names an unknown value ${whole}`);
  }
  return values[name];
});
writeFileSync(options.out, page);
