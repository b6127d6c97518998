#include <gtest/gtest.h>

#include "model/PageState.h"

using namespace murvo;

TEST(PageState, FreshPagesHoldTheirInitialValues) {
    PageSet pages;
    struct Case {
        PuzzleKind kind;
        int order, length, x;
        const char *infix, *section;
        TimeForm form;
    };
    const Case cases[] = {
        {PuzzleKind::Cube3, 3, 25, 5, "3x3", "3x3", TimeForm::Seconds},
        {PuzzleKind::Cube2, 2, 25, 5, "2x2", "2x2", TimeForm::Seconds},
        {PuzzleKind::Cube4, 4, 40, 5, "4x4", "4x4", TimeForm::Clock},
        {PuzzleKind::Cube5, 5, 60, 5, "5x5", "5x5", TimeForm::Clock},
        {PuzzleKind::Jscc, 3, 25, 12, "90x90", "", TimeForm::Seconds},
        {PuzzleKind::Fewest, 3, 25, 5, "91x91", "FEWEST", TimeForm::Seconds},
    };
    for (const auto& c : cases) {
        const PuzzlePage& p = pages.Page(c.kind);
        SCOPED_TRACE(c.infix);
        EXPECT_EQ(p.Facelets.Order(), c.order);
        EXPECT_TRUE(p.Facelets.IsSolved());
        EXPECT_EQ(p.ScrambleLength, c.length);
        EXPECT_EQ(p.AverageCount, c.x);
        EXPECT_EQ(NameInfix(c.kind), c.infix);
        EXPECT_EQ(FileSection(c.kind), c.section);
        EXPECT_EQ(TimeFormOf(c.kind), c.form);
        EXPECT_EQ(p.ScramblerName, "NoName");
        EXPECT_EQ(p.Fastest, "99:99.99");
        EXPECT_EQ(p.Slowest, "00:00.00");
        EXPECT_EQ(p.AverageOf, "N/A");
        EXPECT_EQ(p.SolveCount, 0);
    }
}

TEST(PageState, KindNumbersRoundTripAndUnknownNumbersHaveNoKind) {
    for (PuzzleKind k : kAllKinds) EXPECT_EQ(KindFromNumber(KindNumber(k)), k);
    EXPECT_FALSE(KindFromNumber(1).has_value());
    EXPECT_FALSE(KindFromNumber(6).has_value());
    EXPECT_FALSE(KindFromNumber(92).has_value());
}

// The fresh page shows the settings default target in its own form.
TEST(PageState, FreshTargetTimeStandsInThePageForm) {
    PageSet pages;
    struct Case {
        PuzzleKind kind;
        const char* target;
    };
    const Case cases[] = {
        {PuzzleKind::Cube3, "180.00"},   {PuzzleKind::Cube2, "120.00"},
        {PuzzleKind::Cube4, "04:00.00"}, {PuzzleKind::Cube5, "06:00.00"},
        {PuzzleKind::Jscc, ""},          {PuzzleKind::Fewest, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(KindNumber(c.kind));
        const PuzzlePage& p = pages.Page(c.kind);
        EXPECT_EQ(p.TargetTime, c.target);
        EXPECT_EQ(p.AllAverage, "N/A");
        EXPECT_EQ(p.RollingAverage, "N/A");
        EXPECT_EQ(p.RollingFastest, "99:99.99");
        EXPECT_EQ(p.RollingSlowest, "00:00.00");
        EXPECT_EQ(p.RollingCount, 0);
        EXPECT_TRUE(p.MeasuredList.empty());
        EXPECT_TRUE(p.SolveLog.empty());
    }
}

// Start, inspection and the picture viewer wait for a contest scramble on the page.
TEST(PageState, AContestScrambleWaitsWhileOneIsShownAndNotYetSolved) {
    struct Case {
        const char* name;
        const char* shown;
        int scrambles, index;
        bool waiting;
    };
    const Case cases[] = {
        {"first of two", "R U ", 2, 0, true},  {"last of two", "F B ", 2, 1, true},
        {"all solved", "F B ", 2, 2, false},   {"nothing shown", "", 2, 1, false},
        {"no scrambles", "R U ", 0, 0, false}, {"index past the end", "R U ", 2, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzlePage jscc(PuzzleKind::Jscc);
        jscc.ScrambleText = c.shown;
        JsccContest contest;
        contest.InProgress = true;
        contest.Scrambles.assign(c.scrambles, "R U ");
        contest.ScrambleIndex = c.index;
        EXPECT_EQ(ContestScrambleWaiting(contest, jscc), c.waiting);
    }
}
