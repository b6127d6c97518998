#!/bin/sh
# murvo-cli stackmat on synthesised recordings: the lines it prints and its
# exit statuses. $1 murvo-cli, $2 stackmat-wav.
set -u
cli="$1"
wav="$2"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A whole solve of 12.345 s on a Gen 4 timer, inverted, 44.1 kHz stereo float.
"$wav" "$T/solve.wav" --solve 12345 --gen 4 --rate 44100 --channels 2 --float --inverted
"$cli" stackmat "$T/solve.wav" > "$T/out" || fail "status $? for a whole solve"
# Every line: seconds to three decimals, a name, milliseconds.
grep -Evq '^[0-9]+\.[0-9]{3} (idle|ready|running|stopped|left|right|both) [0-9]+$' "$T/out" &&
  fail "a line out of form: $(grep -Ev '^[0-9]+\.[0-9]{3} [a-z]+ [0-9]+$' "$T/out" | head -1)"
# The statuses in order, each change once.
got=$(cut -d' ' -f2 "$T/out" | uniq | tr '\n' ' ')
[ "$got" = "idle left both ready running stopped " ] || fail "statuses: $got"
[ "$(tail -1 "$T/out" | cut -d' ' -f2-)" = "stopped 12345" ] || fail "last: $(tail -1 "$T/out")"
# One running line per packet, its time rising; the first at 0.
[ "$(grep -c ' running ' "$T/out")" -eq 112 ] || fail "running lines: $(grep -c ' running ' "$T/out")"
[ "$(grep ' running ' "$T/out" | head -1 | cut -d' ' -f3)" = 0 ] || fail "first running time"
sort -n -c "$T/out" || fail "lines not in time order"
# The first packet ends 50 ms of rest plus 10 bytes of 10 bits at 1200 baud in.
[ "$(head -1 "$T/out")" = "0.133 idle 0" ] || fail "first: $(head -1 "$T/out")"

# Gen 3 at 8 kHz mono 16-bit: hundredths only.
"$wav" "$T/gen3.wav" --solve 7891 --gen 3 --rate 8000
[ "$("$cli" stackmat "$T/gen3.wav" | tail -1 | cut -d' ' -f2-)" = "stopped 7890" ] ||
  fail "gen 3 last line"

# Nothing decodable: nothing printed, status 0.
"$wav" "$T/silent.wav" --amplitude 0 --lead 2
out=$("$cli" stackmat "$T/silent.wav") || fail "status $? for silence"
[ -z "$out" ] || fail "silence printed: $out"

# Unreadable or not WAVE: status 2 and one line on stderr naming the file.
printf 'not a wave' > "$T/text.wav"
for f in "$T/text.wav" "$T/missing.wav"; do
  out=$("$cli" stackmat "$f" 2> "$T/err")
  status=$?
  [ "$status" -eq 2 ] || fail "status $status for $f"
  [ -z "$out" ] || fail "stdout for $f"
  grep -qF "$f" "$T/err" || fail "stderr does not name $f: $(cat "$T/err")"
  [ "$(wc -l < "$T/err")" -eq 1 ] || fail "not one stderr line for $f"
done
"$cli" stackmat > /dev/null 2>&1
[ $? -eq 2 ] || fail "no file argument"

[ "$failures" -eq 0 ] && echo "all passed"
exit "$failures"
