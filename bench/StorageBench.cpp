// Loading and saving the record data file with tens of thousands of solves.
// The whole round trip (load + save) of 100 000 solve-log lines should stay
// well under 0.15 s and grow linearly with the number of lines. A process
// that runs it once pays more than these repeated runs: the first touch of
// every page of fresh memory (bench/records_bench.sh measures the program).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "BenchRecords.h"
#include "model/PageState.h"
#include "storage/IniFile.h"
#include "storage/RecordData.h"

// The heap in use and its high-water mark, counted by every allocation of
// this program: a peak per benchmark, which the process's peak RSS cannot give.
namespace {
std::atomic<std::size_t> heapNow{0};
std::atomic<std::size_t> heapPeak{0};

void* Counted(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    const std::size_t now = heapNow += malloc_usable_size(p);
    std::size_t peak = heapPeak.load(std::memory_order_relaxed);
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void Uncounted(void* p) {
    if (p == nullptr) return;
    heapNow -= malloc_usable_size(p);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return Counted(size); }
void* operator new[](std::size_t size) { return Counted(size); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { Uncounted(p); }

namespace {

using namespace murvo;

using bench::PagesWithSolves;

// The heap a run of op needed above what was in use before it, in MB.
template <typename Op>
double PeakHeapMB(Op&& op) {
    const std::size_t before = heapNow.load();
    heapPeak = before;
    op();
    return static_cast<double>(heapPeak.load() - before) / 1e6;
}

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
    state.counters["peak_heap_MB"] = PeakHeapMB([&path] {
        PageSet pages;
        LoadRecordData(path, pages);
    });
    std::remove(path.c_str());
}

// The whole record data file through the INI reader, every line kept in it:
// what the settings and scramble files go through, at the size of a record file.
void BM_IniParse(benchmark::State& state) {
    const std::string path = TempFile();
    PrepareFile(state, path, PagesWithSolves(static_cast<int>(state.range(0))));
    FileBytes file = ReadWholeFile(path);
    const std::string text(file.Bytes());
    std::remove(path.c_str());
    for (auto _ : state) {
        IniFile ini;
        ini.Parse(text);
        benchmark::DoNotOptimize(ini);
    }
    IniFile check;
    check.Parse(text);
    if (static_cast<int64_t>(check.ReadList("5x5").size()) * 4 != state.range(0))
        state.SkipWithError("the parse lost lines");
    state.counters["peak_heap_MB"] = PeakHeapMB([&text] {
        IniFile ini;
        ini.Parse(text);
        benchmark::DoNotOptimize(ini);
    });
}

// The same file read by path, as the settings and scramble files are. From a
// megabyte on the file's own buffer is mapped: the heap holds the rest.
void BM_IniLoad(benchmark::State& state) {
    const std::string path = TempFile();
    PrepareFile(state, path, PagesWithSolves(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        IniFile ini;
        ini.Load(path);
        benchmark::DoNotOptimize(ini);
    }
    state.counters["peak_heap_MB"] = PeakHeapMB([&path] {
        IniFile ini;
        ini.Load(path);
        benchmark::DoNotOptimize(ini);
    });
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
BENCHMARK(BM_IniParse)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IniLoad)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Save)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
