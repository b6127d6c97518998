# Shared steps of the timing end-to-end scripts: a private X server, the
# program copied into a folder of its own, real key events through XTest.
# Usage: . timing_lib.sh <murvo executable> <Sample.wav>

E2E_EXE=$1
E2E_WAV=${2:-}
T=$(mktemp -d "${TMPDIR:-/tmp}/murvo-e2e.XXXXXX")
mkdir -p "$T/app" "$T/run" "$T/home"
chmod 700 "$T/run"
export XDG_RUNTIME_DIR=$T/run HOME=$T/home QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORM_PLUGIN_PATH SESSION_MANAGER
cp "$E2E_EXE" "$T/app/murvo"
[ -n "$E2E_WAV" ] && [ -f "$E2E_WAV" ] && cp "$E2E_WAV" "$T/app/Sample.wav"
E2E_PIDS=()

e2e_cleanup() {
  local p
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    p=${E2E_PIDS[i]}
    kill "$p" 2>/dev/null && wait "$p" 2>/dev/null
  done
  if [ "${E2E_KEEP:-0}" = 1 ]; then echo "kept $T"; else rm -rf "$T"; fi
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$T/app.log" ] && sed 's/^/  app: /' "$T/app.log" >&2
  exit 1
}

# Xvfb picks a free display itself and tells us its number.
start_xvfb() {
  exec 9>"$T/display"
  Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp >"$T/xvfb.log" 2>&1 &
  E2E_PIDS+=($!)
  local i
  for i in $(seq 50); do
    [ -s "$T/display" ] && break
    sleep 0.1
  done
  exec 9>&-
  [ -s "$T/display" ] || fail "Xvfb did not start"
  export DISPLAY=:$(head -n1 "$T/display")
}

# The clock runs behind the splash for about a second and the records load
# as it closes: waits until the program shows its main window alone.
wait_splash_gone() {
  local i seen=0 n
  for i in $(seq 200); do
    n=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l)
    [ "$n" -ge 2 ] && seen=1
    [ "$seen" = 1 ] && [ "$n" -eq 1 ] && return 0
    sleep 0.05
  done
  fail "the splash did not close"
}

# Starts the program in its folder and waits for its window and the splash.
APP_PID=
start_app() {
  (cd "$T/app" && exec ./murvo) >>"$T/app.log" 2>&1 &
  APP_PID=$!
  E2E_PIDS+=($APP_PID)
  WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Ralvenix$' | head -n1) ||
    fail "no window"
  [ -n "$WID" ] || fail "no window"
  wait_splash_gone
  xdotool windowfocus --sync "$WID" || fail "cannot focus the window"
}

# Both Shift keys held past the hold time, then released.
start_by_stack_keys() {
  xte 'keydown Shift_L' 'keydown Shift_R'
  sleep "${1:-1.4}"
  xte 'keyup Shift_R' 'keyup Shift_L'
}

# Value of a key in a section of an INI file, read as the program reads it:
# first match, without the blanks around it.
ini_value() {
  awk -v sec="[$2]" -v key="$3" '
    { sub(/\r$/, "") }
    /^\[/ { insec = (tolower($0) == tolower(sec)); next }
    insec && index($0, "=") { k = substr($0, 1, index($0, "=") - 1);
      if (tolower(k) == tolower(key)) {
        v = substr($0, index($0, "=") + 1); gsub(/^[ \t]+|[ \t]+$/, "", v); print v; exit } }' "$1"
}

# The record data as the program's next start reads it: the file with the
# solves its journal holds folded in (the journal takes each solve at once;
# the file itself is written whole at the close). Prints the folded copy's path.
folded() {
  local out=$T/folded.adf
  "${MURVO_CLI:?MURVO_CLI names murvo-cli}" records "$(dirname "$1")" >"$out" 2>/dev/null || : >"$out"
  echo "$out"
}

# Number of numbered solve-log keys of a section.
log_count() {
  [ -f "$1" ] || { echo 0; return; }  # nothing written yet
  awk -v sec="[$2]" '
    { sub(/\r$/, "") }
    /^\[/ { insec = (tolower($0) == tolower(sec)); next }
    insec && /^[0-9]+=/ { n++ }
    END { print n + 0 }' "$1"
}

# A private PulseAudio whose one sink is a pipe: what the program plays is
# recorded in $T/pipe.raw (signed 16-bit, 44.1 kHz, mono).
start_recording_sink() {
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$T/pulse.sock" \
    -L "module-pipe-sink file=$T/pipe.fifo sink_name=pipesink format=s16le rate=44100 channels=1 use_system_clock_for_timing=yes" \
    >"$T/pulse.log" 2>&1 &
  E2E_PIDS+=($!)
  for i in $(seq 50); do [ -p "$T/pipe.fifo" ] && [ -S "$T/pulse.sock" ] && break; sleep 0.1; done
  [ -p "$T/pipe.fifo" ] || fail "no pipe sink: $(cat "$T/pulse.log")"
  cat "$T/pipe.fifo" >"$T/pipe.raw" &
  E2E_PIDS+=($!)
  export PULSE_SERVER=unix:$T/pulse.sock
}
