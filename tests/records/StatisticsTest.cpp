#include <gtest/gtest.h>

#include <random>
#include <string>

#include "records/Statistics.h"

using namespace murvo;

namespace {

struct ListCase {
    const char* name;
    const char* list;
    int x;
    const char* fastest;
    const char* slowest;
    const char* average;  // clock form, as AverageOfX gives it
};

class ListStatisticsTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListStatisticsTest, FastestSlowestAndAverage) {
    const auto& c = GetParam();
    EXPECT_EQ(FastestOf(c.list), c.fastest);
    EXPECT_EQ(SlowestOf(c.list), c.slowest);
    EXPECT_EQ(AverageOfX(c.list, c.x), c.average);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListStatisticsTest,
    ::testing::Values(
        ListCase{"FiveTimes", "12.00 13.00 14.00 15.00 16.00 ", 5, "12.00", "16.00", "00:14.00"},
        ListCase{"OneDnfIsSlowestAndDropped", "12.00 13.00 DNF 15.00 16.00 ", 5, "12.00", "DNF",
                 "00:14.67"},
        ListCase{"TwoDnfDropsBothKeepsSlowestTime", "12.00 DNF 13.00 DNF 15.00 ", 5, "12.00", "DNF",
                 "00:14.00"},
        ListCase{"FourDnfLeaveNothing", "DNF DNF 12.00 DNF DNF ", 5, "12.00", "DNF", "00:00.00"},
        ListCase{"AllDnf", "DNF DNF DNF DNF DNF ", 5, "99.99", "DNF", "00:00.00"},
        ListCase{"TieKeepsTheSecondInTheAverage", "12.00 12.00 13.00 14.00 15.00 ", 5, "12.00",
                 "15.00", "00:13.00"},
        ListCase{"AllEqual", "12.00 12.00 12.00 12.00 12.00 ", 5, "12.00", "12.00", "00:12.00"},
        ListCase{"AllEqualMarked", "BW12.00 12.00 12.00 12.00 12.00 ", 5, "12.00", "12.00",
                 "00:12.00"},
        ListCase{"AcrossTheTenSecondLine", "9.87 10.02 10.50 11.00 9.99 ", 5, "9.87", "11.00",
                 "00:10.17"},
        ListCase{"SlowSolvesByValueNotText", "120.50 135.20 101.00 150.00 99.50 ", 5, "99.50",
                 "150.00", "01:58.90"},
        ListCase{"MarksLeftAside", "13.45 B12.04 W16.20 14.11 12.90 ", 5, "12.04", "16.20",
                 "00:13.49"},
        ListCase{"MeanRoundsUpAfterTruncation", "9.00 10.00 10.00 10.02 11.00 ", 5, "9.00", "11.00",
                 "00:10.01"},
        ListCase{"MeanRoundsDown", "12.01 12.02 12.02 12.03 12.10 ", 5, "12.01", "12.10",
                 "00:12.02"},
        ListCase{"ClockForm", "01:23.45 00:59.00 01:00.00 02:00.00 01:10.00 ", 5, "00:59.00",
                 "02:00.00", "01:11.15"},
        ListCase{"OnlyTheLastXCount", "20.00 12.00 13.00 14.00 15.00 16.00 ", 5, "12.00", "20.00",
                 "00:14.00"},
        ListCase{"TwelveOnTheContestPage",
                 "10.00 11.00 12.00 13.00 14.00 15.00 16.00 17.00 18.00 19.00 20.00 21.00 ", 12,
                 "10.00", "21.00", "00:15.50"},
        ListCase{"EmptyList", "", 5, "99.99", "00.00", "00:00.00"}),
    [](const auto& info) { return std::string(info.param.name); });

struct MarkCase {
    const char* name;
    const char* list;
    const char* marked;
};

class MarkFastestSlowestTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkFastestSlowestTest, Marks) {
    EXPECT_EQ(MarkFastestSlowest(GetParam().list), GetParam().marked);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarkFastestSlowestTest,
    ::testing::Values(
        MarkCase{"Plain", "13.45 12.04 16.20 14.11 12.90 ", "13.45 B12.04 W16.20 14.11 12.90 "},
        MarkCase{"OneResultCarriesBoth", "12.35 ", "BW12.35 "},
        MarkCase{"FirstOfEqualFastest", "12.00 12.00 13.00 ", "B12.00 12.00 W13.00 "},
        MarkCase{"FirstOfEqualSlowest", "13.00 12.00 13.00 ", "W13.00 B12.00 13.00 "},
        MarkCase{"AllEqual", "12.00 12.00 ", "BW12.00 12.00 "},
        MarkCase{"FirstDnfIsSlowest", "12.00 13.00 DNF 15.00 DNF ", "B12.00 13.00 WDNF 15.00 DNF "},
        MarkCase{"NoTimeMarksTheFirst", "DNF DNF ", "BWDNF DNF "},
        MarkCase{"OldMarksMove", "B13.45 W12.04 16.20 ", "13.45 B12.04 W16.20 "},
        MarkCase{"AcrossTheTenSecondLine", "10.02 9.87 11.00 9.99 ", "10.02 B9.87 W11.00 9.99 "},
        MarkCase{"ClockForm", "01:00.00 00:59.99 ", "W01:00.00 B00:59.99 "},
        MarkCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct MeanCase {
    const char* name;
    const char* previous;
    int n;
    const char* time;
    const char* mean;
};

class OverallMeanTest : public ::testing::TestWithParam<MeanCase> {};

TEST_P(OverallMeanTest, CarriesTheMeanForward) {
    const auto& c = GetParam();
    EXPECT_EQ(OverallMean(c.previous, c.n, c.time), c.mean);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OverallMeanTest,
    ::testing::Values(MeanCase{"FirstSolve", "N/A", 0, "00:12.35", "00:12.35"},
                      MeanCase{"SecondSolveRoundsHalfUp", "12.35", 1, "00:13.10", "00:12.73"},
                      MeanCase{"ClockPrevious", "01:00.00", 2, "02:00.00", "01:20.00"},
                      MeanCase{"FromItsOwnRoundedText", "10.01", 2, "00:10.00", "00:10.01"},
                      MeanCase{"TruncatedThenRounded", "10.00", 2, "00:10.01", "00:10.00"},
                      MeanCase{"ManySolves", "13.28", 6, "00:15.00", "00:13.53"},
                      // 110050 / 11 = 10004.5...: truncated 10004 gives 10.00, rounded 10005 10.01.
                      MeanCase{"TruncatedBeforeRoundingAtAHalf", "10.00", 10, "00:10.05",
                               "00:10.00"}),
    [](const auto& info) { return std::string(info.param.name); });

class PlainMeanTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(PlainMeanTest, CountsEveryTime) { EXPECT_EQ(PlainMean(GetParam().list), GetParam().marked); }

INSTANTIATE_TEST_SUITE_P(
    Table, PlainMeanTest,
    ::testing::Values(MarkCase{"MarkedResultsCount", "B12.00 W16.00 14.00 ", "00:14.00"},
                      MarkCase{"OneResult", "BW12.00 ", "00:12.00"},
                      MarkCase{"DnfLeftOut", "12.00 DNF 13.00 ", "00:12.50"},
                      MarkCase{"RoundsHalfUp", "WDNF B12.00 12.01 ", "00:12.01"},
                      MarkCase{"ClockForm", "B01:00.00 W02:00.01 ", "01:30.01"},
                      MarkCase{"SecondsOverOneMinute", "59.99 60.01 ", "01:00.00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplitResults, SeparatesMarksFromTexts) {
    const auto r = SplitResults("13.45 BW12.04  WDNF 9.87");
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].Marks, "");
    EXPECT_EQ(r[0].Text, "13.45");
    EXPECT_EQ(r[1].Marks, "BW");
    EXPECT_EQ(r[1].Text, "12.04");
    EXPECT_EQ(r[2].Marks, "W");
    EXPECT_TRUE(r[2].IsDnf());
    EXPECT_FALSE(r[3].IsDnf());
    EXPECT_EQ(r[3].Text, "9.87");
}

// Sums past 32 bits stay exact.
TEST(Statistics, LongListsStayExact) {
    std::string list;
    for (int i = 0; i < 100000; ++i) list += std::to_string(10 + i % 50) + ".00 ";
    EXPECT_EQ(FastestOf(list), "10.00");
    EXPECT_EQ(SlowestOf(list), "59.00");
    // 100000 results of 10..59 s, each 2000 times: mean 34.50 s.
    EXPECT_EQ(PlainMean(list), "00:34.50");
    EXPECT_EQ(AverageOfX(list, 100000), "00:34.50");
}

}  // namespace

TEST(ResultList, ParsedOncePrintedOnceAndStableThroughARoundTrip) {
    const char* lists[] = {"", "13.45 BW12.04  WDNF 9.87", "B01:00.00 W02:00.01 ", "DNF DNF ",
                           "12.00 12.00 12.00 "};
    for (const char* text : lists) {
        SCOPED_TRACE(text);
        const ResultList list = ResultList::Parse(text);
        const std::string printed = list.Print();
        EXPECT_EQ(printed, MarkFastestSlowest(text));
        EXPECT_EQ(ResultList::Parse(printed).Print(), printed);
        EXPECT_EQ(list.FastestText(), FastestOf(text));
        EXPECT_EQ(list.SlowestText(), SlowestOf(text));
    }
    ResultList list = ResultList::Parse("B9.00 14.00 W15.00 DNF 11.00 ");
    ASSERT_EQ(list.Size(), 5u);
    EXPECT_TRUE(list[3].Dnf);
    EXPECT_EQ(list[1].Ms, 14'000);
    list.KeepLast(2);
    EXPECT_EQ(list.Print(), "WDNF B11.00 ");
    list.Append(Result::Of("01:00.50"));
    EXPECT_EQ(list.Print(), "WDNF B11.00 01:00.50 ");
    EXPECT_EQ(list.AverageOfXMs(3), 60'500);  // without the fastest and the DNF
}

// The sliding window gives for every run of x results what the list of those
// results alone gives.
TEST(RollingAveragesOfX, MatchTheAverageOfEachRunOfXResults) {
    std::mt19937 gen(7);
    const int xs[] = {-1, 0, 1, 2, 3, 5, 12, 40};
    for (int round = 0; round < 3000; ++round) {
        const int x = xs[gen() % 8];
        const int dnfPercent = static_cast<int>(gen() % 101);
        const uint32_t spread = gen() % 2 == 0 ? 3 : 90000;  // many ties, or few
        std::vector<TimeValue> values;
        std::vector<std::string> texts;
        for (uint32_t i = 0, n = gen() % 50; i < n; ++i) {
            const bool dnf = static_cast<int>(gen() % 100) < dnfPercent;
            const int64_t ms = dnf ? 0 : 1000 * (5 + static_cast<int64_t>(gen() % spread) / 1000);
            values.push_back({ms, dnf});
            texts.push_back(dnf ? "DNF" : std::to_string(ms / 1000) + ".00");
        }
        SCOPED_TRACE(testing::Message() << "round " << round << ", X = " << x);
        const std::vector<int64_t> rolling = RollingAveragesOfXMs(values, x);
        const std::size_t runs =
            x <= 0 || values.size() < static_cast<std::size_t>(x) ? 0 : values.size() - x + 1;
        ASSERT_EQ(rolling.size(), runs);
        for (std::size_t k = 0; k < runs; ++k) {
            ResultList run;
            for (std::size_t i = k; i < k + static_cast<std::size_t>(x); ++i)
                run.Append(Result::Of(texts[i]));
            ASSERT_EQ(rolling[k], run.AverageOfXMs(x)) << "run " << k;
        }
    }
}
