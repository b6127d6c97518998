#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "history/SolveTransfer.h"
#include "records/Clearing.h"
#include "records/Recording.h"
#include "support/FakePorts.h"
#include "support/LocalZone.h"
#include "timer/TimeText.h"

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

ExchangeRead Read(const std::string& text, int order = 3) {
    ExchangeFilter filter;
    filter.Order = order;
    const ExchangeResult r = ReadExchangeFile(text, filter);
    if (const auto* e = std::get_if<ExchangeError>(&r)) ADD_FAILURE() << e->Message();
    const auto* s = std::get_if<ExchangeRead>(&r);
    return s ? *s : ExchangeRead{};
}

ExchangeRead ReadOf(std::vector<ExchangeSolve> solves) {
    ExchangeRead read;
    read.Solves = std::move(solves);
    return read;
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
    // The undated solve has null, as csTimer writes one (0 would be a date to it).
    EXPECT_NE(json.find("[[[0,12340],\"R U\",\"\",1797339012],[[2000,37120],\"F2\",\"\",null]]"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\\\"name\\\":\\\"3x3x3\\\""), std::string::npos) << json;
}

// The filter the user chose decides the format, and its ending is added: a
// name typed without one under "csTimer の CSV" is name.csv holding CSV.
TEST(Export, TheChosenFilterDecides) {
    const struct {
        const char* path;
        int filter;
        ExportTarget want;
    } cases[] = {
        {"/d/name", 1, {"/d/name.csv", ExportFormat::Csv}},
        {"/d/name", 0, {"/d/name.txt", ExportFormat::CsTimer}},
        {"/d/name.CSV", 1, {"/d/name.CSV", ExportFormat::Csv}},
        {"/d/name.csv", 0, {"/d/name.csv.txt", ExportFormat::CsTimer}},
        {"/d/name.txt", 1, {"/d/name.txt.csv", ExportFormat::Csv}},
        {"/d/name.csv", -1, {"/d/name.csv", ExportFormat::Csv}},  // a dialog that cannot tell
        {"/d/name", -1, {"/d/name", ExportFormat::CsTimer}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportTargetFor(c.path, c.filter), c.want) << c.path << " " << c.filter;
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
            const ImportPlan plan =
                PlanImport(fresh.page, fresh.history, Read(text, CubeOrder(kind)));
            EXPECT_EQ(plan.Summary(), "4 solves, 2 +2, 0 DNF");
            ApplyImport(fresh.page, fresh.history, plan);
            SCOPED_TRACE(FileSection(kind) + (format == ExportFormat::Csv ? " csv" : " json"));
            ExpectSameRecords(fresh.page, t.page);
            EXPECT_EQ(fresh.history.Entries(kind), t.history.Entries(kind));
            // And the second time nothing.
            const ImportPlan again =
                PlanImport(fresh.page, fresh.history, Read(text, CubeOrder(kind)));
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
        // stats.js exportCSV: the shown time with its '+', the raw time in P.1
        {"csTimer CSV", "No.;Time;Comment;Scramble;Date;P.1\r\n1;41.12+;;R;N/A;39.12"},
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
    const ImportPlan plan = PlanImport(
        t.page, t.history,
        Read("No.;Time;Comment;Scramble;Date;P.1\r\n1;DNF(2.50);;U;N/A;2.50\r\n2;4.00;;F;N/A;4.00",
             2));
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
    auto solve = [](int64_t raw, int plus, const char* scramble, std::optional<int64_t> date) {
        ExchangeSolve s;
        s.RawMs = raw;
        s.PlusTwos = plus;
        s.Scramble = scramble;
        s.Date = date;
        s.Order = 3;
        return s;
    };
    const std::vector<ExchangeSolve> solves = {
        solve(12340, 0, "R U", kEvening),      // there
        solve(12349, 0, "R U", kEvening),      // shown as the same 12.34 (cut, not rounded)
        solve(12336, 0, "R U", kEvening),      // shown as 12.33: another solve
        solve(12340, 0, "R U", kEvening + 1),  // another date
        solve(10340, 1, "R U", kEvening),      // the same recorded time through a +2
        solve(12340, 0, "R U2", kEvening),     // another scramble
        solve(13000, 0, "F", std::nullopt),    // there, both without date
        solve(13000, 0, "F", kEvening),        // a date where the log has none
        solve(9000, 0, "B", std::nullopt),     // new
        solve(9000, 0, "B", std::nullopt),     // the file's own repeat
    };
    const ImportPlan plan = PlanImport(t.page, t.history, ReadOf(solves));
    EXPECT_EQ(plan.Duplicates, 5);
    ASSERT_EQ(plan.ToAdd.size(), 5u);
    EXPECT_EQ(plan.ToAdd[0].RawMs, 12330);
    EXPECT_EQ(plan.ToAdd[1].Date, kEvening + 1);
    EXPECT_EQ(plan.ToAdd[2].Scramble, "R U2");
    EXPECT_EQ(plan.ToAdd[3].Date, kEvening);
    EXPECT_EQ(plan.ToAdd[4].Scramble, "B");
    EXPECT_NE(plan.Question(PuzzleKind::Cube3).find("5 solves, 0 +2, 0 DNF"), std::string::npos);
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

// csTimer's import of its own CSV (tdconverter.js, Timers['csTimerCSV']),
// written over in C++: readCSV splits rows at \r?\n and fields at ';'
// (rejoining by quote count), the penalty comes from Time through timeRE,
// the time from the P columns, phase by phase.
struct CsTimerTime {
    std::vector<int64_t> Time;  // [penalty, total, ...]
    std::string Scramble, Comment;
};
std::vector<CsTimerTime> CsTimerImportsCsv(const std::string& data) {
    std::vector<std::vector<std::string>> rows;
    {
        std::vector<std::string> line, cur;
        int quotes = 0;
        const std::regex eol("\r?\n");
        for (std::sregex_token_iterator it(data.begin(), data.end(), eol, -1), end; it != end;
             ++it) {
            std::string raw = *it, piece;
            std::vector<std::string> pieces;
            std::stringstream ss(raw);
            while (std::getline(ss, piece, ';')) pieces.push_back(piece);
            if (!raw.empty() && raw.back() == ';') pieces.push_back("");
            for (const std::string& p : pieces) {
                cur.push_back(p);
                quotes += static_cast<int>(std::count(p.begin(), p.end(), '"'));
                if (quotes % 2 == 0) {
                    std::string append;
                    for (size_t k = 0; k < cur.size(); ++k) append += (k ? "," : "") + cur[k];
                    if (!append.empty() && append[0] == '"')
                        append = std::regex_replace(append, std::regex("\"\""), "\"")
                                     .substr(1, append.size() - 2);
                    line.push_back(append);
                    cur.clear();
                }
            }
            if (quotes % 2 == 0) {
                rows.push_back(line);
                line.clear();
                cur.clear();
                quotes = 0;
            }
        }
    }
    const std::regex timeRE(R"(^(DNF)?\(?(\d*?):?(\d*?):?(\d*\.?\d*?)(\+)?\)?$)",
                            std::regex::ECMAScript);
    std::vector<CsTimerTime> times;
    for (size_t i = 1; i < rows.size(); ++i) {
        std::vector<std::string> line = rows[i];
        std::smatch m;
        if (line.size() < 2 || !std::regex_match(line[1], m, timeRE)) continue;  // "Invalid data"
        CsTimerTime t;
        t.Time.push_back(m[1].matched ? -1 : m[5].matched ? 2000 : 0);
        while (!line.empty() && line.back().empty()) line.pop_back();
        t.Time.resize(std::max<size_t>(line.size() - 4, 2), 0);
        for (size_t j = 5; j < line.size(); ++j) {
            if (!std::regex_match(line[j], m, timeRE)) {
                t.Time[line.size() - j] = -999999;  // NaN
                continue;
            }
            const double val = 3600000.0 * std::atoi(m[2].str().c_str()) +
                               60000.0 * std::atoi(m[3].str().c_str()) +
                               1000.0 * std::atof(m[4].str().c_str());
            const size_t at = line.size() - j;
            t.Time[at] = (at + 1 < t.Time.size() ? t.Time[at + 1] : 0) +
                         static_cast<int64_t>(std::floor(val + 0.5));
        }
        t.Scramble = line[3];
        t.Comment = line[2];
        times.push_back(t);
    }
    return times;
}

// Our CSV fed to csTimer's own reader: each solve as csTimer holds it, no
// +2 counted twice, no row dropped, no DNF without its time.
TEST(Export, CsTimerReadsOurCsvAsItsOwn) {
    TimedPage t(PuzzleKind::Cube3);
    t.Time("12.34 ", "R U", kEvening);
    t.Time("3.55 P+2 ", "F2", kEvening + 1);
    t.Time("4.05 P+2 P+2 ", "D", kEvening + 2);
    ExchangeSolve dnf;
    dnf.Dnf = true;
    dnf.RawMs = 13450;
    dnf.Scramble = "B";
    ExchangeRead read;
    read.Solves = {dnf};
    ApplyImport(t.page, t.history, PlanImport(t.page, t.history, read));
    const std::vector<CsTimerTime> got =
        CsTimerImportsCsv(ExportText(t.page, t.history, ExportFormat::Csv));
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].Time, (std::vector<int64_t>{0, 12340}));
    EXPECT_EQ(got[1].Time, (std::vector<int64_t>{2000, 3550}));  // shown 5.55+
    // csTimer's CSV knows one '+' only: a second +2 is lost there, not the row.
    EXPECT_EQ(got[2].Time, (std::vector<int64_t>{2000, 4050}));
    EXPECT_EQ(got[3].Time, (std::vector<int64_t>{-1, 0}));  // an imported DNF has no time here
    EXPECT_EQ(got[1].Scramble, "F2");
}

