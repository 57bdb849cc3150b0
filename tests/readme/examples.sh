#!/bin/sh
# Runs the README's examples as they stand. In its indented blocks, each
# line that begins with "$ " is a command, and the lines right under it, up
# to the next command or the block's end, are what it prints (read as the
# release check reads a manual's, by tests/release/examples.awk).
# The commands run one after another in one sh, in an empty folder, with
# the build's lms first on the PATH; each must succeed and print what the
# README shows, blank lines included (its indents and CRs aside).
#   examples.sh README LMS_DIR WORK
set -eu
readme=$1 lms_dir=$2 work=$3
rm -rf "$work"
mkdir -p "$work/run"
n=$(awk -v prompt='$' -v out="$work" -v anywhere=1 -f "$(dirname "$0")/../release/examples.awk" "$readme")
[ "$n" -gt 0 ] || { echo "examples.sh: $readme shows no example (an indented line that begins with \$)" >&2; exit 1; }
i=1
: > "$work/examples.sh"
while [ "$i" -le "$n" ]; do
  printf '{ %s\n} > "%s" 2>&1 || { echo "exit status $?" >> "%s"; exit 1; }\n' \
    "$(cat "$work/cmd.$i")" "$work/out.$i" "$work/out.$i" >> "$work/examples.sh"
  i=$((i + 1))
done
status=0
(cd "$work/run" && PATH="$lms_dir:$PATH" sh "$work/examples.sh") || status=$?
i=1
failed=0
while [ "$i" -le "$n" ]; do
  if [ ! -e "$work/out.$i" ]; then
    break
  fi
  if ! sed 's/\r$//; s/^[ \t]*//; s/[ \t]*$//' "$work/out.$i" | diff - "$work/expected.$i" > /dev/null; then
    echo "the README's example \$ $(cat "$work/cmd.$i") printed:" >&2
    cat "$work/out.$i" >&2
    echo "not what the README shows:" >&2
    cat "$work/expected.$i" >&2
    failed=1
  fi
  i=$((i + 1))
done
[ "$status" -eq 0 ] || { echo "the README's examples stopped at \$ $(cat "$work/cmd.$((i - 1))")" >&2; exit 1; }
[ "$failed" -eq 0 ] || exit 1
echo "the README's $n examples run as typed and print what it shows"
