#!/usr/bin/env bash
# The layers check must fail when a window file sits in a logic folder, when a
# logic file includes a window file, and when a ui/ file is listed for the
# logic library; and pass on the tree as it is.
set -euo pipefail
check=$1
tree=$2
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT

fresh() {
  rm -rf "$T/copy"
  mkdir -p "$T/copy"
  cp -r "$tree/src" "$T/copy/src"
}
expect() {  # expect <what should be reported> <description>
  local out
  if out=$(python3 "$check" "$T/copy" 2>&1); then
    echo "FAIL: passed with $2"
    exit 1
  fi
  grep -q "$1" <<<"$out" || { echo "FAIL: $2 not named: $out"; exit 1; }
}

fresh
python3 "$check" "$T/copy" >/dev/null || { echo "FAIL: the tree itself"; exit 1; }

fresh
printf '#include <QWidget>\n' >"$T/copy/src/timer/Dial.h"
expect 'timer/Dial.h: a logic file reaches Qt' 'a window header in timer/'

fresh
printf '#include "timer/ui/Lamp.h"\n' >>"$T/copy/src/timer/TimeText.cpp"
expect 'timer/TimeText.cpp: a logic file includes the window file' 'a logic file including a window file'

fresh
sed -i 's#^  Inspection.cpp#  Inspection.cpp\n  ui/Lamp.cpp#' "$T/copy/src/timer/CMakeLists.txt"
expect 'timer/ui/Lamp.cpp: a window file listed for murvo_core' 'a ui/ file in the logic library'
echo PASS
