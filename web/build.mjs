// Builds the page lms-VERSION.html: page.html with the bundled script of
// src/ (esbuild), and lms.wasm embedded as base64 with its SHA-256, so that
// the one file runs offline from disk or from any static host.
//   node build.mjs --modules DIR --wasm lms.wasm --version 1.0 --out lms-1.0.html
// DIR is the node_modules folder that `npm ci` made from package-lock.json.
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const here = dirname(fileURLToPath(import.meta.url));
const { values: options } = parseArgs({
  options: { modules: { type: 'string' }, wasm: { type: 'string' }, version: { type: 'string' }, out: { type: 'string' } },
});
for (const name of ['modules', 'wasm', 'version', 'out']) {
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
const values = {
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
