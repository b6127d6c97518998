#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "history/SolveTransfer.h"
#include "records/Clearing.h"
#include "records/Recording.h"
#include "support/FakePorts.h"
#include "support/LocalZone.h"

using namespace murvo;

namespace {

constexpr int64_t kEvening = 1797339012;

// A page timed here: each solve through the record action, its date noted.
struct TimedPage {
    explicit TimedPage(PuzzleKind kind, int x = 5) : page(kind) { page.AverageCount = x; }

    void Time(const std::string& pending, const std::string& scramble,
              std::optional<int64_t> date) {
        page.ScrambleText = scramble;
        page.PendingTime = pending;
        murvo::testing::RecordingSound sound;
        murvo::testing::ScriptedDialogs dialogs;
        RecordSolve(page, JsccContest{}, TimerSettings{}, RecordPorts{sound, dialogs, {}, {}});
        ClearPendingTime(page);
        history.NoteRecorded(page, date);
    }

    PuzzlePage page;
    SolveHistory history;
};

std::vector<ExchangeSolve> Read(const std::string& text) {
    const ExchangeResult r = ReadExchangeFile(text);
    if (const auto* e = std::get_if<ExchangeError>(&r)) ADD_FAILURE() << e->Message();
    const auto* s = std::get_if<std::vector<ExchangeSolve>>(&r);
    return s ? *s : std::vector<ExchangeSolve>{};
}

// Everything the page shows about its solves.
void ExpectSameRecords(const PuzzlePage& a, const PuzzlePage& b) {
    EXPECT_EQ(a.SolveLog, b.SolveLog);
    EXPECT_EQ(a.SolveCount, b.SolveCount);
    EXPECT_EQ(a.MeasuredList, b.MeasuredList);
    EXPECT_EQ(a.AllAverage, b.AllAverage);
    EXPECT_EQ(a.AverageOf, b.AverageOf);
    EXPECT_EQ(a.Fastest, b.Fastest);
    EXPECT_EQ(a.Slowest, b.Slowest);
    EXPECT_EQ(a.RollingAverage, b.RollingAverage);
    EXPECT_EQ(a.RollingList, b.RollingList);
    EXPECT_EQ(a.RollingCount, b.RollingCount);
}

TEST(LogLine, TakenApart) {
    const struct {
        const char* line;
        bool ok;
        int64_t ms;
        int plusTwos;
        bool dnf;
        const char* scramble;
    } cases[] = {
        {"12.35 : R U F2", true, 12350, 0, false, "R U F2"},
        {"41.12 : R U: P P", true, 41120, 2, false, "R U"},
        {"01:23.45 : Rw U2:  12.34  P", true, 83450, 1, false, "Rw U2"},
        {"DNF : D", true, 0, 0, true, "D"},
        {"9.99 : ", true, 9990, 0, false, ""},
        {"12.35 R U", false, 0, 0, false, ""},
        {"abc : R", false, 0, 0, false, ""},
    };
    for (const auto& c : cases) {
        const auto s = ParseLogLine(c.line);
        ASSERT_EQ(s.has_value(), c.ok) << c.line;
        if (!s) continue;
        EXPECT_EQ(s->FinalMs, c.ms) << c.line;
        EXPECT_EQ(s->PlusTwos, c.plusTwos) << c.line;
        EXPECT_EQ(s->Dnf, c.dnf) << c.line;
        EXPECT_EQ(s->Scramble, c.scramble) << c.line;
    }
}

TEST(Export, CsTimerBackupOfATimedPage) {
    TimedPage t(PuzzleKind::Cube3);
    t.Time("12.34 ", "R U", kEvening);
    t.Time("37.12 P+2 ", "F2", std::nullopt);
    const std::string json = ExportText(t.page, t.history, ExportFormat::CsTimer);
    EXPECT_EQ(json.substr(0, 11), "{\"session1\"");
    EXPECT_NE(json.find("[[[0,12340],\"R U\",\"\",1797339012],[[2000,37120],\"F2\",\"\",0]]"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\\\"name\\\":\\\"3x3x3\\\""), std::string::npos) << json;
}

// Export, all-clear, import: the page as it was, in every format and on a
// page of each time form.
TEST(Import, RoundTripGivesTheSameRecords) {
    UseJapanTime();
    for (PuzzleKind kind : {PuzzleKind::Cube3, PuzzleKind::Cube4}) {
        for (ExportFormat format : {ExportFormat::CsTimer, ExportFormat::Csv}) {
            TimedPage t(kind, 3);
            const bool clock = TimeFormOf(kind) == TimeForm::Clock;
            t.Time(clock ? "01:02.30 " : "12.30 ", "R U", kEvening);
            t.Time(clock ? "00:59.10 P+2 " : "11.10 P+2 ", "F2", kEvening + 30);
            t.Time(clock ? "01:10.00 " : "14.00 ", "D'", std::nullopt);
            t.Time(clock ? "00:58.00 P+2 P+2 " : "10.00 P+2 P+2 ", "B", kEvening + 90);
            const std::string text = ExportText(t.page, t.history, format);

            TimedPage fresh(kind, 3);
            const ImportPlan plan = PlanImport(fresh.page, fresh.history, Read(text));
            EXPECT_EQ(plan.Summary(), "4 solves, 2 +2, 0 DNF");
            ApplyImport(fresh.page, fresh.history, plan);
            SCOPED_TRACE(FileSection(kind) + (format == ExportFormat::Csv ? " csv" : " json"));
            ExpectSameRecords(fresh.page, t.page);
            EXPECT_EQ(fresh.history.Entries(kind), t.history.Entries(kind));
            // And the second time nothing.
            const ImportPlan again = PlanImport(fresh.page, fresh.history, Read(text));
            EXPECT_EQ(again.Summary(), "0 solves, 0 +2, 0 DNF");
            EXPECT_EQ(again.Duplicates, 4);
        }
    }
}

// A +2 counted once whichever way it comes: the log holds 41.12 with one P.
TEST(Import, PlusTwoCountedOnceFromEveryFormat) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"csTimer backup", R"({"session1":[[[2000,39120],"R","",0]]})"},
        {"csTimer CSV", "No.;Time;Comment;Scramble;Date;P.1\r\n1;41.12+;;R;;41.12+\r\n"},
        {"Twisty Timer",
         "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n"
         "\"333\";\"Normal\";\"41120\";\"0\";\"R\";\"1\";\"\"\n"},
    };
    for (const auto& c : cases) {
        TimedPage t(PuzzleKind::Cube3);
        const ImportPlan plan = PlanImport(t.page, t.history, Read(c.text));
        EXPECT_EQ(plan.Summary(), "1 solves, 1 +2, 0 DNF") << c.name;
        ApplyImport(t.page, t.history, plan);
        EXPECT_EQ(t.page.SolveLog, std::vector<std::string>{"41.12 : R: P"}) << c.name;
        EXPECT_EQ(t.page.AllAverage, "41.12") << c.name;
    }
}

