// The kitchen timer's countdown, driven by the tick a test sets.
#include <gtest/gtest.h>

#include "tools/KitchenTimer.h"

using namespace murvo;

TEST(KitchenProgress, TokensBecomeClockEntries) {
    const struct {
        const char* text;
        std::vector<std::string> entries;
    } rows[] = {
        {"1:5 10 5 2:30", {"01:05", "00:10", "00:05", "02:30"}},
        {"  00:10\t", {"00:10"}},
        {":7", {"00:07"}},
        {"00:10  00:05", {"00:10", "00:0", "00:05"}},  // two spaces: an entry never shown
        {"", {"00:0"}},
        {"123:4", {"123:04"}},
    };
    for (const auto& r : rows) EXPECT_EQ(ParseProgress(r.text), r.entries) << r.text;
}

TEST(KitchenDisplay, WholeMinutesAndCutSeconds) {
    EXPECT_EQ(KitchenDisplay(150999), "02:30");
    EXPECT_EQ(KitchenDisplay(999), "00:00");
    EXPECT_EQ(KitchenDisplay(-5000), "00:00");
    EXPECT_EQ(KitchenDisplay((99 * 60 + 99) * 1000), "100:39");
}

namespace {

struct Step {
    enum Kind { Press, Tick, Reset } kind;
    uint32_t at;  // ms after the first step
    const char* display;
    const char* caption;
    KitchenSignal signal;
};

void RunSteps(uint32_t t0, int minutes, int seconds, const char* progress,
              const std::vector<Step>& steps) {
    KitchenTimer timer;
    EXPECT_EQ(timer.Display(), "99:99");
    for (const Step& s : steps) {
        KitchenSignal got = KitchenSignal::None;
        if (s.kind == Step::Press) got = timer.Press(t0 + s.at, minutes, seconds, progress);
        if (s.kind == Step::Tick) got = timer.Tick(t0 + s.at);
        if (s.kind == Step::Reset) timer.Reset();
        EXPECT_EQ(timer.Display(), s.display) << "at " << s.at;
        EXPECT_STREQ(timer.Caption(), s.caption) << "at " << s.at;
        EXPECT_EQ(got, s.signal) << "at " << s.at;
    }
}

constexpr auto kStart = KitchenSignal::Start;
constexpr auto kProgress = KitchenSignal::Progress;
constexpr auto kEnd = KitchenSignal::End;
constexpr auto kNone = KitchenSignal::None;

}  // namespace

// Started just before the tick counter wraps, so the arithmetic must wrap too.
class KitchenRun : public ::testing::TestWithParam<uint32_t> {};

TEST_P(KitchenRun, ThreeSecondsWithAProgressPointAtTwo) {
    RunSteps(GetParam(), 0, 3, "00:02",
             {{Step::Press, 0, "00:03", "ストップ", kStart},
              {Step::Tick, 900, "00:03", "ストップ", kNone},
              {Step::Tick, 1100, "00:02", "ストップ", kProgress},
              {Step::Tick, 1200, "00:02", "ストップ", kNone},
              {Step::Tick, 2100, "00:01", "ストップ", kNone},
              {Step::Tick, 2900, "00:01", "ストップ", kNone},
              {Step::Tick, 3100, "00:00", "スタート", kEnd},
              {Step::Tick, 3200, "00:00", "スタート", kNone}});
}

TEST_P(KitchenRun, PauseHoldsTheTimeLeft) {
    RunSteps(GetParam(), 0, 3, "00:02",
             {{Step::Press, 0, "00:03", "ストップ", kStart},
              {Step::Tick, 1500, "00:02", "ストップ", kProgress},
              {Step::Press, 1600, "00:02", "再スタート", kNone},
              // A pause of ten minutes, longer than the time left: nothing is lost.
              {Step::Tick, 601600, "00:02", "再スタート", kNone},
              {Step::Press, 601600, "00:02", "ストップ", kNone},
              {Step::Tick, 601700, "00:02", "ストップ", kNone},
              {Step::Tick, 602500, "00:01", "ストップ", kNone},
              {Step::Tick, 603500, "00:00", "スタート", kEnd}});
}

TEST_P(KitchenRun, LateTickEndsAtZero) {
    // A suspend: the next tick comes long after the end.
    RunSteps(GetParam(), 0, 3, "",
             {{Step::Press, 0, "00:03", "ストップ", kStart},
              {Step::Tick, 3600000, "00:00", "スタート", kEnd}});
}

TEST_P(KitchenRun, OneMinuteNinetySeconds) {
    RunSteps(GetParam(), 1, 90, "02:29 01:00",
             {{Step::Press, 0, "01:90", "ストップ", kStart},
              {Step::Tick, 100, "02:30", "ストップ", kNone},
              {Step::Tick, 1000, "02:30", "ストップ", kNone},
              {Step::Tick, 1100, "02:29", "ストップ", kProgress},
              {Step::Tick, 92100, "00:58", "ストップ", kNone},  // no tick showed 01:00
              {Step::Reset, 92100, "59:59", "スタート", kNone},
              {Step::Press, 92100, "01:90", "ストップ", kStart},
              {Step::Tick, 93200, "02:29", "ストップ", kProgress}});  // the list is built afresh
}

TEST_P(KitchenRun, APointThatCannotMatchBlocksTheRest) {
    RunSteps(GetParam(), 0, 30, "01:00 00:10",
             {{Step::Press, 0, "00:30", "ストップ", kStart},
              {Step::Tick, 21000, "00:10", "ストップ", kNone},
              {Step::Tick, 31000, "00:00", "スタート", kEnd}});
}

INSTANTIATE_TEST_SUITE_P(Ticks, KitchenRun, ::testing::Values(1000u, 0xFFFFFF00u));
