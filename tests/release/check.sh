#!/usr/bin/env bash
# Checks a release as its users receive it: each artifact in RELEASE_DIR is
# unpacked as a user would, its file list checked, and its program run in
# an empty folder, through qemu-user, Wine or DOSBox where the platform is
# not this one; the trace files of every run must be tests/expected/
# byte for byte. The source tarball is configured, built and tested. What
# the release holds, and how each CPU's program runs here, it reads from the
# manifest that the release's build wrote (BUILD/manifest.sh, from
# cmake/platforms.cmake). Each system's part is platforms/SYSTEM/check.sh, which
# adds its artifacts to the release's list and defines check_SYSTEM.
#   tests/release/check.sh RELEASE_DIR MANIFEST      (e.g. build/release build/program/manifest.sh)
# With LMS_PAGE_MODULES set to the web/node_modules folder of a build with
# the page's test (the web preset's build/web/web/node_modules), the page is
# tested with those packages instead of installing them again.
# Needs dpkg-deb, lintian, gnuplot, qemu-user, the cross C libraries under /usr/TRIPLE
# (from the g++-TRIPLE packages), libc6-i386, wine, dosbox, nodejs, npm,
# chromium, unzip, man-db and cmake.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
artifacts=()  # the release's files, which each platform's part adds to
[ $# = 2 ] || { echo "usage: tests/release/check.sh RELEASE_DIR MANIFEST" >&2; exit 2; }
release_dir=$(cd "$1" && pwd)
# shellcheck source=/dev/null
source "$2"
version=$lms_version
[ -n "${lms_traces:-}" ] || { echo "release check: $2 names no trace files (lms_traces)" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "release check: $*" >&2; exit 1; }

# help_manual TEXT: the manual that a program's help names ("More: X").
help_manual() { sed -n 's/.*More: \(.*\)$/\1/p' <<< "$1" | tr -d '\r' | head -1; }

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

# in_guide ARTIFACT NAME...: the guide's table of what a release holds (the
# row that names ARTIFACT, with VERSION for the release's version) names
# each file the artifact holds.
in_guide() {
  local artifact=$1 row name
  shift
  row=$(grep -F "\`${artifact//$version/VERSION}\`" "$source_dir/docs/DEVELOPING.md" | grep '^|' | head -1)
  [ -n "$row" ] || fail "the guide's table of what a release holds has no row for $artifact"
  for name in "$@"; do
    case $row in
      *"${name##*/}"*) ;;
      *) fail "the guide's table says less than $artifact holds: it does not name ${name##*/}" ;;
    esac
  done
}