// The same solves through csTimer's backup and then csTimer's CSV of them:
// recognised as the same, and shown as csTimer shows them (cut, not rounded).
TEST(Import, SameSolvesThroughBackupAndCsv) {
    UseJapanTime();
    // export.js: JSON.stringify of the session's solves.
    const std::string backup =
        R"({"session1":[[[0,12345],"R U","",1797339012],[[2000,11996],"F2","",1797339072],)"
        R"([[-1,13456],"D","",1797339132]]})";
    // stats.js exportCSV of the same session.
    const std::string csv =
        "No.;Time;Comment;Scramble;Date;P.1\r\n"
        "1;12.34;;R U;2026-12-15 21:50:12;12.34\r\n"
        "2;13.99+;;F2;2026-12-15 21:51:12;11.99\r\n"
        "3;DNF(13.45);;D;2026-12-15 21:52:12;13.45";
    for (const auto& [first, second] : {std::pair{backup, csv}, std::pair{csv, backup}}) {
        TimedPage t(PuzzleKind::Cube3);
        ApplyImport(t.page, t.history, PlanImport(t.page, t.history, Read(first)));
        EXPECT_EQ(t.page.SolveLog,
                  (std::vector<std::string>{"12.34 : R U", "13.99 : F2: P", "DNF : D"}));
        const ImportPlan again = PlanImport(t.page, t.history, Read(second));
        EXPECT_EQ(again.Duplicates, 3);
        EXPECT_TRUE(again.ToAdd.empty());
    }
}

