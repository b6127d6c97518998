#include <gtest/gtest.h>

#include <random>

#include "history/ChartModel.h"
#include "records/Statistics.h"
#include "timer/TimeText.h"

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

// The chart as the page's own statistics give it: each solve's time read
// from its log line, and after each solve the average of X of the measured
// list of the last X results, read back from its text.
struct Solve {
    std::string Time;  // as the log line holds it: a time or "DNF"; "" for a line beyond reading
    std::string Line;
};

ChartData Reference(const std::vector<Solve>& solves, int x, size_t lastN,
                    const std::string& target) {
    std::vector<std::string> results;
    for (const Solve& s : solves)
        if (!s.Time.empty()) results.push_back(s.Time);
    ChartData data;
    data.X = x;
    const size_t n = results.size();
    data.First = lastN == 0 || lastN >= n ? 0 : n - lastN;
    for (size_t i = data.First; i < n; ++i) {
        data.Singles.push_back(results[i] == kDnf ? std::nullopt
                                                  : std::optional<int64_t>(TimeToMs(results[i])));
        if (x <= 0 || i + 1 < static_cast<size_t>(x)) {
            data.Averages.push_back(std::nullopt);
            continue;
        }
        std::string list;
        for (size_t k = i + 1 - static_cast<size_t>(x); k <= i; ++k) list += results[k] + ' ';
        data.Averages.push_back(TimeToMs(AverageOfX(list, x)));
    }
    for (size_t i = 0; i < data.Averages.size(); ++i)
        if (data.Averages[i] &&
            (!data.BestAverage || *data.Averages[i] < *data.Averages[*data.BestAverage]))
            data.BestAverage = i;
    if (!target.empty()) data.TargetMs = TimeToMs(target);
    return data;
}

void ExpectSameChart(const ChartData& got, const ChartData& want) {
    EXPECT_EQ(got.First, want.First);
    EXPECT_EQ(got.Singles, want.Singles);
    EXPECT_EQ(got.Averages, want.Averages);
    EXPECT_EQ(got.BestAverage, want.BestAverage);
    EXPECT_EQ(got.TargetMs, want.TargetMs);
    EXPECT_EQ(got.X, want.X);
}

PuzzlePage PageOf(const std::vector<Solve>& solves, int x, const std::string& target) {
    std::vector<std::string> log;
    for (const Solve& s : solves) log.push_back(s.Line);
    PuzzlePage page = PageWith(PuzzleKind::Cube3, x, log);
    page.TargetTime = target;
    return page;
}

// Log lines of the given results, each solved with a short scramble.
std::vector<Solve> Solves(const std::vector<std::string>& times) {
    std::vector<Solve> solves;
    for (const std::string& t : times) solves.push_back({t, t + " : R U"});
    return solves;
}

}  // namespace

TEST(ChartAverages, MatchTheStatisticsOfTheMeasuredListForHandMadeLogs) {
    struct Case {
        const char* name;
        std::vector<std::string> times;
        int x;
        size_t lastN = 0;
    };
    const std::string huge = "999999999999999:999999999999999.99";  // held to a trillion minutes
    const Case cases[] = {
        {"plain", {"10.00", "12.00", "11.00", "9.00", "13.00", "10.50"}, 5},
        {"ties at both ends", {"10.00", "10.00", "12.00", "12.00", "11.00", "10.00"}, 5},
        {"all equal", {"10.00", "10.00", "10.00", "10.00"}, 3},
        {"one DNF", {"10.00", "DNF", "12.00", "11.00", "9.00", "13.00"}, 5},
        {"several DNFs", {"DNF", "10.00", "DNF", "12.00", "DNF", "11.00", "9.50"}, 5},
        {"all DNF", {"DNF", "DNF", "DNF", "DNF"}, 3},
        {"DNFs leaving one time", {"DNF", "DNF", "10.00", "DNF", "DNF"}, 3},
        {"of twelve",
         {"10.01", "11.02", "9.03", "DNF", "12.04", "10.05", "8.06", "13.07", "10.08", "9.09",
          "11.10", "12.11", "10.12", "DNF", "9.14"},
         12},
        {"shorter than X", {"10.00", "11.00", "12.00"}, 5},
        {"empty", {}, 5},
        {"X of one and two", {"10.00", "11.00", "12.00"}, 1},
        {"X of two", {"10.00", "11.00", "DNF", "12.00"}, 2},
        {"X of none", {"10.00", "11.00", "12.00"}, 0},
        {"clock form", {"01:00.00", "01:10.00", "00:59.99", "DNF", "01:05.55", "02:00.01"}, 3},
        {"clock and seconds mixed", {"59.99", "01:00.00", "60.01", "00:59.98"}, 3},
        {"truncated then rounded", {"10.01", "10.02", "10.03", "10.04", "10.06", "10.07"}, 5},
        {"odd time texts", {"9.5", "10", "0:59.999", "1:2.3", "00:00.00"}, 3},
        {"past a trillion minutes", {huge, huge, huge, "10.00"}, 3},
        {"last two counting the ones before", {"10.00", "12.00", "DNF", "11.00", "9.00"}, 3, 2},
        {"more shown than there are", {"10.00", "12.00", "11.00"}, 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Solve> solves = Solves(c.times);
        ExpectSameChart(BuildChart(PageOf(solves, c.x, "15.00"), c.lastN),
                        Reference(solves, c.x, c.lastN, "15.00"));
    }
}

TEST(ChartAverages, MatchTheStatisticsOfTheMeasuredListForRandomLogs) {
    std::mt19937 gen(20261215);
    const auto below = [&gen](uint32_t n) { return gen() % n; };
    const int xs[] = {1, 2, 3, 4, 5, 5, 12, 12, 0, -1, 50};
    const int dnfPercents[] = {0, 5, 30, 90, 100};
    for (int list = 0; list < 4000; ++list) {
        const TimeForm form = below(2) == 0 ? TimeForm::Seconds : TimeForm::Clock;
        const int dnfPercent = dnfPercents[below(5)];
        // A few values only in some lists, so that ties are common.
        const int64_t spread = below(3) == 0 ? 4 : 200000;
        std::vector<Solve> solves;
        const uint32_t n = below(60);
        for (uint32_t i = 0; i < n; ++i) {
            const int64_t ms = 5000 + static_cast<int64_t>(below(static_cast<uint32_t>(spread))) *
                                          (spread == 4 ? 1000 : 1);
            std::string time = static_cast<int>(below(100)) < dnfPercent ? std::string(kDnf)
                                                                         : FormatInForm(ms, form);
            switch (below(20)) {
                case 0:  // beyond reading: no time is taken from it
                    solves.push_back({"", "garbage : R"});
                    continue;
                case 1:  // a +2, its time already holding the penalty
                    solves.push_back({time, time + " : R U: P"});
                    continue;
                default:
                    solves.push_back({time, time + " : R U F"});
            }
        }
        const int x = xs[below(11)];
        const size_t lastN = below(3) == 0 ? below(n + 3) : 0;
        const std::string target = below(4) == 0 ? "" : FormatInForm(below(60000), form);
        SCOPED_TRACE(testing::Message() << "list " << list << ", X = " << x);
        ExpectSameChart(BuildChart(PageOf(solves, x, target), lastN),
                        Reference(solves, x, lastN, target));
        if (HasFailure()) return;  // one list is enough to read
    }
}
