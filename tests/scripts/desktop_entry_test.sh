#!/bin/sh
# The desktop entry made for a portable folder: its keys, a path with awkward
# characters quoted in Exec, and an icon that is well-formed SVG.
set -u
script="$1"
icon="$2"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

folder="$work/my \"dist\" \$HOME"
mkdir -p "$folder"
entry=$(XDG_DATA_HOME="$work/share" "$script" "$folder") || fail "status $?"
[ "$entry" = "$work/share/applications/ralvenix-murvo.desktop" ] || fail "entry at $entry"
for want in '[Desktop Entry]' 'Type=Application' 'Name=Ralvenix' 'Categories=Utility;Game;' \
            "Exec=\"$work/my \\\\\"dist\\\\\" \\\\\$HOME/murvo\"" "Path=$folder" "Icon=$folder/murvo.svg"; do
  grep -qxF "$want" "$entry" || fail "no line: $want"
done
[ "$(ls -A "$work/share/applications" | grep -c '^\.')" -eq 0 ] || fail "temporary file left"
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate"
fi
python3 -c 'import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1]).getroot(); sys.exit(0 if r.tag.endswith("svg") and r.get("viewBox") == "0 0 128 128" else 1)' "$icon" \
  || fail "icon is not an SVG of 128 by 128"

[ "$failures" -eq 0 ] && echo "desktop entry: all checks passed"
exit "$failures"
