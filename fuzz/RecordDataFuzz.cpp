// The record data reader on any file, and the round trip through the writer:
// what was loaded is saved and loads back the same; a save from what the load
// kept of the file writes the same bytes as a save that reads the file again.
#include "FuzzSupport.h"
#include "storage/RecordData.h"

using namespace murvo;

namespace {

bool SameRecords(const PageSet& a, const PageSet& b) {
    for (PuzzleKind k : kCubeKinds) {
        const PuzzlePage& x = a.Page(k);
        const PuzzlePage& y = b.Page(k);
        if (x.AllAverage != y.AllAverage || x.AverageOf != y.AverageOf || x.Fastest != y.Fastest ||
            x.Slowest != y.Slowest || x.RollingAverage != y.RollingAverage ||
            x.RollingFastest != y.RollingFastest || x.RollingSlowest != y.RollingSlowest ||
            x.MeasuredList != y.MeasuredList || x.RollingList != y.RollingList ||
            x.RollingCount != y.RollingCount || x.SolveLog != y.SolveLog)
            return false;
    }
    const PuzzlePage& x = a.Page(PuzzleKind::Fewest);
    const PuzzlePage& y = b.Page(PuzzleKind::Fewest);
    return x.ScrambleText == y.ScrambleText && x.SolutionText == y.SolutionText;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string in = fuzz::ScratchPath("record-in.dat");
    static const std::string out = fuzz::ScratchPath("record-out.dat");
    fuzz::WriteScratch(in, fuzz::Text(data, size));

    static const std::string again = fuzz::ScratchPath("record-again.dat");
    fuzz::WriteScratch(again, fuzz::Text(data, size));

    PageSet loaded;
    RecordFileRest rest;
    if (!LoadRecordData(in, loaded, &rest)) return 0;

    std::remove(out.c_str());
    if (!SaveRecordData(out, loaded, &rest)) fuzz::Fail("saving what was loaded failed");
    if (!SaveRecordData(again, loaded)) fuzz::Fail("saving over the file failed");
    if (fuzz::ReadScratch(out) != fuzz::ReadScratch(again))
        fuzz::Fail("the kept rest of the file saves other bytes than the file");
    PageSet reloaded;
    if (!LoadRecordData(out, reloaded)) fuzz::Fail("reading what was saved failed");
    if (!SameRecords(loaded, reloaded)) fuzz::Fail("records change through a save");
    return 0;
}