TEST(Import, QuestionNamesWhatIsLeftOut) {
    const std::string backup =
        R"({"session1":[[[0,12345],"R U","",1797339012]],"session2":[[[0,95120],"B","",1797339100],)"
        R"([[0,91000],"B2","",1797339200]],"session3":[[[0,30000],"F","",1797339300]],)"
        R"("session4":[[[0,5000],"R","",1797339400]],)"
        R"("properties":{"sessionData":"{\"1\":{\"name\":1,\"opt\":{}},)"
        R"(\"2\":{\"name\":\"3BLD\",\"opt\":{\"scrType\":\"333ni\"}},)"
        R"(\"3\":{\"name\":\"FMC\",\"opt\":{\"scrType\":\"333fm\"}},)"
        R"(\"4\":{\"name\":\"Pyra\",\"opt\":{\"scrType\":\"pyrso\"}}}"}})";
    TimedPage t(PuzzleKind::Cube3);
    const ImportPlan plan = PlanImport(t.page, t.history, Read(backup));
    EXPECT_EQ(plan.Summary(), "1 solves, 0 +2, 0 DNF");
    EXPECT_EQ(plan.Question(PuzzleKind::Cube3),
              "3x3x3 に追加します: 1 solves, 0 +2, 0 DNF\n"
              "3x3x3 のほかの種目の 「3BLD」(333ni) 2 件、「FMC」(333fm) 1 件 は除きます。\n"
              "ほかのパズルの 1 件は除きます。\n\n追加しますか？");
}

