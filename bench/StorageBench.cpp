// Loading and saving the record data file with tens of thousands of solves.
// The whole round trip (load + save) of 100 000 solve-log lines should stay
// well under 0.15 s and grow linearly with the number of lines. A process
// that runs it once pays more than these repeated runs: the first touch of
// every page of fresh memory (bench/records_bench.sh measures the program).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchRecords.h"
#include "model/PageState.h"
#include "storage/RecordData.h"

namespace {

using namespace murvo;

using bench::PagesWithSolves;

std::string TempFile() {
    return (std::filesystem::temp_directory_path() /
            ("murvo-bench-" + std::to_string(getpid()) + ".adf"))
        .string();
}

void PrepareFile(benchmark::State& state, const std::string& path, const PageSet& pages) {
    if (!SaveRecordData(path, pages)) state.SkipWithError("cannot write the record data file");
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    state.counters["lines"] = static_cast<double>(state.range(0));
}

void BM_LoadAndSave(benchmark::State& state) {
    const std::string path = TempFile();
    PrepareFile(state, path, PagesWithSolves(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // As the window does: the save writes the rest of the file as the load found it.
        PageSet pages;
        RecordFileRest rest;
        const FileResult loaded = LoadRecordData(path, pages, &rest);
        const FileResult saved = SaveRecordData(path, pages, &rest);
        if (!loaded || !saved || pages.Page(PuzzleKind::Cube5).SolveCount * 4 != state.range(0))
            state.SkipWithError("round trip lost data");
        benchmark::DoNotOptimize(pages);
    }
    std::remove(path.c_str());
}

void BM_Load(benchmark::State& state) {
    const std::string path = TempFile();
    PrepareFile(state, path, PagesWithSolves(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        PageSet pages;
        LoadRecordData(path, pages);
        benchmark::DoNotOptimize(pages);
    }
    std::remove(path.c_str());
}

void BM_Save(benchmark::State& state) {
    const std::string path = TempFile();
    const PageSet pages = PagesWithSolves(static_cast<int>(state.range(0)));
    PrepareFile(state, path, pages);
    for (auto _ : state) benchmark::DoNotOptimize(SaveRecordData(path, pages));
    std::remove(path.c_str());
}

BENCHMARK(BM_LoadAndSave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Load)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Save)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
