#!/bin/sh
# platforms/dos/dosbox-run.sh on the disks where DOSBox cannot be trusted to say
# what happened, each made in a mount namespace of the test's own (a small
# tmpfs, a read-only view), which goes with it:
# - a TMPDIR too full for the scratch folder: 126 and one line;
# - a floppy image whose folder's disk is full, so that DOSBox's writes into
#   the image's holes fail unseen: 125 and one line naming the full disk;
# - a read-only folder: the program's own failure (status 1), never "full";
# - Y_OUT a link to a file on another disk, which is full: DOSBox swallows
#   the host's failed write, and the program, reading Y_OUT back, fails
#   (status 1); DESIRED and ERROR are whole (Dos.* plants /dev/full);
# - a folder whose name ends in a line break: a plain run.
#   runner_disks.sh WORK RUNNER LMS.COM EXPECTED
# Exits 77 (skipped) where no such namespace can be made.
set -eu
work=$1 runner=$2 lms=$3 expected=$4
rm -rf "$work"
mkdir -p "$work"
if ! unshare --map-root-user --mount sh -c 'mount -t tmpfs none "$1"' sh "$work" 2> /dev/null; then
  echo "no mount namespace with a tmpfs can be made here" >&2
  exit 77
fi
export LMS_DOSBOX_SECONDS=60

# fails WHAT: says which case failed, with what the runner said.
fails() { echo "runner_disks.sh: $1 (status $status): $(cat "$work/said")" >&2; exit 1; }
# one_line: whether the runner said exactly one line of its own.
one_line() { [ "$(wc -l < "$work/said")" -eq 1 ] && grep -q '^dosbox-run.sh: ' "$work/said"; }

# in_namespace SCRIPT: runs SCRIPT with sh in a namespace of its own, with
# $work, the runner and the program as its arguments; status is its status,
# and what it said on standard error is in $work/said.
in_namespace() {
  status=0
  unshare --map-root-user --mount sh -c "set -e; $1" sh "$work" "$runner" "$lms" \
    > /dev/null 2> "$work/said" || status=$?
}

in_namespace 'mkdir "$1/tmp" && mount -t tmpfs -o size=4k none "$1/tmp" &&
  cd "$1" && TMPDIR="$1/tmp" "$2" "$3"'
[ "$status" -eq 126 ] && one_line || fails "a full TMPDIR"

in_namespace 'mkdir "$1/host" && mount -t tmpfs -o size=1600k none "$1/host" &&
  mformat -C -f 1440 -i "$1/host/A.IMG" :: &&
  { head -c 2M /dev/zero > "$1/host/filler" 2> /dev/null || :; } &&
  cd "$1" && LMS_DOSBOX_FLOPPY="$1/host/A.IMG" "$2" "$3"'
[ "$status" -eq 125 ] && one_line && grep -q "is full" "$work/said" ||
  fails "a floppy image on a full disk"

in_namespace 'mkdir "$1/ro" && mount --bind "$1/ro" "$1/ro" &&
  mount -o remount,bind,ro "$1/ro" && cd "$1/ro" && "$2" "$3"'
[ "$status" -eq 1 ] && ! grep -q "full" "$work/said" || fails "a read-only folder"

in_namespace 'mkdir "$1/other" "$1/run" && mount -t tmpfs -o size=4k none "$1/other" &&
  { head -c 64k /dev/zero > "$1/other/filler" 2> /dev/null || :; } &&
  ln -s "$1/other/Y_OUT" "$1/run/Y_OUT" && cd "$1/run" && status=0 && { "$2" "$3" || status=$?; } &&
  { cmp -s DESIRED "'"$expected"'/DESIRED" && cmp -s ERROR "'"$expected"'/ERROR" || exit 3; } && exit $status'
[ "$status" -eq 1 ] || fails "Y_OUT a link to a file on a full disk (3: DESIRED or ERROR not whole)"

folder="$work/ends in a line break
"
mkdir "$folder"
status=0
(cd "$folder" && "$runner" "$lms") > /dev/null 2> "$work/said" || status=$?
[ "$status" -eq 0 ] && cmp -s "$folder/ERROR" "$expected/ERROR" || fails "a folder ending in a line break"
