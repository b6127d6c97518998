// Random-state scrambles: the time to build each order's tables (once per
// process), the time per scramble after that, and the memory the tables take.
//
//   bench_random_state [SCRAMBLES]   (default 300 per order)
//
// Times are printed as wall and as the thread's own processor time, which
// other work on a shared machine does not inflate.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "cube/Random.h"
#include "cube/RandomState.h"

namespace {

struct Times {
    double wallMs, cpuMs;
};

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

Times Measure(const std::function<void()>& work) {
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = CpuMs();
    work();
    return {
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count(),
        CpuMs() - cpu};
}

double At(const std::vector<double>& sorted, double share) {
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(share * sorted.size()))];
}

void Bench(int order, int count) {
    const Times build = Measure([order] { murvo::PrepareRandomState(order); });
    std::printf("%dx%dx%d tables: built in %.0f ms (%.0f ms processor), %.1f MB\n", order, order,
                order, build.wallMs, build.cpuMs,
                static_cast<double>(murvo::RandomStateTableBytes(order)) / (1 << 20));
    murvo::RandomSource random(12345);
    std::vector<double> wall, cpu;
    for (int i = 0; i < count; ++i) {
        const Times t = Measure([&] { murvo::MakeRandomStateScramble(order, random); });
        wall.push_back(t.wallMs);
        cpu.push_back(t.cpuMs);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    double sum = 0;
    for (double ms : cpu) sum += ms;
    std::printf(
        "%dx%dx%d scramble, %d of them, processor ms: mean %.3f, median %.3f, 90%% %.3f, "
        "99%% %.3f, most %.3f; wall ms: median %.3f, most %.3f\n",
        order, order, order, count, sum / count, At(cpu, 0.5), At(cpu, 0.9), At(cpu, 0.99),
        cpu.back(), At(wall, 0.5), wall.back());
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    Bench(3, count);
    Bench(2, count);
    return 0;
}
