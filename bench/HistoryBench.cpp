// The progress chart's model over a long solve log: every single and the
// average of X after each solve, computed on the window's thread when the
// chart opens or the page changes.
#include <benchmark/benchmark.h>

#include <string>

#include "cube/Random.h"
#include "cube/ScrambleGenerator.h"
#include "history/ChartModel.h"
#include "records/Recording.h"
#include "timer/TimeText.h"

namespace {

using namespace murvo;

// A 3x3x3 page of `count` solves: every 17th with a +2, every 50th a DNF.
PuzzlePage PageOfSolves(int count, int x) {
    SeedRandom(20240601);
    PuzzlePage page(PuzzleKind::Cube3);
    page.AverageCount = x;
    const std::string scramble = GenerateScramble(3, 25);
    for (int i = 0; i < count; ++i) {
        const int64_t ms = 8000 + RandomBelow(40000);
        std::string time = ToPageForm(FormatMs(ms, true), TimeForm::Seconds);
        std::string extras;
        if (i % 50 == 0) time = kDnf;
        if (i % 17 == 0) extras = " P";
        page.SolveLog.push_back(SolveLogLine(time, scramble, extras));
    }
    page.SolveCount = count;
    page.TargetTime = "20.00";
    return page;
}

void BM_Chart(benchmark::State& state) {
    const PuzzlePage page =
        PageOfSolves(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(BuildChart(page, 0));
    state.counters["X"] = static_cast<double>(state.range(0));
    state.counters["solves"] = static_cast<double>(state.range(1));
}

BENCHMARK(BM_Chart)
    ->Args({5, 100000})
    ->Args({12, 100000})
    ->Args({100, 100000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
