#!/usr/bin/env bash
# Every sound setting names a named pipe: the start sound behind the splash,
# the inspection's sounds and the target sound are asked for, and Exit must
# still end the process (a pipe handed to the sound loader would block it).
set -uo pipefail
. "$(dirname "$0")/timing_lib.sh"

mkfifo "$T/app/start.wav" "$T/app/count.wav" "$T/app/target.wav"
printf '[TIMER]\r\nSTARTSOUND=start.wav\r\n[INSPECTION]\r\nSTARTSOUND=%s\r\nCOUNTSOUND=count.wav\r\nCOUNTREPEAT=20\r\n[DATA]\r\nTARGETSOUND=target.wav\r\n' \
  "$T/app/count.wav" >"$T/app/murvo.ini"
start_xvfb
start_app
xte 'keydown Control_L' 'key i' 'keyup Control_L'  # inspection: its start and count sounds
sleep 1.5
xte 'keydown Alt_L' 'key f' 'keyup Alt_L'
sleep 0.3
xte 'key x'  # 終了(X)
for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after Exit"
wait "$APP_PID"
status=$?
[ "$status" = 0 ] || fail "exit status $status"
echo PASS
