// Cost of the scramble action's core: generating a scramble and turning the
// net by it, for each cube at its page's default length.
#include <benchmark/benchmark.h>

#include <string>

#include "cube/Notation.h"
#include "cube/Random.h"
#include "cube/ScrambleGenerator.h"
#include "cube/Turns.h"
#include "model/FaceletState.h"

namespace {

using murvo::FaceletState;

void BM_Generate(benchmark::State& state) {
    const int order = static_cast<int>(state.range(0)), length = static_cast<int>(state.range(1));
    murvo::SeedRandom(1);
    for (auto _ : state) benchmark::DoNotOptimize(murvo::GenerateScramble(order, length));
}

void BM_Apply(benchmark::State& state) {
    const int order = static_cast<int>(state.range(0)), length = static_cast<int>(state.range(1));
    murvo::SeedRandom(2);
    const std::string text = murvo::GenerateScramble(order, length);
    FaceletState cube(order);
    for (auto _ : state) {
        cube.Reset();
        murvo::ApplyScramble(cube, text);
        benchmark::DoNotOptimize(cube.Cells().data());
    }
}

void BM_GenerateAndApply(benchmark::State& state) {
    const int order = static_cast<int>(state.range(0)), length = static_cast<int>(state.range(1));
    murvo::SeedRandom(3);
    FaceletState cube(order);
    for (auto _ : state) {
        cube.Reset();
        murvo::ApplyScramble(cube, murvo::GenerateScramble(order, length));
        benchmark::DoNotOptimize(cube.Cells().data());
    }
}

void BM_Turn(benchmark::State& state) {
    FaceletState cube(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        murvo::ApplyTurn(cube, "R");
        benchmark::DoNotOptimize(cube.Cells().data());
    }
}

// Order and default length of each cube page.
void PageLengths(benchmark::internal::Benchmark* b) {
    b->ArgNames({"order", "length"});
    for (auto [order, length] : {std::pair{2, 25}, {3, 25}, {4, 40}, {5, 60}})
        b->Args({order, length});
}

}  // namespace

BENCHMARK(BM_Generate)->Apply(PageLengths);
BENCHMARK(BM_Apply)->Apply(PageLengths);
BENCHMARK(BM_GenerateAndApply)->Apply(PageLengths);
BENCHMARK(BM_Turn)->ArgName("order")->DenseRange(2, 5);
