#!/usr/bin/env bash
# Timing figures of the solve timer. Prints, does not judge.
#  1. Fidelity: scripted solves under Xvfb with real XTest key events; the
#     recorded time against the X server's interval between the release of
#     the stack keys and the Space press (both read by xev on the window).
#  2. Cost: the program's CPU share (and the X server's) while the clock runs.
#  3. Latency: in the window-test build, key release entering the program ->
#     StartTick read, with a start sound configured.
# Usage: bench/timing_bench.sh [build dir] [solves]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/timing}
solves=${2:-20}
cmake --build "$build" -j2 --target murvo timing_latency >/dev/null || {
  echo "build failed" >&2
  exit 1
}
exe=$build/src/app/murvo
[ -x "$exe" ] || exe=$(find "$build" -type f -name murvo -perm -u+x | head -n1)
. "$root/tests/e2e/timing_lib.sh" "$exe" "$root/resources/Sample.wav"

printf '[3x3]\r\nTARGETTIME=00:00.01\r\n' >"$T/app/murvo.ini"  # no target question
start_xvfb
start_app
adf=$T/app/murvo.adf
stdbuf -oL xev -id "$WID" -event keyboard >"$T/xev.log" 2>&1 &
E2E_PIDS+=($!)
sleep 0.5

# --- 1. Fidelity ------------------------------------------------------------
echo "== Fidelity: $solves solves =="
for i in $(seq 0 $((solves - 1))); do
  # Solve lengths spread over the hundredths: 1.503 s, 1.740 s, ...
  us=$((1503000 + i * 237000))
  xte 'keydown Shift_L' 'keydown Shift_R' 'usleep 1300000' \
    'keyup Shift_R' 'keyup Shift_L' "usleep $us" 'key space' 'usleep 400000' 'key space'
  sleep 0.8
done
sleep 0.5
# X server times: first Shift release of each solve, then the next Space press.
# A press reaches xev as a release and a press at the same time (the server's
# repeat form); such a release is no release.
awk '
  /^KeyPress|^KeyRelease/ { type = $1 }
  /time [0-9]+/ { match($0, /time [0-9]+/); t = substr($0, RSTART + 5, RLENGTH - 5) }
  /keysym 0x/ { match($0, /keysym 0x[0-9a-f]+/); print type, t, substr($0, RSTART + 7, RLENGTH - 7) }
' "$T/xev.log" | awk '
  { type[NR] = $1; time[NR] = $2; sym[NR] = $3 }
  END {
    for (i = 1; i <= NR; i++) {
      if (type[i] == "KeyRelease" && i < NR && type[i + 1] == "KeyPress" &&
          time[i + 1] == time[i] && sym[i + 1] == sym[i]) continue
      shift = sym[i] == "0xffe1" || sym[i] == "0xffe2"
      if (type[i] == "KeyRelease" && shift && !armed) { rel = time[i]; armed = 1 }
      else if (type[i] == "KeyPress" && sym[i] == "0x20" && armed) { print time[i] - rel; armed = 0 }
    }
  }' >"$T/intervals"
for i in $(seq 0 $((solves - 1))); do
  ini_value "$adf" 3x3 "$i" | sed 's/ : .*//'
done >"$T/recorded"
paste "$T/recorded" "$T/intervals" | awk '
  NF == 2 { d = $1 * 1000 - $2; if (d < 0) d = -d
            printf "  solve %2d: recorded %8.2f s  key interval %6d ms  difference %4d ms\n", ++m, $1, $2, d >"/dev/stderr"
            print d }' 2>&1 >"$T/diffs"
paired=$(wc -l <"$T/diffs")
[ "$paired" -lt "$solves" ] && echo "  only $paired of $solves solves were paired"
sort -n "$T/diffs" | awk '{ d[NR] = $1 } END {
  if (NR == 0) { print "fidelity: no solve measured"; exit }
  med = (NR % 2) ? d[(NR + 1) / 2] : (d[NR / 2] + d[NR / 2 + 1]) / 2
  printf "fidelity: median difference %.1f ms, largest %d ms (aim: none above 10 ms)\n", med, d[NR] }'

# --- 2. CPU share -------------------------------------------------------------
echo "== Cost: 10 s of a running clock =="
cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
xvfb_pid=${E2E_PIDS[0]}
xdotool windowfocus --sync "$WID"
xte 'keydown Shift_L' 'keydown Shift_R' 'usleep 1300000' 'keyup Shift_R' 'keyup Shift_L'
sleep 0.5
a0=$(cpu "$APP_PID"); x0=$(cpu "$xvfb_pid"); w0=$(date +%s.%N)
sleep 10
a1=$(cpu "$APP_PID"); x1=$(cpu "$xvfb_pid"); w1=$(date +%s.%N)
xte 'key space'
awk -v a="$((a1 - a0))" -v x="$((x1 - x0))" -v hz="$hz" -v w0="$w0" -v w1="$w1" 'BEGIN {
  wall = w1 - w0
  printf "cpu: program %.1f %% of one core (aim: under 8 %%); X server %.1f %%\n",
    100 * a / hz / wall, 100 * x / hz / wall }'
sleep 0.5
xte 'key space'

# --- 3. Latency ---------------------------------------------------------------
echo "== Latency: key release -> StartTick (offscreen window build) =="
QT_QPA_PLATFORM=offscreen "$build/tests/app/timing_latency" 200 "$root/resources/Sample.wav" 2>/dev/null
