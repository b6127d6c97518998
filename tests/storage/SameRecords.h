#pragma once

#include <gtest/gtest.h>

#include "model/PageState.h"

namespace murvo {

// Every field the record data file holds, page by page.
inline void ExpectSameRecords(const PageSet& a, const PageSet& b) {
    for (PuzzleKind k : kCubeKinds) {
        SCOPED_TRACE(FileSection(k));
        const PuzzlePage& x = a.Page(k);
        const PuzzlePage& y = b.Page(k);
        EXPECT_EQ(x.AllAverage, y.AllAverage);
        EXPECT_EQ(x.AverageOf, y.AverageOf);
        EXPECT_EQ(x.Fastest, y.Fastest);
        EXPECT_EQ(x.Slowest, y.Slowest);
        EXPECT_EQ(x.RollingAverage, y.RollingAverage);
        EXPECT_EQ(x.RollingFastest, y.RollingFastest);
        EXPECT_EQ(x.RollingSlowest, y.RollingSlowest);
        EXPECT_EQ(x.MeasuredList, y.MeasuredList);
        EXPECT_EQ(x.RollingList, y.RollingList);
        EXPECT_EQ(x.RollingCount, y.RollingCount);
        EXPECT_EQ(x.SolveLog, y.SolveLog);
        EXPECT_EQ(x.SolveCount, y.SolveCount);
    }
    EXPECT_EQ(a.Page(PuzzleKind::Fewest).ScrambleText, b.Page(PuzzleKind::Fewest).ScrambleText);
    EXPECT_EQ(a.Page(PuzzleKind::Fewest).SolutionText, b.Page(PuzzleKind::Fewest).SolutionText);
}

}  // namespace murvo
