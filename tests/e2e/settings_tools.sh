#!/usr/bin/env bash
# The settings dialog and the kitchen timer with real key events under Xvfb.
# The 4x4x4 X was edited by hand to 12 while the page counts with 5: OK in the
# dialog asks first, Enter on the question keeps everything (Cancel is the
# default), a confirmed OK clears the 4x4x4 page only and writes both files.
# Then SIGTERM while the kitchen timer runs saves both files and exits 0.
set -uo pipefail
. "$(dirname "$0")/timing_lib.sh"

ini=$T/app/murvo.ini
adf=$T/app/murvo.adf
tools="$T/app/murvo. ini"
printf '[KORVEDAN]\r\nDEV=1\r\n[4x4]\r\nRECORD=5\r\n' >"$ini"
printf '[3x3]\r\nMEASURED=12.00 13.00 \r\n0=12.00 : R \r\n1=13.00 : U \r\n[4x4]\r\nMEASURED=01:00.00 \r\n0=01:00.00 : R \r\n' >"$adf"
start_xvfb
start_app

# Edited by hand while the program runs.
printf '[KORVEDAN]\r\nDEV=1\r\n[4x4]\r\nRECORD=12\r\n' >"$ini"
cp "$ini" "$T/ini.before"

dialog_open() { xdotool search --onlyvisible --name '^Murvo 設定$' >/dev/null 2>&1; }

xte 'keydown Alt_L' 'key t' 'keyup Alt_L'
sleep 0.5
xte 'key o'
for i in $(seq 50); do dialog_open && break; sleep 0.1; done
dialog_open || fail "Alt+T, O opened no settings dialog"
DID=$(xdotool search --onlyvisible --name '^Murvo 設定$' | head -n1)
xdotool windowfocus --sync "$DID" 2>/dev/null

xte 'key Return'   # OK: the dialog's 12 is not the page's 5, so it asks
sleep 0.8
xte 'key Return'   # Cancel, the question's default
sleep 0.8
dialog_open || fail "Enter on the question closed the dialog"
cmp -s "$ini" "$T/ini.before" || fail "the refused question wrote the settings file"
[ "$(log_count "$(folded "$adf")" 4x4)" = 1 ] || fail "the refused question cleared the page"

xdotool windowfocus --sync "$DID" 2>/dev/null
xte 'key Return'   # OK again
sleep 0.8
xte 'key Tab' 'key Return'   # the question's OK
sleep 1.0
dialog_open && fail "the confirmed dialog stayed open"
[ "$(ini_value "$ini" 4x4 RECORD)" = 12 ] || fail "RECORD not written: $(cat "$ini")"
[ "$(ini_value "$ini" KORVEDAN DEV)" = 1 ] || fail "DEV lost: $(cat "$ini")"
[ -n "$(ini_value "$ini" INSPECTION COUNTREPEAT)" ] || fail "not every key written"
[ "$(log_count "$(folded "$adf")" 4x4)" = 0 ] || fail "the 4x4x4 page was not cleared on disk: $(cat "$adf")"
[ "$(log_count "$(folded "$adf")" 3x3)" = 2 ] || fail "the 3x3x3 page lost its solves: $(cat "$adf")"
[ -z "$(ini_value "$(folded "$adf")" 4x4 MEASURED)" ] || fail "4x4x4 list still on disk"

# Tools menu, third entry: the kitchen timer; Enter starts it.
xdotool windowfocus --sync "$WID" 2>/dev/null
xte 'keydown Alt_L' 'key t' 'keyup Alt_L'
sleep 0.5
xte 'key Down' 'key Down' 'key Return'
sleep 1.0
KID=$(xdotool search --onlyvisible --name '^キッチンタイマー$' | head -n1)
[ -n "$KID" ] || fail "no kitchen timer"
xdotool search --onlyvisible --name '^Ralvenix$' >/dev/null && fail "the main window stayed visible"
xdotool windowfocus --sync "$KID" 2>/dev/null
xte 'key Return'
sleep 1.5
kill -TERM "$APP_PID"
for i in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "SIGTERM did not end the program"
wait "$APP_PID"
status=$?
[ "$status" = 0 ] || fail "exit status $status after SIGTERM"
[ "$(ini_value "$tools" KITCHEN MINUTES)" = 5 ] || fail "tool settings not written: $(cat "$tools" 2>&1)"
[ "$(log_count "$(folded "$adf")" 3x3)" = 2 ] || fail "records lost at the session end: $(cat "$adf")"
echo "PASS"
