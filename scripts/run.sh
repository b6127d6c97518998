#!/usr/bin/env bash
# Installs what is missing, builds a release, installs it into a portable
# folder outside the build tree (dist/ by default), puts it into the desktop's
# menu and starts the program there.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
dest=${MURVO_DIST:-$PWD/dist}
cmake --preset release -DMURVO_BUILD_TESTS=OFF -DMURVO_BUILD_BENCH=OFF
cmake --build --preset release -j "$(nproc)" --target murvo murvo-cli
cmake --install build/release --prefix "$dest" --component portable
# A folder whose name is not UTF-8 gets no desktop entry (the script says why).
./scripts/install-desktop-entry.sh "$dest" > /dev/null || [ $? -eq 3 ]
cd "$dest"
exec ./murvo
