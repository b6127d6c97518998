#!/usr/bin/env bash
# Keys held, and habitual presses, on the paths beside the stop and record
# keys: the end of a contest run followed by Space here and on another page,
# and Space held on the start button of each side tool. What each window
# shows is read through the accessibility bus.
set -uo pipefail
. "$(dirname "$0")/a11y_lib.sh"
. "$(dirname "$0")/timing_lib.sh"

adf=$T/app/murvo.adf
ini=$T/app/murvo.ini
tools="$T/app/murvo. ini"
printf '[KORVEDAN]\r\nDEV=1\r\n[3x3]\r\nTARGETTIME=00:00.01\r\n' >"$ini"
printf '[KITCHEN]\r\nMINUTES=0\r\nSECOND=30\r\n[XSEC]\r\nSECOND=5\r\n' >"$tools"
start_xvfb
start_a11y
start_app

shown() { a11y text "$1" "$2" >/dev/null; }
list_is() { [ "$(a11y text text 計測データ)" = "$1" ]; }
focus_main() { xdotool windowfocus --sync "$WID" 2>/dev/null; }

# --- A contest of one scramble, then Space: here, and on the 3x3x3 page.
click 'page tab' JSCC
wait_for 5 shown 'push button' 'JSCCリマインダー取り込み' || fail "no JSCC page"
click 'push button' 'JSCCリマインダー取り込み'
wait_for 5 shown 'push button' '貼り付け' || fail "no import dialog"
xdotool type --delay 20 '1= R U F'
click 'push button' OK
wait_for 5 a11y_is label JSCC計測中 JSCC計測中 || fail "the run did not start"
focus_main
start_by_stack_keys 1.2
sleep 0.8
xte 'key space'
wait_for 5 shown 'push button' OK || fail "no message at the end of the run"
xte 'key Return'  # the message "計測の終了です。"
wait_for 5 bash -c "! /usr/bin/python3 '$A11Y' text 'push button' OK >/dev/null 2>&1" ||
  fail "the message stayed open"
result=$(a11y text text 計測データ)
case "$result" in BW*) ;; *) fail "no contest result: '$result'" ;; esac
focused=$(a11y focused)
case "$focused" in "push button"*) fail "the run ended with the focus on a button: $focused" ;; esac
xte 'key space'
sleep 0.5
list_is "$result" || fail "Space after the run changed the result: '$(a11y text text 計測データ)'"

click 'page tab' 3x3x3
wait_for 5 shown 'push button' 'スクランブル自動生成' || fail "no 3x3x3 page"
xte 'key space'
sleep 0.5
[ -z "$(a11y text text 計測タイム)" ] || fail "Space on the 3x3x3 page left '$(a11y text text 計測タイム)'"
focus_main
start_by_stack_keys 1.2
sleep 0.8
xte 'key space'
wait_for 5 bash -c "[ -n \"\$(/usr/bin/python3 '$A11Y' text text 計測タイム 2>/dev/null)\" ]" ||
  fail "no stop on the 3x3x3 page"
pending=$(a11y text text 計測タイム)
case "$pending" in *P*) fail "the contest's +2 reached the 3x3x3 solve: '$pending'" ;; esac
xte 'key space'
wait_for 5 bash -c "[ \"\$(\"$MURVO_CLI\" records '$T/app' | awk -F= '/^0=/ {print \$2; exit}')\" != '' ]" ||
  fail "the 3x3x3 solve was not recorded"
line=$(ini_value "$(folded "$adf")" 3x3 0)
case "$line" in *": "*P*) fail "the 3x3x3 solve was recorded with a penalty: $line" ;; esac

# --- Space held on each side tool's start button: one start, nothing more.
# Tools menu: settings, then the stadium, then the kitchen timer.
hold_space_watching() {  # hold_space_watching SECONDS: the captions seen meanwhile
  xte 'keydown space' &
  local end=$((SECONDS + $1)) seen=""
  while [ $SECONDS -lt "$end" ]; do
    seen+="$(a11y dump | awk -F' [|] ' '$2 == "push button" && $6 ~ /showing/ {print $3}' | head -n1) "
  done
  xte 'keyup space'
  echo "$seen"
}

for tool in stadium kitchen; do
  focus_main
  xte 'keydown Alt_L' 'key t' 'keyup Alt_L'
  sleep 0.3
  if [ $tool = stadium ]; then xte 'key Down' 'key Return'; else xte 'key Down' 'key Down' 'key Return'; fi
  title=$([ $tool = stadium ] && echo 'X秒スタジアム' || echo 'キッチンタイマー')
  wait_for 5 bash -c "xdotool search --onlyvisible --name '^$title\$' >/dev/null" || fail "no $title"
  TID=$(xdotool search --onlyvisible --name "^$title\$" | head -n1)
  xdotool windowfocus --sync "$TID" 2>/dev/null
  wait_for 5 a11y_is 'push button' スタート スタート || fail "$title: no start button"
  seen=$(hold_space_watching 2)
  sleep 0.3
  a11y_is 'push button' ストップ ストップ ||
    fail "$title: Space held left '$(a11y dump | grep 'push button' | head -2)'; seen: $seen"
  case "$seen" in
    *ストップ*スタート* | *再スタート*) fail "$title: Space held acted more than once: $seen" ;;
  esac
  xte 'key Escape'
  wait_for 5 bash -c "xdotool search --onlyvisible --name '^Ralvenix\$' >/dev/null" ||
    fail "$title did not close"
done
echo PASS
