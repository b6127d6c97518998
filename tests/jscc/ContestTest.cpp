#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cube/Notation.h"
#include "jscc/Contest.h"
#include "model/PageState.h"

namespace murvo {
namespace {

// A JSCC page with `solved` contest solves recorded out of `scrambles`.
struct ContestRun {
    JsccContest contest;
    PuzzlePage jscc{PuzzleKind::Jscc};
    TimerSettings timer;

    ContestRun(std::vector<std::string> scrambles, int solved) {
        timer.InspectionSeconds = 0;
        BeginContest(contest, jscc, std::move(scrambles));
        jscc.SolveCount = solved;
    }
};

FaceletState NoSliceNet(const std::string& scramble) {
    FaceletState net(3);
    ApplyScramble(net, scramble, SliceRule::Ignore);
    return net;
}

struct AdvanceCase {
    const char* name;
    int scrambles;
    int solved;
    bool ended;
};

void PrintTo(const AdvanceCase& c, std::ostream* os) { *os << c.name; }

const AdvanceCase kAdvanceCases[] = {
    {"FirstScramble", 3, 0, false},     {"MiddleScramble", 3, 1, false},
    {"LastScramble", 3, 2, false},      {"AfterTheLast", 3, 3, true},
    {"SingleScrambleDone", 1, 1, true},
};

class AdvanceContestTest : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(AdvanceContestTest, ShowsTheNextScrambleOrEndsTheRun) {
    const AdvanceCase& c = GetParam();
    const std::vector<std::string> all = {"R U M2 ", "F' D2 E ", "L B S' "};
    ContestRun run(std::vector<std::string>(all.begin(), all.begin() + c.scrambles), c.solved);
    run.jscc.ScramblerName = "NoName";

    const ContestStep step = AdvanceContest(run.contest, run.jscc, run.timer);

    EXPECT_EQ(step.Ended, c.ended);
    EXPECT_EQ(run.timer.InspectionSeconds, 15);
    ContestActions expected;
    expected.reset = true;
    expected.lap = expected.record = expected.cancel = expected.import = false;
    expected.startStop = expected.inspection = !c.ended;
    expected.picture = !c.ended;
    if (c.ended) expected.report = true;
    EXPECT_EQ(step.Enable, expected);
    EXPECT_EQ(run.contest.InProgress, !c.ended);
    if (c.ended) {
        EXPECT_EQ(run.contest.ScrambleIndex, 0);
        EXPECT_EQ(run.jscc.ScrambleText, "");
        EXPECT_TRUE(run.jscc.Facelets.IsSolved());
        EXPECT_EQ(run.jscc.SolveCount, c.solved);  // the count still shows the solves
    } else {
        const std::string& shown = all[static_cast<size_t>(c.solved)];
        EXPECT_EQ(run.contest.ScrambleIndex, c.solved);
        EXPECT_EQ(run.jscc.ScrambleText, shown);
        EXPECT_EQ(run.jscc.ScramblerName, "JSCC");
        EXPECT_EQ(run.jscc.Facelets, NoSliceNet(shown));
        EXPECT_FALSE(run.jscc.Facelets.IsSolved());
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, AdvanceContestTest, ::testing::ValuesIn(kAdvanceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BeginContestTest, ClearsTheEarlierContestOnlyWhenScramblesCame) {
    ContestRun run({"R U "}, 0);
    run.jscc.MeasuredList = "BW12.35 ";
    run.jscc.SolveCount = 1;
    run.jscc.Fastest = run.jscc.Slowest = "12.35";
    EXPECT_TRUE(ContestPageHoldsResults(run.jscc));

    BeginContest(run.contest, run.jscc, {});
    EXPECT_TRUE(run.contest.Scrambles.empty());
    EXPECT_FALSE(run.contest.InProgress);
    EXPECT_EQ(run.jscc.MeasuredList, "BW12.35 ");  // an empty import leaves the results

    BeginContest(run.contest, run.jscc, {"F B ", "L R "});
    EXPECT_EQ(run.contest.Scrambles, (std::vector<std::string>{"F B ", "L R "}));
    EXPECT_EQ(run.contest.ScrambleIndex, 0);
    EXPECT_EQ(run.jscc.MeasuredList, "");
    EXPECT_EQ(run.jscc.SolveCount, 0);
    EXPECT_EQ(run.jscc.Fastest, kNoFastest);
    EXPECT_FALSE(ContestPageHoldsResults(run.jscc));
    EXPECT_EQ(ContestAverageLabel(2), "Average of 2");
}

struct PlusTwoCase {
    const char* name;
    std::string list;
    int solves;
    std::string after, fastest, slowest, average;
};

void PrintTo(const PlusTwoCase& c, std::ostream* os) { *os << c.name; }

const PlusTwoCase kPlusTwoCases[] = {
    {"OnlyResult", "BW12.35 ", 1, "BW14.35 ", "14.35", "14.35", "N/A"},
    {"FastestBecomesSlowest", "W12.00 B11.00 ", 2, "B12.00 W13.00 ", "12.00", "13.00", "N/A"},
    {"DnfStays", "B12.00 WDNF ", 2, "B12.00 WDNF ", "12.00", "DNF", "N/A"},
    {"AverageOfTwelveAfterTheLast",
     "10.00 10.00 10.00 10.00 10.00 10.00 10.00 10.00 10.00 W20.00 10.00 B9.00 ", 12,
     "B10.00 10.00 10.00 10.00 10.00 10.00 10.00 10.00 10.00 W20.00 10.00 11.00 ", "10.00", "20.00",
     "10.10"},
};

class PlusTwoTest : public ::testing::TestWithParam<PlusTwoCase> {};

TEST_P(PlusTwoTest, RecomputesTheFiguresAtOnce) {
    const PlusTwoCase& c = GetParam();
    PuzzlePage jscc(PuzzleKind::Jscc);
    jscc.MeasuredList = c.list;
    jscc.SolveCount = c.solves;
    AddTwoToLastContestResult(jscc);
    EXPECT_EQ(jscc.MeasuredList, c.after);
    EXPECT_EQ(jscc.Fastest, c.fastest);
    EXPECT_EQ(jscc.Slowest, c.slowest);
    EXPECT_EQ(jscc.AverageOf, c.average);
}

INSTANTIATE_TEST_SUITE_P(Lists, PlusTwoTest, ::testing::ValuesIn(kPlusTwoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlusTwoTest, EmptyListStaysEmpty) {
    PuzzlePage jscc(PuzzleKind::Jscc);
    AddTwoToLastContestResult(jscc);
    EXPECT_EQ(jscc.MeasuredList, "");
    EXPECT_EQ(jscc.Fastest, kNoFastest);
}

// The contest nets turn as the cube core's parser does without slices, and a
// long text takes linear time.
TEST(TurnWithoutSlicesTest, TurnsAsTheParserWithoutSlices) {
    for (const char* text : {"R U2 F' ", "M E2 S' R", "R2' Rw2 2R x y", "U  D'\tB (3)", "",
                             "R'2 :", "F2 B2 L2 R2 U2 D2 F' B L R' U D'"}) {
        FaceletState mine(3), parser(3);
        TurnWithoutSlices(mine, text);
        ApplyScramble(parser, text, SliceRule::Ignore);
        EXPECT_EQ(mine, parser) << text;
    }
    std::string longText;
    for (int i = 0; i < 300000; ++i) longText += "R U R' U' ";
    FaceletState net(3);
    TurnWithoutSlices(net, longText);
    EXPECT_TRUE(net.IsSolved());  // (R U R' U') six times is nothing; 300000 is a multiple
}

}  // namespace
}  // namespace murvo
