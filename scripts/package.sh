#!/usr/bin/env bash
# Installs what is missing, builds a release and makes the Debian package
# from it (CPack): build/package/package/murvo_<version>_<arch>.deb, whose
# path it prints. Install it with: sudo apt install ./build/package/package/murvo_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DMURVO_BUILD_TESTS=OFF -DMURVO_BUILD_BENCH=OFF -DMURVO_BUILD_FUZZ=OFF > /dev/null
cmake --build build/package -j "$(nproc)" --target murvo murvo-cli murvo_icon_png
(cd build/package && cpack -G DEB > /dev/null)
ls "$PWD"/build/package/package/murvo_*.deb
