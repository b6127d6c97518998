#!/usr/bin/env bash
# Three solves timed with real keys, exported with murvo-cli, all cleared in
# the window (which keeps a backup), imported again: the page's statistics
# are those it had before. murvo-cli refuses to import while the window runs,
# whatever its runtime folder (the same, another, none), and a second window
# on the folder started from another runtime folder says so and ends.
# Usage: history_roundtrip.sh <murvo> <Sample.wav> <murvo-cli>
set -uo pipefail
CLI=$3
. "$(dirname "$0")/timing_lib.sh"

printf '[3x3]\r\nTARGETTIME=00:00.01\r\nRECORD=3\r\n' >"$T/app/murvo.ini"
start_xvfb
start_app
adf=$T/app/murvo.adf

for hold in 1.0 1.3 1.6; do
  start_by_stack_keys 1.4
  sleep "$hold"
  xte 'key space'   # stop
  sleep 0.5
  xte 'key space'   # record
  sleep 1.0
done
[ "$(log_count "$(folded "$adf")" 3x3)" = 3 ] || fail "expected three solves: $(cat "$adf")"
[ "$(grep -c '+[0-9][0-9]:[0-9][0-9]	' "$T/app/murvo.hst")" = 3 ] ||
  fail "three dated solves expected in the history: $(cat "$T/app/murvo.hst")"

stats() {
  for key in ALLAVERAGE AVERAGEOF FASTEST SLOWEST MEASURED RAAVERAGEOF RAFASTEST RASLOWEST \
             RAMEASURED RAMCOUNT 0 1 2; do
    printf '%s=%s\n' "$key" "$(ini_value "$(folded "$adf")" 3x3 "$key")"
  done
}
before=$(stats)
echo "$before"

"$CLI" export "$T/app" 3 --format cstimer --output "$T/solves.txt" || fail "export failed"
head -c 11 "$T/solves.txt" | grep -qx '{"session1"' || fail "export does not start as csTimer's"
"$CLI" import "$T/app" 3 "$T/solves.txt" >/dev/null 2>&1
[ $? = 3 ] || fail "import while the program runs was not refused with 3"
mkdir -p "$T/elsewhere" && chmod 700 "$T/elsewhere"
XDG_RUNTIME_DIR="$T/elsewhere" "$CLI" import "$T/app" 3 "$T/solves.txt" >/dev/null 2>&1
[ $? = 3 ] || fail "import from another runtime folder was not refused with 3"
env -u XDG_RUNTIME_DIR "$CLI" import "$T/app" 3 "$T/solves.txt" >/dev/null 2>&1
[ $? = 3 ] || fail "import without a runtime folder was not refused with 3"

# A second window on the folder from another session's runtime folder: its
# message, then the end with 255, the first window's records untouched.
(cd "$T/app" && XDG_RUNTIME_DIR="$T/elsewhere" exec ./murvo) >>"$T/app2.log" 2>&1 &
SECOND=$!
E2E_PIDS+=($SECOND)
box=$(timeout 20 xdotool search --sync --onlyvisible --pid "$SECOND" | head -n1)
[ -n "$box" ] || fail "the second window showed no message"
xdotool windowfocus --sync "$box" && xdotool key --window "$box" Return
for _ in $(seq 50); do kill -0 "$SECOND" 2>/dev/null || break; sleep 0.1; done
wait "$SECOND"
[ $? = 255 ] || fail "the second window did not end with 255"
xdotool windowfocus --sync "$WID" || fail "cannot focus the first window again"

xte 'keydown Control_L' 'key Delete' 'keyup Control_L'   # all-clear
sleep 0.5
kill -TERM "$APP_PID"
wait "$APP_PID"
[ "$(log_count "$(folded "$adf")" 3x3)" = 0 ] || fail "all-clear not saved"
ls "$T/app/murvo-backups/"murvo-*.adf >/dev/null 2>&1 || fail "no backup before the all-clear"

summary=$("$CLI" import "$T/app" 3 "$T/solves.txt") || fail "import failed"
[ "$summary" = "3 solves, 0 +2, 0 DNF" ] || fail "import summary: $summary"
after=$(stats)
[ "$after" = "$before" ] || fail "statistics differ after the round trip: $after"

start_app
[ "$(log_count "$(folded "$adf")" 3x3)" = 3 ] || fail "the window lost the imported solves"
echo "PASS"
