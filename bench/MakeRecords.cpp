// Writes a record data file of a given number of solves, for the benchmarks
// of the program itself. Usage: bench_make_records FILE SOLVES
#include <cstdio>
#include <cstdlib>

#include "BenchRecords.h"
#include "storage/RecordData.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE SOLVES\n", argv[0]);
        return 2;
    }
    const murvo::PageSet pages = murvo::bench::PagesWithSolves(std::atoi(argv[2]));
    const murvo::FileResult saved = murvo::SaveRecordData(argv[1], pages);
    if (!saved) {
        std::fprintf(stderr, "%s\n", saved.Message().c_str());
        return 1;
    }
    return 0;
}