TEST(Import, DnfKeepsItsMeaning) {
    TimedPage t(PuzzleKind::Cube2, 3);
    t.Time("3.00 ", "R", kEvening);
    const auto solves =
        Read("No.;Time;Comment;Scramble;Date;P.1\r\n1;DNF(2.50);;U;;\r\n2;4.00;;F;;\r\n");
    const ImportPlan plan = PlanImport(t.page, t.history, solves);
    EXPECT_EQ(plan.Summary(), "2 solves, 0 +2, 1 DNF");
    ApplyImport(t.page, t.history, plan);
    EXPECT_EQ(t.page.SolveLog, (std::vector<std::string>{"3.00 : R", "DNF : U", "4.00 : F"}));
    EXPECT_EQ(t.page.MeasuredList, "B3.00 WDNF 4.00 ");
    EXPECT_EQ(t.page.Slowest, "DNF");
    EXPECT_EQ(t.page.AllAverage, "3.50");  // the DNF is not in the overall mean
    EXPECT_EQ(t.page.AverageOf, "4.00");
    // Exported again it is a DNF.
    const auto back = ExportSolves(t.page, t.history);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_TRUE(back[1].Dnf);
}

TEST(Import, DedupeRule) {
    TimedPage t(PuzzleKind::Cube3);
    t.Time("12.34 ", "R U", kEvening);
    t.Time("13.00 ", "F", std::nullopt);
    auto solve = [](int64_t raw, int plus, const char* scramble, std::optional<int64_t> date,
                    int order = kUnstatedOrder) {
        ExchangeSolve s;
        s.RawMs = raw;
        s.PlusTwos = plus;
        s.Scramble = scramble;
        s.Date = date;
        s.Order = order;
        return s;
    };
    const std::vector<ExchangeSolve> solves = {
        solve(12340, 0, "R U", kEvening),      // there
        solve(12336, 0, "R U", kEvening),      // the same to the hundredth
        solve(12340, 0, "R U", kEvening + 1),  // another date
        solve(10340, 1, "R U", kEvening),      // the same recorded time through a +2
        solve(12340, 0, "R U2", kEvening),     // another scramble
        solve(13000, 0, "F", std::nullopt),    // there, both without date
        solve(13000, 0, "F", kEvening),        // a date where the log has none
        solve(9000, 0, "B", std::nullopt),     // new
        solve(9000, 0, "B", std::nullopt),     // the file's own repeat
        solve(9000, 0, "B", std::nullopt, 4),  // another puzzle
    };
    const ImportPlan plan = PlanImport(t.page, t.history, solves);
    EXPECT_EQ(plan.Duplicates, 5);
    EXPECT_EQ(plan.OtherPuzzles, 1);
    ASSERT_EQ(plan.ToAdd.size(), 4u);
    EXPECT_EQ(plan.ToAdd[0].Date, kEvening + 1);
    EXPECT_EQ(plan.ToAdd[1].Scramble, "R U2");
    EXPECT_EQ(plan.ToAdd[2].Date, kEvening);
    EXPECT_EQ(plan.ToAdd[3].Scramble, "B");
    EXPECT_NE(plan.Question(PuzzleKind::Cube3).find("4 solves, 0 +2, 0 DNF"), std::string::npos);
}

