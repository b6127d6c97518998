#!/usr/bin/env bash
# A StackMat timer on the sound card's input: a private PulseAudio with two
# null sinks, the first for the program's own sounds, the second carrying a
# synthesised recording of a whole solve of 12.345 s on a Gen 4 timer. Its
# monitor is offered as an ordinary input, "linein" (Qt lists no monitor
# sources), which the program listens to; the timer's start starts the solve,
# its stop stops it, and Space records the timer's own time, 12.35.
# Usage: stackmat_solve.sh <murvo> <Sample.wav> <stackmat-wav>
set -uo pipefail
. "$(dirname "$0")/timing_lib.sh"
WAVTOOL=$3

pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$T/pulse.sock" \
  -L "module-null-sink sink_name=sounds" \
  -L "module-null-sink sink_name=stackmat rate=48000 channels=2" \
  -L "module-remap-source master=stackmat.monitor source_name=linein" \
  >"$T/pulse.log" 2>&1 &
E2E_PIDS+=($!)
for i in $(seq 50); do [ -S "$T/pulse.sock" ] && break; sleep 0.1; done
[ -S "$T/pulse.sock" ] || fail "no sound server: $(cat "$T/pulse.log")"
export PULSE_SERVER=unix:$T/pulse.sock
for i in $(seq 50); do pactl list short sources 2>/dev/null | grep -qw linein && break; sleep 0.1; done
pactl set-default-sink sounds

"$WAVTOOL" "$T/solve.wav" --solve 12345 --gen 4 --rate 44100 --inverted || fail "stackmat-wav"
# A target the solve cannot beat: no question box waits for an answer.
printf '[3x3]\r\nTARGETTIME=00:00.01\r\n[STACKMAT]\r\nINPUT=linein\r\n' >"$T/app/murvo.ini"
start_xvfb
start_app
adf=$T/app/murvo.adf

# CPU ticks (1/100 s) of the listening thread, and of the whole program.
listener_ticks() {
  local t
  for t in /proc/"$APP_PID"/task/*; do
    [ "$(cat "$t/comm" 2>/dev/null)" = StackmatInput ] &&
      awk '{ print $14 + $15 }' "$t/stat" && return
  done
  echo none
}
process_ticks() { awk '{ print $14 + $15 }' /proc/"$APP_PID"/stat; }
l0=$(listener_ticks)
[ "$l0" != none ] || fail "no listening thread"
p0=$(process_ticks)
s0=$(date +%s.%N)
paplay -d stackmat "$T/solve.wav" || fail "paplay"
s1=$(date +%s.%N)
l1=$(listener_ticks)
p1=$(process_ticks)
share=$(awk -v a="$l0" -v b="$l1" -v s="$s0" -v e="$s1" 'BEGIN { printf "%.4f", (b - a) / 100 / (e - s) }')
whole=$(awk -v a="$p0" -v b="$p1" -v s="$s0" -v e="$s1" 'BEGIN { printf "%.4f", (b - a) / 100 / (e - s) }')
# A figure, not a verdict: it depends on the build and on what else runs
# (bench/timing_bench.sh measures it on a release build).
echo "listening thread: $share of a core; whole program while following the solve: $whole"
sleep 0.5
xte 'key space'   # record on the focused record button
sleep 1.0

[ -f "$adf" ] || [ -f "$adf-journal" ] || fail "no record data after the solve"
[ "$(log_count "$(folded "$adf")" 3x3)" = 1 ] || fail "expected one logged solve: $(cat "$adf")"
line=$(ini_value "$(folded "$adf")" 3x3 0)
echo "logged: $line"
[ "${line%% : *}" = "12.35" ] || fail "logged '$line', not the timer's 12.35"
[ "$(ini_value "$(folded "$adf")" 3x3 MEASURED)" = "BW12.35" ] || fail "measured list"

# Closing stops the capture and ends its thread: the window closes at once.
kill -TERM "$APP_PID"
for i in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "the window did not close while listening"
wait "$APP_PID"
status=$?
[ "$status" = 0 ] || fail "exit status $status"
echo "PASS"
