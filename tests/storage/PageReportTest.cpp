// The recent and rolling-average reports, built from pages that were
// recorded solve by solve, and the report file's bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <initializer_list>
#include <vector>

#include "records/Clearing.h"
#include "records/Recording.h"
#include "storage/PageReport.h"
#include "storage/TempDir.h"
#include "support/FakePorts.h"

using namespace murvo;
using Lines = std::vector<std::string>;

namespace {

const ReportContext kJapanese{"2026/12/15 14:05:09", "NoName", false};

// A page of the given kind and X after recording the times one by one; the
// scramble of solve i is "S<i>", so the log entries tell which solve they are.
PuzzlePage Recorded(PuzzleKind kind, int x, const std::vector<const char*>& times) {
    PuzzlePage page(kind);
    page.AverageCount = x;
    page.TargetTime = "";  // no congratulation in between
    murvo::testing::RecordingSound sound;
    murvo::testing::ScriptedDialogs dialogs;
    const RecordPorts ports{sound, dialogs, {}, {}};
    for (const char* t : times) {
        page.ScrambleText = "S" + std::to_string(page.SolveCount + 1);
        page.PendingTime = std::string(t) + " ";
        RecordSolve(page, JsccContest{}, TimerSettings{}, ports);
    }
    return page;
}

// The header of a report: everything before the numbered entries.
Lines Header(const char* title, const char* puzzle, const std::string& average,
             const std::string& mean, const std::string& fastest, const std::string& slowest,
             int x = 5) {
    return {std::string("---------- ") + title + " - 2026/12/15 14:05:09 ----------",
            "",
            "NoName",
            puzzle,
            "",
            "Average of " + std::to_string(x) + " : " + average,
            "",
            "平均 : " + mean,
            "最速 : " + fastest,
            "最遅 : " + slowest,
            "",
            "個々のタイム : "};
}

Lines Plus(Lines head, std::initializer_list<const char*> entries) {
    for (const char* e : entries) head.emplace_back(e);
    return head;
}

}  // namespace