# run_in_empty WHAT COMMAND...: runs the program in a new folder and
# compares its traces with tests/expected/.
run_in_empty() {
  local what=$1
  shift
  local folder
  folder=$(mktemp -d "$scratch/run.XXXXXX")
  (cd "$folder" && "$@" > "$folder.out" 2>&1) || fail "$what failed: $(cat "$folder.out")"
  for f in $lms_traces; do
    cmp -s "$folder/$f" "$source_dir/tests/expected/$f" || fail "$what wrote a $f unlike tests/expected/$f"
  done
  echo "   $what: $lms_traces are the expected bytes"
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

# crlf_text FILE: every line break is CR LF.
crlf_text() {
  [ -s "$1" ] || fail "$1 is empty"
  if tr -d '\r' < "$1" | cmp -s - "$1"; then fail "$1 has no CR LF"; fi
  [ "$(tr -cd '\n' < "$1" | wc -c)" = "$(grep -c $'\r$' "$1")" ] || fail "$1 has a line break that is not CR LF"
}

# own_manual WHAT FILE PROGRAM: the manual is printable ASCII and names the
# plot script as it comes beside PROGRAM, not a Unix path or man page.
own_manual() {
  if LC_ALL=C grep -q '[^ -~'$'\r\t'']' "$2"; then fail "$1 has a character that is not printable ASCII"; fi
  # A text manual, not a man page: no section numbers, man's header or
  # footer, or a Unix shell's habits.
  if grep -Eq 'User Commands|[a-z]\([0-9]\)|as for any command' "$2"; then
    fail "$1 speaks as a man page: $(grep -E 'User Commands|[a-z]\([0-9]\)|as for any command' "$2" | head -1)"
  fi
  if grep -Eq '/usr/|man lms|\.md\b' "$2"; then fail "$1 names what its artifact lacks: $(grep -E '/usr/|man lms|\.md\b' "$2")"; fi
  [ -z "$3" ] || tr -d '\r' < "$2" | tr -s ' \n' '  ' | grep -q "lms.gp, which comes beside $3" ||
    fail "$1 does not name the plot script beside $3"
}
# examples WHAT MANUAL PROMPT DIR: the examples of the manual (plain text)
# into DIR (tests/release/examples.awk), and their count on stdout; a
# manual with no example fails.
examples() {
  local n
  mkdir -p "$4"
  n=$(awk -v prompt="$3" -v out="$4" -f "$source_dir/tests/release/examples.awk" "$2")
  [ "$n" -gt 0 ] || fail "$1 shows no example (a line that begins with '$3 ' in its EXAMPLES)"
  echo "$n"
}

# same_outputs WHAT DIR N: what each of the N examples printed (DIR/out.I)
# is what the manual shows under it (DIR/expected.I), line by line, blank
# lines included, less indents, trailing spaces, CRs and the blank lines
# it ends with (which a manual cannot show).
same_outputs() {
  local i
  for ((i = 1; i <= $3; i++)); do
    [ -e "$2/out.$i" ] || fail "$1: its example '$(cat "$2/cmd.$i")' did not run"
    diff <(sed 's/\r$//; s/^[ \t]*//; s/[ \t]*$//' "$2/out.$i" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}') "$2/expected.$i" > /dev/null ||
      fail "$1: its example '$(cat "$2/cmd.$i")' printed:"$'\n'"$(cat "$2/out.$i")"$'\n'"not what it shows:"$'\n'"$(cat "$2/expected.$i")"
  done
  echo "   $1: its $3 examples run as typed and print what it shows"
}

# sh_examples WHAT DIR N START RUNNER...: the N examples of DIR run in sh,
# one after another in one shell started in the folder START by RUNNER
# (env, unshare, ...) with the script's path last; each one's output goes
# to DIR/out.I, and a command that fails fails the check.
sh_examples() {
  local what=$1 dir=$2 n=$3 start=$4 i
  shift 4
  : > "$dir/examples.sh"
  for ((i = 1; i <= n; i++)); do
    printf '{ %s\n} > "%s" 2>&1 || { echo "exit status $?" >> "%s"; exit 1; }\n' \
      "$(cat "$dir/cmd.$i")" "$dir/out.$i" "$dir/out.$i" >> "$dir/examples.sh"
  done
  (cd "$start" && "$@" "$dir/examples.sh") ||
    fail "$what: an example failed:"$'\n'"$(for ((i = 1; i <= n; i++)); do [ -e "$dir/out.$i" ] && echo "\$ $(cat "$dir/cmd.$i")" && cat "$dir/out.$i"; done)"
}

# begins_with WHAT NOTICES TEXT: the notices (a file) begin with the
# notices TEXT (a file), CR LF or LF.
begins_with() {
  cmp -s -n "$(tr -d '\r' < "$3" | wc -c)" <(tr -d '\r' < "$2") <(tr -d '\r' < "$3") ||
    fail "$1 does not begin with the notices of $3"
}
# carry_licences WHAT NOTICES TEXT: for an artifact whose user has no Debian
# system, the notices (a file) carry in full each licence that TEXT finds in
# /usr/share/common-licenses: every line of it, in order (CR LF or LF).
carry_licences() {
  local what=$1 notices=$2 text=$3 path
  for path in $(grep -oE '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+-]' "$text" | sort -u); do
    tr -d '\r' < "$notices" | awk -v want="$path" '
      FILENAME == want { if (NF) lines[++n] = $0; next }
      n && i < n && $0 == lines[i + 1] { i++ }
      END { exit !(n && i == n) }' "$path" - ||
      fail "$what does not carry the whole text of $path, which its notices name"
  done
}

# own_version WHAT COMMAND...: the program's --version is the release's.
own_version() {
  local what=$1 said
  shift
  said=$("$@" --version 2> /dev/null | tr -d '\r')
  [ "$said" = "lms $version" ] || fail "$what --version says '$said', not 'lms $version'"
}

for system in $lms_systems; do
  # shellcheck source=/dev/null
  source "$source_dir/platforms/$system/check.sh"
done

# What a system's part (platforms/SYSTEM/check.sh) gives the check: it adds
# its files to `artifacts`, sets words_SYSTEM (the words that only its own
# manuals may use: another system's manual that holds one speaks of the
# wrong platform), and defines unpack_SYSTEM, which unpacks its artifacts
# as their users do and names what they hold, with
#   program WHAT COMMAND...               a program, run as its user runs it
#   manual WHAT NAME FILE PROMPT RUNNER   a manual: the name that the
#       program's help gives it, its file as its user reads it (plain text),
#       the prompt of its examples' commands, and the part's function that
#       runs them (RUNNER WHAT DIR N: DIR/cmd.I, each output into DIR/out.I)
#   notices WHAT FILE TEXT                notices, which must carry in full
#       every licence that TEXT (a Debian copyright file) names
# check_system then checks every system alike, and the part's own
# check_SYSTEM, where it defines one, what is the system's alone.
program() { programs+=("$1"); shift; program_commands+=("$(printf '%q ' "$@")"); }
manual() { manuals+=("$1"); manual_names+=("$2"); manual_files+=("$3"); manual_prompts+=("$4"); manual_runners+=("$5"); }
notices() { notices_whats+=("$1"); notices_files+=("$2"); notices_texts+=("$3"); }

# check_system SYSTEM: its programs write the expected traces in an empty
# folder, say the release's version and name one of its manuals in their
# help; its manuals' examples run as typed and print what they show, and
# hold no other system's words; its notices carry their licences.
check_system() {
  local system=$1 i j command help name named other word folder n list own
  programs=() program_commands=() manuals=() manual_names=() manual_files=() manual_prompts=() manual_runners=()
  notices_whats=() notices_files=() notices_texts=()
  declare -F "unpack_$system" > /dev/null || fail "platforms/$system/check.sh defines no unpack_$system"
  "unpack_$system"
  [ ${#programs[@]} -gt 0 ] || fail "platforms/$system/check.sh names no program of the release's $system artifacts"
  [ ${#manuals[@]} -gt 0 ] || fail "platforms/$system/check.sh names no manual of the release's $system artifacts"
  for i in "${!programs[@]}"; do
    eval "command=(${program_commands[$i]})"
    run_in_empty "${programs[$i]}" "${command[@]}"
    own_version "${programs[$i]}" "${command[@]}"
    folder=$(mktemp -d "$scratch/help.XXXXXX")
    help=$(cd "$folder" && "${command[@]}" --help 2> /dev/null) || fail "${programs[$i]} --help fails"
    name=$(help_manual "$help")
    named=""
    for j in "${!manuals[@]}"; do
      [ "$name" != "${manual_names[$j]}" ] || named=${manuals[$j]}
    done
    [ -n "$named" ] || fail "${programs[$i]} --help names '$name', not a manual that comes with it: $help"
  done
  echo "   $system: each program's help names its manual"
  own="words_${system}[@]"
  for i in "${!manuals[@]}"; do
    [ -s "${manual_files[$i]}" ] || fail "${manuals[$i]} is missing or empty"
    folder="$scratch/examples-$system-$i"
    n=$(examples "${manuals[$i]}" "${manual_files[$i]}" "${manual_prompts[$i]}" "$folder")
    "${manual_runners[$i]}" "${manuals[$i]}" "$folder" "$n"
    same_outputs "${manuals[$i]}" "$folder" "$n"
    for other in $lms_systems; do
      [ "$other" != "$system" ] || continue
      declare -p "words_$other" > /dev/null 2>&1 || fail "platforms/$other/check.sh sets no words_$other"
      list="words_${other}[@]"
      for word in "${!list}"; do
        [[ " ${!own} " != *" $word "* ]] || continue
        if grep -Fq -- "$word" "${manual_files[$i]}"; then
          fail "${manuals[$i]} speaks of another platform ($other): $(grep -F -- "$word" "${manual_files[$i]}" | head -1)"
        fi
      done
    done
  done
  echo "   $system: no manual speaks of another platform"
  for i in "${!notices_whats[@]}"; do
    carry_licences "${notices_whats[$i]}" "${notices_files[$i]}" "${notices_texts[$i]}"
  done
  if declare -F "check_$system" > /dev/null; then "check_$system"; fi
}

echo "== the release's list, and its checksums"
same_list "$release_dir" "$(printf '%s\n' SHA256SUMS "${artifacts[@]}")" "$(ls "$release_dir")"
(cd "$release_dir" && sha256sum --quiet -c SHA256SUMS)

for system in $lms_systems; do
  check_system "$system"
done
echo "== the release holds what its users need, and each artifact works as they receive it"
