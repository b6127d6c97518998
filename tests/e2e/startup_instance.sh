#!/usr/bin/env bash
# Start-up of the real program under Xvfb: the window and its splash, a
# scramble on the 3x3x3 page once the splash is over, one instance at a time
# (a second start ends at once with status 255, a killed first leaves no
# stale lock), and the record data written when the File menu closes it.
# Usage: startup_instance.sh <murvo executable> <Sample.wav>
set -u

EXE=$1
WAV=$2
T=$(mktemp -d "${TMPDIR:-/tmp}/murvo-startup.XXXXXX")
mkdir -p "$T/app" "$T/run" "$T/home"
chmod 700 "$T/run"
export XDG_RUNTIME_DIR=$T/run HOME=$T/home QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORM_PLUGIN_PATH SESSION_MANAGER
cp "$EXE" "$T/app/murvo"
cp "$WAV" "$T/app/Sample.wav"
PIDS=()

cleanup() {
  local p
  for p in "${PIDS[@]}"; do kill -9 "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  rm -rf "$T"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$T/app.log" ] && sed 's/^/  app: /' "$T/app.log" >&2
  exit 1
}

# Xvfb picks a free display and reports its number.
exec 9>"$T/display"
Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp >"$T/xvfb.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 50); do [ -s "$T/display" ] && break; sleep 0.1; done
exec 9>&-
[ -s "$T/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 "$T/display")

start_app() {
  (cd "$T/app" && exec ./murvo) >>"$T/app.log" 2>&1 &
  APP=$!
  PIDS+=($APP)
  WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Ralvenix$' | head -n1)
  [ -n "$WID" ] || fail "no window"
}

# Share of dark pixels in a rectangle of the window (W H X Y), 0 to 1.
dark_share() {
  import -window "$WID" "$T/shot.png" 2>/dev/null || fail "no screenshot"
  convert "$T/shot.png" -crop "$1x$2+$3+$4" +repage -colorspace Gray -threshold 50% -negate \
    -format '%[fx:mean]' info:
}

# 1. The window opens at the screen's top-left corner with the splash over it.
start_app
eval "$(xdotool getwindowgeometry --shell "$WID")"
[ "$X" = 0 ] && [ "$Y" = 0 ] || fail "window at $X,$Y, not at the top-left corner"
splash=
for w in $(xdotool search --onlyvisible --pid "$APP" 2>/dev/null); do
  eval "$(xdotool getwindowgeometry --shell "$w")"
  if [ "$WIDTH" = 480 ] && [ "$HEIGHT" = 300 ]; then splash="$X,$Y"; fi
done
[ "$splash" = "3,50" ] || fail "splash at '$splash', expected 3,50"

# 2. After the splash the 3x3x3 scramble memo holds text, the empty measured
# list beside it none (the control shows the measure can tell the two apart).
sleep 2.5
[ -z "$(xdotool search --onlyvisible --pid "$APP" 2>/dev/null | while read -r w; do
  xdotool getwindowgeometry --shell "$w" | grep -q '^WIDTH=480$' && echo "$w"; done)" ] ||
  fail "the splash is still shown"
memo=$(dark_share 260 40 176 152)
list=$(dark_share 130 50 14 350)
awk -v m="$memo" -v l="$list" 'BEGIN { exit !(m > 0.01 && l < 0.001) }' ||
  fail "3x3x3 scramble memo dark share $memo, empty list $list"

# 3. A second instance ends at once with status 255 and shows no window.
start=$(date +%s%N)
(cd "$T/app" && timeout 10 ./murvo) >>"$T/second.log" 2>&1
rc=$?
elapsed=$((($(date +%s%N) - start) / 1000000))
[ "$rc" = 255 ] || fail "second instance exited with $rc"
[ "$elapsed" -lt 3000 ] || fail "second instance took $elapsed ms"
[ "$(xdotool search --onlyvisible --name '^Ralvenix$' | wc -l)" = 1 ] || fail "two windows"
kill -0 "$APP" 2>/dev/null || fail "the first instance went away"

# 4. A killed first instance leaves nothing behind: the next start runs.
kill -9 "$APP"
wait "$APP" 2>/dev/null
start_app
sleep 3
kill -0 "$APP" 2>/dev/null || fail "the restarted program did not keep running"

# 5. File > 終了 closes the window, ends with 0 and writes the record data.
rm -f "$T/app/murvo.adf"
xdotool windowfocus --sync "$WID" || fail "cannot focus the window"
xdotool key alt+f
sleep 0.5
xdotool key x
for _ in $(seq 100); do kill -0 "$APP" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP" 2>/dev/null && fail "the File menu did not close the program"
wait "$APP"
rc=$?
[ "$rc" = 0 ] || fail "program ended with $rc"
grep -q '^\[3x3\]' "$T/app/murvo.adf" 2>/dev/null || fail "no record data written"
grep -q '^FASTEST=99:99.99' "$T/app/murvo.adf" || fail "record data lacks the fresh statistics"
echo "startup: window, splash at $splash, scramble shown, second instance 255 in ${elapsed} ms, record data written"
