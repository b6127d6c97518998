/* Drives one run of the program under an X server and prints what it costs:
 *   records_watch SOLVES PROGRAM [ARGS...]
 * Starts the program, notes when its splash window goes (the records are
 * loaded just before), records SOLVES solves with XTest key events (both
 * Shift keys held, released, Space to stop, Space to record) and, through
 * the DAMAGE extension, the time from each record key to the last repaint of
 * the main window that follows it; then ends the program with SIGTERM (it
 * saves and closes as on a session end) and times its exit.
 * Prints one line: load_ms splash_cpu_ms repaint_ms... peak_kb close_ms
 * (load_ms: from the record data file's first open, as the preloaded
 * open_probe notes it in RECORDS_PROBE_OUT, to the splash going, which
 * follows the load at once; splash_cpu_ms: the main thread's CPU time while
 * the splash was shown; peak_kb: VmHWM before the close).
 * With RECORDS_WATCH_KEYS set, the wall-clock time of each record key is
 * written to that file (seconds, to pair with strace's times).
 * The key and repaint times are read on this side, so they include the X
 * server's round trips, as a user's would. */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double wall_s(void) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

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

/* CPU time of the process's main thread in ms (its schedstat, in ns). */
static double thread_cpu_ms(pid_t pid) {
    char path[64];
    unsigned long long ns = 0;
    snprintf(path, sizeof path, "/proc/%d/schedstat", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    if (fscanf(f, "%llu", &ns) != 1) ns = 0;
    fclose(f);
    return ns / 1e6;
}

static pid_t child;
static double splash_cpu_mapped = -1, splash_cpu_gone = -1;
static Display* d;
static int damage_event;
static Window main_window;
static double last_damage;

/* Handles the events that are there; notes map and unmap of top-level
 * windows and the main window's damage. */
static Window splash;
static double splash_mapped = -1, splash_gone = -1;
static void pump(void) {
    while (XPending(d)) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == damage_event + XDamageNotify) {
            last_damage = now_ms();
            continue;
        }
        if (e.type == MapNotify) {
            char* name = NULL;
            const Window w = e.xmap.window;
            if (XFetchName(d, w, &name) && name && strcmp(name, "Ralvenix") == 0) {
                main_window = w;
            } else if (!splash && splash_gone < 0) {
                splash = w;
                splash_mapped = now_ms();
                splash_cpu_mapped = thread_cpu_ms(child);
            }
            if (name) XFree(name);
        } else if ((e.type == UnmapNotify && e.xunmap.window == splash) ||
                   (e.type == DestroyNotify && e.xdestroywindow.window == splash)) {
            if (splash && splash_gone < 0) {
                splash_gone = now_ms();
                splash_cpu_gone = thread_cpu_ms(child);
            }
        }
    }
}

static void wait_ms(double ms) {
    const double end = now_ms() + ms;
    while (now_ms() < end) {
        pump();
        usleep(200);
    }
}

static void key(KeySym sym, Bool down) {
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), down, CurrentTime);
    XFlush(d);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s SOLVES PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int solves = atoi(argv[1]);
    d = XOpenDisplay(NULL);
    int damage_error;
    if (!d || !XDamageQueryExtension(d, &damage_event, &damage_error)) return 2;
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    const pid_t pid = child = fork();
    if (pid == 0) {
        if (getenv("RECORDS_PROBE")) setenv("LD_PRELOAD", getenv("RECORDS_PROBE"), 1);
        execv(argv[2], argv + 2);
        _exit(127);
    }
    const double t0 = now_ms();
    while ((!main_window || splash_gone < 0) && now_ms() - t0 < 30000) wait_ms(1);
    if (!main_window || splash_gone < 0) {
        kill(pid, SIGKILL);
        fprintf(stderr, "the window or its splash was not seen\n");
        return 1;
    }
    XDamageCreate(d, main_window, XDamageReportRawRectangles);
    wait_ms(800);
    XSetInputFocus(d, main_window, RevertToParent, CurrentTime);
    const char* keys_path = getenv("RECORDS_WATCH_KEYS");
    FILE* keys = keys_path ? fopen(keys_path, "w") : NULL;
    /* The load timed from the record data file's first open, when a probe noted it. */
    double opened = -1;
    const char* probe_out = getenv("RECORDS_PROBE_OUT");
    FILE* probe = probe_out ? fopen(probe_out, "r") : NULL;
    if (probe) {
        if (fscanf(probe, "%lf", &opened) != 1) opened = -1;
        fclose(probe);
    }
    printf("%.1f %.1f", opened < 0 ? -1.0 : splash_gone - opened,
           splash_cpu_gone - splash_cpu_mapped);
    for (int i = 0; i < solves; ++i) {
        key(XK_Shift_L, True);
        key(XK_Shift_R, True);
        wait_ms(1300);
        key(XK_Shift_R, False);
        key(XK_Shift_L, False);
        wait_ms(700);
        key(XK_space, True);
        key(XK_space, False);
        wait_ms(700);  /* the stopped clock's last repaints are over */
        last_damage = -1;
        const double pressed = now_ms();
        if (keys) fprintf(keys, "%.6f\n", wall_s());
        key(XK_space, True);
        key(XK_space, False);
        wait_ms(600);
        printf(" %.1f", last_damage < 0 ? -1.0 : last_damage - pressed);
    }
    if (keys) fclose(keys);
    const long kb = peak_kb(pid);
    const double closing = now_ms();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    printf(" %ld %.1f\n", kb, now_ms() - closing);
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
