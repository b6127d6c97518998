#!/usr/bin/env bash
# What years of records cost the program itself, under Xvfb with real key
# events: for record data files of 10 000, 50 000 and 100 000 solves (and an
# empty folder measured in the same run) it prints the time the load adds to
# the start, the time the save adds to the close, the time from the record
# key to the repainted page, and the peak memory. Prints, does not judge.
# Usage: bench/records_bench.sh [build dir] [runs]
#   The build dir holds a Release build (default build/release); the script
#   configures and builds it when needed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${2:-3}
"$root/scripts/install-deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target murvo bench_make_records >/dev/null

T=$(mktemp -d "${TMPDIR:-/tmp}/murvo-records.XXXXXX")
XPID=
cleanup() {
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null && wait "$XPID" 2>/dev/null
  rm -rf "$T"
}
trap cleanup EXIT
gcc -O2 "$root/bench/records_watch.c" -o "$T/watch" -lX11 -lXtst -lXdamage
gcc -O2 -shared -fPIC "$root/bench/open_probe.c" -o "$T/open_probe.so" -ldl
export RECORDS_PROBE=$T/open_probe.so RECORDS_PROBE_OUT=$T/opened

exec 9>"$T/display"
Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp >"$T/xvfb.log" 2>&1 &
XPID=$!
for _ in $(seq 50); do [ -s "$T/display" ] && break; sleep 0.1; done
exec 9>&-
mkdir -m 700 "$T/run"
export DISPLAY=:$(head -n1 "$T/display") XDG_RUNTIME_DIR=$T/run QT_QPA_PLATFORM=xcb

sizes=(0 10000 50000 100000)
solves=5
for n in "${sizes[@]}"; do
  mkdir -p "$T/$n"
  cp "$build/src/app/murvo" "$root/resources/Sample.wav" "$T/$n/"
  if [ "$n" -gt 0 ]; then "$build/bench/bench_make_records" "$T/$n/murvo.adf.start" "$n"; fi
done

# One run: a fresh copy of the folder's records, the program driven by the
# watcher. Appends "splash repaint... peak close" to the size's results.
run_one() {
  local n=$1 dir=$T/$1
  rm -rf "$dir"/murvo.adf "$dir"/murvo.adf-* "$dir"/murvo.hst "$dir"/murvo.ini "$dir"/murvo-backups
  # The empty folder gets an empty file, so that its load is timed the same way.
  if [ "$n" -gt 0 ]; then cp "$dir/murvo.adf.start" "$dir/murvo.adf"; else : >"$dir/murvo.adf"; fi
  rm -f "$T/opened"
  # A target nobody beats: no question after a record.
  printf '[3x3]\r\nTARGETTIME=00:00.01\r\n' >"$dir/murvo.ini"
  (cd "$dir" && "$T/watch" "$solves" ./murvo) >>"$T/$n.txt"
  local lines
  [ -s "$T/opened" ] || echo "  warning: $n solves: the probe saw no open of murvo.adf" >&2
  lines=$(grep -c '^[0-9]*=' "$dir/murvo.adf" || true)
  [ "$lines" -eq "$((n + solves))" ] ||
    echo "  warning: $n solves: the file holds $lines log lines after the run, not $((n + solves))" >&2
}
for i in $(seq "$runs"); do
  # The sizes take turns, so that all see the same machine load.
  for n in "${sizes[@]}"; do
    run_one "$n"
  done
done

# Medians over the runs (and over every record of every run).
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
max() { sort -n | tail -n1; }
col() { awk -v c="$2" '{ print $c }' "$T/$1.txt"; }
repaints() { awk -v s="$solves" '{ for (i = 3; i <= s + 2; ++i) print $i }' "$T/$1.txt"; }
base_splash=$(col 0 1 | median)
base_cpu=$(col 0 2 | median)
base_close=$(col 0 $((solves + 4)) | median)
echo "records under Xvfb: $runs runs per size, $solves solves recorded in each run"
printf '%8s  %12s  %14s  %12s  %22s  %9s\n' solves "added load" "(main thread)" "added close" \
  "record to repaint" "peak RSS"
for n in "${sizes[@]}"; do
  splash=$(col "$n" 1 | median)
  cpu=$(col "$n" 2 | median)
  close=$(col "$n" $((solves + 4)) | median)
  peak=$(col "$n" $((solves + 3)) | max)
  awk -v n="$n" -v s="$splash" -v bs="$base_splash" -v u="$cpu" -v bu="$base_cpu" \
    -v c="$close" -v bc="$base_close" \
    -v rm="$(repaints "$n" | median)" -v rx="$(repaints "$n" | max)" -v p="$peak" 'BEGIN {
      label = n == 0 ? "empty" : n
      printf "%8s  %9.1f ms  %8.1f ms cpu  %9.1f ms  median %5.1f, max %5.1f ms  %6.1f MB\n",
             label, s - bs, u - bu, c - bc, rm, rx, p / 1024 }'
done
echo "(added: beside the empty folder, medians; load: from the record file's first open, as the"
echo " splash appears and the records are read behind it, to the splash going, when the window is"
echo " ready; main thread: its CPU time while the splash showed; close: SIGTERM to exit;"
echo " peak: the largest VmHWM)"

# Durability: one more run of the largest file under strace, pairing each
# record key with the end of the journal's next fdatasync.
n=${sizes[-1]}
rm -rf "$T/$n"/murvo.adf "$T/$n"/murvo.adf-* "$T/$n"/murvo.hst
cp "$T/$n/murvo.adf.start" "$T/$n/murvo.adf"
(cd "$T/$n" && RECORDS_PROBE= RECORDS_WATCH_KEYS=$T/keys strace -f -y -ttt -T -e trace=fdatasync,fsync \
  -o "$T/strace.log" "$T/watch" "$solves" ./murvo) >/dev/null
awk '
  FNR == NR { key[++k] = $1; next }
  /-journal>\) = 0 </ {
    match($0, /<[0-9.]+>$/); done = $2 + substr($0, RSTART + 1, RLENGTH - 2)
    for (i = 1; i <= k; ++i) if (!(i in durable) && $2 >= key[i]) { durable[i] = done - key[i]; break }
  }
  END {
    for (i = 1; i <= k; ++i) {
      if (!(i in durable)) { print "durability: record " i " never reached an fdatasync of the journal"; continue }
      printf "durability: record %d on the disk (journal fdatasync returned) %.1f ms after its key\n", i, 1000 * durable[i]
    }
  }' "$T/keys" "$T/strace.log"
