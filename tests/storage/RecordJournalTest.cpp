#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "storage/RecordData.h"
#include "storage/RecordJournal.h"
#include "storage/SameRecords.h"
#include "storage/TempDir.h"

using namespace murvo;

namespace {

// A page with a few solves and every stored field set.
PageSet StartingPages() {
    PageSet pages;
    for (PuzzleKind k : kCubeKinds) {
        PuzzlePage& p = pages.Page(k);
        const std::string n = std::to_string(KindNumber(k));
        for (int i = 0; i < 3; ++i)
            p.SolveLog.push_back("1" + n + ".0" + std::to_string(i) + " : R U");
        p.SolveCount = 3;
        p.MeasuredList = "1" + n + ".00 1" + n + ".01 1" + n + ".02 ";
        p.AllAverage = "1" + n + ".01";
    }
    pages.Page(PuzzleKind::Fewest).ScrambleText = "R U F";
    return pages;
}

// One more solve on the page, with statistics that change as a record's do.
void AddSolve(PuzzlePage& p, const std::string& line) {
    p.SolveLog.push_back(line);
    p.SolveCount = static_cast<int>(p.SolveLog.size());
    p.MeasuredList += line.substr(0, line.find(' ')) + " ";
    p.AverageOf = "N/A";
    p.Fastest = line.substr(0, line.find(' '));
    p.RollingCount += 1;
}

struct Session {
    TempDir dir;
    std::string adf = dir.File("murvo.adf");
    PageSet pages = StartingPages();
    std::array<std::size_t, 6> kept{};

    Session() {
        EXPECT_TRUE(SaveRecordData(adf, pages));
        for (PuzzleKind k : kCubeKinds) kept[CubeOrder(k)] = pages.Page(k).SolveLog.size();
    }
    // A record as the window journals it.
    void Record(PuzzleKind k, const std::string& line) {
        AddSolve(pages.Page(k), line);
        Append(CubeJournalEntry(pages.Page(k), kept[CubeOrder(k)]));
        kept[CubeOrder(k)] = pages.Page(k).SolveLog.size();
    }
    void Append(const std::string& entry) {
        ASSERT_TRUE(AppendDurably(JournalPath(adf), entry, JournalFirstLine(), false));
    }
    std::string Journal() const { return ReadBytes(JournalPath(adf)); }
};

}  // namespace

// A session killed after its records: the next load has every record, and
// the fold writes the very bytes a save of the session's pages would have.
TEST(StorageRecordJournal, ReplayedAndFoldedAsADirectSaveWouldWrite) {
    Session s;
    const std::string before = ReadBytes(s.adf);
    s.Record(PuzzleKind::Cube3, "9.87 : D2 B ");  // held with the blank the file drops
    s.Record(PuzzleKind::Cube5, "01:02.03 : Rw2 3Fw'\t \\ 解: P");  // tab, backslash, kanji
    s.Record(PuzzleKind::Cube3, "10.01 : F");
    s.pages.Page(PuzzleKind::Fewest).SolutionText = "R U2\nF' ";
    s.Append(FewestJournalEntry(s.pages.Page(PuzzleKind::Fewest)));
    EXPECT_EQ(ReadBytes(s.adf), before);  // the file itself waits for the fold

    // The pages replayed are the pages as the session held them.
    PageSet loaded;
    JournalReplay replay;
    ASSERT_TRUE(LoadRecordData(s.adf, loaded, nullptr, &replay));
    EXPECT_EQ(replay.Applied, 4u);
    EXPECT_FALSE(replay.Rejected || replay.TornTail);
    ExpectSameRecords(loaded, s.pages);

    const std::string direct = s.dir.File("direct.adf");
    WriteBytes(direct, before);
    ASSERT_TRUE(SaveRecordData(direct, s.pages));
    ASSERT_TRUE(SaveRecordData(s.adf, loaded));
    EXPECT_EQ(ReadBytes(s.adf), ReadBytes(direct));
    EXPECT_FALSE(std::filesystem::exists(JournalPath(s.adf)));  // folded: gone
}

