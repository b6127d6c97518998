#!/usr/bin/env bash
# Installs what is missing, builds a release, installs it into a portable
# folder outside the build tree (dist/ by default) and starts the program there.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
dest=${MURVO_DIST:-$PWD/dist}
cmake --preset release
cmake --build --preset release -j "$(nproc)"
cmake --install build/release --prefix "$dest"
cd "$dest"
if [ -x ./murvo ]; then
  exec ./murvo
fi
exec ./murvo-cli "$@"
