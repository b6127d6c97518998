#!/bin/sh
# Runs murvo-cli (path in $1) and checks its outputs and exit statuses.
set -u
cli="$1"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expect_out() {  # expected-stdout args...
  want="$1"; shift
  got=$("$cli" "$@") || fail "status $? for: $*"
  [ "$got" = "$want" ] || fail "$*: got '$got', want '$want'"
}

expect_usage_error() {  # args...
  out=$("$cli" "$@" 2>/tmp/murvo-cli-err.$$)
  status=$?
  [ "$status" -eq 2 ] || fail "status $status, want 2 for: $*"
  [ -z "$out" ] || fail "stdout not empty for: $*"
  [ "$(wc -l < /tmp/murvo-cli-err.$$)" -eq 1 ] || fail "not one stderr line for: $*"
  rm -f /tmp/murvo-cli-err.$$
}

solved3=111111111222222222333333333444444444555555555666666666
expect_out "$solved3" net 3 ""
expect_out "$solved3" net 3 "R U R' U' R U R' U' R U R' U' R U R' U' R U R' U' R U R' U'"
expect_out 111111111333222222444333333555444444222555555666666666 net 3 U
expect_out 111111111333222222444333333555444444222555555666666666 net 3 "U
"
expect_out "$solved3" net 3 M --no-slices
expect_out "$solved3" net 3 --no-slices "M2 E' S"
expect_out 313313313222222222636636636444444444151151151565565565 net 3 M
expect_out 111122223333444455556666 net 2 ""
expect_out 131322363644441515225566 net 2 "R D'"
[ "$("$cli" net 5 "Rw U2 M")" != "$("$cli" net 5 "Rw U2")" ] || fail "slice on 5 turned nothing"
[ "$("$cli" net 4 "Rw" | tr -d '\n' | wc -c)" -eq 96 ] || fail "4x4x4 net length"
[ "$("$cli" net 5 "" | tr -d '\n' | wc -c)" -eq 150 ] || fail "5x5x5 net length"

lines=$("$cli" scramble 3 --count 5 | grep -c .)
[ "$lines" -eq 5 ] || fail "scramble count 5 gave $lines lines"
tokens=$("$cli" scramble 4 | tr ' ' '\n' | grep -c .)
[ "$tokens" -eq 40 ] || fail "default 4x4x4 scramble has $tokens moves"
tokens=$("$cli" scramble 2 --length 7 --count 1 | tr ' ' '\n' | grep -c .)
[ "$tokens" -eq 7 ] || fail "2x2x2 scramble of length 7 has $tokens moves"
expect_out "" scramble 5 --length 0
a=$("$cli" scramble 3); b=$("$cli" scramble 3)
[ "$a" != "$b" ] || fail "two scrambles in a row are the same: $a"

# Random-state scrambles: at most 21 face turns on the 3x3x3, exactly 11
# turns of U, R and F on the 2x2x2, different each time.
out=$("$cli" scramble 3 --random-state --count 3) || fail "status $? for random-state 3"
[ "$(printf '%s\n' "$out" | grep -c .)" -eq 3 ] || fail "random-state count 3: '$out'"
for n in $(printf '%s\n' "$out" | awk '{ print NF }'); do
  [ "$n" -ge 3 ] && [ "$n" -le 21 ] || fail "3x3x3 random-state scramble of $n turns"
done
printf '%s\n' "$out" | grep -Eq "[^URFDLB2' ]" && fail "3x3x3 random-state not face turns: $out"
out=$("$cli" scramble 2 --count 4 --random-state) || fail "status $? for random-state 2"
[ "$(printf '%s\n' "$out" | sort -u | grep -c .)" -eq 4 ] || fail "random-state count 4: '$out'"
for n in $(printf '%s\n' "$out" | awk '{ print NF }'); do
  [ "$n" -eq 11 ] || fail "2x2x2 random-state scramble of $n turns"
done
printf '%s\n' "$out" | grep -Eq "[^URF2' ]" && fail "2x2x2 random-state turns other faces: $out"
expect_out "" scramble 3 --random-state --count 0

expect_usage_error
expect_usage_error solve 3
expect_usage_error net 6 U
expect_usage_error net 3
expect_usage_error net x U
expect_usage_error net 3 U --slices
expect_usage_error scramble
expect_usage_error scramble 1
expect_usage_error scramble 3 --length 100
expect_usage_error scramble 3 --length -1
expect_usage_error scramble 3 --length 5x
expect_usage_error scramble 3 --count
expect_usage_error scramble 3 --seed 4
expect_usage_error scramble 4 --random-state
expect_usage_error scramble 3 --random-state --length 20
expect_usage_error scramble 2 --random-state --count

[ "$failures" -eq 0 ] && echo "murvo-cli: all checks passed"
exit "$failures"
