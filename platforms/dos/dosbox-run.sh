#!/bin/sh
# Runs a DOS program in DOSBox, headless, with the current directory as its
# drive C: and current directory, and exits with the program's exit status
# (its errorlevel).
#   dosbox-run.sh PROGRAM.COM [ARGUMENT...]
#   dosbox-run.sh BATCH.BAT   (a batch file, called, its output its own to redirect)
# The program is copied with a batch file into a scratch folder, drive D:.
# The batch file runs it with the arguments as its command tail and its
# standard output redirected to a file, which this script then prints, and
# writes the program's exact errorlevel to another file: that is how the
# status reaches this script. DOSBox shows standard error only on its own
# screen, unless the program makes handle 2 the file D:\ERR.TXT (as the
# tests' RUNLMS.COM does): that file is printed on standard error. DOSBox is
# killed after LMS_DOSBOX_SECONDS (default 120), and the run then fails with
# status 124. Settings, in the environment:
#   LMS_DOSBOX_WITH    files to copy to D: beside the program, one path a line
#   LMS_DOSBOX_FLOPPY  a floppy image to mount as A: and run in, instead of C:
# Needs dosbox (Debian: dosbox).
# It fails, with one line on stderr and a status of its own, rather than
# report a run that did not happen: a current folder that is gone, a program
# name that is not DOS's 8.3, a floppy image that is missing or cannot be
# written, a scratch folder that cannot be made or written (126); a drive
# that DOSBox could not mount, a program that it could not start or that
# left no status, or a disk found full after the run, the run's own or the
# scratch folder's (125): DOSBox takes a host write that failed for want of
# space as done, so a run on a full disk cannot be vouched for. DOSBox is
# handed only paths of the runner's own scratch folder, links to the folder
# and the image, so that any name that Linux allows reaches it unquoted.
set -eu
runner=dosbox-run.sh
refuse() { echo "$runner: $*" >&2; exit 126; }
fail() { echo "$runner: $*" >&2; exit 125; }
# disk_full FOLDER: whether a block written into FOLDER, and synced, fails
# for want of space. A folder that cannot be written for another reason
# (read-only, say) is not full, and root's reserve is room for root.
disk_full() {
  probe=$(mktemp "$1/.dosbox-run.XXXXXX" 2>&1) || {
    case $probe in *"No space left"*) return 0 ;; esac
    return 1
  }
  said=$(dd if=/dev/zero of="$probe" bs=4096 count=1 conv=fsync 2>&1) || :
  rm -f "$probe"
  case $said in *"No space left"*) return 0 ;; esac
  return 1
}
program=$1
shift
name=$(basename "$program" | tr '[:lower:]' '[:upper:]')
# DOS's 8.3 names: up to 8 characters, a dot, up to 3.
printf '%s\n' "$name" | grep -Eqx '[A-Z0-9_-]{1,8}\.[A-Z0-9_-]{1,3}' || refuse "$name is not a DOS 8.3 name"
[ -f "$program" ] || refuse "$program: no such program"
# (The dot keeps a line break that ends the folder's name from being taken
# off with pwd's own.)
here=$(pwd -P 2> /dev/null && echo .) && here=${here%?} && here=${here%?} &&
  [ -d "$here" ] && [ "$here" -ef . ] || refuse "the current folder is gone"
for file in "$@"; do
  case $file in *[%\<\>\|]*) refuse "'$file': COMMAND.COM would take % < > | in it for its own" ;; esac
done
scratch=$(mktemp -d 2> /dev/null) || refuse "no scratch folder can be made in ${TMPDIR:-/tmp} (TMPDIR)"
trap 'rm -rf "$scratch"' EXIT
case $scratch in
  *[!A-Za-z0-9/._-]*) refuse "the scratch folder $scratch has a name DOSBox cannot be handed (TMPDIR)" ;;
esac
# scratch_failed: the line for a write into the scratch folder that failed.
scratch_failed() {
  reason=
  if disk_full "$scratch"; then reason=": its disk is full"; fi
  refuse "the scratch folder $scratch (TMPDIR) cannot be written$reason"
}
cp "$program" "$scratch/$name" 2> /dev/null || scratch_failed
# One path a line, so that a path may hold spaces.
printf '%s\n' "${LMS_DOSBOX_WITH:-}" | while IFS= read -r file; do
  if [ -n "$file" ]; then
    cp "$file" "$scratch/$(basename "$file" | tr '[:lower:]' '[:upper:]')" 2> /dev/null || exit 1
  fi
