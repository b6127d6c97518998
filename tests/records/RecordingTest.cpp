#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "records/Recording.h"
#include "support/FakePorts.h"

using namespace murvo;
using murvo::testing::RecordingSound;
using murvo::testing::ScriptedDialogs;

namespace {

// The window around the record: its ports, the settings and the contest run.
struct Desk {
    RecordingSound sound;
    ScriptedDialogs dialogs;
    TimerSettings settings;
    JsccContest contest;
    std::vector<std::pair<PuzzleKind, std::string>> written;

    RecordOutcome Record(PuzzlePage& page, const std::string& pending) {
        page.PendingTime = pending;
        RecordPorts ports{sound, dialogs, [this](PuzzleKind k, const std::string& t) {
                              written.emplace_back(k, t);
                          }};
        RecordOutcome out = RecordSolve(page, contest, settings, ports);
        ClearPendingTime(page);  // the cancel that ends every record
        return out;
    }
};

TEST(RecordSolve, FirstSolveOfAPage) {
    Desk d;
    PuzzlePage page(PuzzleKind::Cube3);
    page.ScrambleText = "R U F2";
    const RecordOutcome out = d.Record(page, "12.35 ");
    EXPECT_TRUE(out.Recorded);
    EXPECT_EQ(out.Display, "00:12.35");
    EXPECT_EQ(page.MeasuredList, "BW12.35 ");
    EXPECT_EQ(page.SolveCount, 1);
    EXPECT_EQ(page.AllAverage, "12.35");
    EXPECT_EQ(page.Fastest, "12.35");
    EXPECT_EQ(page.Slowest, "12.35");
    EXPECT_EQ(page.AverageOf, "N/A");
    EXPECT_EQ(page.RollingAverage, "N/A");
    EXPECT_EQ(page.RollingCount, 0);
    EXPECT_FALSE(out.RollingSaveEnabled);
    EXPECT_EQ(page.SolveLog, std::vector<std::string>{"12.35 : R U F2"});
    EXPECT_TRUE(page.PendingTime.empty());
}

// After each solve of a 3x3x3 series with X = 5.
struct Step {
    const char* pending;
    const char* list;
    const char* allAverage;
    const char* average;
    const char* rollingAverage;
    const char* rollingFastest;
    int rollingCount;
    bool rollingSet;
};

TEST(RecordSolve, SeriesKeepsListAveragesAndRollingRecord) {
    const Step steps[] = {
        {"13.45 ", "BW13.45 ", "13.45", "N/A", "N/A", "99:99.99", 0, false},
        {"12.04 ", "W13.45 B12.04 ", "12.75", "N/A", "N/A", "99:99.99", 0, false},
        {"16.20 ", "13.45 B12.04 W16.20 ", "13.90", "N/A", "N/A", "99:99.99", 0, false},
        {"14.11 ", "13.45 B12.04 W16.20 14.11 ", "13.95", "N/A", "N/A", "99:99.99", 0, false},
        // The X-th solve sets the first average and the rolling record.
        {"12.90 ", "13.45 B12.04 W16.20 14.11 12.90 ", "13.74", "13.49", "13.49", "12.04", 5, true},
        // The sixth drops the oldest result.
        {"11.00 ", "12.04 W16.20 14.11 12.90 B11.00 ", "13.28", "13.02", "13.02", "11.00", 6, true},
        // A worse average keeps the record.
        {"15.00 ", "W16.20 14.11 12.90 B11.00 15.00 ", "13.53", "14.00", "13.02", "11.00", 6,
         false},
    };
    Desk d;
    PuzzlePage page(PuzzleKind::Cube3);
    page.ScrambleText = "U";
    page.TargetTime = "10.00";
    int n = 0;
    for (const Step& s : steps) {
        ++n;
        SCOPED_TRACE(s.pending);
        const RecordOutcome out = d.Record(page, s.pending);
        EXPECT_EQ(page.SolveCount, n);
        EXPECT_EQ(page.MeasuredList, s.list);
        EXPECT_EQ(page.AllAverage, s.allAverage);
        EXPECT_EQ(page.AverageOf, s.average);
        EXPECT_EQ(page.RollingAverage, s.rollingAverage);
        EXPECT_EQ(page.RollingFastest, s.rollingFastest);
        EXPECT_EQ(page.RollingCount, s.rollingCount);
        EXPECT_EQ(out.RollingRecordSet, s.rollingSet);
        EXPECT_EQ(out.RollingSaveEnabled, n >= 5);
        if (s.rollingSet) {
            EXPECT_EQ(page.RollingList, page.MeasuredList);
            EXPECT_EQ(page.RollingSlowest, page.Slowest);
        }
        EXPECT_EQ(page.SolveLog.size(), static_cast<size_t>(n));
    }
    EXPECT_EQ(page.Fastest, "11.00");
    EXPECT_EQ(page.Slowest, "16.20");
    EXPECT_EQ(page.RollingList, "12.04 W16.20 14.11 12.90 B11.00 ");
    EXPECT_TRUE(d.dialogs.questions.empty());
}

// With X = 3 the average is the middle time, so equal averages are easy to make.
TEST(RecordSolve, EqualAverageReplacesTheRecordOnlyWithALowerFastest) {
    struct TieStep {
        const char* pending;
        const char* average;
        const char* fastest;
        int rollingCount;
        const char* rollingFastest;
    };
    const TieStep steps[] = {
        {"10.00 ", "N/A", "10.00", 0, "99:99.99"},
        {"12.00 ", "N/A", "10.00", 0, "99:99.99"},
        {"14.00 ", "12.00", "10.00", 3, "10.00"},
        {"12.00 ", "12.00", "12.00", 3, "10.00"},  // equal, higher fastest: kept
        {"9.00 ", "12.00", "9.00", 5, "9.00"},     // equal, lower fastest: replaced
        {"12.00 ", "12.00", "9.00", 5, "9.00"},    // equal, equal fastest: kept
        {"11.00 ", "11.00", "9.00", 7, "9.00"},    // lower average: replaced
    };
    Desk d;
    PuzzlePage page(PuzzleKind::Cube2);
    page.AverageCount = 3;
    for (const TieStep& s : steps) {
        SCOPED_TRACE(s.pending);
        d.Record(page, s.pending);
        EXPECT_EQ(page.AverageOf, s.average);
        EXPECT_EQ(page.Fastest, s.fastest);
        EXPECT_EQ(page.RollingCount, s.rollingCount);
        EXPECT_EQ(page.RollingFastest, s.rollingFastest);
    }
    EXPECT_EQ(page.RollingAverage, "11.00");
}

TEST(RecordSolve, FiveEqualTimesAverageToThatTime) {
    Desk d;
    PuzzlePage page(PuzzleKind::Cube3);
    for (int i = 0; i < 5; ++i) d.Record(page, "12.00 ");
    EXPECT_EQ(page.MeasuredList, "BW12.00 12.00 12.00 12.00 12.00 ");
    EXPECT_EQ(page.AverageOf, "12.00");
    EXPECT_EQ(page.RollingAverage, "12.00");
    EXPECT_EQ(page.AllAverage, "12.00");
}

TEST(RecordSolve, ClockPagesKeepEveryStatisticInTheClockForm) {
    Desk d;
    PuzzlePage page(PuzzleKind::Cube4);
    const char* times[] = {"01:20.00 ", "01:25.00 ", "01:30.00 ", "01:23.45 ", "01:40.00 "};
    const char* allAverages[] = {"01:20.00", "01:22.50", "01:25.00", "01:24.61", "01:27.69"};
    for (int i = 0; i < 5; ++i) {
        d.Record(page, times[i]);
        EXPECT_EQ(page.AllAverage, allAverages[i]) << times[i];
    }
    EXPECT_EQ(page.MeasuredList, "B01:20.00 01:25.00 01:30.00 01:23.45 W01:40.00 ");
    EXPECT_EQ(page.Fastest, "01:20.00");
    EXPECT_EQ(page.Slowest, "01:40.00");
    EXPECT_EQ(page.AverageOf, "01:26.15");
    EXPECT_EQ(page.RollingAverage, "01:26.15");
    EXPECT_EQ(page.SolveLog.back(), "01:40.00 : ");
}

struct LogCase {
    const char* name;
    PuzzleKind kind;
    const char* pending;
    const char* display;
    const char* result;
    const char* log;
};

class RecordLogLineTest : public ::testing::TestWithParam<LogCase> {};

TEST_P(RecordLogLineTest, ResolvesLapsAndPenalties) {
    const auto& c = GetParam();
    Desk d;
    PuzzlePage page(c.kind);
    page.ScrambleText = "R U R' U'";
    const RecordOutcome out = d.Record(page, c.pending);
    EXPECT_EQ(out.Display, c.display);
    EXPECT_EQ(page.Fastest, c.result);
    ASSERT_EQ(page.SolveLog.size(), 1u);
    EXPECT_EQ(page.SolveLog[0], c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecordLogLineTest,
    ::testing::Values(LogCase{"Plain", PuzzleKind::Cube3, "37.12 ", "00:37.12", "37.12",
                              "37.12 : R U R' U'"},
                      LogCase{"TwoPenalties", PuzzleKind::Cube3, "37.12 P+2 P+2 ", "00:41.12",
                              "41.12", "41.12 : R U R' U': P P"},
                      LogCase{"ThreePenalties", PuzzleKind::Cube2, "37.12 P+2 P+2 P+2 ", "00:43.12",
                              "43.12", "43.12 : R U R' U': P P P"},
                      LogCase{"PenaltyCarriesTheMinute", PuzzleKind::Cube3, "58.76 P+2 ",
                              "01:00.76", "60.76", "60.76 : R U R' U': P"},
                      LogCase{"Laps", PuzzleKind::Cube3, "L12.34 L25.00 37.12 ", "00:37.12",
                              "37.12", "37.12 : R U R' U': 12.34  25.00 "},
                      LogCase{"LapsAndPenalty", PuzzleKind::Cube3, "L12.34 L25.00 37.12 P+2 ",
                              "00:39.12", "39.12", "39.12 : R U R' U': 12.34  25.00  P"},
                      LogCase{"ClockPageLaps", PuzzleKind::Cube4, "L12.34 L25.00 01:02.00 ",
                              "01:02.00", "01:02.00", "01:02.00 : R U R' U': 12.34  25.00 "},
                      LogCase{"ClockPagePenalty", PuzzleKind::Cube5, "00:58.76 P+2 ", "01:00.76",
                              "01:00.76", "01:00.76 : R U R' U': P"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TargetCase {
    const char* name;
    PuzzleKind kind;
    const char* target;
    const char* pending;
    Answer answer;
    bool asked;
    const char* targetAfter;
    const char* written;  // "" when the settings file is left alone
};

class RecordTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(RecordTargetTest, CongratulatesOnlyStrictlyBelow) {
    const auto& c = GetParam();
    Desk d;
    d.settings.TargetSound = "fanfare.wav";
    d.dialogs.answers.push_back(c.answer);
    PuzzlePage page(c.kind);
    page.TargetTime = c.target;
    const RecordOutcome out = d.Record(page, c.pending);
    EXPECT_EQ(out.TargetBeaten, c.asked);
    if (c.asked) {
        ASSERT_EQ(d.dialogs.questions.size(), 1u);
        EXPECT_EQ(d.dialogs.questions[0],
                  "目標タイム達成|おめでとうございます！\n目標タイムを達成しました。\n\n"
                  "目標タイムを書き換えますか？");
        EXPECT_EQ(d.sound.waves, std::vector<std::string>{"fanfare.wav"});
    } else {
        EXPECT_TRUE(d.dialogs.questions.empty());
        EXPECT_TRUE(d.sound.waves.empty());
    }
    EXPECT_EQ(page.TargetTime, c.targetAfter);
    const std::string written(c.written);
    EXPECT_EQ(out.TargetRewritten, !written.empty());
    if (written.empty()) {
        EXPECT_TRUE(d.written.empty());
    } else {
        ASSERT_EQ(d.written.size(), 1u);
        EXPECT_EQ(d.written[0].first, c.kind);
        EXPECT_EQ(d.written[0].second, written);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecordTargetTest,
    ::testing::Values(TargetCase{"EqualDoesNotCount", PuzzleKind::Cube3, "180.00", "180.00 ",
                                 Answer::Yes, false, "180.00", ""},
                      TargetCase{"BelowAndYes", PuzzleKind::Cube3, "180.00", "179.99 ", Answer::Yes,
                                 true, "179.99", "02:59.99"},
                      TargetCase{"BelowAndNo", PuzzleKind::Cube3, "180.00", "179.99 ", Answer::No,
                                 true, "180.00", ""},
                      TargetCase{"ClockPageYes", PuzzleKind::Cube4, "04:00.00", "03:59.99 ",
                                 Answer::Yes, true, "03:59.99", "03:59.99"},
                      TargetCase{"AcrossTheTenSecondLine", PuzzleKind::Cube2, "10.00", "9.99 ",
                                 Answer::Yes, true, "9.99", "00:09.99"},
                      TargetCase{"PenaltiesCountAgainstTheTarget", PuzzleKind::Cube3, "40.00",
                                 "38.00 P+2 ", Answer::Yes, false, "40.00", ""},
                      TargetCase{"PenalisedTimeStillBelow", PuzzleKind::Cube3, "40.00",
                                 "37.00 P+2 ", Answer::Yes, true, "39.00", "00:39.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// Remembers what the time display showed when the target question came.
class DisplayAtQuestion : public ScriptedDialogs {
  public:
    explicit DisplayAtQuestion(const std::string& shown) : shown_(shown) {}
    Answer AskYesNo(const std::string& caption, const std::string& text) override {
        atQuestion.push_back(shown_);
        return ScriptedDialogs::AskYesNo(caption, text);
    }
    std::vector<std::string> atQuestion;

  private:
    const std::string& shown_;
};

TEST(RecordSolve, TheDisplayShowsTheFinalTimeBeforeTheTargetQuestion) {
    struct Case {
        const char* name;
        PuzzleKind kind;
        const char* pending;
        const char* shown;  // empty: the display is left alone
    };
    const Case cases[] = {
        {"two penalties", PuzzleKind::Cube3, "37.12 P+2 P+2 ", "00:41.12"},
        {"clock page, one penalty", PuzzleKind::Cube4, "01:02.00 P+2 ", "01:04.00"},
        {"laps only", PuzzleKind::Cube2, "L3.10 L5.00 8.25 ", "00:08.25"},
        {"nothing to record", PuzzleKind::Cube5, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string shown;
        RecordingSound sound;
        DisplayAtQuestion dialogs(shown);
        PuzzlePage page(c.kind);
        page.PendingTime = c.pending;
        RecordPorts ports{sound, dialogs, {}, [&](const std::string& t) { shown = t; }};
        const RecordOutcome out = RecordSolve(page, JsccContest{}, TimerSettings{}, ports);
        EXPECT_EQ(shown, c.shown);
        if (*c.shown) {
            EXPECT_EQ(out.Display, c.shown);
            EXPECT_EQ(dialogs.atQuestion, std::vector<std::string>{c.shown});
        } else {
            EXPECT_TRUE(dialogs.questions.empty());
        }
    }
}

TEST(RecordSolve, TheResultIsInThePageBeforeTheTargetQuestion) {
    // The window writes the records when told; the question comes after.
    Desk d;
    PuzzlePage page(PuzzleKind::Cube3);
    int countAtRecorded = -1;
    size_t questionsAtRecorded = 99;
    bool questionAnnounced = false;
    RecordPorts ports{d.sound, d.dialogs, {}, {}, [&](const RecordOutcome& out) {
                          EXPECT_TRUE(out.Recorded);
                          countAtRecorded = page.SolveCount;
                          questionsAtRecorded = d.dialogs.questions.size();
                          questionAnnounced = out.TargetBeaten;
                      }};
    page.PendingTime = "20.00 ";
    RecordSolve(page, d.contest, d.settings, ports);
    EXPECT_EQ(countAtRecorded, 1);
    EXPECT_EQ(questionsAtRecorded, 0u);
    EXPECT_TRUE(questionAnnounced);             // the caller knows a question follows
    EXPECT_EQ(d.dialogs.questions.size(), 1u);  // 20.00 beats the default 180.00
}

TEST(RecordSolve, EmptyTargetSoundPlaysNothingButStillAsks) {
    Desk d;
    PuzzlePage page(PuzzleKind::Cube3);
    d.Record(page, "20.00 ");
    EXPECT_EQ(d.dialogs.questions.size(), 1u);
    EXPECT_TRUE(d.sound.waves.empty());
    EXPECT_EQ(page.TargetTime, "180.00");  // the double answers No
}

TEST(RecordSolve, ContestRunRecordsDnfAndPenaltiesAndEnds) {
    Desk d;
    d.contest.InProgress = true;
    d.contest.Scrambles = {"R", "U", "F"};
    PuzzlePage page(PuzzleKind::Jscc);

    RecordOutcome out = d.Record(page, "13.45 ");
    EXPECT_TRUE(out.Recorded);
    EXPECT_EQ(page.MeasuredList, "BW13.45 ");
    EXPECT_FALSE(out.ContestFinished);

    // +2 after the automatic record corrects the last result.
    page.MeasuredList = AddTwoSecondsToLastResult(page.MeasuredList);
    EXPECT_EQ(page.MeasuredList, "BW15.45 ");
    page.MeasuredList = AddTwoSecondsToLastResult(page.MeasuredList);
    EXPECT_EQ(page.MeasuredList, "BW17.45 ");

    out = d.Record(page, "DNF ");
    EXPECT_EQ(page.MeasuredList, "B17.45 WDNF ");
    EXPECT_EQ(page.Slowest, "DNF");
    EXPECT_EQ(page.Fastest, "17.45");
    EXPECT_FALSE(out.ContestFinished);

    out = d.Record(page, "12.00 ");
    EXPECT_EQ(page.MeasuredList, "17.45 WDNF B12.00 ");
    EXPECT_EQ(page.SolveCount, 3);
    EXPECT_TRUE(out.ContestFinished);
    EXPECT_STREQ(kContestFinishedMessage, "計測の終了です。");

    // The contest page keeps no log, overall mean, rolling record or target.
    EXPECT_TRUE(page.SolveLog.empty());
    EXPECT_EQ(page.AllAverage, "N/A");
    EXPECT_EQ(page.RollingAverage, "N/A");
    EXPECT_EQ(page.AverageOf, "N/A");
    EXPECT_FALSE(out.RollingSaveEnabled);
    EXPECT_TRUE(d.dialogs.questions.empty());
}

TEST(RecordSolve, ContestAverageOfTwelveOnTheTwelfthSolve) {
    Desk d;
    d.contest.InProgress = true;
    d.contest.Scrambles.assign(12, "R");
    PuzzlePage page(PuzzleKind::Jscc);
    page.AverageCount = 12;
    const char* times[] = {"10.00 ", "11.00 ", "12.00 ", "DNF ",   "14.00 ", "15.00 ",
                           "16.00 ", "17.00 ", "18.00 ", "19.00 ", "20.00 ", "21.00 "};
    RecordOutcome out;
    for (int i = 0; i < 12; ++i) {
        out = d.Record(page, times[i]);
        EXPECT_EQ(page.AverageOf == "N/A", i < 11) << i;
    }
    // Without 10.00 and the DNF: 11, 12, 14 ... 21 = 163 over 10.
    EXPECT_EQ(page.AverageOf, "16.30");
    EXPECT_EQ(page.Slowest, "DNF");
    EXPECT_TRUE(out.ContestFinished);
}

TEST(RecordSolve, RecordsNothingWhereThereIsNothingToRecord) {
    struct Case {
        const char* name;
        PuzzleKind kind;
        bool contest;
        const char* pending;
    };
    const Case cases[] = {
        {"JsccOutsideAContestRun", PuzzleKind::Jscc, false, "13.45 "},
        {"JsccOutsideAContestRunEmpty", PuzzleKind::Jscc, false, ""},
        {"Fewest", PuzzleKind::Fewest, false, ""},
        {"FewestDuringAContestRun", PuzzleKind::Fewest, true, "13.45 "},
        {"CubePageWithoutATime", PuzzleKind::Cube3, false, ""},
        {"CubePageWithLapsOnly", PuzzleKind::Cube3, false, "L12.34 "},
        {"DnfOnACubePage", PuzzleKind::Cube3, false, "DNF "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desk d;
        d.contest.InProgress = c.contest;
        d.contest.Scrambles = {"R"};
        PuzzlePage page(c.kind);
        const PuzzlePage before = page;
        const RecordOutcome out = d.Record(page, c.pending);
        EXPECT_FALSE(out.Recorded);
        EXPECT_FALSE(out.ContestFinished);
        EXPECT_EQ(page.SolveCount, before.SolveCount);
        EXPECT_EQ(page.MeasuredList, before.MeasuredList);
        EXPECT_EQ(page.Fastest, before.Fastest);
        EXPECT_EQ(page.SolveLog.size(), before.SolveLog.size());
        EXPECT_TRUE(d.dialogs.questions.empty());
    }
}

// --- Marks made before the record ---------------------------------------

TEST(PendingMarks, ThreePenaltiesAddSixSeconds) {
    PuzzlePage page(PuzzleKind::Cube3);
    Desk d;
    d.Record(page, "37.12 P+2 P+2 P+2 ");
    EXPECT_EQ(page.MeasuredList, "BW43.12 ");
}

TEST(PendingMarks, CancelLeavesTheRecordsAlone) {
    Desk d;
    PuzzlePage page(PuzzleKind::Cube3);
    d.Record(page, "20.00 ");
    const PuzzlePage before = page;
    page.PendingTime = "21.00 P+2 ";
    ClearPendingTime(page);
    EXPECT_TRUE(page.PendingTime.empty());
    EXPECT_EQ(page.SolveCount, before.SolveCount);
    EXPECT_EQ(page.MeasuredList, before.MeasuredList);
    EXPECT_EQ(page.AllAverage, before.AllAverage);
    EXPECT_EQ(page.SolveLog, before.SolveLog);
}

struct LastResultCase {
    const char* name;
    const char* list;
    const char* after;
};

class AddTwoSecondsToLastResultTest : public ::testing::TestWithParam<LastResultCase> {};

TEST_P(AddTwoSecondsToLastResultTest, ChangesOnlyTheWholeSecondsOfTheLast) {
    EXPECT_EQ(AddTwoSecondsToLastResult(GetParam().list), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddTwoSecondsToLastResultTest,
    ::testing::Values(LastResultCase{"Plain", "13.45 ", "15.45 "},
                      LastResultCase{"KeepsTheMark", "B12.04 W15.00 ", "B12.04 W17.00 "},
                      LastResultCase{"KeepsBothMarks", "12.00 BW98.50 ", "12.00 BW100.50 "},
                      LastResultCase{"BelowOneSecond", "13.45 0.50 ", "13.45 2.50 "},
                      LastResultCase{"AcrossTheTenSecondLine", "B9.87 ", "B11.87 "},
                      LastResultCase{"DnfUnchanged", "12.00 WDNF ", "12.00 WDNF "},
                      LastResultCase{"NoDigitsUnchanged", "12.00 W.50 ", "12.00 W.50 "},
                      LastResultCase{"NoPointUnchanged", "12.00 W15 ", "12.00 W15 "},
                      LastResultCase{"WithoutTrailingSpace", "12.00 13.45", "12.00 15.45"},
                      LastResultCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
