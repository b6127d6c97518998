#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "timer/TimeText.h"

using namespace murvo;

namespace {

struct ElapsedCase {
    const char* name;
    uint32_t start, end;
    bool round;
    const char* text;
    bool limit;
};

class FormatElapsedTest : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(FormatElapsedTest, GivesClockTextAndTheHourLimit) {
    const auto& c = GetParam();
    const ElapsedText e = FormatElapsed(c.start, c.end, c.round);
    EXPECT_EQ(e.Text, c.text);
    EXPECT_EQ(e.LimitReached, c.limit);
}

constexpr uint32_t kTop = 0xFFFFFFFFu;

INSTANTIATE_TEST_SUITE_P(
    Table, FormatElapsedTest,
    ::testing::Values(
        ElapsedCase{"Zero", 0, 0, true, "00:00.00", false},
        ElapsedCase{"RoundsFiveUp", 0, 12345, true, "00:12.35", false},
        ElapsedCase{"CutsWithoutRounding", 0, 12345, false, "00:12.34", false},
        ElapsedCase{"RoundsFourDown", 0, 12344, true, "00:12.34", false},
        ElapsedCase{"RoundsNineUp", 0, 12349, true, "00:12.35", false},
        ElapsedCase{"RoundingCarriesIntoTheMinute", 0, 59995, true, "01:00.00", false},
        ElapsedCase{"NoCarryWithoutRounding", 0, 59995, false, "00:59.99", false},
        ElapsedCase{"StartNotZero", 1000, 84450, true, "01:23.45", false},
        ElapsedCase{"WrapOfTheTickCounter", kTop - 255, 256, false, "00:00.51", false},
        ElapsedCase{"WrapFromTheLastTick", kTop, 9, true, "00:00.01", false},
        ElapsedCase{"LastHundredthBelowOneHour", 0, 3599990, false, "59:59.99", false},
        ElapsedCase{"JustBelowOneHourCut", 0, 3599999, false, "59:59.99", false},
        ElapsedCase{"RoundedUpToOneHour", 0, 3599995, true, "60:00.00", true},
        ElapsedCase{"OneHour", 0, 3600000, false, "60:00.00", true},
        ElapsedCase{"OneHourAcrossTheWrap", kTop - 99, 3599900, false, "60:00.00", true},
        ElapsedCase{"NinetyNineMinutes", 0, 5999990, false, "99:59.99", true},
        ElapsedCase{"ThreeDigitMinutes", 0, 6000000, false, "100:00.00", true},
        ElapsedCase{"LargestElapsed", 0, kTop, false, "71582:47.29", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    const char* in;
    const char* out;
};

class ToSecondsFormTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ToSecondsFormTest, Converts) { EXPECT_EQ(ToSecondsForm(GetParam().in), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(
    Table, ToSecondsFormTest,
    ::testing::Values(
        TextCase{"Clock", "01:23.45", "83.45"}, TextCase{"BelowTenSeconds", "00:09.87", "9.87"},
        TextCase{"TenSeconds", "00:10.00", "10.00"}, TextCase{"BelowOneSecond", "00:00.50", "0.50"},
        TextCase{"Zero", "00:00.00", "0.00"}, TextCase{"ThreeMinutes", "03:00.00", "180.00"},
        TextCase{"TenMinutes", "10:00.00", "600.00"},
        TextCase{"OverOneHour", "61:01.00", "3661.00"},
        TextCase{"ThreeDigitMinutes", "100:00.01", "6000.01"},
        TextCase{"SecondsFormUnchanged", "83.45", "83.45"},
        TextCase{"SecondsFormSmallUnchanged", "0.50", "0.50"},
        TextCase{"TrailingSpaceSurvives", "83.45 ", "83.45 "},
        TextCase{"ClockTrailingSpaceSurvives", "00:37.12 ", "37.12 "},
        TextCase{"HugeMinutesHeld", "999999999999999999:05.00", "60000000000005.00"}),
    [](const auto& info) { return std::string(info.param.name); });

struct MsCase {
    const char* name;
    const char* text;
    int64_t ms;
};

class TimeToMsTest : public ::testing::TestWithParam<MsCase> {};

TEST_P(TimeToMsTest, Reads) { EXPECT_EQ(TimeToMs(GetParam().text), GetParam().ms); }

INSTANTIATE_TEST_SUITE_P(
    Table, TimeToMsTest,
    ::testing::Values(
        MsCase{"Clock", "01:23.45", 83450}, MsCase{"Seconds", "83.45", 83450},
        MsCase{"SecondsBelowTen", "9.87", 9870}, MsCase{"SecondsOverAMinute", "120.50", 120500},
        MsCase{"ClockOverOneHour", "61:01.00", 3661000}, MsCase{"ZeroClock", "00:00.00", 0},
        MsCase{"NoAverage", "N/A", 0}, MsCase{"NoFastestSentinel", "99:99.99", 6039990},
        MsCase{"NoFastestSecondsSentinel", "99.99", 99990},
        MsCase{"TrailingSpace", "12.35 ", 12350}, MsCase{"Empty", "", 0}, MsCase{"Dnf", "DNF", 0},
        MsCase{"GarbageHundredths", "12.x5", 12000}, MsCase{"GarbageMinutes", "a1:02.00", 2000},
        // Fields of up to 18 digits from a damaged file are held to a
        // trillion rather than overflowing.
        MsCase{"HugeSeconds", "80210726802100935", 1'000'000'000'000'000},
        MsCase{"HugeMinutes", "999999999999999999:00.00", 60'000'000'000'000'000},
        MsCase{"HugeNegativeAll", "-999999999999999999:-999999999999999999.-999999999999999999",
               -61'010'000'000'000'000}),
    [](const auto& info) { return std::string(info.param.name); });

struct CompareCase {
    const char* name;
    const char* a;
    const char* b;
    int sign;  // -1 a first, 0 equal, 1 b first
};

class CompareTimesTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareTimesTest, OrdersByValueBothWays) {
    const auto& c = GetParam();
    const auto ab = CompareTimes(c.a, c.b);
    const auto ba = CompareTimes(c.b, c.a);
    const int s = ab < 0 ? -1 : (ab > 0 ? 1 : 0);
    const int r = ba < 0 ? -1 : (ba > 0 ? 1 : 0);
    EXPECT_EQ(s, c.sign);
    EXPECT_EQ(r, -c.sign);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompareTimesTest,
    ::testing::Values(CompareCase{"AcrossTheTenSecondLine", "9.99", "10.00", -1},
                      CompareCase{"TwoAgainstThreeDigits", "99.99", "120.50", -1},
                      CompareCase{"TextOrderWouldDiffer", "9.87", "11.00", -1},
                      CompareCase{"Equal", "12.35", "12.35", 0},
                      CompareCase{"FormsEqual", "01:00.00", "60.00", 0},
                      CompareCase{"ClockOneHundredth", "00:12.34", "00:12.35", -1},
                      CompareCase{"ClockMinutes", "01:00.00", "00:59.99", 1},
                      CompareCase{"TargetStrictlyBelow", "179.99", "180.00", -1}),
    [](const auto& info) { return std::string(info.param.name); });

class AddTwoSecondsTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(AddTwoSecondsTest, AddsTwoSeconds) {
    EXPECT_EQ(AddTwoSeconds(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddTwoSecondsTest,
    ::testing::Values(TextCase{"Plain", "00:37.12", "00:39.12"},
                      TextCase{"FiftySevenStaysInTheMinute", "00:57.00", "00:59.00"},
                      TextCase{"FiftyEightCarries", "00:58.76", "01:00.76"},
                      TextCase{"FiftyNineCarries", "00:59.99", "01:01.99"},
                      TextCase{"ToTenSeconds", "00:08.00", "00:10.00"},
                      TextCase{"LastMinuteOfTheHour", "59:59.00", "60:01.00"},
                      TextCase{"MinutesPastTen", "09:58.00", "10:00.00"},
                      TextCase{"ThreeDigitMinutesKept", "100:59.50", "101:01.50"},
                      TextCase{"HundredthsCopied", "00:00.05", "00:02.05"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three +2 on one time, as the record does it: 37.12 becomes 43.12.
TEST(AddTwoSeconds, ThreePenaltiesInARow) {
    std::string t = "00:37.12";
    for (int i = 0; i < 3; ++i) t = AddTwoSeconds(t);
    EXPECT_EQ(t, "00:43.12");
    EXPECT_EQ(ToSecondsForm(t), "43.12");
}

struct FormCase {
    const char* name;
    const char* in;
    TimeForm form;
    const char* out;
};

class ToPageFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(ToPageFormTest, Converts) {
    EXPECT_EQ(ToPageForm(GetParam().in, GetParam().form), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToPageFormTest,
    ::testing::Values(FormCase{"ClockToSeconds", "03:00.00", TimeForm::Seconds, "180.00"},
                      FormCase{"ClockStaysClock", "04:00.00", TimeForm::Clock, "04:00.00"},
                      FormCase{"SecondsToClock", "83.45", TimeForm::Clock, "01:23.45"},
                      FormCase{"SmallSecondsToClock", "9.87", TimeForm::Clock, "00:09.87"},
                      FormCase{"SecondsStaySeconds", "179.99", TimeForm::Seconds, "179.99"},
                      FormCase{"OverOneHourToClock", "3661.00", TimeForm::Clock, "61:01.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// Printing a value straight into a page's form gives what printing the clock
// form and converting it gives, for every value up to two hours.
TEST(TimeText, FormattingInAFormEqualsFormattingThenConverting) {
    for (TimeForm form : {TimeForm::Seconds, TimeForm::Clock}) {
        for (int64_t ms = -20; ms <= 7'300'000; ms += 997)
            ASSERT_EQ(FormatInForm(ms, form), ToPageForm(FormatMs(ms, false), form)) << ms;
    }
    EXPECT_EQ(FormatInForm(83'456, TimeForm::Seconds), "83.45");
    EXPECT_EQ(FormatInForm(9'870, TimeForm::Seconds), "9.87");
    EXPECT_EQ(FormatInForm(83'456, TimeForm::Clock), "01:23.45");
}

TEST(TimeText, RoundingToHundredthsTakesFiveMillisecondsUp) {
    const std::pair<int64_t, int64_t> cases[] = {
        {10'004, 10'000}, {10'005, 10'010}, {10'000, 10'000}, {9'999, 10'000}, {0, 0}, {-7, 0}};
    for (const auto& [ms, rounded] : cases) EXPECT_EQ(RoundToHundredths(ms), rounded) << ms;
}

// The forms must agree with each other on every value the timer can produce.
TEST(TimeText, FormsRoundTripThroughMilliseconds) {
    for (int64_t ms = 0; ms <= 7'300'000; ms += 9'990) {
        const std::string clock = FormatMs(ms, true);
        const int64_t rounded = TimeToMs(clock);
        ASSERT_LE(rounded - ms, 5) << clock;
        ASSERT_GE(rounded - ms, -4) << clock;
        ASSERT_EQ(TimeToMs(ToSecondsForm(clock)), rounded) << clock;
        ASSERT_EQ(ToClockForm(ToSecondsForm(clock)), clock);
    }
}

struct IntCase {
    const char* name;
    const char* text;
    int64_t value;
};

class IntOrZeroTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntOrZeroTest, Reads) { EXPECT_EQ(IntOrZero(GetParam().text), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(Table, IntOrZeroTest,
                         ::testing::Values(IntCase{"Digits", "0042", 42},
                                           IntCase{"Signed", "-7", -7},
                                           IntCase{"Spaces", " 12 ", 12}, IntCase{"Empty", "", 0},
                                           IntCase{"SignOnly", "-", 0}, IntCase{"Letters", "1a", 0},
                                           IntCase{"TooLong", "1234567890123456789", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
