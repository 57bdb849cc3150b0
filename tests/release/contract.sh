#!/usr/bin/env bash
# The release check's contract with a system's part, tried on a release of
# two stub systems in a copy of the check: a part that unpacks its artifact
# and names its program and manual passes; the check that every system gets
# then fails, by name, a part that unpacks nothing, a program whose traces
# are not the expected ones, a manual whose example prints otherwise than it
# shows, and a manual that holds a word only the other system uses.
#   contract.sh SOURCE WORK
set -euo pipefail
source_dir=$1 work=$2
version=0.1  # the stubs' own
rm -rf "$work"
mkdir -p "$work/tree/tests/release" "$work/tree/platforms/stub" "$work/tree/platforms/other" "$work/release"
cp "$source_dir/tests/release/check.sh" "$source_dir/tests/release/examples.awk" "$work/tree/tests/release/"
cp -r "$source_dir/tests/expected" "$work/tree/tests/"
printf '%s\n' "lms_version='$version'" "lms_debs=''" "lms_qemu_cpus=''" "lms_systems='stub other'" \
  "lms_traces='DESIRED Y_OUT ERROR'" > "$work/manifest.sh"

# The stub's program: the expected traces (or, with BROKEN set, a wrong
# DESIRED), its version and its help, as a release's program gives them.
cat > "$work/release/stub-program" <<EOF
#!/bin/sh
case "\${1:-}" in
  --version) echo "lms ${version}"; exit 0 ;;
  --help) echo "More: README.txt"; exit 0 ;;
esac
for f in DESIRED Y_OUT ERROR; do cp "$source_dir/tests/expected/\$f" .; done
[ -z "\${BROKEN:-}" ] || echo broken > DESIRED
EOF
chmod 755 "$work/release/stub-program"
(cd "$work/release" && sha256sum stub-program > SHA256SUMS)

# part NAME WORD MANUAL [ARTIFACTS]: a part whose program is the stub's,
# whose own word is WORD, and whose manual is MANUAL, with a dollar prompt;
# with ARTIFACTS, it adds them to the release's list.
part() {
  cat > "$work/tree/platforms/$1/check.sh" <<EOF
${4:+artifacts+=($4)}
words_$1=($2)
unpack_$1() {
  printf '%s\n' "$3" > "\$scratch/$1-manual.txt"
  program "the $1 program" "\$release_dir/stub-program"
  manual "the $1 manual" README.txt "\$scratch/$1-manual.txt" '\$' sh_run
}
sh_run() { sh_examples "\$1" "\$2" "\$3" "\$scratch" sh; }
EOF
}
manual=$'EXAMPLES\n  $ echo ready\n  ready'
part other OTHERWORD "$manual"

# check WHAT EXPECTED: the check passes (EXPECTED empty) or fails saying EXPECTED.
check() {
  local said status=0
  said=$("$work/tree/tests/release/check.sh" "$work/release" "$work/manifest.sh" 2>&1) || status=$?
  if [ -z "$2" ]; then
    [ "$status" = 0 ] || { echo "contract: $1: the check failed: $said" >&2; exit 1; }
  elif [ "$status" = 0 ] || [[ "$said" != *"$2"* ]]; then
    echo "contract: $1: the check did not fail saying '$2' (status $status): $said" >&2
    exit 1
  fi
  echo "$1: $( [ -z "$2" ] && echo passes || echo "fails: $2")"
}

part stub STUBWORD "$manual" stub-program
check "a part that names its program and manual" ""
BROKEN=1 check "a program whose DESIRED is wrong" "the stub program wrote a DESIRED unlike tests/expected/DESIRED"
part stub STUBWORD $'EXAMPLES\n  $ echo ready\n  steady' stub-program
check "an example that prints otherwise" "the stub manual: its example 'echo ready' printed"
part stub STUBWORD $'EXAMPLES\n  $ echo ready\n  ready\nRun it as OTHERWORD does.' stub-program
check "a manual with the other system's word" "the stub manual speaks of another platform (other)"
printf '%s\n' 'artifacts+=(stub-program)' 'words_stub=(STUBWORD)' > "$work/tree/platforms/stub/check.sh"
check "a part that unpacks nothing" "platforms/stub/check.sh defines no unpack_stub"
