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
        const FileIdentity file = IdentityOf(ReadBytes(adf));
        ASSERT_TRUE(AppendDurably(JournalPath(adf), entry, JournalFirstLine(file), false));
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

// The n-th line of a text, counted from 0, and where it starts.
std::size_t LineStart(const std::string& text, int n) {
    std::size_t pos = 0;
    for (int i = 0; i < n; ++i) pos = text.find('\n', pos) + 1;
    return pos;
}

// What a journal can hold after a crash or a hand, and what the load makes
// of it. Entries: 3x3x3 +1 (line 1), 2x2x2 +1 (line 2), 4x4x4 +1 (line 3).
TEST(StorageRecordJournal, ReplayTakesWhatTheJournalCanBeTrustedFor) {
    struct Row {
        const char* name;
        std::function<std::string(const std::string& journal, const std::string& file)> change;
        std::array<std::size_t, 3> added;  // solves added on 2x2x2, 3x3x3, 4x4x4
        bool rejected, foreign;
        std::size_t torn;
    };
    const auto withByteChanged = [](const std::string& j, int line) {
        std::string c = j;
        c[LineStart(j, line) + 10] ^= 1;
        return c;
    };
    const std::vector<Row> rows = {
        {"whole", [](const std::string& j, auto&) { return j; }, {1, 1, 1}, false, false, 0},
        {"last entry cut (killed mid-append)",
         [](const std::string& j, auto&) { return j.substr(0, j.size() - 7); },
         {1, 1, 0},
         false,
         false,
         1},
        {"last line without its end",
         [](const std::string& j, auto&) { return j.substr(0, j.size() - 1); },
         {1, 1, 0},
         false,
         false,
         1},
        // A line cut by a kill, then the next append on a line of its own:
        // the entries after it still count.
        {"a line cut in the middle",
         [](const std::string& j, auto&) {
             return j.substr(0, LineStart(j, 2) + 12) + "\n" + j.substr(LineStart(j, 3));
         },
         {0, 1, 1},
         false,
         false,
         1},
        {"a byte changed in the second entry",
         [&](const std::string& j, auto&) { return withByteChanged(j, 2); },
         {0, 1, 1},
         false,
         false,
         1},
        {"another first line",
         [](const std::string& j, auto&) { return "murvo-journal 9" + j.substr(15); },
         {0, 0, 0},
         false,
         true,
         0},
        {"made on another file",
         [](const std::string& j, auto&) {
             return JournalFirstLine(IdentityOf("another file")) + j.substr(LineStart(j, 1));
         },
         {0, 0, 0},
         false,
         true,
         0},
        {"the first form, naming no file",
         [](const std::string& j, auto&) {
             return "murvo-journal 1\n" + j.substr(LineStart(j, 1));
         },
         {1, 1, 1},
         false,
         false,
         0},
        // A fold that noted the file it was writing, killed before the file
        // took its place: everything is still to be replayed.
        {"a fold cut before the file was replaced",
         [](const std::string& j, auto&) { return j + JournalFoldLine(IdentityOf("new")); },
         {1, 1, 1},
         false,
         false,
         0},
        // Killed after: the file holds the lines before the fold line.
        {"a fold cut after the file was replaced",
         [](const std::string& j, const std::string& file) {
             return j.substr(0, LineStart(j, 2)) + JournalFoldLine(IdentityOf(file)) +
                    j.substr(LineStart(j, 2));
         },
         {1, 0, 1},
         false,
         false,
         0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Session s;
        s.Record(PuzzleKind::Cube3, "13.21 : R");
        s.Record(PuzzleKind::Cube2, "3.22 : U");
        s.Record(PuzzleKind::Cube4, "40.00 : F");
        WriteBytes(JournalPath(s.adf), r.change(s.Journal(), ReadBytes(s.adf)));
        PageSet loaded;
        JournalReplay replay;
        ASSERT_TRUE(LoadRecordData(s.adf, loaded, nullptr, &replay));
        EXPECT_EQ(replay.Applied, r.added[0] + r.added[1] + r.added[2]);
        EXPECT_EQ(replay.Rejected, r.rejected);
        EXPECT_EQ(replay.Foreign, r.foreign);
        EXPECT_EQ(replay.Torn, r.torn);
        EXPECT_EQ(loaded.Page(PuzzleKind::Cube2).SolveLog.size(), 3 + r.added[0]);
        EXPECT_EQ(loaded.Page(PuzzleKind::Cube3).SolveLog.size(), 3 + r.added[1]);
        EXPECT_EQ(loaded.Page(PuzzleKind::Cube4).SolveLog.size(), 3 + r.added[2]);
    }
}

// A journal applies only to the file it was made on: one kept from before a
// backup was put back by hand cuts nothing out of the restored file.
TEST(StorageRecordJournal, AJournalOfAnEarlierFileChangesNothing) {
    Session s;
    const PageSet full = s.pages;
    const std::string backup = ReadBytes(s.adf);
    s.pages = PageSet();  // all-clear, written whole
    ASSERT_TRUE(SaveRecordData(s.adf, s.pages));
    s.kept = {};
    s.Record(PuzzleKind::Cube3, "9.00 : R");
    s.Record(PuzzleKind::Cube3, "9.10 : U");
    WriteBytes(s.adf, backup);  // killed, and the backup put back by hand
    PageSet loaded;
    JournalReplay replay;
    ASSERT_TRUE(LoadRecordData(s.adf, loaded, nullptr, &replay));
    EXPECT_TRUE(replay.Foreign);
    EXPECT_EQ(replay.Applied, 0u);
    ExpectSameRecords(loaded, full);
}

// An entry applies only on the lines it was made on; applying it again (a
// journal of the first form whose fold was cut before the journal went)
// changes nothing.
TEST(StorageRecordJournal, EntriesCheckTheirLogAndApplyOnce) {
    Session s;
    s.Record(PuzzleKind::Cube3, "8.00 : L");
    const std::string entries = s.Journal().substr(LineStart(s.Journal(), 1));

    PageSet loaded;
    ASSERT_TRUE(LoadRecordData(s.adf, loaded));
    ASSERT_TRUE(SaveRecordData(s.adf, loaded));
    WriteBytes(JournalPath(s.adf), "murvo-journal 1\n" + entries);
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
        WriteBytes(JournalPath(s.adf), JournalFirstLine(IdentityOf(ReadBytes(s.adf))) + entries);
        PageSet mismatched;
        ASSERT_TRUE(LoadRecordData(s.adf, mismatched, nullptr, &replay));
        EXPECT_TRUE(replay.Rejected);
        EXPECT_FALSE(replay.Foreign);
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
