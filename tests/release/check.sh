#!/usr/bin/env bash
# Checks a release as its users receive it: each artifact in DIST is
# unpacked as a user would, its file list checked, and its program run in
# an empty folder, through qemu-user, Wine or DOSBox where the platform is
# not this one; the three trace files of every run must be tests/expected/
# byte for byte. The source tarball is configured, built and tested.
#   tests/release/check.sh DIST
# Needs dpkg-deb, lintian, gnuplot, qemu-user, the cross C libraries under /usr/TRIPLE
# (from the g++-TRIPLE packages), libc6-i386, wine, dosbox, nodejs, npm,
# chromium, unzip and cmake.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
dist=$(cd "$1" && pwd)
version=$(sed -n 's/^project(lms VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "release check: $*" >&2; exit 1; }

# fact FILE NAME: what the cmake file FILE sets NAME to, as `set(NAME value)`
# or `set(NAME "value")` says it, with CMake's doubled backslashes undone:
# each platform's facts are written once, in src/PLATFORM/.
fact() {
  sed -n "s/^ *set($2 \"\{0,1\}\([^\")]*\)\"\{0,1\}).*/\1/p" "$source_dir/$1" | head -1 | sed 's/\\\\/\\/g'
}

# runner_of TOOLCHAIN: how qemu-user runs what that Debian toolchain file
# builds: its processor's LMS_QEMU, with the cross C library of LMS_TRIPLE.
runner_of() {
  local processor
  processor=$(sed -n 's|^include(${CMAKE_CURRENT_LIST_DIR}/\(.*\))$|\1|p' "$source_dir/$1")
  echo "$(fact "src/linux/$processor" LMS_QEMU) -L /usr/$(fact "src/linux/$processor" LMS_TRIPLE)"
}

# has_text TEXT FIXED: whether TEXT holds the string FIXED.
has_text() { grep -Fq -- "$2" <<< "$1"; }

# has TEXT PATTERN: whether a line of TEXT matches the extended regular
# expression. (grep -q in a pipe would end its writer early, which
# pipefail counts as a failure.)
has() { grep -Eq -- "$2" <<< "$1"; }

# same_list WHAT EXPECTED ACTUAL: two lists of names, one a line.
same_list() {
  diff <(printf '%s\n' "$2" | sort) <(printf '%s\n' "$3" | sort) > /dev/null ||
    fail "$1 holds:"$'\n'"$3"$'\n'"not:"$'\n'"$2"
}

# run_in_empty WHAT COMMAND...: runs the program in a new folder and
# compares its traces with tests/expected/.
run_in_empty() {
  local what=$1
  shift
  local folder
  folder=$(mktemp -d "$scratch/run.XXXXXX")
  (cd "$folder" && "$@" > "$folder.out" 2>&1) || fail "$what failed: $(cat "$folder.out")"
  for f in DESIRED Y_OUT ERROR; do
    cmp -s "$folder/$f" "$source_dir/tests/expected/$f" || fail "$what wrote a $f unlike tests/expected/$f"
  done
  echo "   $what: DESIRED, Y_OUT and ERROR are the expected bytes"
}

# fixed_tar WHAT LISTING: a `tar tv` listing in which every entry is owned
# by root/root, with the mode 0755 (folders and programs) or 0644.
fixed_tar() {
  local odd
  odd=$(awk '$2 != "root/root" || ($1 != "drwxr-xr-x" && $1 != "-rwxr-xr-x" && $1 != "-rw-r--r--")' <<< "$2")
  [ -z "$odd" ] || fail "$1 holds entries with other owners or modes:"$'\n'"$odd"
}

# fixed_zip ZIP: every entry's mode is 0755 or 0644, and no entry is a folder.
fixed_zip() {
  local odd
  odd=$(zipinfo "$1" | awk 'NR > 2 && $1 ~ /^[-d]/ && $1 != "-rwxr-xr-x" && $1 != "-rw-r--r--"')
  [ -z "$odd" ] || fail "$1 holds entries with other modes:"$'\n'"$odd"
}

echo "== the release's list, and its checksums"
expected_artifacts="LMS.ZIP
SHA256SUMS
lms-$version-linux-amd64.tar.gz
lms-$version-linux-arm64.tar.gz
lms-$version-linux-armhf.tar.gz
lms-$version-linux-i386.tar.gz
lms-$version.html
lms-$version-wasm32-wasi.zip
lms-$version-windows-x86_64.zip
lms-$version.tar.gz
lms_${version}_amd64.deb
lms_${version}_arm64.deb
lms_${version}_armhf.deb
lms_${version}_i386.deb"
same_list "$dist" "$expected_artifacts" "$(ls "$dist")"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS)

