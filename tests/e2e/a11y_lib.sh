# The program's controls read through the accessibility bus, for the
# end-to-end scripts that must see what a window shows (a tool's button, a
# pending time) rather than what it wrote. Source it first, before
# timing_lib.sh: the script goes on in a session bus of its own. Then call
# start_a11y before the program starts.
if [ -z "${MURVO_A11Y_SESSION:-}" ]; then
  export MURVO_A11Y_SESSION=1
  exec dbus-run-session -- bash "$0" "$@"
fi
A11Y=$(dirname "${BASH_SOURCE[0]}")/a11y.py

start_a11y() {
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  E2E_PIDS+=($!)
}

a11y() { /usr/bin/python3 "$A11Y" "$@" 2>/dev/null; }

# Waits up to $1 seconds until the command succeeds.
wait_for() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -ge "$end" ] && return 1
    sleep 0.1
  done
}

# a11y_is ROLE NAME TEXT: the control on show reads TEXT.
a11y_is() { [ "$(a11y text "$1" "$2")" = "$3" ]; }

# Clicks the centre of a control on show with the mouse: click ROLE NAME
click() {
  local xy
  xy=$(a11y centre "$1" "$2") || fail "no $1 '$2' to click"
  # shellcheck disable=SC2086
  xdotool mousemove $xy click 1
}
