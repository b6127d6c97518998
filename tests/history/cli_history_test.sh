#!/bin/sh
# murvo-cli export and import (path in $1) on a program folder made here:
# outputs, the files they leave and the exit statuses.
set -u
cli="$1"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TZ=JST-9
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" "$work/dist" "$work/fresh"
chmod 700 "$XDG_RUNTIME_DIR"  # as a session's runtime folder is

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A program folder with three 3x3x3 solves, one with a +2, X = 3.
printf '[3x3]\r\nRECORD=3\r\n' > "$work/dist/murvo.ini"
printf '[3x3]\r\nALLAVERAGE=12.48\r\nMEASURED=B11.00 12.30 W14.14\r\n0=12.30 : R U\r\n1=14.14 : F2: P\r\n2=11.00 : D\r\n' \
  > "$work/dist/murvo.adf"
printf 'murvo-history 1\n[3x3]\n2026-12-15T21:50:12+09:00\tfirst; "one"\t12.30 : R U\n-\t\t14.14 : F2: P\n' \
  > "$work/dist/murvo.hst"

json=$("$cli" export "$work/dist" 3 --format cstimer) || fail "export cstimer status $?"
case "$json" in
  '{"session1":[[[0,12300],"R U","first; \"one\"",1797339012],[[2000,12140],"F2","",null],[[0,11000],"D","",null]],'*) ;;
  *) fail "cstimer export: $json" ;;
esac

"$cli" export "$work/dist" 3x3 --format csv --output "$work/out.csv" || fail "export csv status $?"
# As csTimer's own CSV export: the raw time in P.1, "N/A" for no date, CRLF
# between rows and none after the last.
printf 'No.;Time;Comment;Scramble;Date;P.1\r\n1;12.30;"first; ""one""";R U;2026-12-15 21:50:12;12.30\r\n2;14.14+;;F2;N/A;12.14\r\n3;11.00;;D;N/A;11.00' \
  > "$work/want.csv"
cmp -s "$work/out.csv" "$work/want.csv" || fail "csv export: $(cat "$work/out.csv")"

# Into an empty folder: the same log and history; the second time nothing.
cp "$work/dist/murvo.ini" "$work/fresh/"
out=$("$cli" import "$work/fresh" 3 "$work/out.csv") || fail "import status $?"
[ "$out" = "3 solves, 1 +2, 0 DNF" ] || fail "import summary: $out"
grep -q '^0=12.30 : R U' "$work/fresh/murvo.adf" || fail "first solve not in the record data"
grep -q '^1=14.14 : F2: P' "$work/fresh/murvo.adf" || fail "+2 not kept as one"
grep -q '^AVERAGEOF=12.30' "$work/fresh/murvo.adf" || fail "average of 3 not computed"
grep -q 'first; "one"' "$work/fresh/murvo.hst" || fail "comment not in the history"
out=$("$cli" import "$work/fresh" 3 "$work/out.csv") || fail "second import status $?"
[ "$out" = "0 solves, 0 +2, 0 DNF" ] || fail "second import added: $out"
[ "$("$cli" export "$work/fresh" 3 --format cstimer)" = "$json" ] || fail "round trip differs"

# An import that adds keeps a copy of the records as they were.
cp "$work/fresh/murvo.adf" "$work/before.adf"
printf 'Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n"333";"Normal";"20000";"0";"B";"2";""\n' \
  > "$work/twisty.txt"
out=$("$cli" import "$work/fresh" 3 "$work/twisty.txt") || fail "twisty import status $?"
[ "$out" = "1 solves, 0 +2, 1 DNF" ] || fail "twisty import summary: $out"
grep -q '^3=DNF : B' "$work/fresh/murvo.adf" || fail "DNF not recorded"
set -- "$work/fresh/murvo-backups/"murvo-*.adf
[ "$#" -eq 1 ] && cmp -s "$1" "$work/before.adf" || fail "no backup of the records before the import"

# A bad row names its line and changes nothing.
cp "$work/fresh/murvo.adf" "$work/before.adf"
printf 'No.;Time;Comment;Scramble;Date;P.1\r\n1;9.00;;R;;\r\n2;abc;;U;;\r\n' > "$work/bad.csv"
"$cli" import "$work/fresh" 3 "$work/bad.csv" > /dev/null 2> "$work/err"
status=$?
[ "$status" -eq 2 ] || fail "bad file status $status, want 2"
grep -q '3行目' "$work/err" || fail "bad row not named: $(cat "$work/err")"
cmp -s "$work/fresh/murvo.adf" "$work/before.adf" || fail "bad file changed the records"

# A record file read only in part (NUL bytes) is not written back shorter
# without --force; with it, the import goes on and a backup keeps the file.
damaged=$work/damaged
mkdir -p "$damaged"
printf '[3x3]\r\n0=12.00 : R\r\n' > "$damaged/murvo.adf"
head -c 16 /dev/zero >> "$damaged/murvo.adf"
printf '[2x2]\r\n0=5.00 : U\r\n' >> "$damaged/murvo.adf"
cp "$damaged/murvo.adf" "$work/damaged.adf"
"$cli" import "$damaged" 3 "$work/out.csv" > /dev/null 2> "$work/err"
status=$?
[ "$status" -eq 1 ] || fail "damaged record file: status $status, want 1"
grep -q -- '--force' "$work/err" || fail "the refusal does not name --force: $(cat "$work/err")"
cmp -s "$damaged/murvo.adf" "$work/damaged.adf" || fail "the damaged file was written"
out=$("$cli" import "$damaged" 3 "$work/out.csv" --force 2> "$work/err") || fail "--force status $?"
[ "$out" = "3 solves, 1 +2, 0 DNF" ] || fail "--force summary: $out"
grep -q '^0=5.00 : U' "$damaged/murvo.adf" || fail "--force lost the readable records"
set -- "$damaged/murvo-backups/"murvo-*.adf
[ "$#" -eq 1 ] && cmp -s "$1" "$work/damaged.adf" || fail "no backup of the damaged file"

