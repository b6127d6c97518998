#!/usr/bin/env bash
# Installs what is missing, then:
#  1. builds every test and the fuzz targets and runs the whole suite under
#     the address and undefined-behaviour sanitizers (preset "asan", clang;
#     MURVO_PRESET=dev runs it plainly instead, as when working on the
#     windows, and skips the fuzz stage);
#  2. builds the logic library and the command-line tool with the windows
#     switched off and no Qt to be found, to prove they need no window
#     toolkit;
#  3. replays every fuzz target's seed corpus and fuzzes it briefly
#     (MURVO_FUZZ_SECONDS each, default 2) in the sanitizer tree.
# Prints the time each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
preset=${MURVO_PRESET:-asan}
fuzz_seconds=${MURVO_FUZZ_SECONDS:-2}

# Any sanitizer report fails the test that caused it. Leaks in the window
# toolkit's and the system's own libraries are theirs, not ours.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}

timings=()
stage() {
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@"
  timings+=("$name: $((SECONDS - start)) s")
}

whole_suite() {
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$(nproc)"
  # Twice the cores: the end-to-end scripts spend most of their time waiting
  # for the program; the ones that measure time run alone.
  ctest --preset "$preset" -j "$(($(nproc) * 2))"
}

core_plain() {
  cmake --preset core
  cmake --build --preset core -j "$(nproc)"
  tests/check-no-qt.sh build/core/src/cli/murvo-cli
}

stage "whole suite ($preset)" whole_suite
stage "logic library alone (core)" core_plain
if [ "$preset" = asan ]; then
  stage "fuzz targets (seeds, then ${fuzz_seconds} s each)" ./scripts/fuzz.sh "$fuzz_seconds" build/asan
fi

echo "== stage times"
printf '%s\n' "${timings[@]}"
