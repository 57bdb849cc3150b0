# The release check's part for Linux: the Debian packages, the tarballs and the sources (sourced by tests/release/check.sh,
# with its helpers): the artifacts this platform adds to a release, and
# check_linux, which checks them as their users receive them.
artifacts+=("lms-$version.tar.gz")
for arch in amd64 arm64 armhf i386; do
  artifacts+=("lms_${version}_$arch.deb" "lms-$version-linux-$arch.tar.gz")
done

check_linux() {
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

echo "== the source tarball: just the tracked sources, configured with no preset, built and tested, and its .deb"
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
echo "   configured with no build type, it builds Release"
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$scratch/source-build/CMakeCache.txt" ||
  fail "the source tarball, configured with no build type, does not build Release"
echo "   with no history and a named maintainer, its .deb packs twice to the same bytes"
deb="lms_${version}_$(dpkg --print-architecture).deb"
(cd "$scratch/source-build" && cpack -G DEB > /dev/null && mv "$deb" first.deb && sleep 1 &&
  cpack -G DEB > /dev/null) || fail "the source tarball's build does not pack its .deb"
cmp -s "$scratch/source-build/first.deb" "$scratch/source-build/$deb" ||
  fail "the source tarball's .deb differs when packed twice"
echo "   lintian finds no error or warning in the four .debs and the source tarball's"
# One run for all five, as most of lintian's time is its start; its lines
# name the package, not the file, so a failure is looked into file by file.
debs=("$dist"/lms_"${version}"_*.deb "$scratch/source-build/$deb")
if ! lintian --fail-on error,warning "${debs[@]}" > /dev/null 2>&1; then
  for deb in "${debs[@]}"; do
    findings=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian finds errors or warnings in $deb:"$'\n'"$findings"
  done
  fail "lintian finds errors or warnings in the five .debs together"
fi
}
