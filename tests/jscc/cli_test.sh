#!/bin/sh
# murvo-cli reminder (path in $1): the scrambles an import would take.
set -u
cli="$1"
failures=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Shift_JIS with CR LF: a Japanese title (its kanji end in "R" and "L"
# bytes), two scrambles with remarks, an empty line and a closing line.
printf '\221\346\63\211\361 \217\274\216\122\213\114\224\117\r\n1= R U F2 B'"'"' (4)\r\n2= D L2 U'"'"' R\r\n\r\nEnd\r\n' > "$dir/sjis.txt"
want=$(printf "R U F2 B' \nD L2 U' R ")
got=$("$cli" reminder "$dir/sjis.txt") || fail "status $? for the Shift_JIS file"
[ "$got" = "$want" ] || fail "Shift_JIS file: got '$got', want '$want'"

printf '第3回 松山記念大会\n3x3x3 = R U F\nL D B\n' > "$dir/utf8.txt"
got=$("$cli" reminder < "$dir/utf8.txt") || fail "status $? for standard input"
[ "$got" = "R U F L D B " ] || fail "UTF-8 on standard input: got '$got'"

printf 'nothing here\n' > "$dir/none.txt"
got=$("$cli" reminder "$dir/none.txt"); status=$?
[ "$status" -eq 0 ] || fail "status $status for a text without scrambles"
[ -z "$got" ] || fail "a text without scrambles printed '$got'"

err=$("$cli" reminder "$dir/missing.txt" 2>&1 >/dev/null); status=$?
[ "$status" -eq 2 ] || fail "status $status for a missing file, want 2"
case "$err" in *missing.txt*) ;; *) fail "message does not name the file: $err" ;; esac

[ "$failures" -eq 0 ] || exit 1
echo "all reminder checks passed"
