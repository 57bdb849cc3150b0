# The release check's part for Linux (sourced by tests/release/check.sh,
# with its helpers and the manifest): what it adds to a release, the
# sources and one .deb and one tarball for each architecture of lms_debs;
# the words only its manuals use; unpack_linux, which unpacks and installs
# them as their users do and names their programs, manuals and notices;
# and check_linux, which checks what is Linux's own, the sources among it.
artifacts+=("lms-$version.tar.gz")
for arch in $lms_debs; do
  artifacts+=("lms_${version}_$arch.deb" "lms-$version-linux-$arch.tar.gz")
done
words_linux=(fdatasync /usr/ "man lms" '$ ' symbolic pipe FIFO UTF-8)

unpack_linux() {
echo "== the Debian packages and the Linux tarballs, unpacked and run"
installed="./usr/bin/lms
./usr/share/doc/lms/LICENSE
./usr/share/doc/lms/README.md
./usr/share/doc/lms/changelog.gz
./usr/share/doc/lms/copyright
./usr/share/doc/lms/docs/DEVELOPING.md
./usr/share/doc/lms/docs/lms.webp
./usr/share/doc/lms/docs/page.webp
./usr/share/lms/lms.gp
./usr/share/man/man1/lms.1.gz"
in_tarball=$(printf '%s\n' "$installed" ./usr/share/doc/lms/CHANGELOG.md | sed 's|^\./usr/||; /changelog.gz$/d; s|man1/lms.1.gz$|man1/lms.1|')
host=$(dpkg --print-architecture)
for arch in $lms_debs; do
  runner_of="lms_runner_$arch"
  runs_on="lms_runs_on_$arch"
  runner=()
  read -r -a runner <<< "${!runner_of}"
  deb="$release_dir/lms_${version}_$arch.deb"
  [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "$deb is not Architecture: $arch"
  has "$(dpkg-deb -f "$deb" Depends)" '^libc6 \(>= 2\.[0-9]+\)' || fail "$deb does not depend on libc6"
  same_list "$deb" "$installed" "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}')"
  fixed_tar "$deb" "$(dpkg-deb -c "$deb")"
  unpacked="$scratch/deb-$arch"
  dpkg-deb -x "$deb" "$unpacked"
  grep -q "^Files: usr/bin/lms" "$unpacked/usr/share/doc/lms/copyright" &&
    grep -q "GCC-exception-3.1" "$unpacked/usr/share/doc/lms/copyright" ||
    fail "$deb's copyright has no stanza for what usr/bin/lms embeds (libgcc)"
  program "lms_${version}_$arch.deb's lms" ${runner[@]+"${runner[@]}"} "$unpacked/usr/bin/lms"
  zcat "$unpacked/usr/share/doc/lms/changelog.gz" > "$scratch/changelog-$arch"
  [ "$(dpkg-parsechangelog -l "$scratch/changelog-$arch" -S Version 2> /dev/null)" = "$version" ] ||
    fail "$deb's changelog.gz is not of version $version"
  if [[ " ${!runs_on} " == *" $host "* ]]; then
    program "lms_${version}_$arch.deb's lms, run natively on $host" "$unpacked/usr/bin/lms"
  fi

  tarball="$release_dir/lms-$version-linux-$arch.tar.gz"
  # Files only: a folder entry would reset an existing prefix's folder.
  same_list "$tarball" "$in_tarball" "$(tar tzf "$tarball")"
  fixed_tar "$tarball" "$(tar tvzf "$tarball")"
  mkdir "$scratch/tar-$arch"
  tar xzf "$tarball" -C "$scratch/tar-$arch"
  begins_with "$tarball's copyright" "$scratch/tar-$arch/share/doc/lms/copyright" \
    "$unpacked/usr/share/doc/lms/copyright"
  notices "$tarball's copyright" "$scratch/tar-$arch/share/doc/lms/copyright" \
    "$unpacked/usr/share/doc/lms/copyright"
  cmp -s "$scratch/tar-$arch/share/doc/lms/CHANGELOG.md" "$source_dir/CHANGELOG.md" ||
    fail "$tarball's CHANGELOG.md is not the sources'"
  program "lms-$version-linux-$arch.tar.gz's bin/lms" ${runner[@]+"${runner[@]}"} "$scratch/tar-$arch/bin/lms"
done
unpacked="$scratch/deb-$host"
# Each man page as its user reads it: man's own rendering in the C locale;
# the package's installed in /usr, the tarball's unpacked into ~/.local as
# the README says.
command -v man > /dev/null || fail "the check reads the man pages with man: apt-get install man-db"
manual_of() { LC_ALL=C MANWIDTH=80 man -l "$1" 2> /dev/null | col -bx; }
manual_of "$unpacked/usr/share/man/man1/lms.1.gz" > "$scratch/deb-manual.txt"
manual "the $host package's man page" "man lms" "$scratch/deb-manual.txt" '$' linux_package_examples
# The README's own commands for the tarball, as it holds them, with the
# release's version and this architecture for VERSION and ARCH.
readme="$scratch/tar-$host/share/doc/lms/README.md"
readme_command() {
  sed -n "\\|^    $1|,/^\$/p" "$readme" | sed 's/^    //' | sed "s/VERSION/$version/g; s/ARCH/$host/g"
}
install_tarball=$(readme_command "mkdir -p ~/.local")
remove_tarball=$(readme_command "tar tzf")
[ -n "$install_tarball" ] && [ -n "$remove_tarball" ] || fail "the README does not say how to install the tarball and take it away"
mkdir "$scratch/tar-home"
cp "$release_dir/lms-$version-linux-$host.tar.gz" "$scratch/tar-home/"
(cd "$scratch/tar-home" && HOME=$scratch/tar-home sh -c "$install_tarball") ||
  fail "the $host tarball does not install as the README says: $install_tarball"
manual_of "$scratch/tar-home/.local/share/man/man1/lms.1" > "$scratch/tar-manual.txt"
manual "the $host tarball's man page" "man lms" "$scratch/tar-manual.txt" '$' linux_tarball_examples
}

# linux_package_examples WHAT DIR N: the package's man page's examples, run
# as typed in sh with HOME an empty folder, the package's files in /usr (an
# overlay of the unpacked package on /usr, in a mount namespace of the
# check's own).
linux_package_examples() {
  mkdir "$scratch/deb-home"
  sh_examples "$1" "$2" "$3" "$scratch/deb-home" \
    unshare --mount sh -c 'mount -t overlay overlay -o "lowerdir=$1/usr:/usr" /usr && HOME=$0 exec sh "$2"' \
    "$scratch/deb-home" "$scratch/deb-$host"
}

# linux_tarball_examples WHAT DIR N: the tarball's man page's examples, with
# the tarball installed into ~/.local, on the PATH.
linux_tarball_examples() {
  sh_examples "$1" "$2" "$3" "$scratch/tar-home" \
    env HOME="$scratch/tar-home" PATH="$scratch/tar-home/.local/bin:$PATH" sh
}

check_linux() {
echo "   the $host package names its plot script where it puts it"
unpacked="$scratch/deb-$host"
[ -f "$unpacked/usr/share/man/man1/lms.1.gz" ] || fail "the package lacks the man page that lms --help names"
man=$(zcat "$unpacked/usr/share/man/man1/lms.1.gz")
has_text "$man" "gnuplot /usr/share/lms/lms.gp" || fail "the package's man page does not name /usr/share/lms/lms.gp"
grep -q "^#   gnuplot /usr/share/lms/lms.gp$" "$unpacked/usr/share/lms/lms.gp" ||
  fail "the package's lms.gp does not name its own command"
# Every file that the installed README links is installed beside it.
for link in $(grep -o '](\([^)#:]*\)' "$unpacked/usr/share/doc/lms/README.md" | sed 's/^](//' | sort -u); do
  [ -f "$unpacked/usr/share/doc/lms/$link" ] || fail "the installed README links $link, which is not installed"
done
[ -f "$scratch/tar-$host/share/man/man1/lms.1" ] || fail "the tarball lacks the man page that lms --help names"

(cd "$scratch/tar-home" && HOME=$scratch/tar-home sh -c "$remove_tarball") ||
  fail "the README's removal of the tarball fails: $remove_tarball"
left=$(cd "$scratch/tar-home" && find .local ! -type d -o -path '*/lms' -o -path '*/lms/*')
[ -z "$left" ] || fail "the README's removal of the tarball leaves:"$'\n'"$left"
rm -rf "$scratch/tar-home/.local"
# Into a ~/.local that holds more, and empty folders of its own, which stays
# as it was.
mkdir -p "$scratch/tar-home/.local/bin" "$scratch/tar-home/.local/share/doc/other" \
  "$scratch/tar-home/.local/share/man/man1"
touch "$scratch/tar-home/.local/bin/other" "$scratch/tar-home/.local/share/doc/other/README"
before=$(cd "$scratch/tar-home" && find .local | sort)
(cd "$scratch/tar-home" && HOME=$scratch/tar-home sh -c "$install_tarball" && HOME=$scratch/tar-home sh -c "$remove_tarball") ||
  fail "the README's install and removal of the tarball fail in a ~/.local that holds more"
[ "$(cd "$scratch/tar-home" && find .local | sort)" = "$before" ] ||
  fail "the README's removal of the tarball does not leave a ~/.local that holds more as it was"
echo "   the $host tarball installs into a new ~/.local or one that holds more, and goes away again as the README says"
# The README and the guide name no version, which would go stale with the
# next one, and the README no size of a built file.
for doc in README.md docs/DEVELOPING.md; do
  if grep -Eq "(^|[^0-9.])${version//./\\.}([^0-9.]|$)" "$unpacked/usr/share/doc/lms/$doc"; then
    fail "the installed $doc names the version $version: $(grep -E "(^|[^0-9.])${version//./\\.}([^0-9.]|$)" "$unpacked/usr/share/doc/lms/$doc" | head -1)"
  fi
done
# The release's section of CHANGELOG.md, as its .deb carries it, names the
# architectures the release carries, if it names any of the table's.
table_archs=$(printf '%s\n' $lms_debs $lms_qemu_cpus | sort -u | paste -sd '|')
named=$(zcat "$unpacked/usr/share/doc/lms/changelog.gz" | awk -v v="lms ($version)" 'index($0, "lms (") == 1 { on = index($0, v) == 1 } on' |
  grep -oE "\\b($table_archs)\\b" | sort -u || true)
if [ -n "$named" ] && [ "$named" != "$(printf '%s\n' $lms_debs | sort -u)" ]; then
  fail "CHANGELOG.md's section of $version names the architectures $(echo $named): name all of the release's ($lms_debs), or none"
fi
sizes=$(grep -Eo "[0-9][0-9,.]* ?(bytes|KB|KiB|kB|MB)" "$unpacked/usr/share/doc/lms/README.md" | grep -Ev "^(26|1040|64) ?(bytes|KiB)$" || true)
[ -z "$sizes" ] || fail "the installed README gives sizes of built files: $sizes"

echo "== the source tarball: just the tracked sources, configured with no preset, built and tested, and its .deb"
source_tarball="$release_dir/lms-$version.tar.gz"
fixed_tar "lms-$version.tar.gz" "$(tar tvzf "$source_tarball")"
if git -C "$source_dir" rev-parse --show-toplevel > /dev/null 2>&1; then
  diff <(tar tzf "$source_tarball" | grep -v '/$' | sed "s|^lms-$version/||" | sort) \
       <( (git -C "$source_dir" ls-files && echo SOURCE_DATE_EPOCH) | sort) > /dev/null ||
    fail "lms-$version.tar.gz does not hold just the tracked files and SOURCE_DATE_EPOCH"
fi
size=$(stat -c %s "$source_tarball")
[ "$size" -lt 1000000 ] || fail "the source tarball is $size bytes"
# Unpacked with the files dated now (tar -m), its build still takes the
# release's date, from its file SOURCE_DATE_EPOCH.
tar -xmzf "$source_tarball" -C "$scratch"
cmake -S "$scratch/lms-$version" -B "$scratch/source-build" \
  -DLMS_PACKAGE_MAINTAINER="CI <ci@example.org>" > "$scratch/source.log" 2>&1 &&
  cmake --build "$scratch/source-build" -j "$(nproc)" >> "$scratch/source.log" 2>&1 &&
  ctest --test-dir "$scratch/source-build" --output-on-failure >> "$scratch/source.log" 2>&1 ||
  { cat "$scratch/source.log"; fail "the source tarball does not build and pass its tests"; }
grep "tests passed" "$scratch/source.log"
echo "   installed by cmake --install into a new ~/.local, and taken away again as the README says"
uninstall=$(grep -o '`cmake --build build/program --target uninstall`' "$source_dir/README.md" | tr -d '`')
[ -n "$uninstall" ] || fail "the README does not say how to take away what cmake --install installed"
mkdir -p "$scratch/install-home"
touch "$scratch/install-home/kept"
cmake --install "$scratch/source-build" --prefix "$scratch/install-home/.local" > /dev/null &&
  (cd "$scratch" && ${uninstall/build\/program/source-build} > /dev/null) ||
  fail "cmake --install and the README's $uninstall fail"
[ "$(cd "$scratch/install-home" && find . | sort)" = "$(printf '.\n./kept')" ] ||
  fail "the README's $uninstall leaves: $(cd "$scratch/install-home" && find . -mindepth 1 ! -name kept)"
echo "   configured with no build type, it builds Release"
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$scratch/source-build/CMakeCache.txt" ||
  fail "the source tarball, configured with no build type, does not build Release"
echo "   with no history and a named maintainer, its .deb packs twice to the same bytes, with the sources' date"
deb="lms_${version}_$host.deb"
(cd "$scratch/source-build" && cmake --build . --target package > /dev/null && mv "$deb" first.deb && sleep 1 &&
  cmake --build . --target package > /dev/null) || fail "the source tarball's build does not pack its .deb"
cmp -s "$scratch/source-build/first.deb" "$scratch/source-build/$deb" ||
  fail "the source tarball's .deb differs when packed twice"
[ "$(head -1 "$scratch/source-build/lms.1")" = "$(zcat "$scratch/deb-$host/usr/share/man/man1/lms.1.gz" | head -1)" ] ||
  fail "the source tarball's build dates its man page otherwise than the release: $(head -1 "$scratch/source-build/lms.1")"
# One run for them all, as most of lintian's time is its start; its lines
# name the package, not the file, so a failure is looked into file by file.
debs=("$release_dir"/lms_"${version}"_*.deb "$scratch/source-build/$deb")
if ! lintian --fail-on error,warning "${debs[@]}" > /dev/null 2>&1; then
  for deb in "${debs[@]}"; do
    findings=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian finds errors or warnings in $deb:"$'\n'"$findings"
  done
  fail "lintian finds errors or warnings in the .debs together"
fi
echo "   lintian finds no error or warning in the release's .debs and the source tarball's"
}