echo "== the Debian packages and the Linux tarballs, unpacked and run"
installed="./usr/bin/lms
./usr/share/doc/lms/LICENSE
./usr/share/doc/lms/README.md
./usr/share/doc/lms/changelog.gz
./usr/share/doc/lms/copyright
./usr/share/doc/lms/docs/DEVELOPING.md
./usr/share/doc/lms/docs/lms.png
./usr/share/lms/lms.gp
./usr/share/man/man1/lms.1.gz"
in_tarball=$(printf '%s\n' "$installed" | sed 's|^\./usr/||; /changelog.gz$/d; /copyright$/d; s|man1/lms.1.gz$|man1/lms.1|')
for arch in amd64 arm64 armhf i386; do
  runner=()
  if [ "$arch" != amd64 ]; then
    read -r -a runner <<< "$(runner_of "src/linux/debian-$arch.cmake")"
  fi
  deb="$dist/lms_${version}_$arch.deb"
  [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "$deb is not Architecture: $arch"
  has "$(dpkg-deb -f "$deb" Depends)" '^libc6 \(>= 2\.[0-9]+\)' || fail "$deb does not depend on libc6"
  same_list "$deb" "$installed" "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}')"
  fixed_tar "$deb" "$(dpkg-deb -c "$deb")"
  findings=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian finds errors or warnings in $deb:"$'\n'"$findings"
  unpacked="$scratch/deb-$arch"
  dpkg-deb -x "$deb" "$unpacked"
  run_in_empty "lms_${version}_$arch.deb's lms" ${runner[@]+"${runner[@]}"} "$unpacked/usr/bin/lms"
  if [ "$arch" = i386 ]; then
    run_in_empty "lms_${version}_i386.deb's lms, run natively" "$unpacked/usr/bin/lms"
  fi

  tarball="$dist/lms-$version-linux-$arch.tar.gz"
  # Files only: a folder entry would reset an existing prefix's folder.
  same_list "$tarball" "$in_tarball" "$(tar tzf "$tarball")"
  fixed_tar "$tarball" "$(tar tvzf "$tarball")"
  mkdir "$scratch/tar-$arch"
  tar xzf "$tarball" -C "$scratch/tar-$arch"
  run_in_empty "lms-$version-linux-$arch.tar.gz's bin/lms" ${runner[@]+"${runner[@]}"} "$scratch/tar-$arch/bin/lms"
done
echo "   the amd64 tarball's plot script draws a run from its traces"
mkdir "$scratch/plot"
(cd "$scratch/plot" && "$scratch/tar-amd64/bin/lms" && gnuplot "$scratch/tar-amd64/share/lms/lms.gp" &&
  test -s lms.png) ||
  fail "share/lms/lms.gp did not draw lms.png"

# crlf_text FILE: every line break is CR LF.
crlf_text() {
  [ -s "$1" ] || fail "$1 is empty"
  if tr -d '\r' < "$1" | cmp -s - "$1"; then fail "$1 has no CR LF"; fi
  [ "$(tr -cd '\n' < "$1" | wc -c)" = "$(grep -c $'\r$' "$1")" ] || fail "$1 has a line break that is not CR LF"
}

echo "== the Windows zip, unzipped and run under Wine"
zip="$dist/lms-$version-windows-x86_64.zip"
same_list "$zip" "lms.exe
README.txt
lms.gp
LICENSE.txt" "$(unzip -Z1 "$zip")"
fixed_zip "$zip"
unzip -q "$zip" -d "$scratch/windows"
for text in README.txt lms.gp LICENSE.txt; do
  crlf_text "$scratch/windows/$text"
done
# own_manual WHAT FILE PROGRAM: the manual is printable ASCII and names the
# plot script as it comes beside PROGRAM, not a Unix path or man page.
own_manual() {
  if LC_ALL=C grep -q '[^ -~'$'\r\t'']' "$2"; then fail "$1 has a character that is not printable ASCII"; fi
  if grep -Eq '/usr/|man lms|\.md\b' "$2"; then fail "$1 names what its artifact lacks: $(grep -E '/usr/|man lms|\.md\b' "$2")"; fi
  [ -z "$3" ] || grep -q "lms.gp, which comes beside $3" "$2" || fail "$1 does not name the plot script beside $3"
}
own_manual "the Windows zip's README.txt" "$scratch/windows/README.txt" lms.exe
export WINEPREFIX=${WINEPREFIX:-$scratch/wine} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
run_in_empty "lms.exe from the Windows zip" wine "$scratch/windows/lms.exe"
manual=$(fact src/windows/platform.cmake LMS_MANUAL)
[ -f "$scratch/windows/$manual" ] || fail "the Windows zip lacks its manual $manual"
has_text "$(wine "$scratch/windows/lms.exe" --help 2>/dev/null)" "More: $manual" || fail "lms.exe --help does not point to $manual"

echo "== the DOS package, unzipped and run in DOSBox"
zip="$dist/LMS.ZIP"
names=$(unzip -Z1 "$zip")
same_list "$zip" "APPINFO/LMS.LSM
BIN/LMS.COM
DOC/LMS/LMS.TXT
DOC/LMS/LICENSE.TXT" "$names"
fixed_zip "$zip"
methods=$(unzip -Zv "$zip" | grep "compression method:")
[ "$(grep -c deflated <<< "$methods")" = 4 ] || fail "$zip holds a file that is not deflated:"$'\n'"$methods"
unzip -q "$zip" -d "$scratch/dos"
for text in APPINFO/LMS.LSM DOC/LMS/LMS.TXT DOC/LMS/LICENSE.TXT; do
  crlf_text "$scratch/dos/$text"
  if LC_ALL=C grep -q '[^ -~'$'\r\t'']' "$scratch/dos/$text"; then fail "$text has a character that is not printable ASCII"; fi
done
lsm=$(tr -d '\r' < "$scratch/dos/APPINFO/LMS.LSM")
[ "$(printf '%s\n' "$lsm" | head -1)" = Begin3 ] && [ "$(printf '%s\n' "$lsm" | tail -1)" = End ] || fail "LMS.LSM is not Begin3 ... End"
for field in Title Version Entered-date Description Keywords Author Maintained-by Primary-site Platforms Copying-policy; do
  has "$lsm" "^$field: *[^ ]" || fail "LMS.LSM has no $field"
done
for field in Author Maintained-by; do
  has "$lsm" "^$field: *[^ @]+@[^ ]+ \(.+\)$" || fail "LMS.LSM's $field is not \"address (name)\""
done
own_manual "LMS.ZIP's DOC\\LMS\\LMS.TXT" "$scratch/dos/DOC/LMS/LMS.TXT" ""
has "$lsm" "^Version: *$version$" || fail "LMS.LSM is not version $version"
has "$lsm" "^Platforms: *DOS$" || fail "LMS.LSM's platform is not DOS"
run_in_empty "BIN\\LMS.COM from LMS.ZIP, in DOSBox" "$source_dir/src/dos/dosbox-run.sh" "$scratch/dos/BIN/LMS.COM"
help=$(cd "$scratch" && "$source_dir/src/dos/dosbox-run.sh" "$scratch/dos/BIN/LMS.COM" /?)
manual=$(fact src/dos/platform.cmake LMS_MANUAL)
[ -f "$scratch/dos/${manual//\\//}" ] || fail "LMS.ZIP lacks its manual $manual"
has_text "$help" "More: $manual" || fail "LMS /? does not point to $manual: $help"

echo "== the WebAssembly zip, unzipped and run under Node.js's WASI"
zip="$dist/lms-$version-wasm32-wasi.zip"
same_list "$zip" "lms.wasm
wasi-run.mjs
README.txt
lms.gp
LICENSE" "$(unzip -Z1 "$zip")"
fixed_zip "$zip"
unzip -q "$zip" -d "$scratch/wasm"
own_manual "the WebAssembly zip's README.txt" "$scratch/wasm/README.txt" lms.wasm
run_in_empty "lms.wasm from the WebAssembly zip" node "$scratch/wasm/wasi-run.mjs" "$scratch/wasm/lms.wasm"
manual=$(fact src/wasi/platform.cmake LMS_MANUAL)
[ -f "$scratch/wasm/$manual" ] || fail "the WebAssembly zip lacks its manual $manual"
has_text "$(cd "$scratch" && node "$scratch/wasm/wasi-run.mjs" "$scratch/wasm/lms.wasm" --help)" "More: $manual" ||
  fail "lms.wasm --help does not point to $manual"

echo "== the page, opened from disk in headless Chromium, embedding the zip's lms.wasm"
mkdir "$scratch/web"
cp "$source_dir/web/package.json" "$source_dir/web/package-lock.json" "$scratch/web"
(cd "$scratch/web" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) ||
  fail "npm ci could not install the page's test packages"
node "$source_dir/web/test.mjs" --modules "$scratch/web/node_modules" --page "$dist/lms-$version.html" \
  --wasm "$scratch/wasm/lms.wasm" --expected "$source_dir/tests/expected" --work "$scratch/page" ||
  fail "the page does not pass its checks"

echo "== the source tarball: just the tracked sources, configured, built and tested, and its .deb"
source_tarball="$dist/lms-$version.tar.gz"
fixed_tar "lms-$version.tar.gz" "$(tar tvzf "$source_tarball")"
if git -C "$source_dir" rev-parse --show-toplevel > /dev/null 2>&1; then
  diff <(tar tzf "$source_tarball" | grep -v '/$' | sed "s|^lms-$version/||" | sort) \
       <(git -C "$source_dir" ls-files | sort) > /dev/null ||
    fail "lms-$version.tar.gz does not hold just the tracked files"
fi
size=$(stat -c %s "$source_tarball")
[ "$size" -lt 1000000 ] || fail "the source tarball is $size bytes"
tar xzf "$source_tarball" -C "$scratch"
cmake -S "$scratch/lms-$version" -B "$scratch/source-build" \
  -DLMS_PACKAGE_MAINTAINER="CI <ci@example.org>" > "$scratch/source.log" 2>&1 &&
  cmake --build "$scratch/source-build" -j "$(nproc)" >> "$scratch/source.log" 2>&1 &&
  ctest --test-dir "$scratch/source-build" --output-on-failure >> "$scratch/source.log" 2>&1 ||
  { cat "$scratch/source.log"; fail "the source tarball does not build and pass its tests"; }
grep "tests passed" "$scratch/source.log"
echo "   with no history and a named maintainer, its .deb packs twice to the same bytes"
deb="lms_${version}_$(dpkg --print-architecture).deb"
(cd "$scratch/source-build" && cpack -G DEB > /dev/null && mv "$deb" first.deb && sleep 1 &&
  cpack -G DEB > /dev/null) || fail "the source tarball's build does not pack its .deb"
cmp -s "$scratch/source-build/first.deb" "$scratch/source-build/$deb" ||
  fail "the source tarball's .deb differs when packed twice"
findings=$(lintian --fail-on error,warning "$scratch/source-build/$deb" 2>&1) ||
  fail "lintian finds errors or warnings in the source tarball's .deb:"$'\n'"$findings"
echo "== the release holds what its users need, and each artifact works as they receive it"