TEST(Import, KeepsThePagesScrambleAndAsksNothing) {
    TimedPage t(PuzzleKind::Cube3);
    t.page.TargetTime = "30.00";
    t.page.ScrambleText = "L2 B";
    const ImportPlan plan =
        PlanImport(t.page, t.history, Read(R"({"session1":[[[0,10000],"R","",0]]})"));
    ApplyImport(t.page, t.history, plan);
    EXPECT_EQ(t.page.ScrambleText, "L2 B");
    EXPECT_TRUE(t.page.PendingTime.empty());
    EXPECT_EQ(t.page.TargetTime, "30.00");  // beaten, but not offered
    EXPECT_EQ(t.page.SolveCount, 1);
}

}  // namespace

// Statistics counted with another X than the page's (the settings took a new
// X, the records never heard of it) are counted again from the log, as the
// same solves timed with that X give them; the log and the overall mean stay.
TEST(Recount, StatisticsOfAnotherXAreCountedAgainFromTheLog) {
    const char* pendings[] = {"12.00 ", "11.50 P+2 ", "DNF ",   "13.10 ", "10.20 ",
                              "14.00 ", "9.90 ",      "15.30 ", "12.70 ", "11.11 ",
                              "13.33 ", "10.01 ",     "16.00 ", "12.12 "};
    for (const auto& [before, after] : {std::pair{5, 12}, std::pair{12, 5}, std::pair{5, 3}}) {
        SCOPED_TRACE(std::to_string(before) + " -> " + std::to_string(after));
        TimedPage old(PuzzleKind::Cube3, before), fresh(PuzzleKind::Cube3, after);
        for (const char* p : pendings) {
            old.Time(p, "R U", kEvening);
            fresh.Time(p, "R U", kEvening);
        }
        PuzzlePage page = old.page;
        page.CountedWith = before;  // as the record file says
        page.AverageCount = after;  // as the settings say
        EXPECT_TRUE(RecountForAverageCount(page));
        EXPECT_EQ(page.SolveLog, old.page.SolveLog);  // with its penalty marks
        EXPECT_EQ(page.AllAverage, old.page.AllAverage);
        fresh.page.AllAverage = old.page.AllAverage;
        ExpectSameRecords(page, fresh.page);
        EXPECT_EQ(page.CountedWith, after);
        EXPECT_FALSE(RecountForAverageCount(page));  // counted with its X now
    }
}

// Statistics of the page's own X, or of a file that does not say, stay as
// they are, also where a recount would give other figures (a rolling record
// kept over a reset).
TEST(Recount, StatisticsOfThePagesXStay) {
    TimedPage timed(PuzzleKind::Cube4);
    for (const char* p : {"01:00.00 ", "01:01.00 ", "01:02.00 ", "00:59.00 ", "01:03.00 "})
        timed.Time(p, "Rw U", kEvening);
    PuzzlePage page = timed.page;
    ClearCubePage(page, false, "NoName");  // a reset keeps the rolling record
    for (int countedWith : {0, 5}) {
        page.CountedWith = countedWith;
        const PuzzlePage kept = page;
        EXPECT_FALSE(RecountForAverageCount(page));
        ExpectSameRecords(page, kept);
        EXPECT_EQ(page.RollingAverage, timed.page.RollingAverage);
    }
}
