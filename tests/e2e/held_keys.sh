#!/usr/bin/env bash
# Keys held down as cubers hold them: Space or Enter kept down for 1.5 s after
# the stop, and Enter kept down on the record that opens the target question.
# Their repeats must reach nothing: no solve recorded on its own, no question
# answered, no new inspection or solve.
set -uo pipefail
. "$(dirname "$0")/timing_lib.sh"

adf=$T/app/murvo.adf
ini=$T/app/murvo.ini
start_xvfb

for key in space Return; do
  # An unbeatable target: no question, so only the held key could act.
  printf '[3x3]\r\nTARGETTIME=00:00.01\r\n' >"$ini"
  rm -f "$adf" "$adf-journal"
  start_app
  start_by_stack_keys 1.4
  sleep 1.0
  xte "keydown $key" 'usleep 1500000' "keyup $key"
  sleep 0.5
  [ "$(log_count "$(folded "$adf")" 3x3)" = 0 ] || fail "$key held after the stop recorded: $(cat "$adf")"
  # The time still waits: one press of Space records it.
  xte 'key space'
  sleep 0.8
  [ "$(log_count "$(folded "$adf")" 3x3)" = 1 ] || fail "$key: the stopped time was not kept"
  kill "$APP_PID"; wait "$APP_PID" 2>/dev/null
done

# A target every solve beats: the record asks. Enter held on the record
# button opens the question; its repeats must not answer it.
printf '[3x3]\r\nTARGETTIME=59:59.99\r\n' >"$ini"
before=$(md5sum <"$ini")
rm -f "$adf" "$adf-journal"
start_app
start_by_stack_keys 1.4
sleep 1.0
xte 'key space'
sleep 0.5
xte 'keydown Return' 'usleep 1500000' 'keyup Return'
sleep 0.5
[ "$(md5sum <"$ini")" = "$before" ] || fail "the held Enter answered the target question"
# The solve is on the disk while the question is open.
[ "$(log_count "$(folded "$adf")" 3x3)" = 1 ] || fail "no solve on the disk while the question is open"
kill -9 "$APP_PID"; wait "$APP_PID" 2>/dev/null
[ "$(log_count "$(folded "$adf")" 3x3)" = 1 ] || fail "the solve was lost with the question open"
echo PASS
