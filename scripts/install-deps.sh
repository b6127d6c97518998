#!/usr/bin/env bash
# Installs every build and test dependency from Debian packages.
# Does nothing when all of them are already present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang-format python3
  clang lld libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-multimedia-dev qt6-translations-l10n libgl-dev libfontconfig-dev
  libcanberra-dev libcanberra-pulse sound-theme-freedesktop
  fonts-noto-cjk
  xvfb xdotool xautomation imagemagick libxdamage-dev libxtst-dev strace
  dbus-daemon at-spi2-core python3-pyatspi
  pulseaudio sox
  dpkg-dev appstream desktop-file-utils librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
