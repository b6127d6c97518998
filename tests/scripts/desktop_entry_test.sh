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

# Exec as a desktop launcher reads it: the string
# escapes undone, the quoted argument taken apart, %% a percent sign, any
# other % a field code. Prints the program's path, or fails.
exec_path() {
  python3 - "$1" <<'PY'
import sys
line = next(l for l in open(sys.argv[1], encoding="utf-8").read().split("\n") if l.startswith("Exec="))
value, out, i = line[5:], "", 0
while i < len(value):  # string escapes
    c = value[i]
    if c == "\\" and i + 1 < len(value):
        out += {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}.get(value[i + 1], "\\" + value[i + 1])
        i += 2
    else:
        out += c
        i += 1
if not (out.startswith('"') and out.endswith('"')):
    sys.exit("not one quoted argument: " + out)
arg, i, inner = "", 0, out[1:-1]
while i < len(inner):
    c = inner[i]
    if c == "\\":
        if inner[i + 1] not in '"`$\\':
            sys.exit("a backslash before " + inner[i + 1])
        arg += inner[i + 1]
        i += 2
    elif c == '"':
        sys.exit("a bare quote")
    elif c == "%":
        if inner[i + 1] != "%":
            sys.exit("field code %" + inner[i + 1] + " in the path")
        arg += "%"
        i += 2
    else:
        arg += c
        i += 1
sys.stdout.write(arg)
PY
}
[ "$(exec_path "$entry")" = "$folder/murvo" ] || fail "Exec does not start $folder/murvo"

# A percent sign, a tab and a backslash in the name: launched as they are.
for name in '100%cube' "tab	and \\back"; do
  odd="$work/$name"
  mkdir -p "$odd"
  entry=$(XDG_DATA_HOME="$work/share" "$script" "$odd") || fail "status $? for $name"
  [ "$(exec_path "$entry")" = "$odd/murvo" ] || fail "Exec does not start $odd/murvo"
  grep -qxF "Path=$(printf '%s' "$odd" | sed -e 's/\\/\\\\/g' -e 's/	/\\t/g')" "$entry" ||
    fail "Path of $name: $(grep '^Path=' "$entry")"
  if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate for $name"
  fi
done

# A name in Shift_JIS bytes (テスト): no entry, and the reason said.
rm -f "$work/share/applications/ralvenix-murvo.desktop"
sjis="$work/$(printf '\203\145\203\130\203\147')"
mkdir -p "$sjis"
XDG_DATA_HOME="$work/share" "$script" "$sjis" > "$work/out" 2> "$work/err"
status=$?
[ "$status" -eq 3 ] || fail "Shift_JIS folder: status $status, want 3"
grep -q 'not UTF-8' "$work/err" || fail "Shift_JIS folder: no reason given: $(cat "$work/err")"
[ ! -e "$work/share/applications/ralvenix-murvo.desktop" ] || fail "Shift_JIS folder: an entry was installed"
python3 -c 'import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1]).getroot(); sys.exit(0 if r.tag.endswith("svg") and r.get("viewBox") == "0 0 128 128" else 1)' "$icon" \
  || fail "icon is not an SVG of 128 by 128"

[ "$failures" -eq 0 ] && echo "desktop entry: all checks passed"
exit "$failures"
