#!/usr/bin/env bash
# One solve timed with real key events under Xvfb: both Shifts held past a
# second and released, Space to stop, Space to record. The record data file
# (through its journal) holds the solve at once; after SIGKILL the next start
# folds the journal into the file and the page still has it;
# a reset reaches the file at once too, and SIGTERM closes the window.
set -uo pipefail
. "$(dirname "$0")/timing_lib.sh"

# A target the solve cannot beat: no question box waits for an answer.
printf '[3x3]\r\nTARGETTIME=00:00.01\r\n' >"$T/app/murvo.ini"
start_xvfb
start_app
adf=$T/app/murvo.adf

start_by_stack_keys 1.4
sleep 2.0
xte 'key space'   # stop at the press
sleep 0.5
xte 'key space'   # record on the focused record button
sleep 1.0

[ -f "$adf" ] || [ -f "$adf-journal" ] || fail "no record data after the solve"
[ "$(log_count "$(folded "$adf")" 3x3)" = 1 ] || fail "expected one logged solve: $(cat "$adf")"
line=$(ini_value "$(folded "$adf")" 3x3 0)
time=${line%% : *}
echo "logged: $line"
awk -v t="$time" 'BEGIN { exit !(t >= 1.95 && t <= 3.0) }' || fail "time $time is not about 2 s"
measured=$(ini_value "$(folded "$adf")" 3x3 MEASURED)
[ "$measured" = "BW$time" ] || fail "measured list '$measured'"

# Killed: the solve is in the journal only; the next start folds it into the file.
kill -9 "$APP_PID"
wait "$APP_PID" 2>/dev/null
[ "$(log_count "$(folded "$adf")" 3x3)" = 1 ] || fail "the solve was not on the disk at the kill"
start_app
[ "$(log_count "$adf" 3x3)" = 1 ] || fail "the solve was lost: $(cat "$adf" "$adf-journal" 2>&1)"
[ -e "$adf-journal" ] && fail "the journal was not folded in at the start"

# The page holds the solve again. A reset reaches the file at once: a crash
# after it must not bring the solve back.
[ "$(ini_value "$(folded "$adf")" 3x3 MEASURED)" = "BW$time" ] || fail "list lost after restart"
xte 'keydown Shift_L' 'key Delete' 'keyup Shift_L'
sleep 0.5
[ "$(log_count "$(folded "$adf")" 3x3)" = 0 ] || fail "the reset did not reach the file: $(cat "$adf")"
kill -9 "$APP_PID"
wait "$APP_PID" 2>/dev/null
start_app
[ "$(log_count "$(folded "$adf")" 3x3)" = 0 ] || fail "the solve came back after the reset"
[ -z "$(ini_value "$(folded "$adf")" 3x3 MEASURED)" ] || fail "list still there after the reset"
# A session end closes the window as its close box does.
kill -TERM "$APP_PID"
for i in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "SIGTERM did not close the window"
wait "$APP_PID"
status=$?
[ "$status" = 0 ] || fail "exit status $status after SIGTERM"
[ "$(log_count "$(folded "$adf")" 3x3)" = 0 ] || fail "SIGTERM closed with a solve: $(cat "$adf")"
echo "PASS"
