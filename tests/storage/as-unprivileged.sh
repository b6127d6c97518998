#!/bin/sh
# Runs a test binary as an unprivileged user, so that permission checks that
# root would bypass (a read-only folder, a read-only file) really apply.
set -eu
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
exec setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/tmp TMPDIR=/tmp "$@"