TEST(StorageReport, RecentReportListsTheLastXSolvesWithTheirMarks) {
    struct Case {
        const char* name;
        PuzzlePage page;
        Lines expected;
    };
    const Case cases[] = {
        {"three of five: every solve, fastest and slowest bracketed",
         Recorded(PuzzleKind::Cube3, 5, {"12.34", "10.50", "15.00"}),
         Plus(Header("Murvo Report", "3x3x3", "N/A", "12.61", "10.50", "15.00"),
              {"1) 12.34 : S1", "2) (10.50) : S2", "3) (15.00) : S3"})},
        {"twelve solves: the last five, numbered from 1",
         Recorded(PuzzleKind::Cube3, 5,
                  {"30.00", "29.00", "28.00", "27.00", "26.00", "25.00", "24.00", "13.00", "11.00",
                   "12.00", "14.00", "15.00"}),
         Plus(Header("Murvo Report", "3x3x3", "13.00", "13.00", "11.00", "15.00"),
              {"1) 13.00 : S8", "2) (11.00) : S9", "3) 12.00 : S10", "4) 14.00 : S11",
               "5) (15.00) : S12"})},
        {"tied fastest: only the earlier bracketed",
         Recorded(PuzzleKind::Cube2, 5, {"9.00", "8.00", "8.00", "9.50"}),
         Plus(Header("Murvo Report", "2x2x2", "N/A", "8.63", "8.00", "9.50"),
              {"1) 9.00 : S1", "2) (8.00) : S2", "3) 8.00 : S3", "4) (9.50) : S4"})},
        {"one solve: fastest and slowest at once, bracketed once",
         Recorded(PuzzleKind::Cube3, 5, {"12.34"}),
         Plus(Header("Murvo Report", "3x3x3", "N/A", "12.34", "12.34", "12.34"),
              {"1) (12.34) : S1"})},
        {"clock form on the 4x4x4 page", Recorded(PuzzleKind::Cube4, 5, {"01:20.00", "01:26.90"}),
         Plus(Header("Murvo Report", "4x4x4", "N/A", "01:23.45", "01:20.00", "01:26.90"),
              {"1) (01:20.00) : S1", "2) (01:26.90) : S2"})},
        {"seconds form of the same times on the 3x3x3 page",
         Recorded(PuzzleKind::Cube3, 5, {"80.00", "86.90"}),
         Plus(Header("Murvo Report", "3x3x3", "N/A", "83.45", "80.00", "86.90"),
              {"1) (80.00) : S1", "2) (86.90) : S2"})},
        {"a penalty shows in the entry's time and its extras",
         Recorded(PuzzleKind::Cube5, 5, {"02:00.00 P+2"}),
         Plus(Header("Murvo Report", "5x5x5", "N/A", "02:02.00", "02:02.00", "02:02.00"),
              {"1) (02:02.00) : S1: P"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecentReport(c.page, kJapanese), c.expected);
    }
}

TEST(StorageReport, EnglishLabelsChangeOnlyTheLabels) {
    const PuzzlePage page = Recorded(PuzzleKind::Cube3, 5, {"12.34", "10.50"});
    const Lines japanese = RecentReport(page, kJapanese);
    const Lines english = RecentReport(page, {kJapanese.DateTime, "NoName", true});
    ASSERT_EQ(english.size(), japanese.size());
    const std::pair<std::size_t, const char*> changed[] = {{7, "Average : 11.42"},
                                                           {8, "Fastest : 10.50"},
                                                           {9, "Slowest : 12.34"},
                                                           {11, "Individual Times : "}};
    Lines expected = japanese;
    for (const auto& [index, text] : changed) expected[index] = text;
    EXPECT_EQ(english, expected);
    EXPECT_EQ(english[5], "Average of 5 : N/A");
}

TEST(StorageReport, RollingReportListsTheSolvesOfTheRecord) {
    // Solves 5 to 9 make ever better averages; 10 ties without a faster
    // solve and 11 is worse, so the record stays the one set by solve 9.
    const std::vector<const char*> all = {"20.00", "20.00", "20.00", "20.00", "20.00", "19.00",
                                          "18.00", "17.00", "16.00", "40.00", "40.00"};
    const auto upTo = [&all](std::size_t n) {
        return Recorded(PuzzleKind::Cube3, 5, {all.begin(), all.begin() + std::ptrdiff_t(n)});
    };

    const PuzzlePage five = upTo(5);
    ASSERT_EQ(five.RollingCount, 5);
    EXPECT_EQ(RollingReport(five, kJapanese),
              Plus(Header("Murvo RA Report", "3x3x3", "20.00", "20.00", "20.00", "20.00"),
                   {"1) (20.00) : S1", "2) (20.00) : S2", "3) 20.00 : S3", "4) 20.00 : S4",
                    "5) 20.00 : S5"}));

    const PuzzlePage eleven = upTo(11);
    ASSERT_EQ(eleven.RollingCount, 9);
    EXPECT_EQ(RollingReport(eleven, kJapanese),
              Plus(Header("Murvo RA Report", "3x3x3", "18.00", "18.00", "16.00", "20.00"),
                   {"1) (20.00) : S5", "2) 19.00 : S6", "3) 18.00 : S7", "4) 17.00 : S8",
                    "5) (16.00) : S9"}));

    // A reset empties the log and keeps the record: its times alone.
    PuzzlePage reset = eleven;
    ClearCubePage(reset, false, "NoName");
    const Lines timesAlone =
        Plus(Header("Murvo RA Report", "3x3x3", "18.00", "18.00", "16.00", "20.00"),
             {"1) (20.00)", "2) 19.00", "3) 18.00", "4) 17.00", "5) (16.00)"});
    EXPECT_EQ(RollingReport(reset, kJapanese), timesAlone);

    // Solves after the reset reach entry RollingCount again, but they are
    // other solves than the record's.
    PuzzlePage later = reset;
    murvo::testing::RecordingSound sound;
    murvo::testing::ScriptedDialogs dialogs;
    for (int i = 0; i < 9; ++i) {
        later.ScrambleText = "T";
        later.PendingTime = "50.00 ";
        RecordSolve(later, JsccContest{}, TimerSettings{}, {sound, dialogs, {}, {}});
    }
    ASSERT_EQ(later.SolveLog.size(), 9u);
    ASSERT_EQ(later.RollingCount, 9);
    EXPECT_EQ(RollingReport(later, kJapanese), timesAlone);
}

TEST(StorageReport, XBelowOneListsNoEntryAndReadsNothingOutsideTheLog) {
    for (int x : {0, -3}) {
        SCOPED_TRACE(x);
        PuzzlePage page = Recorded(PuzzleKind::Cube3, 5, {"12.00", "13.00", "14.00"});
        page.AverageCount = x;
        page.RollingCount = 7;  // beyond the log, as a hand-edited file may say
        const Lines recent = RecentReport(page, kJapanese);
        ASSERT_EQ(recent.size(), 12u);
        EXPECT_EQ(recent[5], "Average of " + std::to_string(x) + " : N/A");
        EXPECT_EQ(RollingReport(page, kJapanese).size(), 12u);
    }
}

TEST(StorageReport, RollingCountBeyondTheLogFallsBackToTheTimes) {
    PuzzlePage page = Recorded(PuzzleKind::Cube3, 3, {"12.00", "13.00", "14.00"});
    page.RollingCount = 40;  // a hand-edited file
    const Lines lines = RollingReport(page, kJapanese);
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()), (Lines{"1) (12.00)", "2) 13.00", "3) (14.00)"}));
}

