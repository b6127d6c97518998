#!/usr/bin/env bash
# Reports and scramble files with real key and mouse events under Xvfb:
# three solves, the recent report saved through the real save dialog and read
# back; a scramble saved, a new one generated, the saved one loaded (proved by
# saving the page's scramble again and comparing the files).
set -uo pipefail
. "$(dirname "$0")/timing_lib.sh"

out=$T/out
mkdir -p "$out"
# A target no solve beats (no question box), and the dialogs' start folder.
printf '[3x3]\r\nTARGETTIME=00:00.01\r\n[DATA]\r\nNAME=Taro\r\nSAVEDIR=%s\r\n' "$out" >"$T/app/murvo.ini"
start_xvfb
start_app

# Places of the controls inside the window, as laid out by the program: the
# upper area of a cube page lies below the menu bar, the time area and the
# page tabs.
menu_h=$(xdotool getwindowgeometry "$WID" | awk '/Geometry/ { split($2, s, "x"); print s[2] - 438 }')
page_top=$((menu_h + 92 + ${E2E_TAB_H:-29}))
click_page() { # x y inside the page's upper area
  xdotool mousemove --window "$WID" "$1" $((page_top + $2)) click 1
}

# The first window with that exact title, focused.
window_named() {
  local w
  w=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1) || return 1
  [ -n "$w" ] || return 1
  xdotool windowfocus --sync "$w" || return 1
  echo "$w"
}

# In the open file dialog titled $1: the file name typed, then Enter.
choose_file() {
  local d
  d=$(window_named "$1") || fail "no dialog '$1'"
  sleep 0.5
  xdotool type --delay 20 "$2"
  xte 'key Return'
  sleep 0.8
}

for ms in 1.2 1.5 1.8; do
  xdotool windowfocus --sync "$WID"
  start_by_stack_keys 1.4
  sleep "$ms"
  xte 'key space'  # stop
  sleep 0.4
  xte 'key space'  # record
  sleep 0.6
done
[ "$(log_count "$(folded "$T/app/murvo.adf")" 3x3)" = 3 ] || fail "three solves were not recorded"

# The recent report: Btn3DSave, then "保存" in the preview dialog.
click_page 43 104
form3=$(window_named '保存データ') || fail "no report dialog"
xdotool mousemove --window "$form3" 304 382 click 1
choose_file 'データ保存' "$out/recent"
report=$out/recent.3x3
[ -f "$report" ] || fail "no report file (the default extension 3x3 was to be added)"
xdotool windowfocus --sync "$form3"
xte 'key Escape'
sleep 0.5
xdotool search --onlyvisible --name '^保存データ$' >/dev/null && fail "Esc left the report dialog open"

text=$(iconv -f CP932 -t UTF-8 "$report") || fail "the report is not CP932"
echo "$text" | sed 's/^/  report: /'
[ "$(tail -c 2 "$report" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "no CR LF after the last line"
[ "$(grep -c $'\r$' "$report")" = "$(wc -l <"$report")" ] || fail "a line without CR LF"
echo "$text" | head -n1 | grep -Eq '^---------- Murvo Report - [0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} ----------'$'\r''?$' ||
  fail "title line"
[ "$(echo "$text" | sed -n 3p | tr -d '\r')" = Taro ] || fail "user line"
[ "$(echo "$text" | sed -n 4p | tr -d '\r')" = 3x3x3 ] || fail "puzzle line"
[ "$(echo "$text" | grep -c '^[123]) ')" = 3 ] || fail "three solve lines expected"

# Scramble files: BtnScr3x3 saves, Ctrl+S makes a new scramble, Button8 loads.
xdotool windowfocus --sync "$WID"
click_page 123 44
choose_file 'データ保存' "$out/first"
[ -f "$out/first.s3x" ] || fail "no scramble file"
first=$(ini_value "$out/first.s3x" 3x3 SCRAMBLE)
[ -n "$first" ] || fail "empty scramble saved"
[ "$(ini_value "$out/first.s3x" 3x3 NAME)" = Taro ] || fail "name not saved"

xdotool windowfocus --sync "$WID"
xte 'keydown Control_L' 'key s' 'keyup Control_L'
sleep 0.5
click_page 123 44
choose_file 'データ保存' "$out/second"
second=$(ini_value "$out/second.s3x" 3x3 SCRAMBLE)
[ -n "$second" ] && [ "$second" != "$first" ] || fail "no new scramble: '$second'"

xdotool windowfocus --sync "$WID"
click_page 43 44
choose_file 'データ開く' "$out/first.s3x"
click_page 123 44
choose_file 'データ保存' "$out/third"
third=$(ini_value "$out/third.s3x" 3x3 SCRAMBLE)
[ "$third" = "$first" ] || fail "the loaded scramble is '$third', not '$first'"
echo "PASS"
