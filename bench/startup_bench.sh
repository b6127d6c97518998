#!/usr/bin/env bash
# Start-up cost of the program under Xvfb, beside a bare Qt window (a
# QMainWindow with a label) measured in the same run: the time from exec to
# the window being mapped and to its first drawing, and the peak resident
# memory (VmHWM) over a five-second run.
# Usage: bench/startup_bench.sh [murvo executable] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
EXE=${1:-build/release/src/app/murvo}
RUNS=${2:-5}
[ -x "$EXE" ] || { echo "no program at $EXE (build it first)" >&2; exit 2; }

T=$(mktemp -d "${TMPDIR:-/tmp}/murvo-bench.XXXXXX")
XPID=
cleanup() {
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null && wait "$XPID" 2>/dev/null
  rm -rf "$T"
}
trap cleanup EXIT
mkdir -p "$T/app" "$T/run"
chmod 700 "$T/run"
cp "$EXE" "$T/app/murvo"
cp resources/Sample.wav "$T/app/"

# The bare window: a QMainWindow whose central widget is a Japanese label.
cat >"$T/minimal.cpp" <<'EOF'
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("Minimal");
    w.setCentralWidget(new QLabel("最小のウィンドウ"));
    w.resize(486, 438);
    w.show();
    return app.exec();
}
EOF
g++ -O2 -fPIC -std=c++17 "$T/minimal.cpp" -o "$T/minimal" $(pkg-config --cflags --libs Qt6Widgets)

# Watches the root window for the map of a named window: starts the program,
# prints the milliseconds from exec to the map and to the first drawing in
# the window (XDamage), keeps it running for the given seconds, prints its
# peak resident memory in kB, then ends it.
cat >"$T/mapwatch.c" <<'EOF'
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static long peak_kb(pid_t pid) {
    char path[64], line[256];
    long kb = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, "VmHWM:", 6) == 0) kb = atol(line + 6);
    fclose(f);
    return kb;
}

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const char* name = argv[1];
    const double hold = atof(argv[2]);
    Display* d = XOpenDisplay(NULL);
    int damageEvent, damageError;
    if (!d || !XDamageQueryExtension(d, &damageEvent, &damageError)) return 2;
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    const double t0 = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execv(argv[3], argv + 3);
        _exit(127);
    }
    double mapped = -1, drawn = -1;
    Window target = 0;
    while (drawn < 0 && now_ms() - t0 < 20000) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == CreateNotify) {
                /* Watched from its creation: the first drawing may follow
                   the map at once. */
                XDamageCreate(d, e.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (e.type == MapNotify && mapped < 0) {
                char* wname = NULL;
                if (XFetchName(d, e.xmap.window, &wname) && wname) {
                    if (strcmp(wname, name) == 0) {
                        mapped = now_ms() - t0;
                        target = e.xmap.window;
                    }
                    XFree(wname);
                }
            } else if (e.type == damageEvent + XDamageNotify) {
                XDamageNotifyEvent* de = (XDamageNotifyEvent*)&e;
                if (target && de->drawable == target && drawn < 0) drawn = now_ms() - t0;
                XDamageSubtract(d, de->damage, None, None);
            }
        }
        usleep(200);
    }
    while (now_ms() - t0 < hold * 1e3) usleep(10000);
    const long kb = peak_kb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    printf("%.1f %.1f %ld\n", mapped, drawn, kb);
    return mapped < 0;
}
EOF
gcc -O2 "$T/mapwatch.c" -o "$T/mapwatch" -lX11 -lXdamage

exec 9>"$T/display"
Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp >"$T/xvfb.log" 2>&1 &
XPID=$!
for _ in $(seq 50); do [ -s "$T/display" ] && break; sleep 0.1; done
exec 9>&-
export DISPLAY=:$(head -n1 "$T/display") XDG_RUNTIME_DIR=$T/run QT_QPA_PLATFORM=xcb

: >"$T/murvo.txt"
: >"$T/minimal.txt"
for i in $(seq "$RUNS"); do
  # Alternate the two so that both see the same machine load.
  "$T/mapwatch" Minimal 5 "$T/minimal" >>"$T/minimal.txt" 2>/dev/null
  (cd "$T/app" && rm -f murvo.adf && "$T/mapwatch" Ralvenix 5 ./murvo >>"$T/murvo.txt" 2>/dev/null)
done

median() {  # file column
  sort -n -k"$2" "$1" | awk -v k="$2" '{ t[NR] = $k }
    END { print (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'
}
summary() {  # file label
  local min max peak
  min=$(sort -n -k1 "$1" | head -n1 | cut -d' ' -f1)
  max=$(sort -n -k1 "$1" | tail -n1 | cut -d' ' -f1)
  peak=$(sort -n -k3 "$1" | tail -n1 | cut -d' ' -f3)
  awk -v label="$2" -v m="$(median "$1" 1)" -v d="$(median "$1" 2)" -v lo="$min" -v hi="$max" \
      -v peak="$peak" 'BEGIN { printf "%-12s mapped after exec: median %6.1f ms (min %6.1f, max %6.1f); first drawing: median %6.1f ms; peak RSS %5.1f MB\n", label, m, lo, hi, d, peak / 1024 }'
}
echo "start-up under Xvfb, $RUNS runs each, 5 s per run"
summary "$T/minimal.txt" "bare window"
summary "$T/murvo.txt" "murvo"
awk -v a="$(median "$T/murvo.txt" 1)" -v b="$(median "$T/minimal.txt" 1)" \
    -v c="$(median "$T/murvo.txt" 2)" -v d="$(median "$T/minimal.txt" 2)" \
  'BEGIN { printf "ratio of median map times, murvo / bare window: %.2f\n", a / b
           printf "ratio of median first-drawing times, murvo / bare window: %.2f\n", c / d }'
