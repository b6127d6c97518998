#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jscc/FewestHour.h"

namespace murvo {
namespace {

constexpr uint32_t kMinute = 60000;

// A row: readings at these offsets from the start (ms), with what each shows.
struct Step {
    uint32_t at;
    HourSignal signal;
    bool overTime;
    std::string text;
};

struct HourCase {
    const char* name;
    uint32_t start;  // the start tick; near the wrap in one row
    std::vector<Step> steps;
};

void PrintTo(const HourCase& c, std::ostream* os) { *os << c.name; }

const HourCase kCases[] = {
    {"StartShowsTheFullHour", 1000, {{0, HourSignal::None, false, "残り 60:00"}}},
    {"StartedSecondCountsWhole",
     1000,
     {{1, HourSignal::None, false, "残り 60:00"},
      {1000, HourSignal::None, false, "残り 59:59"},
      {1001, HourSignal::None, false, "残り 59:59"}}},
    {"WarningAt55MinutesOnce",
     5,
     {{55 * kMinute - 1, HourSignal::None, false, "残り 05:01"},
      {55 * kMinute, HourSignal::FiveMinutesLeft, false, "残り 05:00"},
      {55 * kMinute + 500, HourSignal::None, false, "残り 05:00"}}},
    {"EndSignalsOnceThenOverTime",
     5,
     {{55 * kMinute, HourSignal::FiveMinutesLeft, false, "残り 05:00"},
      {60 * kMinute - 1, HourSignal::None, false, "残り 00:01"},
      {60 * kMinute, HourSignal::TimeUp, true, "時間切れ"},
      {75 * kMinute, HourSignal::None, true, "時間切れ"}}},
    {"SleptPastBothGivesTheEndAlone",
     5,
     {{10 * kMinute, HourSignal::None, false, "残り 50:00"},
      {61 * kMinute, HourSignal::TimeUp, true, "時間切れ"},
      {62 * kMinute, HourSignal::None, true, "時間切れ"}}},
    {"TickWrapsDuringTheHour",
     0xFFFFFFFFu - 10 * kMinute,
     {{55 * kMinute, HourSignal::FiveMinutesLeft, false, "残り 05:00"},
      {60 * kMinute, HourSignal::TimeUp, true, "時間切れ"}}},
};

class Hour : public testing::TestWithParam<HourCase> {};

TEST_P(Hour, CountsDownAndSignals) {
    const HourCase& c = GetParam();
    FewestHour hour;
    hour.Start(c.start);
    for (const Step& s : c.steps) {
        SCOPED_TRACE(s.at);
        const HourReading r = hour.At(c.start + s.at);
        EXPECT_TRUE(r.running);
        EXPECT_EQ(r.signal, s.signal);
        EXPECT_EQ(r.overTime, s.overTime);
        EXPECT_EQ(hour.OverTime(c.start + s.at), s.overTime);
        EXPECT_EQ(r.text, s.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Hour, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Hour, IdleAndStoppedShowNothingAndSaveInTime) {
    FewestHour hour;
    EXPECT_FALSE(hour.At(123).running);
    EXPECT_EQ(hour.At(123).text, "");
    hour.Start(0);
    hour.Stop();
    EXPECT_FALSE(hour.At(61 * kMinute).running);
    EXPECT_FALSE(hour.OverTime(61 * kMinute));
}

TEST(Hour, AStartAgainSignalsAgain) {
    FewestHour hour;
    hour.Start(0);
    EXPECT_EQ(hour.At(60 * kMinute).signal, HourSignal::TimeUp);
    hour.Start(60 * kMinute);
    EXPECT_FALSE(hour.At(60 * kMinute).overTime);
    EXPECT_EQ(hour.At(115 * kMinute).signal, HourSignal::FiveMinutesLeft);
}

TEST(Hour, ClockText) {
    EXPECT_EQ(HourClock(kFewestHourMs), "60:00");
    EXPECT_EQ(HourClock(59001), "01:00");
    EXPECT_EQ(HourClock(1), "00:01");
    EXPECT_EQ(HourClock(0), "00:00");
}

}  // namespace
}  // namespace murvo
