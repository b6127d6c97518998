/* Preloaded into the program by records_bench.sh: notes when the record data
 * file is first opened (CLOCK_MONOTONIC, ms) in the file RECORDS_PROBE_OUT,
 * so that the load can be timed from that open to the splash going. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static void note(const char* path) {
    static int done;
    const size_t n = path ? strlen(path) : 0;
    if (done || n < 9 || strcmp(path + n - 9, "murvo.adf") != 0) return;
    done = 1;
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const char* out = getenv("RECORDS_PROBE_OUT");
    FILE* f = out ? fopen(out, "w") : NULL;
    if (!f) return;
    fprintf(f, "%.3f\n", ts.tv_sec * 1e3 + ts.tv_nsec / 1e6);
    fclose(f);
}

#define FORWARD(name, ...)                                                  \
    static int (*real)(__VA_ARGS__);                                        \
    if (!real) real = (int (*)(__VA_ARGS__))dlsym(RTLD_NEXT, name);

static mode_t mode_of(int flags, va_list ap) {
    return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(ap, int) : 0;
}

int open(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = mode_of(flags, ap);
    va_end(ap);
    note(path);
    FORWARD("open", const char*, int, ...)
    return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = mode_of(flags, ap);
    va_end(ap);
    note(path);
    FORWARD("open64", const char*, int, ...)
    return real(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = mode_of(flags, ap);
    va_end(ap);
    note(path);
    FORWARD("openat", int, const char*, int, ...)
    return real(dir, path, flags, mode);
}