TEST(StorageReport, DateAndTimeAreZeroPadded) {
    EXPECT_EQ(ReportDateTime({2026, 12, 15, 14, 5, 9}), "2026/12/15 14:05:09");
    EXPECT_EQ(ReportDateTime({2027, 1, 2, 0, 0, 0}), "2027/01/02 00:00:00");
}

TEST(StorageReport, TheFileIsCp932WithCrLfAfterEveryLine) {
    const Lines lines = {"---", "", "個々のタイム : ", "1) (12.34) : R U"};
    const std::string expected =
        "---\r\n\r\n\x8c\xc2\x81\x58\x82\xcc\x83\x5e\x83\x43\x83\x80 : \r\n1) (12.34) : R U\r\n";
    EXPECT_EQ(ReportFileBytes(lines), expected);

    TempDir dir;
    const std::string path = dir.File("a.3x3");
    WriteBytes(path, "old text that is longer than the report itself, to see it replaced");
    ASSERT_TRUE(WriteReportFile(path, lines));
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(StorageReport, TextLinesSplitAsAMemoHoldsThem) {
    struct Case {
        const char* text;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\n", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextLines(c.text), c.lines);
    }
}

TEST(StorageReport, WriteRefusesFoldersAndPipesAndLeavesThemAlone) {
    TempDir dir;
    ASSERT_EQ(mkdir(dir.File("folder.3x3").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.File("pipe.3x3").c_str(), 0644), 0);
    for (const char* name : {"folder.3x3", "pipe.3x3"}) {
        SCOPED_TRACE(name);
        const FileResult r = WriteReportFile(dir.File(name), {"x"});
        EXPECT_FALSE(r.Ok);
        EXPECT_NE(r.Message().find(dir.File(name)), std::string::npos);
    }
    struct stat st {};
    ASSERT_EQ(stat(dir.File("pipe.3x3").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(dir.EntryCount(), 2u);
}

TEST(StorageReport, ReadOnlyFolderKeepsTheOldReport) {
    if (PermissionsAreIgnored()) GTEST_SKIP() << "root writes anywhere";
    TempDir dir;
    const std::string path = dir.File("a.3x3");
    WriteBytes(path, "old\r\n");
    ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
    const FileResult r = WriteReportFile(path, {"new"});
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Message().find(path), std::string::npos);
    EXPECT_EQ(ReadBytes(path), "old\r\n");
}

TEST(StorageReport, FitsCp932TellsWhatWouldBecomeAQuestionMark) {
    const std::pair<const char*, bool> cases[] = {
        {"NoName", true}, {"山田 髙 ①", true}, {"a?b", true},   {"〜 ¥", true},
        {"😀", false},     {"a?😀", false},      {"\xff", false},
    };
    for (const auto& [text, fits] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FitsCp932(text), fits);
    }
}

TEST(StorageReport, SaveDialogFollowsTheCubeOrder) {
    const std::tuple<int, const char*, const char*> cases[] = {
        {3, "3x3", "3x3x3データ (*.3x3)|*.3x3|すべてのファイル (*.*)|*.*"},
        {2, "2x2", "2x2x2データ (*.2x2)|*.2x2|すべてのファイル (*.*)|*.*"},
        {4, "4x4", "4x4x4データ (*.4x4)|*.4x4|すべてのファイル (*.*)|*.*"},
        {5, "5x5", "5x5x5データ (*.5x5)|*.5x5|すべてのファイル (*.*)|*.*"},
    };
    for (const auto& [order, ext, filter] : cases) {
        const ReportFileKind spec = ReportDialogFor(order);
        EXPECT_EQ(spec.DefaultExtension, ext);
        EXPECT_EQ(spec.Filter, filter);
    }
}
