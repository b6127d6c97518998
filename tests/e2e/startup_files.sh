#!/usr/bin/env bash
# The files beside the real program under Xvfb, whatever its folder and
# whatever lies there: a folder named in Shift_JIS bytes (not UTF-8) keeps the
# record data even when the program starts from elsewhere; temporary files of
# a save cut short are gone after the start; a named pipe in place of the
# settings file does not block the start; and without XDG_RUNTIME_DIR a lock
# folder planted by someone else is refused with a message, not taken.
# Usage: startup_files.sh <murvo executable> <Sample.wav>
set -u

EXE=$1
WAV=$2
T=$(mktemp -d "${TMPDIR:-/tmp}/murvo-files.XXXXXX")
APPDIR="$T/$(printf '\x83\x65\x83\x58\x83\x67')"  # テスト in Shift_JIS
mkdir -p "$APPDIR" "$T/run" "$T/home" "$T/elsewhere" "$T/tmp"
chmod 700 "$T/run"
export XDG_RUNTIME_DIR=$T/run HOME=$T/home QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORM_PLUGIN_PATH SESSION_MANAGER
cp "$EXE" "$APPDIR/murvo"
cp "$WAV" "$APPDIR/Sample.wav"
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

exec 9>"$T/display"
Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp >"$T/xvfb.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 50); do [ -s "$T/display" ] && break; sleep 0.1; done
exec 9>&-
[ -s "$T/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 "$T/display")

start_app() {  # from the folder elsewhere, by the program's full path
  (cd "$T/elsewhere" && exec "$APPDIR/murvo") >>"$T/app.log" 2>&1 &
  APP=$!
  PIDS+=($APP)
  WID=$(timeout 20 xdotool search --sync --onlyvisible --pid "$APP" --name '^Ralvenix$' | head -n1)
  [ -n "$WID" ] || fail "no window"
}

stop_app() {  # SIGTERM closes the window as its close box does, saving
  kill -TERM "$APP"
  for _ in $(seq 100); do kill -0 "$APP" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$APP" 2>/dev/null && fail "the program did not end on SIGTERM"
  wait "$APP"
}

# 1. Leftovers of a killed save go at the start; the record data lands
# beside the program, not in the folder it was started from.
printf 'half' >"$APPDIR/murvo.adf.AbC123"
printf 'half' >"$APPDIR/murvo.ini.x9Y8z7"
printf 'keep' >"$APPDIR/murvo.adf.notours"
start_app
sleep 2.5  # the splash loads the records
[ -e "$APPDIR/murvo.adf.AbC123" ] && fail "a leftover of the record data stayed"
[ -e "$APPDIR/murvo.ini.x9Y8z7" ] && fail "a leftover of the settings stayed"
[ -e "$APPDIR/murvo.adf.notours" ] || fail "a file of another name was removed"
stop_app
grep -q '^\[3x3\]' "$APPDIR/murvo.adf" 2>/dev/null || fail "no record data beside the program"
[ -z "$(ls -A "$T/elsewhere")" ] || fail "files written where the program was started: $(ls -A "$T/elsewhere")"
ls -A "$T/home" | grep -q murvo && fail "files written in the home folder: $(ls "$T/home")"

# 2. A named pipe in place of the settings file: the window still comes.
mkfifo "$APPDIR/murvo.ini"
start_app
stop_app
[ -p "$APPDIR/murvo.ini" ] || fail "the named pipe was replaced"
rm -f "$APPDIR/murvo.ini"

# 3. No runtime folder, and the lock folder in the shared temporary folder is
# a symbolic link someone planted: a message, exit status 1, no lock taken.
ln -s "$T/home" "$T/tmp/Murvo-$(id -u)"
(cd "$T/elsewhere" && XDG_RUNTIME_DIR= TMPDIR=$T/tmp exec "$APPDIR/murvo") >>"$T/app.log" 2>&1 &
APP=$!
PIDS+=($APP)
BOX=$(timeout 20 xdotool search --sync --onlyvisible --pid "$APP" --name '^Ralvenix$' | head -n1)
[ -n "$BOX" ] || fail "no message about the lock"
xdotool windowfocus --sync "$BOX" 2>/dev/null
xdotool key Return
for _ in $(seq 100); do kill -0 "$APP" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP" 2>/dev/null && fail "the program went on after the lock failed"
wait "$APP"
rc=$?
[ "$rc" = 1 ] || fail "a lock that cannot be taken ended with $rc"
[ -e "$T/home/Murvo.lock" ] && fail "the planted link was followed"

echo "files: records beside a Shift_JIS folder, leftovers removed, named pipe passed, planted lock folder refused"
