#!/usr/bin/env bash
# The count sound of the first inspection after the start: with a count of
# three, three beeps at 3, 2 and 1 left. A private PulseAudio with one pipe
# sink records what the program plays; the bursts of sound are counted.
set -uo pipefail
. "$(dirname "$0")/timing_lib.sh"

start_recording_sink

sox -n -r 44100 -c 1 -b 16 "$T/app/tick.wav" synth 0.2 sine 880 gain -3 || fail "sox"
printf '[TIMER]\r\nSTARTSOUND=\r\n[INSPECTION]\r\nSECOND=5\r\nCOUNTDOWN=1\r\nCOUNTREPEAT=3\r\nCOUNTSOUND=tick.wav\r\n' \
  >"$T/app/murvo.ini"

start_xvfb
start_app
sleep 1.0
from=$(stat -c %s "$T/pipe.raw")
xte 'keydown Control_L' 'key i' 'keyup Control_L'  # the inspection
sleep 6.5
to=$(stat -c %s "$T/pipe.raw")

# Bursts: runs of 20 ms windows louder than a tenth of full scale.
bursts=$(tail -c +$((from / 2 * 2 + 1)) "$T/pipe.raw" | head -c $(((to - from) / 2 * 2)) |
  python3 -c '
import array, sys
a = array.array("h"); a.frombytes(sys.stdin.buffer.read())
w = 882; loud = [max(map(abs, a[i:i + w]), default=0) > 3276 for i in range(0, len(a), w)]
print(sum(1 for i, l in enumerate(loud) if l and (i == 0 or not loud[i - 1])))')
echo "bursts during the first inspection: $bursts"
[ "$bursts" = 3 ] || fail "expected 3 count sounds, heard $bursts"
echo PASS
