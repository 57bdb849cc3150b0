#!/bin/sh
# Runs a DOS program in DOSBox, headless, with the current directory as its
# drive C: and current directory, and exits with the program's exit status.
#   dosbox-run.sh PROGRAM.COM
# The program is copied with a batch file into a scratch folder, drive D:.
# The batch file writes the program's errorlevel to a file, which is how the
# status reaches this script. Needs dosbox (Debian: dosbox).
set -eu
program=$1
name=$(basename "$program" | tr '[:lower:]' '[:upper:]')
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$program" "$scratch/$name"
cat > "$scratch/RUN.BAT" <<BAT
@ECHO OFF
C:
D:\\$name
IF ERRORLEVEL 2 GOTO high
IF ERRORLEVEL 1 GOTO one
ECHO 0 > D:\\STATUS.TXT
GOTO end
:one
ECHO 1 > D:\\STATUS.TXT
GOTO end
:high
ECHO 2 > D:\\STATUS.TXT
:end
BAT
sed -i 's/$/\r/' "$scratch/RUN.BAT"
cat > "$scratch/dosbox.conf" <<CONF
[sdl]
output=surface
[cpu]
cycles=max
[dosbox]
memsize=16
CONF
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  dosbox -conf "$scratch/dosbox.conf" \
    -c "mount c \"$(pwd)\"" -c "mount d \"$scratch\"" -c "d:" -c "call RUN.BAT" -c "exit" \
    > "$scratch/dosbox.log" 2>&1 || true
if [ ! -f "$scratch/STATUS.TXT" ]; then
  echo "dosbox-run.sh: $name did not finish in DOSBox:" >&2
  cat "$scratch/dosbox.log" >&2
  exit 125
fi
status=$(tr -dc '0-9' < "$scratch/STATUS.TXT")
exit "$status"
