#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang, libFuzzer, address and
# undefined-behaviour sanitizers) and runs each for the given number of
# seconds (default 60), starting from the seed corpus in fuzz/corpus: every
# seed is replayed first. With a build folder as second argument, the targets
# already built there are run instead (the test command uses the sanitizer
# tree, which builds them too).
# Fails when any target finds a crash, a leak, a sanitizer report or a broken
# property; the input that did it is left in <build folder>/fuzz-findings.
# MURVO_FUZZ_TARGETS="ini cp932" runs only those targets.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
tree=${2:-}
targets=(${MURVO_FUZZ_TARGETS:-ini record_data journal settings cp932 notation time_text report reminder exchange history wave})

if [ -z "$tree" ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$(nproc)"
  tree=build/fuzz
fi

bin=$tree/fuzz
work=$tree/fuzz-work
findings=$tree/fuzz-findings
rm -rf "${findings:?}"
mkdir -p "$findings"
# The file readers' targets write a scratch file per input: keep it in memory.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
status=0
for t in "${targets[@]}"; do
  # New inputs go to a scratch corpus, so that a run never changes the seeds.
  rm -rf "${work:?}/$t"
  mkdir -p "$work/$t"
  echo "== fuzz_$t for ${seconds}s"
  if ! "$bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/$t-" \
      "$work/$t" "fuzz/corpus/$t" >"$work/$t.log" 2>&1; then
    echo "fuzz_$t FAILED; its log:"
    tail -n 60 "$work/$t.log"
    status=1
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$work/$t.log" | tail -n 2 || true
  fi
done
ls "$findings" | sed 's/^/finding: /' || true
exit $status
