// The page's program: runs lms.wasm, embedded in the page, under a WASI
// layer for browsers with an in-memory folder as its current directory;
// then draws the run, states its result and offers the files it
// wrote, exactly as written. A run that fails shows why and offers none.
// One run goes at a time: a run asked for while one is going waits for it.
import { ConsoleStdout, Directory, File, OpenFile, PreopenDirectory, WASI } from '@bjorn3/browser_wasi_shim';
import { drawRun } from './picture.js';
import { traceNames } from './traces.js';

const $ = (id) => document.getElementById(id);

// Bytes from base64 text, and base64 text from bytes: by the engine's own
// coder where it has one, else through atob and btoa.
function fromBase64(text) {
  if (typeof Uint8Array.fromBase64 === 'function') {
    return Uint8Array.fromBase64(text);
  }
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) {
    bytes[i] = binary.charCodeAt(i);
  }
  return bytes;
}
function toBase64(bytes) {
  if (typeof bytes.toBase64 === 'function') {
    return bytes.toBase64();
  }
  let binary = '';
  for (const byte of bytes) {
    binary += String.fromCharCode(byte);
  }
  return btoa(binary);
}

// The embedded module: base64 text in <script id="lms-wasm">, on lines of
// their own (both decoders skip the white space).
const embeddedModule = () => fromBase64($('lms-wasm').textContent);

// The module, compiled once for every run of the page: at once, where the
// engine compiles a module this small on its main thread (every engine here
// does, in a millisecond or two), so that the run's result is there by the
// first paint; else in the background. Measured (docs/DEVELOPING.md), the
// background's wait for its turn cost more than the compiling.
let compiled = null;
function compiledModule() {
  if (compiled === null) {
    try {
      compiled = new WebAssembly.Module(embeddedModule());
    } catch (error) {
      if (!(error instanceof RangeError)) throw error;
      compiled = WebAssembly.compile(embeddedModule());
      compiled.catch(() => { compiled = null; });
    }
  }
  return compiled;
}

