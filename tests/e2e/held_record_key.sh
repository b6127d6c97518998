#!/usr/bin/env bash
# The record key held as cubers hold it after a stop (past the repeat delay):
# exactly one solve is recorded, and the repeats start nothing: no inspection,
# no clock, no 0.00 solve. Then +2 clicked with the mouse and Space pressed:
# the focused +2 takes the Space, and the pending solve waits, whole, until
# it is recorded.
set -uo pipefail
. "$(dirname "$0")/a11y_lib.sh"
. "$(dirname "$0")/timing_lib.sh"

adf=$T/app/murvo.adf
ini=$T/app/murvo.ini
start_xvfb
start_a11y

pending() { a11y text text 計測タイム; }
pending_is() { [ "$(pending)" = "$1" ]; }
stopped_solve() {  # a solve of about a second, stopped by Space
  start_by_stack_keys 1.2
  sleep 1.0
  xte 'key space'
  wait_for 5 a11y_is push button 計測データを記録 "" || true
  wait_for 5 bash -c "[ -n \"\$(/usr/bin/python3 '$A11Y' text text 計測タイム 2>/dev/null)\" ]" ||
    fail "no pending time after the stop"
}

for key in space Return; do
  # An unbeatable target: no question, so only the held key could act.
  printf '[3x3]\r\nTARGETTIME=00:00.01\r\n' >"$ini"
  rm -f "$adf" "$adf-journal"
  start_app
  stopped_solve
  time=$(pending)
  xte "keydown $key" 'usleep 1300000' "keyup $key"
  wait_for 5 pending_is "" || fail "$key held: the solve was not recorded ($(pending))"
  sleep 1.5  # time for a repeat to start an inspection and a clock, were it let through
  [ "$(log_count "$(folded "$adf")" 3x3)" = 1 ] ||
    fail "$key held: $(log_count "$(folded "$adf")" 3x3) solves recorded: $(cat "$(folded "$adf")")"
  line=$(ini_value "$(folded "$adf")" 3x3 0)
  [ "${line%% : *} " = "$time" ] || fail "$key held: recorded '$line', the stop showed '$time'"
  a11y_is label Ready... Ready... || fail "$key held: the display no longer reads Ready... ($(a11y dump | grep '| label |' | head -3))"
  [ -z "$(pending)" ] || fail "$key held: a new solve is pending: $(pending)"
  kill "$APP_PID"; wait "$APP_PID" 2>/dev/null
done

# +2 by mouse, then Space on the +2 that the click focused.
printf '[3x3]\r\nTARGETTIME=00:00.01\r\n' >"$ini"
rm -f "$adf" "$adf-journal"
start_app
stopped_solve
time=$(pending)
click 'push button' 'ペナルティ 競技前中後で計+6まで'
wait_for 5 pending_is "${time}P+2 " || fail "the click gave no +2: '$(pending)'"
xte 'key space'
wait_for 5 pending_is "${time}P+2 P+2 " || fail "Space after the click: '$(pending)', focus $(a11y focused)"
sleep 1.0
[ "$(pending)" = "${time}P+2 P+2 " ] || fail "the pending solve changed: '$(pending)'"
[ "$(log_count "$(folded "$adf")" 3x3)" = 0 ] || fail "the click and Space recorded the solve"
# It is recorded by the record action, with both penalties.
xte 'keydown Control_L' 'key r' 'keyup Control_L'
wait_for 5 pending_is "" || fail "Ctrl+R did not record: '$(pending)'"
[ "$(log_count "$(folded "$adf")" 3x3)" = 1 ] || fail "no solve after Ctrl+R"
line=$(ini_value "$(folded "$adf")" 3x3 0)
case "$line" in *": P P") ;; *) fail "the log line lost its penalties: $line" ;; esac

# The third +2 disables the focused button: the focus must not fall on the
# cancel below it, so a habitual Space drops nothing and starts nothing.
stopped_solve
time=$(pending)
for n in 1 2 3; do click 'push button' 'ペナルティ 競技前中後で計+6まで'; sleep 0.3; done
wait_for 5 pending_is "${time}P+2 P+2 P+2 " || fail "three clicks gave '$(pending)'"
xte 'key space'
sleep 1.0
[ "$(pending)" = "${time}P+2 P+2 P+2 " ] || fail "Space after the third +2 dropped the solve: '$(pending)'"
a11y_is label Ready... Ready... && fail "Space after the third +2 went on to the next solve"
xte 'keydown Control_L' 'key r' 'keyup Control_L'
wait_for 5 pending_is "" || fail "Ctrl+R did not record: '$(pending)'"
line=$(ini_value "$(folded "$adf")" 3x3 1)
case "$line" in *": P P P") ;; *) fail "the log line lost its penalties: $line" ;; esac
echo PASS
