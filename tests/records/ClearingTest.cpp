#include <gtest/gtest.h>

#include <string>

#include "records/Clearing.h"
#include "records/Recording.h"
#include "support/FakePorts.h"

using namespace murvo;

namespace {

// Fills a page as five solves and a pending stop would.
void Play(PuzzlePage& page, JsccContest& contest) {
    murvo::testing::RecordingSound sound;
    murvo::testing::ScriptedDialogs dialogs;
    TimerSettings settings;
    const RecordPorts ports{sound, dialogs, nullptr};
    for (const char* t : {"12.00 ", "13.00 ", "14.00 ", "15.00 ", "16.00 "}) {
        page.PendingTime = IsCubeKind(page.Kind) && TimeFormOf(page.Kind) == TimeForm::Clock
                               ? std::string("00:") + t
                               : std::string(t);
        RecordSolve(page, contest, settings, ports);
    }
    page.ScrambleText = "R U";
    page.ScramblerName = "JSCC";
    page.PendingTime = "17.00 ";
}

void ExpectRecentCleared(const PuzzlePage& p, const std::string& name) {
    EXPECT_EQ(p.SolveCount, 0);
    EXPECT_TRUE(p.ScrambleText.empty());
    EXPECT_TRUE(p.MeasuredList.empty());
    EXPECT_TRUE(p.PendingTime.empty());
    EXPECT_EQ(p.ScramblerName, name);
    EXPECT_EQ(p.AllAverage, "N/A");
    EXPECT_EQ(p.AverageOf, "N/A");
    EXPECT_EQ(p.Fastest, "99:99.99");
    EXPECT_EQ(p.Slowest, "00:00.00");
    EXPECT_TRUE(p.SolveLog.empty());
}

void ExpectRollingCleared(const PuzzlePage& p) {
    EXPECT_EQ(p.RollingAverage, "N/A");
    EXPECT_EQ(p.RollingFastest, "99:99.99");
    EXPECT_EQ(p.RollingSlowest, "00:00.00");
    EXPECT_TRUE(p.RollingList.empty());
    EXPECT_EQ(p.RollingCount, 0);
}

TEST(ClearCubePage, KeepsOrDropsTheRollingRecord) {
    for (bool withRolling : {false, true}) {
        SCOPED_TRACE(withRolling);
        JsccContest contest;
        PuzzlePage page(PuzzleKind::Cube4);
        page.AverageCount = 5;
        page.ScrambleLength = 44;
        page.TargetTime = "03:00.00";
        Play(page, contest);
        ASSERT_EQ(page.RollingAverage, "00:14.00");
        ASSERT_EQ(page.SolveLog.size(), 5u);

        ClearCubePage(page, withRolling, "Taro");
        ExpectRecentCleared(page, "Taro");
        if (withRolling) {
            ExpectRollingCleared(page);
        } else {
            EXPECT_EQ(page.RollingAverage, "00:14.00");
            EXPECT_EQ(page.RollingFastest, "00:12.00");
            EXPECT_EQ(page.RollingSlowest, "00:16.00");
            EXPECT_EQ(page.RollingCount, 5);
            EXPECT_FALSE(page.RollingList.empty());
        }
        EXPECT_EQ(page.TargetTime, "03:00.00");
        EXPECT_EQ(page.ScrambleLength, 44);
        EXPECT_EQ(page.AverageCount, 5);
    }
}

TEST(ClearJsccPage, EmptiesThePageAndTheContestScrambles) {
    JsccContest contest;
    contest.InProgress = true;
    contest.Scrambles.assign(12, "R");
    PuzzlePage page(PuzzleKind::Jscc);
    Play(page, contest);
    contest.ScrambleIndex = page.SolveCount;
    ASSERT_EQ(page.SolveCount, 5);

    ClearJsccPage(page, contest);
    EXPECT_EQ(page.SolveCount, 0);
    EXPECT_TRUE(page.ScrambleText.empty());
    EXPECT_TRUE(page.MeasuredList.empty());
    EXPECT_TRUE(page.PendingTime.empty());
    EXPECT_EQ(page.AverageOf, "N/A");
    EXPECT_EQ(page.Fastest, "99:99.99");
    EXPECT_EQ(page.Slowest, "00:00.00");
    EXPECT_TRUE(contest.Scrambles.empty());
    EXPECT_EQ(contest.ScrambleIndex, 0);
}

TEST(ClearFewestPage, EmptiesScrambleAndSolution) {
    PuzzlePage page(PuzzleKind::Fewest);
    page.ScrambleText = "R U F";
    page.SolutionText = "F' U' R'";
    ClearFewestPage(page);
    EXPECT_TRUE(page.ScrambleText.empty());
    EXPECT_TRUE(page.SolutionText.empty());
}

// Reset clears only the page on show; every reset ends a contest run.
TEST(ResetPage, ClearsOnlyThePageOnShow) {
    for (PuzzleKind onShow : kAllKinds) {
        SCOPED_TRACE(KindNumber(onShow));
        PageSet pages;
        JsccContest contest;
        contest.InProgress = true;
        contest.Scrambles.assign(12, "R");
        for (PuzzleKind k : kAllKinds) {
            if (k == PuzzleKind::Fewest) {
                pages.Page(k).ScrambleText = "R";
                pages.Page(k).SolutionText = "R'";
            } else {
                Play(pages.Page(k), contest);
            }
        }

        ResetPage(pages, onShow, contest, "Hanako");
        EXPECT_FALSE(contest.InProgress);
        EXPECT_TRUE(contest.Scrambles.empty());
        for (PuzzleKind k : kAllKinds) {
            const PuzzlePage& p = pages.Page(k);
            if (k == PuzzleKind::Fewest) {
                EXPECT_EQ(p.SolutionText.empty(), k == onShow);
            } else {
                EXPECT_EQ(p.SolveCount == 0, k == onShow) << KindNumber(k);
            }
            // Reset keeps every rolling record.
            if (IsCubeKind(k)) {
                EXPECT_EQ(p.RollingCount, 5) << KindNumber(k);
            }
        }
        if (IsCubeKind(onShow)) ExpectRecentCleared(pages.Page(onShow), "Hanako");
    }
}

TEST(ClearAllPages, ClearsEveryPageWithItsRollingRecord) {
    PageSet pages;
    JsccContest contest;
    contest.InProgress = true;
    contest.Scrambles.assign(12, "R");
    for (PuzzleKind k : kAllKinds)
        if (k != PuzzleKind::Fewest) Play(pages.Page(k), contest);
    pages.Page(PuzzleKind::Fewest).SolutionText = "R'";

    ClearAllPages(pages, contest, "Hanako");
    EXPECT_FALSE(contest.InProgress);
    EXPECT_TRUE(contest.Scrambles.empty());
    for (PuzzleKind k : kCubeKinds) {
        SCOPED_TRACE(KindNumber(k));
        ExpectRecentCleared(pages.Page(k), "Hanako");
        ExpectRollingCleared(pages.Page(k));
    }
    EXPECT_EQ(pages.Page(PuzzleKind::Jscc).SolveCount, 0);
    EXPECT_TRUE(pages.Page(PuzzleKind::Jscc).MeasuredList.empty());
    EXPECT_TRUE(pages.Page(PuzzleKind::Fewest).SolutionText.empty());
    EXPECT_EQ(pages.Page(PuzzleKind::Cube3).TargetTime, "180.00");
}

}  // namespace
