#!/usr/bin/env bash
# Puts the program of a portable folder into the desktop's menu: a desktop
# entry in $XDG_DATA_HOME/applications (default ~/.local/share/applications)
# that starts the folder's murvo there, with the folder's murvo.svg as icon.
# A desktop entry is UTF-8 text: for a folder whose name is not UTF-8 (say
# Shift_JIS bytes) it says so and installs none (status 3); the program
# itself runs there all the same.
# Usage: install-desktop-entry.sh FOLDER
set -euo pipefail
folder=$(cd "${1:?usage: install-desktop-entry.sh FOLDER}" && pwd && echo x)
folder=${folder%?x}  # the path as it is, a trailing line break in its name kept
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"

if ! printf '%s' "$folder" | iconv -f UTF-8 -t UTF-8 > /dev/null 2>&1; then
  echo "install-desktop-entry: the folder's name is not UTF-8, which a desktop entry cannot hold;" \
       "no entry installed (start the program from the folder)" >&2
  exit 3
fi
mkdir -p "$apps"

# How desktop launchers read an entry: every value is a string, where a
# backslash, a line break, a tab and a carriage return are written \\, \n,
# \t and \r. Exec takes the path as one quoted argument, inside which ",
# `, $ and \ are escaped with a backslash first, and where a % (a field
# code's start) is written %%.
escape_string() {
  printf '%s' "$1" | sed -z \
    -e 's/\\/\\\\/g' -e 's/\t/\\t/g' -e 's/\r/\\r/g' -e 's/\n/\\n/g'
}
quoted=$(printf '%s' "$folder/murvo" | sed -z -e 's/[\\"`$]/\\&/g' -e 's/%/%%/g'; echo x)
quoted=$(escape_string "${quoted%x}")
plain=$(escape_string "$folder")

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
