// The record data journal on any text, replayed onto a record data file with
// a few solves: nothing crashes, and the fold writes a file that loads back
// as the replayed pages (each value as the file gives it back) without its
// journal, no line lost.
#include <filesystem>

#include "FuzzSupport.h"
#include "storage/IniFile.h"
#include "storage/RecordData.h"
#include "storage/RecordJournal.h"

using namespace murvo;

namespace {

PageSet Base() {
    PageSet pages;
    PuzzlePage& p = pages.Page(PuzzleKind::Cube3);
    p.SolveLog = {"12.34 : R U", "13.00 : F2", "DNF : L"};
    p.SolveCount = 3;
    p.MeasuredList = "12.34 13.00 DNF ";
    pages.Page(PuzzleKind::Fewest).ScrambleText = "R U F";
    return pages;
}

// The same records as the file holds them: each line and value as it reads back.
bool SameLogs(const PageSet& a, const PageSet& b) {
    const auto same = [](std::string_view x, std::string_view y) {
        return IniFile::ReadBack(x) == IniFile::ReadBack(y);
    };
    for (PuzzleKind k : kCubeKinds) {
        const PuzzlePage& x = a.Page(k);
        const PuzzlePage& y = b.Page(k);
        if (x.SolveLog.size() != y.SolveLog.size() || !same(x.MeasuredList, y.MeasuredList) ||
            x.RollingCount != y.RollingCount)
            return false;
        for (std::size_t i = 0; i < x.SolveLog.size(); ++i)
            if (!same(x.SolveLog[i], y.SolveLog[i])) return false;
    }
    return same(a.Page(PuzzleKind::Fewest).SolutionText, b.Page(PuzzleKind::Fewest).SolutionText);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string adf = fuzz::ScratchPath("journal.adf");
    if (!SaveRecordData(adf, Base())) fuzz::Fail("writing the base file failed");
    // An input that begins "murvo-journal 2" alone on its line is taken as a
    // journal made on the base file: its header then names that file, so
    // that the entries themselves are what is tried.
    std::string journal(fuzz::Text(data, size));
    if (journal.starts_with("murvo-journal 2\n"))
        journal = JournalFirstLine(IdentityOf(fuzz::ReadScratch(adf))) + journal.substr(16);
    fuzz::WriteScratch(JournalPath(adf), journal);

    PageSet replayed;
    JournalReplay replay;
    if (!LoadRecordData(adf, replayed, nullptr, &replay)) fuzz::Fail("the base file did not load");
    if (!SaveRecordData(adf, replayed)) fuzz::Fail("the fold failed");
    if (std::filesystem::exists(JournalPath(adf))) fuzz::Fail("the fold left the journal");
    PageSet folded;
    if (!LoadRecordData(adf, folded)) fuzz::Fail("the folded file did not load");
    if (!SameLogs(replayed, folded)) fuzz::Fail("the fold lost what the journal gave");
    return 0;
}
