#!/bin/sh
# Runs a DOS program in DOSBox, headless, with the current directory as its
# drive C: and current directory, and exits with the program's exit status
# (its errorlevel).
#   dosbox-run.sh PROGRAM.COM [ARGUMENT...]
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
set -eu
program=$1
shift
name=$(basename "$program" | tr '[:lower:]' '[:upper:]')
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$program" "$scratch/$name"
# One path a line, so that a path may hold spaces.
printf '%s\n' "${LMS_DOSBOX_WITH:-}" | while IFS= read -r file; do
  if [ -n "$file" ]; then
    cp "$file" "$scratch/$(basename "$file" | tr '[:lower:]' '[:upper:]')"
  fi
done
drive=C:
mount_work="mount c \"$(pwd)\""
if [ -n "${LMS_DOSBOX_FLOPPY:-}" ]; then
  drive=A:
  mount_work="imgmount a \"$LMS_DOSBOX_FLOPPY\" -t floppy"
fi
{
  echo "@ECHO OFF"
  echo "$drive"
  echo "D:\\$name $* > D:\\OUT.TXT"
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
} | sed 's/$/\r/' > "$scratch/RUN.BAT"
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
    -c "$mount_work" -c "mount d \"$scratch\"" -c "d:" -c "call RUN.BAT" -c "exit" \
    > "$scratch/dosbox.log" 2>&1 || finished=$?
if [ "$finished" -eq 137 ]; then
  echo "dosbox-run.sh: $name did not finish within $limit s; DOSBox was killed" >&2
  exit 124
fi
if [ ! -f "$scratch/STATUS.TXT" ]; then
  echo "dosbox-run.sh: $name did not finish in DOSBox:" >&2
  cat "$scratch/dosbox.log" >&2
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
