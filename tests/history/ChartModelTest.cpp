#include <gtest/gtest.h>

#include "history/ChartModel.h"

using namespace murvo;

namespace {

PuzzlePage PageWith(PuzzleKind kind, int x, std::vector<std::string> log) {
    PuzzlePage page(kind);
    page.AverageCount = x;
    page.SolveLog = std::move(log);
    page.SolveCount = static_cast<int>(page.SolveLog.size());
    return page;
}

using Ms = std::vector<std::optional<int64_t>>;
constexpr std::nullopt_t none = std::nullopt;

TEST(Chart, SinglesAveragesAndBest) {
    PuzzlePage page = PageWith(PuzzleKind::Cube3, 3,
                               {"10.00 : a", "12.00 : b", "DNF : c", "11.00 : d: P", "9.00 : e"});
    page.TargetTime = "15.00";
    const ChartData all = BuildChart(page, 0);
    EXPECT_EQ(all.First, 0u);
    EXPECT_EQ(all.Singles, (Ms{10000, 12000, none, 11000, 9000}));
    // As the page counts: fastest out, and every DNF out (else the slowest).
    EXPECT_EQ(all.Averages, (Ms{none, none, 12000, 12000, 11000}));
    EXPECT_EQ(all.BestAverage, 4u);
    EXPECT_EQ(all.TargetMs, 15000);

    // The last two: their averages still count the solves before them.
    const ChartData last = BuildChart(page, 2);
    EXPECT_EQ(last.First, 3u);
    EXPECT_EQ(last.Singles, (Ms{11000, 9000}));
    EXPECT_EQ(last.Averages, (Ms{12000, 11000}));
    EXPECT_EQ(last.BestAverage, 1u);
    EXPECT_EQ(BuildChart(page, 50).Singles.size(), 5u);
}

TEST(Chart, ClockFormPageAndFirstBestKept) {
    const PuzzlePage page = PageWith(
        PuzzleKind::Cube4, 2, {"01:00.00 : a", "01:10.00 : b", "01:00.00 : c", "01:10.00 : d"});
    const ChartData data = BuildChart(page, 0);
    EXPECT_EQ(data.Singles, (Ms{60000, 70000, 60000, 70000}));
    ASSERT_TRUE(data.BestAverage.has_value());
    EXPECT_EQ(*data.BestAverage, 1u);  // equal averages later do not move it
}

TEST(Chart, ScaleMapsIndexAndTime) {
    PuzzlePage page = PageWith(PuzzleKind::Cube3, 5, {"10.00 : a", "20.00 : b", "30.00 : c"});
    page.TargetTime = "25.00";  // inside the span: it widens nothing
    ChartData data = BuildChart(page, 0);
    const ChartScale scale(data, {100, 50, 400, 200});
    EXPECT_DOUBLE_EQ(scale.X(0), 100);
    EXPECT_DOUBLE_EQ(scale.X(2), 500);
    EXPECT_DOUBLE_EQ(scale.X(1), 300);
    // Room of a tenth of the span (2 s) above and below.
    EXPECT_EQ(scale.LowMs(), 8000);
    EXPECT_EQ(scale.HighMs(), 32000);
    EXPECT_DOUBLE_EQ(scale.Y(32000), 50);
    EXPECT_DOUBLE_EQ(scale.Y(8000), 250);
    EXPECT_DOUBLE_EQ(scale.Y(20000), 150);
    // A target above every time widens the axis to hold it.
    page.TargetTime = "40.00";
    data = BuildChart(page, 0);
    EXPECT_EQ(ChartScale(data, {100, 50, 400, 200}).HighMs(), 43000);
}

}  // namespace
