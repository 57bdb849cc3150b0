// The page's program: runs lms.wasm, embedded in the page, under a WASI
// layer for browsers with an in-memory folder as its current directory;
// then draws the run, states its result and offers the three files it
// wrote, exactly as written. A run that fails shows why and offers none.
import { ConsoleStdout, Directory, File, OpenFile, PreopenDirectory, WASI } from '@bjorn3/browser_wasi_shim';
import { drawRun } from './picture.js';

const traceNames = ['DESIRED', 'Y_OUT', 'ERROR'];

const $ = (id) => document.getElementById(id);

// The embedded module: base64 text in <script id="lms-wasm">.
function embeddedModule() {
  const text = $('lms-wasm').textContent.replace(/\s+/g, '');
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) {
    bytes[i] = binary.charCodeAt(i);
  }
  return bytes;
}

// Runs the module once in a fresh folder. `directories` names folders to
// make in it before the run (the seam a test uses to make a file fail).
// Resolves to { status, errors, files } where files maps each trace file
// the run left to its bytes.
async function runModule(directories) {
  const folder = new Map();
  for (const name of directories) {
    folder.set(name, new Directory(new Map()));
  }
  let output = '';
  let errors = '';
  const decoder = new TextDecoder();
  const fds = [
    new OpenFile(new File([])),
    new ConsoleStdout((bytes) => { output += decoder.decode(bytes, { stream: true }); }),
    new ConsoleStdout((bytes) => { errors += decoder.decode(bytes, { stream: true }); }),
    new PreopenDirectory('.', folder),
  ];
  const wasi = new WASI(['lms'], [], fds);
  const module = await WebAssembly.compile(embeddedModule());
  const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
  const status = wasi.start(instance);
  const files = new Map();
  for (const name of traceNames) {
    const entry = folder.get(name);
    if (entry instanceof File) {
      files.set(name, entry.data.slice());
    }
  }
  return { status, output, errors, files };
}

// The records of a trace file as numbers: [time, value] for each line.
function records(bytes) {
  return new TextDecoder().decode(bytes).split('\r\n').filter((line) => line.trim() !== '')
    .map((line) => line.trim().split(/\s+/).map(Number));
}

function showFailure(text) {
  const state = $('state');
  state.textContent = text;
  state.className = 'failure';
  document.body.dataset.state = 'failed';
}

// Takes away what an earlier run showed: its links, records and picture.
function clearResults() {
  $('results').hidden = true;
  for (const link of $('downloads').querySelectorAll('a')) {
    URL.revokeObjectURL(link.href);
  }
  $('downloads').replaceChildren();
  for (const name of traceNames) {
    $(`text-${name}`).textContent = '';
  }
  $('picture').replaceChildren();
}

function showRun(run) {
  const stderrLines = run.errors.split('\n').filter((line) => line !== '');
  $('status').textContent = String(run.status);
  $('messages').textContent = stderrLines.length === 0 ? '(none)' : stderrLines.join('\n');
  $('outcome').hidden = false;
  if (run.status !== 0 || run.files.size !== traceNames.length) {
    showFailure(`The run failed with exit status ${run.status}; no files are offered. ` +
      (stderrLines.length === 0 ? 'It wrote no message.' : `It wrote: ${stderrLines.join(' / ')}`));
    return;
  }
  const list = $('downloads');
  list.replaceChildren();
  for (const name of traceNames) {
    const bytes = run.files.get(name);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    link.textContent = `${name} (${bytes.length} bytes)`;
    const item = document.createElement('li');
    item.append(link);
    list.append(item);
    $(`text-${name}`).textContent = new TextDecoder().decode(bytes).replace(/^\r\n/, '').replaceAll('\r\n', '\n');
  }
  drawRun($('picture'), Object.fromEntries(traceNames.map((name) => [name, records(run.files.get(name))])));
  $('state').textContent = 'The run succeeded: exit status 0, no messages. Its three files are below.';
  $('state').className = 'success';
  $('results').hidden = false;
  document.body.dataset.state = 'done';
}

// Runs the module and shows the outcome; what a test calls again, with
// folders to put in the run's way, through window.lmsPage.run().
async function run(directories = []) {
  document.body.dataset.state = 'running';
  $('state').textContent = 'Running lms.wasm\u2026';
  $('state').className = '';
  $('outcome').hidden = true;
  clearResults();
  if (typeof WebAssembly !== 'object') {
    showFailure('This browser has no WebAssembly, so the program cannot run here. ' +
      'The release has lms for Linux, Windows, DOS and WASI runtimes.');
    return;
  }
  let outcome;
  try {
    outcome = await runModule(directories);
  } catch (error) {
    showFailure(`The module could not be run: ${error.message}`);
    return;
  }
  showRun(outcome);
  window.lmsReadyAt = performance.now();
}

window.lmsPage = { run };
run();
