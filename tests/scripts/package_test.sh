#!/usr/bin/env bash
# The Debian package made from a build tree: its files and dependencies, its
# desktop entry and AppStream data valid, and the installed program, started
# under Xvfb by its desktop entry's command from a root it cannot write (as an
# unprivileged user when run as root), keeping its data in the user's data
# folder, made private, and never beside itself.
# Usage: package_test.sh <build tree>
set -u
BUILD=$1
T=$(mktemp -d "${TMPDIR:-/tmp}/murvo-package.XXXXXX")
chmod 755 "$T"
PIDS=()

cleanup() {
  local p
  for p in "${PIDS[@]}"; do kill -9 "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  chmod -R u+w "$T" 2>/dev/null
  rm -rf "$T"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$T/app.log" ] && sed 's/^/  app: /' "$T/app.log" >&2
  exit 1
}

# Root writes anywhere: the program runs as an unprivileged user then.
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# The package from the tree's own binaries (built already; this only brings
# them up to date).
cmake --build "$BUILD" --target murvo murvo-cli murvo_icon_png >"$T/build.log" 2>&1 \
  || { cat "$T/build.log" >&2; fail "build"; }
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$T/out" >"$T/cpack.log" 2>&1 \
  || { cat "$T/cpack.log" >&2; fail "cpack"; }
DEB=$(ls "$T"/out/murvo_*.deb 2>/dev/null | head -n1)
[ -n "$DEB" ] || fail "no murvo_*.deb made"

# Dependencies computed from the binaries.
depends=$(dpkg-deb -f "$DEB" Depends)
for want in libc6 libqt6widgets6 libqt6multimedia6; do
  grep -q "\b$want\b" <<<"$depends" || fail "Depends lacks $want: $depends"
done
[ "$(dpkg-deb -f "$DEB" Package)" = murvo ] || fail "package name"

ROOT=$T/root
dpkg -x "$DEB" "$ROOT" || fail "dpkg -x"
for f in usr/bin/murvo usr/bin/murvo-cli usr/share/murvo/Sample.wav \
         usr/share/icons/hicolor/scalable/apps/murvo.svg \
         usr/share/icons/hicolor/256x256/apps/murvo.png \
         usr/share/applications/org.ralvenix.murvo.desktop \
         usr/share/metainfo/org.ralvenix.murvo.metainfo.xml; do
  [ -f "$ROOT/$f" ] || fail "missing $f"
done
# A PNG of 256 by 256 (its IHDR chunk).
python3 - "$ROOT/usr/share/icons/hicolor/256x256/apps/murvo.png" <<'PY' || fail "the PNG icon is not 256 by 256"
import struct, sys
b = open(sys.argv[1], 'rb').read(24)
sys.exit(0 if b[:8] == b'\x89PNG\r\n\x1a\n' and struct.unpack('>II', b[16:24]) == (256, 256) else 1)
PY
desktop-file-validate "$ROOT/usr/share/applications/org.ralvenix.murvo.desktop" \
  || fail "desktop-file-validate"
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/org.ralvenix.murvo.metainfo.xml" \
  >"$T/appstream.log" 2>&1 || { cat "$T/appstream.log" >&2; fail "appstreamcli validate"; }

# The installed tree is not the user's to write.
chmod -R a-w "$ROOT/usr"
mkdir -p "$T/home" "$T/run"
chmod 700 "$T/run"
[ "$(id -u)" -eq 0 ] && chown 65534:65534 "$T/home" "$T/run"
export HOME=$T/home XDG_RUNTIME_DIR=$T/run QT_QPA_PLATFORM=xcb PATH="$ROOT/usr/bin:$PATH"
unset XDG_DATA_HOME QT_QPA_PLATFORM_PLUGIN_PATH SESSION_MANAGER LSAN_OPTIONS
# Leaks are other tests' business (an instrumented tree).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
DATA=$T/home/.local/share/murvo

where=$("${as_user[@]}" murvo-cli where) || fail "murvo-cli where: status $?"
[ "$where" = "$DATA" ] || fail "murvo-cli where: $where, want $DATA"

exec 9>"$T/display"
Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp >"$T/xvfb.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 50); do [ -s "$T/display" ] && break; sleep 0.1; done
exec 9>&-
[ -s "$T/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 "$T/display")

# As the menu starts it: the entry's command, found on the PATH.
command=$(sed -n 's/^Exec=//p' "$ROOT/usr/share/applications/org.ralvenix.murvo.desktop")
[ "$command" = murvo ] || fail "Exec=$command"
(cd "$T" && exec "${as_user[@]}" "$command") >"$T/app.log" 2>&1 &
APP=$!
PIDS+=($APP)
WID=$(timeout 30 xdotool search --sync --onlyvisible --pid "$APP" --name '^Ralvenix$' | head -n1)
[ -n "$WID" ] || fail "no window"
sleep 2  # the splash loads the records
kill -TERM "$APP"  # the window closes as by its close box, saving
for _ in $(seq 100); do kill -0 "$APP" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP" 2>/dev/null && fail "the program did not end on SIGTERM"
wait "$APP" || fail "the program ended with status $?"

grep -q '^\[3x3\]' "$DATA/murvo.adf" 2>/dev/null || fail "no record data in $DATA: $(ls -A "$DATA" 2>&1)"
for d in "$T/home/.local" "$T/home/.local/share" "$DATA"; do
  [ "$(stat -c %a "$d")" = 700 ] || fail "$d has mode $(stat -c %a "$d"), want 700"
done
stray=$(find "$ROOT" -name 'murvo.adf*' -o -name 'murvo.ini*' | head -n1)
[ -z "$stray" ] || fail "data written in the installed tree: $stray"

echo "package: all checks passed ($(basename "$DEB"))"
