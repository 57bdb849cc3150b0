# The release check's part for WebAssembly (sourced by tests/release/check.sh,
# with its helpers): the zip and the page it adds to a release, the words
# only its manual uses, unpack_wasi, which unzips the zip as its users do
# and names its program, manual and notices, and check_wasi, which checks
# what is its own, the page among it.
artifacts+=("lms-$version-wasm32-wasi.zip" "lms-$version.html")
words_wasi=("node " wasi-run '$ ' symbolic pipe FIFO UTF-8)

unpack_wasi() {
echo "== the WebAssembly zip, unzipped and run under Node.js's WASI"
zip="$release_dir/lms-$version-wasm32-wasi.zip"
same_list "$zip" "lms.wasm
wasi-run.mjs
README.txt
lms.gp
LICENSE
WASI-LIBC.txt" "$(unzip -Z1 "$zip")"
in_guide "${zip##*/}" $(unzip -Z1 "$zip")
fixed_zip "$zip"
unzip -q "$zip" -d "$scratch/wasm"
program "lms.wasm from the WebAssembly zip" node "$scratch/wasm/wasi-run.mjs" "$scratch/wasm/lms.wasm"
manual "the WebAssembly README.txt" README.txt "$scratch/wasm/README.txt" '$' wasi_examples
notices "the WebAssembly zip's WASI-LIBC.txt" "$scratch/wasm/WASI-LIBC.txt" "$lms_notices_wasi"
# The page's notices, as its reader sees them.
page=$(sed -n '/<details id="licences">/,/<\/details>/p' "$release_dir/lms-$version.html" |
  sed 's/<[^>]*>//g; s/&lt;/</g; s/&gt;/>/g; s/&amp;/\&/g')
printf '%s\n' "$page" > "$scratch/page-licences.txt"
notices "the page" "$scratch/page-licences.txt" "$lms_notices_wasi"
}

check_wasi() {
# The notices of what lms.wasm and the page embed.
cmp -s "$scratch/wasm/LICENSE" "$source_dir/LICENSE" || fail "the WebAssembly zip's LICENSE is not lms's licence"
begins_with "the WebAssembly zip's WASI-LIBC.txt" "$scratch/wasm/WASI-LIBC.txt" "$lms_notices_wasi"
# (lms's copyright line, a line of the WASI layer's MIT notice as its file
# breaks it, and wasi-libc's cloudlibc notice.)
for line in "$(sed -n 3p "$source_dir/LICENSE")" "person obtaining a copy of this software and associated" \
    "$(grep -m1 'Nuxi' "$lms_notices_wasi")"; do
  has_text "$page" "$line" || fail "the page does not carry the notice with: $line"
done
own_manual "the WebAssembly zip's README.txt" "$scratch/wasm/README.txt" lms.wasm
# Its hints name the command as a user of the zip types it.
said=$(cd "$scratch" && node "$scratch/wasm/wasi-run.mjs" "$scratch/wasm/lms.wasm" --bogus 2>&1 || true)
has_text "$said" "node wasi-run.mjs lms.wasm --help tells what it does." ||
  fail "lms.wasm's refusal does not name its command as the zip runs it: $said"
# Its manual says how to run the module, and its plot script how to run it.
has_text "$(cat "$scratch/wasm/README.txt")" "node ../lms/wasi-run.mjs ../lms/lms.wasm" ||
  fail "the WebAssembly README.txt does not say how to run lms.wasm"
grep -q '^#   gnuplot ../lms/lms.gp' "$scratch/wasm/lms.gp" || fail "the WebAssembly lms.gp does not name its own command"
echo "== the page, opened from disk in Chromium, Firefox and WebKit, embedding the zip's lms.wasm"
# The test's packages, pinned by web/package-lock.json: those a web build
# installed (LMS_PAGE_MODULES, its web/node_modules), or installed here.
modules=${LMS_PAGE_MODULES:-}
if [ -z "$modules" ]; then
  mkdir "$scratch/web"
  cp "$source_dir/web/package.json" "$source_dir/web/package-lock.json" "$scratch/web"
  (cd "$scratch/web" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) ||
    fail "npm ci could not install the page's test packages"
  modules=$scratch/web/node_modules
fi
# The three engines side by side, each with its own log, shown when it fails.
pids=()
for engine in chromium firefox webkit; do
  node "$source_dir/web/test.mjs" --engine "$engine" --modules "$modules" --page "$release_dir/lms-$version.html" \
    --wasm "$scratch/wasm/lms.wasm" --expected "$source_dir/tests/expected" --work "$scratch/page-$engine" \
    > "$scratch/page-$engine.log" 2>&1 &
  pids+=($!)
done
for engine in chromium firefox webkit; do
  if wait "${pids[0]}"; then
    grep -h "links were ready\| passed, " "$scratch/page-$engine.log"
  else
    cat "$scratch/page-$engine.log"
    fail "the page does not pass its checks in $engine"
  fi
  pids=("${pids[@]:1}")
done
}

# wasi_examples WHAT DIR N: README.txt's examples, in sh from a folder that
# holds the zip, with HOME an empty folder.
wasi_examples() {
  mkdir "$scratch/wasm-home"
  cp "$release_dir/lms-$version-wasm32-wasi.zip" "$scratch/wasm-home/"
  sh_examples "$1" "$2" "$3" "$scratch/wasm-home" env HOME="$scratch/wasm-home" sh
}
