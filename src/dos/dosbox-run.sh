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
# written (126); a drive that DOSBox could not mount, or a program that it
# could not start (125). DOSBox is handed only paths of the runner's own
# scratch folder, links to the folder and the image, so that any name that
# Linux allows reaches it unquoted.
set -eu
runner=dosbox-run.sh
refuse() { echo "$runner: $*" >&2; exit 126; }
program=$1
shift
name=$(basename "$program" | tr '[:lower:]' '[:upper:]')
# DOS's 8.3 names: up to 8 characters, a dot, up to 3.
printf '%s\n' "$name" | grep -Eqx '[A-Z0-9_-]{1,8}\.[A-Z0-9_-]{1,3}' || refuse "$name is not a DOS 8.3 name"
[ -f "$program" ] || refuse "$program: no such program"
here=$(pwd -P 2> /dev/null) && [ -d "$here" ] && [ "$here" -ef . ] ||
  refuse "the current folder is gone"
for file in "$@"; do
  case $file in *[%\<\>\|]*) refuse "'$file': COMMAND.COM would take % < > | in it for its own" ;; esac
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
case $scratch in
  *[!A-Za-z0-9/._-]*) refuse "the scratch folder $scratch has a name DOSBox cannot be handed (TMPDIR)" ;;
esac
cp "$program" "$scratch/$name"
# One path a line, so that a path may hold spaces.
printf '%s\n' "${LMS_DOSBOX_WITH:-}" | while IFS= read -r file; do
  if [ -n "$file" ]; then
    cp "$file" "$scratch/$(basename "$file" | tr '[:lower:]' '[:upper:]')"
  fi
done
ln -s "$here" "$scratch/work"
drive=C:
mount_work="mount c \"$scratch/work\""
if [ -n "${LMS_DOSBOX_FLOPPY:-}" ]; then
  image=$LMS_DOSBOX_FLOPPY
  [ -f "$image" ] || refuse "$image: no such floppy image"
  # (Root may write any file but an immutable one, which this tells too.)
  (: >> "$image") 2> /dev/null || refuse "$image: the floppy image cannot be written"
  ln -s "$(realpath "$image")" "$scratch/floppy.img"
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
} | sed 's/$/\r/' > "$scratch/$batch"
cat > "$scratch/dosbox.conf" <<CONF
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
if [ ! -f "$scratch/RAN.TXT" ]; then
  echo "$runner: DOSBox could not mount $drive for the run (${LMS_DOSBOX_FLOPPY:-$here})" >&2
  exit 125
fi
if [ ! -f "$scratch/STATUS.TXT" ]; then
  echo "$runner: $name did not finish in DOSBox: $(tr -d '\r' < "$scratch/dosbox.log" | tail -1)" >&2
  exit 125
fi
# DOSBox takes a host write that failed for want of space as done.
if [ -z "${LMS_DOSBOX_FLOPPY:-}" ] && [ "$(df -P "$here" | awk 'NR == 2 { print $4 }')" = 0 ]; then
  echo "$runner: the disk of $here is full: DOSBox reports the writes that it could not make as made" >&2
  exit 125
fi
if head -c 64 "$scratch/OUT.TXT" 2> /dev/null | grep -q "^Illegal command"; then
  echo "$runner: DOSBox could not start $name: $(head -1 "$scratch/OUT.TXT" | tr -d '\r')" >&2
  exit 125
fi
if [ -f "$scratch/OUT.TXT" ]; then
  cat "$scratch/OUT.TXT"
fi
if [ -f "$scratch/ERR.TXT" ]; then
  cat "$scratch/ERR.TXT" >&2
fi
status=$(tr -dc '0-9' < "$scratch/STATUS.TXT")
exit "$status"
