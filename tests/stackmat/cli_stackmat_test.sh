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
grep -Evq '^[0-9]+\.[0-9]{3} (idle|ready|running|stopped|left|right|both|lost) [0-9]+$' "$T/out" &&
  fail "a line out of form: $(grep -Ev '^[0-9]+\.[0-9]{3} [a-z]+ [0-9]+$' "$T/out" | head -1)"
# One line per change of state: the start, the stop with its time, and the
# signal's loss a second after the last packet.
got=$(cut -d' ' -f2 "$T/out" | tr '\n' ' ')
[ "$got" = "idle left both ready running stopped lost " ] || fail "statuses: $got"
[ "$(grep ' stopped ' "$T/out" | cut -d' ' -f3)" = 12345 ] || fail "stop: $(grep stopped "$T/out")"
[ "$(tail -1 "$T/out" | cut -d' ' -f3)" = 12345 ] || fail "last: $(tail -1 "$T/out")"
[ "$(grep ' running ' "$T/out" | cut -d' ' -f3)" = 0 ] || fail "start time"
sort -n -c "$T/out" || fail "lines not in time order"
# The first packet ends 50 ms of rest plus 10 bytes of 10 bits at 1200 baud in.
[ "$(head -1 "$T/out")" = "0.133 idle 0" ] || fail "first: $(head -1 "$T/out")"

# A dropout of 1.5 s mid-solve: lost a second after the last packet, then the
# running timer heard again.
"$wav" "$T/dropout.wav" --solve 6000 --gen 4 --rate 48000 --dropout 1.5
"$cli" stackmat "$T/dropout.wav" > "$T/out" || fail "status $? for a dropout"
got=$(cut -d' ' -f2 "$T/out" | tr '\n' ' ')
[ "$got" = "idle left both ready running lost running stopped lost " ] || fail "dropout: $got"
back=$(grep ' running ' "$T/out" | tail -1 | cut -d' ' -f3)
lost=$(grep ' lost ' "$T/out" | head -1 | cut -d' ' -f3)
[ "$back" -gt "$lost" ] || fail "back at $back after lost at $lost"

# A recorder killed mid-way: the data's size says 0, or more than the file
# holds; the recording is read to its end.
for size in '\000\000\000\000' '\360\377\377\377'; do
  cp "$T/solve.wav" "$T/cut.wav"
  printf "$size" | dd of="$T/cut.wav" bs=1 seek=40 conv=notrunc status=none
  "$cli" stackmat "$T/cut.wav" > "$T/out" || fail "status $? for a cut recording"
  [ "$(grep ' stopped ' "$T/out" | cut -d' ' -f3)" = 12345 ] || fail "cut recording: $(cat "$T/out")"
done

# Gen 3 at 8 kHz mono 16-bit: hundredths only.
"$wav" "$T/gen3.wav" --solve 7891 --gen 3 --rate 8000
[ "$("$cli" stackmat "$T/gen3.wav" | grep ' stopped ' | cut -d' ' -f2-)" = "stopped 7890" ] ||
  fail "gen 3 last line"

# Nothing decodable: nothing printed, status 0.
"$wav" "$T/silent.wav" --amplitude 0 --lead 2
out=$("$cli" stackmat "$T/silent.wav") || fail "status $? for silence"
[ -z "$out" ] || fail "silence printed: $out"

# Unreadable or not WAVE, a folder, a device, a named pipe: status 2 and one
# line on stderr naming the file, at once.
printf 'not a wave' > "$T/text.wav"
mkdir "$T/folder.wav"
mkfifo "$T/pipe.wav"
# A header saying 1 Hz: no sound card's.
printf 'RIFF\044\0\0\0WAVEfmt \020\0\0\0\001\0\001\0\001\0\0\0\002\0\0\0\002\0\020\0data\0\0\0\0' > "$T/1hz.wav"
for f in "$T/text.wav" "$T/missing.wav" "$T/folder.wav" /dev/zero "$T/pipe.wav" "$T/1hz.wav"; do
  out=$(timeout 10 "$cli" stackmat "$f" 2> "$T/err")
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