// What a journal can hold after a crash or a hand, and what the load makes of it.
TEST(StorageRecordJournal, ReplayStopsWhereTheJournalCannotBeTrusted) {
    struct Row {
        const char* name;
        std::function<std::string(const std::string& journal)> change;
        std::size_t applied;
        bool rejected, torn;
    };
    const std::vector<Row> rows = {
        {"whole", [](const std::string& j) { return j; }, 3, false, false},
        {"last entry cut (killed mid-append)",
         [](const std::string& j) { return j.substr(0, j.size() - 7); }, 2, false, true},
        {"last line without its end",
         [](const std::string& j) { return j.substr(0, j.size() - 1); }, 2, false, true},
        {"a byte changed in the second entry",
         [](const std::string& j) {
             std::string c = j;
             c[j.find('\n', j.find('\n') + 1) + 10] ^= 1;
             return c;
         },
         1, true, false},
        {"another first line",
         [](const std::string& j) { return "murvo-journal 9" + j.substr(15); }, 0, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Session s;
        s.Record(PuzzleKind::Cube2, "3.21 : R");
        s.Record(PuzzleKind::Cube2, "3.22 : U");
        s.Record(PuzzleKind::Cube4, "40.00 : F");
        WriteBytes(JournalPath(s.adf), r.change(s.Journal()));
        PageSet loaded;
        JournalReplay replay;
        ASSERT_TRUE(LoadRecordData(s.adf, loaded, nullptr, &replay));
        EXPECT_EQ(replay.Applied, r.applied);
        EXPECT_EQ(replay.Rejected, r.rejected);
        EXPECT_EQ(replay.TornTail, r.torn);
        EXPECT_EQ(loaded.Page(PuzzleKind::Cube2).SolveLog.size(),
                  3 + std::min<std::size_t>(r.applied, 2));
    }
}

// An entry applies only on the lines it was made on; applying it again
// (a fold that was cut before the journal went) changes nothing.
TEST(StorageRecordJournal, EntriesCheckTheirLogAndApplyOnce) {
    Session s;
    s.Record(PuzzleKind::Cube3, "8.00 : L");
    const std::string journal = s.Journal();

    PageSet loaded;
    ASSERT_TRUE(LoadRecordData(s.adf, loaded));
    ASSERT_TRUE(SaveRecordData(s.adf, loaded));
    WriteBytes(JournalPath(s.adf), journal);  // as if the fold's removal never reached the disk
    PageSet again;
    JournalReplay replay;
    ASSERT_TRUE(LoadRecordData(s.adf, again, nullptr, &replay));
    EXPECT_EQ(replay.Applied, 1u);
    ExpectSameRecords(again, s.pages);

    // A file whose log no longer holds the lines the entry kept: fewer of
    // them, or as many but others.
    for (const std::vector<std::string>& log :
         {std::vector<std::string>{"7.00 : B"},
          std::vector<std::string>{"7.00 : B", "7.01 : B", "7.02 : B", "7.03 : B"}}) {
        SCOPED_TRACE(log.size());
        PageSet other = StartingPages();
        other.Page(PuzzleKind::Cube3).SolveLog = log;
        ASSERT_TRUE(SaveRecordData(s.adf, other));
        WriteBytes(JournalPath(s.adf), journal);
        PageSet mismatched;
        ASSERT_TRUE(LoadRecordData(s.adf, mismatched, nullptr, &replay));
        EXPECT_TRUE(replay.Rejected);
        EXPECT_EQ(mismatched.Page(PuzzleKind::Cube3).SolveLog, log);
    }
}

TEST(StorageRecordJournal, AFileThatCannotBeReadKeepsItsJournalUnreplayed) {
    Session s;
    s.Record(PuzzleKind::Cube3, "8.00 : L");
    std::filesystem::remove(s.adf);
    std::filesystem::create_directory(s.adf);
    PageSet loaded;
    JournalReplay replay;
    EXPECT_FALSE(LoadRecordData(s.adf, loaded, nullptr, &replay));
    EXPECT_EQ(replay.Applied, 0u);
    EXPECT_TRUE(loaded.Page(PuzzleKind::Cube3).SolveLog.empty());
    EXPECT_TRUE(std::filesystem::exists(JournalPath(s.adf)));
}

TEST(StorageRecordJournal, SetAsideNeverReplacesAnEarlierOne) {
    Session s;
    s.Record(PuzzleKind::Cube3, "8.00 : L");
    WriteBytes(JournalPath(s.adf) + ".1", "earlier");
    const auto aside = SetJournalAside(s.adf);
    ASSERT_TRUE(aside);
    EXPECT_EQ(*aside, JournalPath(s.adf) + ".2");
    EXPECT_EQ(ReadBytes(JournalPath(s.adf) + ".1"), "earlier");
    EXPECT_FALSE(std::filesystem::exists(JournalPath(s.adf)));
    EXPECT_FALSE(SetJournalAside(s.adf));  // nothing left to move
}