# While the program holds its lock, nothing: this shell holds it the same way.
exec 8>"$XDG_RUNTIME_DIR/Murvo.lock"
flock -n 8 || fail "could not take the lock for the check"
"$cli" import "$work/fresh" 3 "$work/out.csv" > /dev/null 2>&1
status=$?
[ "$status" -eq 3 ] || fail "import under the lock: status $status, want 3"
exec 8>&-

# While another process holds the folder's own lock (the window, another
# import), nothing, whatever the runtime folder: set, another one, or none.
# This shell holds it as the window does.
exec 9>"$work/fresh/murvo.lock"
flock -n 9 || fail "could not take the folder's lock for the check"
mkdir -p "$work/other-run" && chmod 700 "$work/other-run"
cp "$work/fresh/murvo.adf" "$work/before.adf"
for runtime in "$XDG_RUNTIME_DIR" "$work/other-run" ""; do
  if [ -n "$runtime" ]; then
    XDG_RUNTIME_DIR=$runtime "$cli" import "$work/fresh" 3 "$work/out.csv" > /dev/null 2> "$work/err"
  else
    env -u XDG_RUNTIME_DIR "$cli" import "$work/fresh" 3 "$work/out.csv" > /dev/null 2> "$work/err"
  fi
  status=$?
  [ "$status" -eq 3 ] || fail "import under the folder's lock (runtime '$runtime'): status $status, want 3"
  grep -q 'in use' "$work/err" || fail "the refusal does not say why: $(cat "$work/err")"
done
cmp -s "$work/fresh/murvo.adf" "$work/before.adf" || fail "an import under the lock changed the records"
# Readers read beside the writer.
"$cli" records "$work/fresh" > "$work/records.out" || fail "records under the lock: status $?"
grep -q '^0=12.30 : R U' "$work/records.out" || fail "records under the lock printed nothing"
"$cli" export "$work/fresh" 3 --format csv > /dev/null || fail "export under the lock: status $?"
exec 9>&-
# The lock is the folder's own: another folder imports meanwhile.
exec 9>"$work/dist/murvo.lock"
flock -n 9 || fail "could not take the other folder's lock"
mkdir -p "$work/third"
out=$("$cli" import "$work/third" 3 "$work/out.csv" 2> "$work/err") || fail "import beside another folder's lock: $?"
exec 9>&-
[ ! -L "$work/fresh/murvo.lock" ] && [ -f "$work/fresh/murvo.lock" ] || fail "no lock file in the folder"

# A csTimer backup with sessions of other events and puzzles (export.js writes
# the session data after the sessions): only the page's speed event is taken,
# the rest named on the error stream; --all-events takes the cube's others.
cat > "$work/sessions.txt" <<'JSON'
{"session1":[[[0,9000],"R2 U","",1797339012]],"session2":[[[0,95000],"B L","",1797339100]],"session3":[[[0,61000],"R++ D--\nU","",1797339200]],"properties":{"sessionData":"{\"1\":{\"name\":1,\"opt\":{}},\"2\":{\"name\":\"3BLD\",\"opt\":{\"scrType\":\"333ni\"}},\"3\":{\"name\":\"Mega\",\"opt\":{\"scrType\":\"mgmp\"}}}"}}
JSON
mkdir -p "$work/events"
out=$("$cli" import "$work/events" 3 "$work/sessions.txt" 2> "$work/err") || fail "sessions import status $?"
[ "$out" = "1 solves, 0 +2, 0 DNF" ] || fail "sessions import summary: $out"
grep -q '「3BLD」(333ni) 1 solves' "$work/err" || fail "the blindfolded session not named: $(cat "$work/err")"
grep -q '「Mega」(mgmp) 1 solves (another puzzle)' "$work/err" || fail "megaminx not named: $(cat "$work/err")"
out=$("$cli" import "$work/events" 3 "$work/sessions.txt" --all-events 2> /dev/null) || fail "--all-events status $?"
[ "$out" = "1 solves, 0 +2, 0 DNF" ] || fail "--all-events summary: $out"
grep -q '=1:35.00 : B L' "$work/events/murvo.adf" || grep -q '=95.00 : B L' "$work/events/murvo.adf" ||
  fail "--all-events did not take the blindfolded solve: $(cat "$work/events/murvo.adf")"

for args in "export $work/dist 6 --format csv" "export $work/dist 3" "export $work/dist 3 --format xml" \
            "import $work/dist 3" "import $work/dist 3 $work/out.csv --every"; do
  # shellcheck disable=SC2086
  "$cli" $args > /dev/null 2>&1
  status=$?
  [ "$status" -eq 2 ] || fail "status $status, want 2 for: $args"
done

[ "$failures" -eq 0 ] && echo "murvo-cli export/import: all checks passed"
exit "$failures"