done || scratch_failed
ln -s "$here" "$scratch/work" 2> /dev/null || scratch_failed
drive=C:
mount_work="mount c \"$scratch/work\""
if [ -n "${LMS_DOSBOX_FLOPPY:-}" ]; then
  image=$LMS_DOSBOX_FLOPPY
  [ -f "$image" ] || refuse "$image: no such floppy image"
  # (Root may write any file but an immutable one, which this tells too.)
  (: >> "$image") 2> /dev/null || refuse "$image: the floppy image cannot be written"
  image=$(realpath "$image" && echo .) && image=${image%?} && image=${image%?}
  ln -s "$image" "$scratch/floppy.img" 2> /dev/null || scratch_failed
  drive=A:
  mount_work="imgmount a \"$scratch/floppy.img\" -t floppy"
fi
# The batch file's name, which the drive of the run cannot hold: were the
# drive not mounted, the batch file would find itself still on D:.
batch=R$(printf '%07d' $(($$ % 10000000))).BAT
{
  echo "@ECHO OFF"
  echo "$drive"
  echo "IF EXIST $batch GOTO end"
  echo "ECHO ran > D:\\RAN.TXT"
  case $name in
    *.BAT) echo "CALL D:\\$name" ;;  # (a batch file run without CALL would not return)
    *) echo "D:\\$name $* > D:\\OUT.TXT" ;;
  esac
  # IF ERRORLEVEL n holds for every errorlevel of n or more, so the first
  # that holds, counting down, names the exact one. (The shell opens a
  # line's redirection even when its IF fails, so each write has a line of
  # its own.)
  n=255
  while [ $n -ge 0 ]; do
    echo "IF ERRORLEVEL $n GOTO s$n"
    n=$((n - 1))
  done
  n=255
  while [ $n -ge 0 ]; do
    printf ':s%d\nECHO %d > D:\\STATUS.TXT\nGOTO end\n' $n $n
    n=$((n - 1))
  done
  echo ":end"
} | sed 's/$/\r/' > "$scratch/$batch" 2> /dev/null || scratch_failed
cat > "$scratch/dosbox.conf" 2> /dev/null <<CONF || scratch_failed
[sdl]
output=surface
[cpu]
cycles=max
[dosbox]
memsize=16
CONF
limit=${LMS_DOSBOX_SECONDS:-120}
finished=0
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout -s KILL "$limit" dosbox -conf "$scratch/dosbox.conf" \
    -c "$mount_work" -c "mount d \"$scratch\"" -c "d:" -c "call $batch" -c "exit" \
    > "$scratch/dosbox.log" 2>&1 || finished=$?
if [ "$finished" -eq 137 ]; then
  echo "dosbox-run.sh: $name did not finish within $limit s; DOSBox was killed" >&2
  exit 124
fi
# DOSBox takes a host write that failed for want of space as done: the
# scratch folder's (the program's output and status) and the run's own
# disk (the folder, or the folder that holds the floppy image, whose holes
# a write must fill) must still have room, or the run cannot be vouched for.
if disk_full "$scratch"; then
  fail "the disk of the scratch folder $scratch (TMPDIR) is full: DOSBox may have lost what $name printed"
fi
if [ ! -f "$scratch/RAN.TXT" ]; then
  fail "DOSBox could not mount $drive for the run (${LMS_DOSBOX_FLOPPY:-$here})"
fi
status=$(tr -dc '0-9' < "$scratch/STATUS.TXT" 2> /dev/null) || status=
if [ -z "$status" ]; then
  fail "$name did not finish in DOSBox: $(tr -d '\r' < "$scratch/dosbox.log" | tail -1)"
fi
run_disk=$here
if [ -n "${LMS_DOSBOX_FLOPPY:-}" ]; then
  run_disk=$(dirname "$image" && echo .) && run_disk=${run_disk%?} && run_disk=${run_disk%?}
fi
if disk_full "$run_disk"; then
  fail "the disk of $run_disk is full: DOSBox reports the writes that it could not make as made"
fi
if head -c 64 "$scratch/OUT.TXT" 2> /dev/null | grep -q "^Illegal command"; then
  fail "DOSBox could not start $name: $(head -1 "$scratch/OUT.TXT" | tr -d '\r')"
fi
if [ -f "$scratch/OUT.TXT" ]; then
  cat "$scratch/OUT.TXT"
fi
if [ -f "$scratch/ERR.TXT" ]; then
  cat "$scratch/ERR.TXT" >&2
fi
exit "$status"
