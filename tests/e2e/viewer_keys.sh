#!/usr/bin/env bash
# The picture viewer driven by real keys under Xvfb: opened from the menu on
# the 3x3x3 page, Enter held down on ">" steps once, exactly as a single tap
# does, and a second tap steps again. A screenshot of the viewer is kept in the
# folder given as third argument.
set -uo pipefail
. "$(dirname "$0")/timing_lib.sh"
SHOTS=${3:-$T}

start_xvfb
start_app

VWID=
open_viewer() {
  xdotool windowfocus --sync "$WID" || fail "cannot focus the main window"
  xte 'keydown Alt_L' 'key s' 'keyup Alt_L'  # スクランブル(&S)
  sleep 0.4
  xte 'key Down' 'key Return'                # ｽｸﾗﾝﾌﾞﾙ表示, below スクランブル
  VWID=$(timeout 10 xdotool search --sync --onlyvisible --name '絵で解説' | head -n1) ||
    fail "the viewer did not open"
  [ -n "$VWID" ] || fail "the viewer did not open"
  xdotool windowfocus --sync "$VWID" || fail "cannot focus the viewer"
  sleep 0.3
}
shot() { import -window "$VWID" "$1" || fail "no screenshot"; }
red_pixels() {
  convert "$1" -fx '(r>0.7 && g<0.3 && b<0.3) ? 1 : 0' -format '%[fx:round(mean*w*h)]' info:
}
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }

open_viewer
shot "$T/first.png"
cp "$T/first.png" "$SHOTS/viewer.png"
[ "$(red_pixels "$T/first.png")" -gt 30 ] || fail "no arrow in the picture of the first move"

# Held for 1.5 s: the repeats (from 660 ms at 25 Hz) must not step.
xte 'keydown Return' 'usleep 1500000' 'keyup Return'
sleep 0.3
shot "$T/held.png"
same "$T/first.png" "$T/held.png" && fail "Enter held did not step at all"
xte 'key Escape'
sleep 0.5
xdotool search --onlyvisible --name '絵で解説' >/dev/null && fail "Esc did not close the viewer"

open_viewer
xte 'key Return'
sleep 0.3
shot "$T/tapped.png"
same "$T/held.png" "$T/tapped.png" || fail "Enter held stepped more than once"
xte 'key Return'
sleep 0.3
shot "$T/twice.png"
same "$T/tapped.png" "$T/twice.png" && fail "a second tap did not step"
echo "PASS"
