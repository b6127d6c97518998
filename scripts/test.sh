#!/usr/bin/env bash
# Installs what is missing, builds the development preset and runs every test;
# then builds the logic library and its tests alone, with the windows switched
# off, to prove that it needs no window toolkit.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
preset=${MURVO_PRESET:-dev}
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"

cmake --preset core
cmake --build --preset core -j "$(nproc)"
ctest --preset core -j "$(nproc)"
