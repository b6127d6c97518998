#!/usr/bin/env bash
# Starting the clock with the stack keys plays the start sound: a private
# PulseAudio with one pipe sink records what the program plays, and sox
# measures a quiet stretch before the start and the stretch after it.
set -uo pipefail
. "$(dirname "$0")/timing_lib.sh"

start_recording_sink

sox -n -r 44100 -c 1 -b 16 "$T/app/go.wav" synth 0.6 sine 660 gain -3 || fail "sox"
printf '[TIMER]\r\nSTARTSOUND=go.wav\r\n' >"$T/app/murvo.ini"

start_xvfb
start_app
sleep 1.5  # the start behind the splash has played its sound by now
size() { stat -c %s "$T/pipe.raw"; }
quiet_from=$(size)
sleep 1.0
quiet_to=$(size)
start_by_stack_keys 1.3
sleep 1.5
played_to=$(size)

# Peak amplitude (0..1) of a byte range of the recording.
peak() {
  local from=$(( $1 / 2 * 2 )) len=$(( ($2 - $1) / 2 * 2 ))
  [ "$len" -gt 0 ] || { echo 0; return; }
  tail -c +$((from + 1)) "$T/pipe.raw" | head -c "$len" |
    sox -t raw -r 44100 -e signed -b 16 -c 1 - -n stat 2>&1 |
    awk '/Maximum amplitude/ { print $3 }'
}
quiet=$(peak "$quiet_from" "$quiet_to")
played=$(peak "$quiet_to" "$played_to")
echo "peak before the start: $quiet, after: $played"
awk -v q="$quiet" 'BEGIN { exit !(q < 0.01) }' || fail "not quiet before the start ($quiet)"
awk -v p="$played" 'BEGIN { exit !(p > 0.2) }' || fail "the start played nothing ($played)"
echo "PASS"