// The import keeps the record action's counts as values: the page and the
// history come out as the record action gives them solve by solve, for any
// X, time form, penalties, DNF runs and ties.
TEST(Import, BulkImportGivesWhatTheRecordActionGivesSolveBySolve) {
    std::mt19937 rng(20261215);
    for (int trial = 0; trial < 300; ++trial) {
        const PuzzleKind kind = kCubeKinds[rng() % kCubeKinds.size()];
        const int xs[] = {1, 2, 3, 5, 12};
        const int x = xs[rng() % 5];
        const TimeForm form = TimeFormOf(kind);
        const int dnfShare = static_cast<int>(rng() % 3) * 20;  // 0, 20 or 40 %
        auto randomMs = [&] {
            // Few values, so that averages and fastest times tie.
            return (rng() % 4 == 0) ? int64_t{9990} : int64_t{5000} + int64_t(rng() % 400) * 37;
        };
        TimedPage before(kind, x);
        const int timed = static_cast<int>(rng() % 8);
        for (int i = 0; i < timed; ++i) {
            std::string pending = FormatInForm(randomMs() / 10 * 10, form) + " ";
            if (rng() % 4 == 0) pending += "P+2 ";
            before.Time(pending, "T" + std::to_string(i), kEvening + i);
        }
        ExchangeRead read;
        const int n = 1 + static_cast<int>(rng() % 40);
        for (int i = 0; i < n; ++i) {
            ExchangeSolve s;
            s.Dnf = static_cast<int>(rng() % 100) < dnfShare;
            s.RawMs = s.Dnf && rng() % 2 ? 0 : randomMs() + int64_t(rng() % 10);
            s.PlusTwos = s.Dnf ? 0 : static_cast<int>(rng() % 5 == 0 ? 1 + rng() % 3 : 0);
            s.Scramble = "S" + std::to_string(i);
            s.Comment = i % 3 ? "" : "c" + std::to_string(i);
            if (i % 4) s.Date = kEvening + 100 + i;
            s.Order = CubeOrder(kind);
            read.Solves.push_back(s);
        }
        const ImportPlan plan = PlanImport(before.page, before.history, read);

        TimedPage bulk = before;
        ASSERT_TRUE(ApplyImport(bulk.page, bulk.history, plan));

        // The record action, one solve after the other, as the import once did.
        TimedPage one = before;
        for (const ExchangeSolve& s : plan.ToAdd) {
            one.page.ScrambleText = s.Scramble;
            std::string pending = s.Dnf ? "DNF " : ToPageForm(FormatMs(s.RawMs, true), form) + " ";
            if (!s.Dnf)
                for (int p = 0; p < s.PlusTwos; ++p) pending += "P+2 ";
            one.page.PendingTime = pending;
            murvo::testing::RecordingSound sound;
            murvo::testing::ScriptedDialogs dialogs;
            ASSERT_TRUE(RecordSolve(one.page, JsccContest{}, TimerSettings{},
                                    RecordPorts{sound, dialogs, {}, {}}, RecordSource::Import)
                            .Recorded);
            one.history.NoteRecorded(one.page, s.Date, s.Comment);
        }
        one.page.ScrambleText = before.page.ScrambleText;
        one.page.PendingTime = before.page.PendingTime;
        SCOPED_TRACE("trial " + std::to_string(trial) + ", X " + std::to_string(x) + ", " +
                     FileSection(kind));
        ExpectSameRecords(bulk.page, one.page);
        EXPECT_EQ(bulk.page.RollingFastest, one.page.RollingFastest);
        EXPECT_EQ(bulk.page.RollingSlowest, one.page.RollingSlowest);
        EXPECT_EQ(bulk.page.ScrambleText, one.page.ScrambleText);
        EXPECT_EQ(bulk.history.Entries(kind), one.history.Entries(kind));
        if (::testing::Test::HasFailure()) break;
    }
}

// A stop asked for leaves the page and its history as they were.
TEST(Import, StoppedImportChangesNothing) {
    TimedPage t(PuzzleKind::Cube3);
    t.Time("12.34 ", "R U", kEvening);
    ExchangeRead read;
    for (int i = 0; i < 10000; ++i) {
        ExchangeSolve s;
        s.RawMs = 10000 + i;
        s.Scramble = "R" + std::to_string(i);
        read.Solves.push_back(s);
    }
    const ImportPlan plan = PlanImport(t.page, t.history, read);
    const TimedPage kept = t;
    int calls = 0;
    EXPECT_FALSE(ApplyImport(t.page, t.history, plan,
                             [&](std::size_t, std::size_t) { return ++calls < 2; }));
    ExpectSameRecords(t.page, kept.page);
    EXPECT_EQ(t.history.Entries(PuzzleKind::Cube3), kept.history.Entries(PuzzleKind::Cube3));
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
