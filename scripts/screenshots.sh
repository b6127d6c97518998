#!/usr/bin/env bash
# Remakes the README's pictures: the real program under Xvfb, in a folder of
# its own holding the fixed session docs/screenshots/session.csv (sixty solves
# of the 3x3x3 in csTimer's CSV), driven by real key events.
# Usage: scripts/screenshots.sh [build folder]   (default: the release preset)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
build=${1:-}
if [ -z "$build" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" --target murvo murvo-cli
  build=build/release
fi
out=docs/screenshots
T=$(mktemp -d "${TMPDIR:-/tmp}/murvo-shots.XXXXXX")
PIDS=()
cleanup() {
  local p
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
  rm -rf "$T"
}
trap cleanup EXIT
mkdir -p "$T/app" "$T/run" "$T/home"
chmod 700 "$T/run"
export XDG_RUNTIME_DIR=$T/run HOME=$T/home QT_QPA_PLATFORM=xcb
cp "$build/src/app/murvo" "$T/app/"
cp resources/Sample.wav "$T/app/"
"$build/src/cli/murvo-cli" import "$T/app" 3 "$out/session.csv" >/dev/null
# A target the session's averages come near, as a cuber would set it.
printf '[3x3]\r\nTARGETTIME=00:13.00\r\n[DATA]\r\nNAME=Murvo\r\n' >"$T/app/murvo.ini"

exec 9>"$T/display"
Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
PIDS+=($!)
for _ in $(seq 50); do [ -s "$T/display" ] && break; sleep 0.1; done
exec 9>&-
export DISPLAY=:$(head -n1 "$T/display")

(cd "$T/app" && exec ./murvo) >"$T/app.log" 2>&1 &
APP=$!
PIDS=("$APP" "${PIDS[@]}")
window() { timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n1; }
shot() {  # shot WINDOW-ID NAME: the window's picture, small
  import -window "$1" "$T/shot.png"
  convert "$T/shot.png" -strip -define png:compression-level=9 "PNG8:$out/$2.png"
}
main=$(window '^Ralvenix$')
sleep 2.5  # the splash, then the records
xdotool windowfocus --sync "$main"

# Mid-session: a solve stopped, its time waiting to be recorded.
xdotool keydown Shift_L keydown Shift_R
sleep 1.2
xdotool keyup Shift_R keyup Shift_L
sleep 1.6
xdotool key space
sleep 0.5
shot "$main" main-3x3

xdotool key alt+t o
settings=$(window '^Murvo 設定$')
sleep 0.5
shot "$settings" settings
xdotool key Escape
sleep 0.5

xdotool windowfocus --sync "$main" key alt+t Up Return
chart=$(window 'の進歩$')
sleep 0.5
shot "$chart" progress-chart
xdotool key Escape
sleep 0.5

# The Fewest page is the last tab.
xdotool windowfocus --sync "$main" mousemove --window "$main" 297 128 click 1
sleep 0.5
shot "$main" fewest
ls -l "$out"/*.png
