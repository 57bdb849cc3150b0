#!/usr/bin/env bash
# A stop sent while the files are written waits until they are closed: the
# run then ends as the stop ends it, with every file whole. The last trace
# file is a FIFO that the test holds open and has filled, so that the run
# waits at its write, once the others are written; the stop (SIGINT, which
# Wine hands a Windows program as Ctrl+C) comes then. Half a second later
# the run must still be there; drained, the FIFO must get its records, and
# the run must end with STATUS (how the emulator reports the stop's exit:
# 58 under Wine, the low byte of Windows's STATUS_CONTROL_C_EXIT).
#   LMS_TRACES='DESIRED Y_OUT ERROR' stop.sh WORK EXPECTED STATUS LMS [EMULATOR...]
# Each wait has a deadline; on any failure the run is killed, and the line
# says what did not come.
set -euo pipefail
work=$(realpath -m "$1") expected=$(realpath "$2") status=$3 lms=$(realpath "$4")
shift 4
: "${LMS_TRACES:?names the trace files}"
read -r -a traces <<< "$LMS_TRACES"
fifo=${traces[-1]}
size=$(stat -c %s "$expected/$fifo")
pid=
fail() {
  echo "stop.sh: $*" >&2
  [ -z "$pid" ] || kill -KILL "$pid" 2> /dev/null || true
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
cd "$work"
mkfifo "$fifo"
exec 3<> "$fifo"
# (dd stops, failing, when the FIFO takes no more.)
filled=$({ dd if=/dev/zero of=/dev/fd/3 bs=4096 oflag=nonblock 2>&1 || true; } | sed -n 's/^\([0-9]*\) bytes.*/\1/p')
[ "${filled:-0}" -gt 0 ] || fail "the FIFO $fifo could not be filled"

# (A shell starts a command in the background with SIGINT ignored: the
# run meets it as a shell would start it in the foreground.)
env --default-signal=INT "$@" "$lms" > stdout 2> stderr &
pid=$!
# The files before the FIFO, whole: the run is then at the FIFO's write.
whole() {
  local name
  for name in "${traces[@]}"; do
    [ "$name" = "$fifo" ] || cmp -s "$expected/$name" "$name" || return 1
  done
}
for ((tick = 0; tick < 600; ++tick)); do
  whole && break
  kill -0 "$pid" 2> /dev/null || fail "lms ended before it wrote $fifo: $(cat stderr)"
  sleep 0.1
done
whole || fail "lms did not write the files before $fifo within 60 s"

kill -INT "$pid"
sleep 0.5
kill -0 "$pid" 2> /dev/null || fail "the stop did not wait for $fifo: lms ended at once"
timeout 30 head -c $((filled + size)) <&3 | tail -c "$size" > received ||
  fail "lms did not write $fifo's records within 30 s of the drain"
cmp -s "$expected/$fifo" received || fail "$fifo did not get its records: $(cmp "$expected/$fifo" received || true)"
for ((tick = 0; tick < 300; ++tick)); do
  kill -0 "$pid" 2> /dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2> /dev/null && fail "lms did not end within 30 s of its last write"
ended=0
wait "$pid" || ended=$?
pid=
[ "$ended" -eq "$status" ] || fail "lms ended with status $ended, not $status (the stop's): $(cat stderr)"
whole || fail "a file before $fifo is not whole at the end"
# (Only standard output: an emulator may speak on standard error.)
[ ! -s stdout ] || fail "lms printed: $(cat stdout)"
echo "stop.sh: the stop waited for $fifo, and every file is whole"