// An instance of the module, made at once where the engine does so.
async function instantiated(module, imports) {
  try {
    return new WebAssembly.Instance(module, imports);
  } catch (error) {
    if (!(error instanceof RangeError)) throw error;
    return WebAssembly.instantiate(module, imports);
  }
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
  // The layer logs its every call to the console unless told not to.
  const wasi = new WASI(['lms'], [], fds, { debug: false });
  const module = await compiledModule();
  const instance = await instantiated(module, { wasi_snapshot_preview1: wasi.wasiImport });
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

// The records of a trace file's text as numbers: [time, value] for each line.
function records(text) {
  return text.split('\r\n').filter((line) => line.trim() !== '')
    .map((line) => line.trim().split(/\s+/).map(Number));
}

// The state line, which the page shows only once its script runs: without
// JavaScript, the noscript text alone says what is needed.
function showState(text, className) {
  const state = $('state');
  state.textContent = text;
  state.className = className;
}

// A failure offers no file and no picture.
function showFailure(text) {
  $('downloads').replaceChildren();
  $('files').hidden = true;
  $('results').hidden = true;
  showState(text, 'failure');
  document.body.dataset.state = 'failed';
}

// A count with a comma between thousands, as "1,040". (toLocaleString
// would do it, at the cost of loading the engine's locale data: some 20 ms.)
const thousands = (n) => String(n).replace(/\B(?=(\d{3})+(?!\d))/g, ',');

// A download link holds its file in its data: URL, which costs the page
// nothing to make or to let go (a blob: URL, registered with the browser,
// took Chromium some 4 ms for three).
const dataPrefix = 'data:application/octet-stream;base64,';
// The records the picture shows, to draw it again when its width changes.
let shownTraces = null;

// The picture is drawn for its width, as its ResizeObserver reports it
// (measuring it would force a layout), and drawn again when that changes:
// in the next frame, since drawing changes its height, which the observer
// would otherwise see within the same frame. `pictureDrawn` settles the run
// that waits for its picture.
let drawnWidth = 0;
let pictureDrawn = null;
function drawPicture(width) {
  if (shownTraces === null || width <= 0) return;
  drawnWidth = width;
  drawRun($('picture'), shownTraces, width);
  if (pictureDrawn !== null) {
    pictureDrawn();
    pictureDrawn = null;
  }
}
const observer = typeof ResizeObserver === 'function' ? new ResizeObserver((entries) => {
  const width = Math.round(entries[0].contentRect.width);
  if (shownTraces !== null && width !== drawnWidth && width > 0) {
    requestAnimationFrame(() => drawPicture(width));
  }
}) : null;

// Takes away what an earlier run showed: its outcome, records and picture.
// Their places stay, the links (or the page's placeholders) kept but not
// shown until the next run's replace them, so that its result moves
// nothing.
function clearResults() {
  $('outcome').classList.remove('shown');
  $('downloads').classList.remove('shown');
  for (const name of traceNames) {
    $(`text-${name}`).textContent = '';
  }
  $('picture').replaceChildren();
  shownTraces = null;
  drawnWidth = 0;
}

// The run's exit status and standard error, in its outcome section.
function showOutcome(status, stderrLines) {
  $('status').textContent = String(status);
  $('messages').textContent = stderrLines.length === 0 ? '(none)' : stderrLines.join('\n');
  $('outcome').classList.add('shown');
}

// Shows the run; resolves once its picture, if any, is drawn. The links
// come first, and the rest after them.
function showRun(run) {
  const stderrLines = run.errors.split('\n').filter((line) => line !== '');
  if (run.status !== 0 || run.files.size !== traceNames.length) {
    showOutcome(run.status, stderrLines);
    showFailure(`Failed: the run ended with exit status ${run.status}; no files are offered. ` +
      (stderrLines.length === 0 ? 'It wrote no message.' : `It wrote: ${stderrLines.join(' / ')}`));
    return Promise.resolve();
  }
  const list = $('downloads');
  list.replaceChildren();
  for (const name of traceNames) {
    const bytes = run.files.get(name);
    const link = document.createElement('a');
    link.href = dataPrefix + toBase64(bytes);
    link.download = name;
    link.textContent = `Download ${name} (${thousands(bytes.length)} bytes)`;
    const item = document.createElement('li');
    item.append(link);
    list.append(item);
  }
  showState('The run succeeded: exit status 0.', 'success');
  list.classList.add('shown');
  // When the links were there, from the start of the page's document.
  window.lmsReadyAt = performance.now();
  showOutcome(run.status, stderrLines);
  const decoder = new TextDecoder();
  const texts = new Map(traceNames.map((name) => [name, decoder.decode(run.files.get(name))]));
  for (const [name, text] of texts) {
    $(`text-${name}`).textContent = text.replace(/^\r\n/, '').replaceAll('\r\n', '\n');
  }
  shownTraces = Object.fromEntries(traceNames.map((name) => [name, records(texts.get(name))]));
  const drawn = new Promise((done) => { pictureDrawn = done; });
  if (observer === null) {
    drawPicture(Math.round($('picture').getBoundingClientRect().width));
  } else {
    // Observed afresh, it reports the picture's width once it has one.
    observer.unobserve($('picture'));
    observer.observe($('picture'));
  }
  return drawn;
}

// Whether the page shows an outcome, which the next run takes away first.
// The page's own markup is that of a run under way, so the first run has
// nothing to take away, and touches no more of the page than it must
// before its links: an engine's first meeting with each kind of element,
// the document's body among them, costs it time (about 1 ms in Chromium).
let showsOutcome = false;

// Runs the module and shows the outcome.
async function runOnce(directories) {
  if (showsOutcome) {
    document.body.dataset.state = 'running';
    showState('Running lms.wasm\u2026', '');
    clearResults();
    for (const id of ['files', 'outcome', 'results']) $(id).hidden = false;
  }
  showsOutcome = true;
  if (typeof WebAssembly !== 'object') {
    $('outcome').hidden = true;
    showFailure('This browser has no WebAssembly, so the program cannot run here. ' +
      'The release has lms for Linux, Windows, DOS and WASI runtimes.');
    return;
  }
  // The module runs as soon as it is compiled: the page's layout is kept
  // for its result from the first paint, so waiting for a paint first would
  // only delay it.
  let outcome;
  try {
    await compiledModule();
    performance.mark('lms-run-start');
    outcome = await runModule(directories);
  } catch (error) {
    $('outcome').hidden = true;
    showFailure(`The module could not be run: ${error.message}`);
    return;
  }
  performance.mark('lms-run-end');
  await showRun(outcome);
  if (document.body.dataset.state !== 'failed') document.body.dataset.state = 'done';
}

// Runs one after another: each run starts when the one before has shown
// its outcome, so that only one run's links (three) are ever live.
let lastRun = Promise.resolve();
function run(directories = []) {
  const next = lastRun.then(() => runOnce(directories));
  lastRun = next.catch(() => {});
  return next;
}

// The bytes behind the download link of the trace file `name`, as an array
// of numbers, or null when no such link is shown: what a browser whose
// driver cannot save a download reads instead.
function linkedBytes(name) {
  const link = [...$('downloads').querySelectorAll('a')].find((a) => a.download === name);
  return link === undefined || !link.href.startsWith(dataPrefix) ? null
    : Array.from(fromBase64(link.href.slice(dataPrefix.length)));
}

// The seam a test uses: run() again, with folders put in the run's way, the
// bytes behind a link, and the embedded module as the page decodes it.
window.lmsPage = { run, linkedBytes, moduleBytes: embeddedModule };
run();
