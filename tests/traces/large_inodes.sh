#!/bin/sh
# Runs lms where inode numbers are past 2^32, as on an XFS over 1 TiB: a
# program built without 64-bit file interfaces cannot look at its files
# there. One name of two is still refused, and each trace file is still
# synced (fdatasync, seen by strace, or by qemu-user's -strace), with the
# expected bytes.
#   LMS_TRACES='DESIRED Y_OUT ERROR' large_inodes.sh WORK EXPECTED LMS [EMULATOR...]
# The filesystem is a sparse 4 TiB image, mounted through a loop device in
# a mount namespace of the test's own: when the test ends, however it ends,
# the namespace goes, the mount with it, and the loop device (autoclear)
# with that. It needs root, unshare, losetup and mkfs.xfs (xfsprogs);
# without them it skips (status 77) with one line saying why.
set -eu
work=$(realpath -m "$1") expected=$(realpath "$2") lms=$(realpath "$3")
shift 3
: "${LMS_TRACES:?names the trace files}"
skip() { echo "large_inodes.sh: skipped: $*"; exit 77; }
fail() { echo "large_inodes.sh: $*" >&2; exit 1; }

if [ -z "${LMS_LARGE_INODES_INSIDE:-}" ]; then
  [ "$(id -u)" -eq 0 ] || skip "only root can mount a filesystem image"
  for tool in unshare losetup mkfs.xfs mount; do
    command -v $tool > /dev/null 2>&1 || PATH=$PATH:/usr/sbin:/sbin command -v $tool > /dev/null 2>&1 ||
      skip "$tool is not installed (mkfs.xfs: apt-get install xfsprogs)"
  done
  rm -rf "$work"
  mkdir -p "$work"
  unshare --mount --propagation private true 2> /dev/null || skip "no mount namespace can be made here"
  LMS_LARGE_INODES_INSIDE=1 PATH=$PATH:/usr/sbin:/sbin \
    exec unshare --mount --propagation private "$0" "$work" "$expected" "$lms" "$@"
fi

# In the namespace. Allocation groups of 2^28 blocks put the inodes of the
# third group and later past 2^32; a folder's files take inodes of its group.
cd "$work"
truncate -s 4T image
mkfs.xfs -q -K -l size=64m -d agsize=268435455b image || fail "mkfs.xfs could not make the image"
mkdir mnt
mount -o loop image mnt 2> mount.log || skip "the image cannot be mounted here: $(cat mount.log)"
rm image  # the loop device holds it open; its space goes when the test ends
folder=
for i in 1 2 3 4 5 6 7 8; do
  mkdir "mnt/f$i"
  if [ "$(stat -c %i "mnt/f$i")" -gt 4294967295 ]; then
    folder=$PWD/mnt/f$i
    break
  fi
done
[ -n "$folder" ] || fail "no folder on the image has an inode number past 2^32"
: > "$folder/probe"
[ "$(stat -c %i "$folder/probe")" -gt 4294967295 ] || fail "a file in $folder has a small inode number"
rm "$folder/probe"

# traced LOG: runs lms in $folder with each fdatasync written to LOG.
traced() {
  if [ -n "$emulator" ]; then
    (cd "$folder" && $emulator -strace "$lms") 2> "$1.err" > /dev/null
  else
    # (LeakSanitizer, in a sanitizer build, cannot work under ptrace.)
    (cd "$folder" && strace -f -o "$1.err" -E ASAN_OPTIONS=detect_leaks=0 -e trace=fdatasync "$lms") \
      2> "$1.msg" > /dev/null
  fi
}
emulator="$*"
command -v strace > /dev/null || [ -n "$emulator" ] || skip "strace is not installed"

# A run: status 0, the expected bytes, and three fdatasync calls that
# succeeded.
status=0
traced "$work/run" || status=$?
[ "$status" -eq 0 ] || fail "lms exited with status $status where inode numbers are past 2^32: $(grep -hvE '^[0-9]+ |fdatasync' "$work/run.err" "$work/run.msg" 2> /dev/null | head -3)"
for name in $LMS_TRACES; do
  cmp -s "$folder/$name" "$expected/$name" || fail "$name is not the expected trace"
done
synced=$(grep -c 'fdatasync(.*= 0' "$work/run.err" || true)
count=$(printf '%s\n' $LMS_TRACES | wc -l)
[ "$synced" -eq "$count" ] || fail "$synced trace files were synced, not $count"

# Y_OUT a link to DESIRED: refused by name.
rm "$folder"/*
ln -s DESIRED "$folder/Y_OUT"
status=0
(cd "$folder" && $emulator "$lms") > /dev/null 2> "$work/linked.err" || status=$?
[ "$status" -eq 1 ] && grep -q "lms: Y_OUT: the same file as DESIRED" "$work/linked.err" ||
  fail "Y_OUT a link to DESIRED: status $status, $(head -1 "$work/linked.err")"
[ ! -s "$folder/DESIRED" ] && [ ! -e "$folder/ERROR" ] || fail "the refused run wrote a trace file"
echo "large_inodes.sh: in $folder (inode $(stat -c %i "$folder")): the run synced 3 files, and the link was refused"
