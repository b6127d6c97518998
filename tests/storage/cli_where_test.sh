#!/bin/sh
# murvo-cli where: the folder of a writable copy, of a read-only copy that
# holds records, and the user's data folder for a read-only copy without.
# The read-only cases run as an unprivileged user when started as root.
set -u
cli="$1"
failures=0
work=$(mktemp -d)
chmod 755 "$work"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

as_user() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
  else
    "$@"
  fi
}

expect_where() {  # name want command...
  name="$1" want="$2"; shift 2
  got=$("$@") || fail "$name: status $?"
  [ "$got" = "$want" ] || fail "$name: got '$got', want '$want'"
}

mkdir "$work/portable" "$work/installed" "$work/kept"
for d in portable installed kept; do cp "$cli" "$work/$d/murvo-cli"; done
: > "$work/kept/murvo.adf"
chmod 555 "$work/installed" "$work/kept"

expect_where "writable" "$work/portable" \
  env HOME="$work/home" XDG_DATA_HOME="$work/xdg" "$work/portable/murvo-cli" where
expect_where "read-only, XDG_DATA_HOME set" "$work/xdg/murvo" \
  as_user env HOME="$work/home" XDG_DATA_HOME="$work/xdg" "$work/installed/murvo-cli" where
expect_where "read-only, XDG_DATA_HOME unset" "$work/home/.local/share/murvo" \
  as_user env -u XDG_DATA_HOME HOME="$work/home" "$work/installed/murvo-cli" where
expect_where "read-only, XDG_DATA_HOME relative" "$work/home/.local/share/murvo" \
  as_user env HOME="$work/home" XDG_DATA_HOME=xdg "$work/installed/murvo-cli" where
expect_where "read-only with record data" "$work/kept" \
  as_user env HOME="$work/home" XDG_DATA_HOME="$work/xdg" "$work/kept/murvo-cli" where
[ ! -e "$work/xdg" ] && [ ! -e "$work/home" ] || fail "where made a folder"

[ "$failures" -eq 0 ] && echo "murvo-cli where: all checks passed"
exit "$failures"
