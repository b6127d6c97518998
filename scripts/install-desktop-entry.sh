#!/usr/bin/env bash
# Puts the program of a portable folder into the desktop's menu: a desktop
# entry in $XDG_DATA_HOME/applications (default ~/.local/share/applications)
# that starts the folder's murvo there, with the folder's murvo.svg as icon.
# Usage: install-desktop-entry.sh FOLDER
set -euo pipefail
folder=$(cd "${1:?usage: install-desktop-entry.sh FOLDER}" && pwd)
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$apps"

# Exec takes the path quoted, with the characters the quoting gives a meaning
# escaped; other keys take it as it is, a backslash doubled.
quoted=$(printf '%s' "$folder/murvo" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g')
plain=$(printf '%s' "$folder" | sed -e 's/\\/\\\\/g')

entry="$apps/ralvenix-murvo.desktop"
tmp=$(mktemp "$apps/.ralvenix-murvo.XXXXXX")
cat > "$tmp" <<DESKTOP
[Desktop Entry]
Type=Application
Version=1.0
Name=Ralvenix
GenericName=Speed cube timer
GenericName[ja]=スピードキューブ用タイマー
Comment=Times speed-cubing solves, generates scrambles and keeps statistics
Comment[ja]=スピードキューブのタイム計測、スクランブル生成、統計
Exec="$quoted"
Path=$plain
Icon=$plain/murvo.svg
Terminal=false
Categories=Utility;Game;
Keywords=cube;timer;speedcubing;scramble;
StartupNotify=false
DESKTOP
mv "$tmp" "$entry"
command -v update-desktop-database > /dev/null && update-desktop-database -q "$apps" || true
echo "$entry"
