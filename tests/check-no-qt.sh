#!/bin/sh
# Fails when the given binary depends on any Qt library.
set -eu
if readelf -d "$1" | grep -i 'NEEDED.*qt'; then
  echo "$1 links Qt" >&2
  exit 1
fi
echo "$1: no Qt"
