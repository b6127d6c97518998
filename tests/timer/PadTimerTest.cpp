// The solve timer following a StackMat timer heard on the audio input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "timer/TimerMachine.h"

namespace murvo {
namespace {

using S = TimerState;
using L = LampLight;
using St = StackmatStatus;

constexpr StackmatReading Pad(St s, uint32_t ms = 0) { return {true, s, ms}; }
constexpr StackmatReading kUnplugged{};
PadChanged Heard(StackmatReading r, uint32_t tick) { return PadChanged{r, tick}; }

struct Rig {
    TimerSettings settings;
    TimerStatus status;
    TimerMachine machine{status, settings};
    TimerContext ctx{PuzzleKind::Cube3};
    std::string pending;  // the page's pending time as the window keeps it

    TimerEffects operator()(const TimerEvent& e) {
        TimerEffects fx = machine.Handle(e, ctx);
        if (fx.pending)
            pending = fx.pending->replace ? fx.pending->text : pending + fx.pending->text;
        if (fx.clearPendingTime) pending.clear();
        return fx;
    }
    void Run(const std::vector<TimerEvent>& events) {
        for (const auto& e : events) (*this)(e);
    }
    const TimerView& View() const { return machine.View(); }
};

// The stretch of a solve before the timer starts, at ticks 1000..1300.
const std::vector<TimerEvent> kHandsOn = {Heard(Pad(St::Idle), 1000), Heard(Pad(St::Left), 1100),
                                          Heard(Pad(St::Both), 1200), Heard(Pad(St::Ready), 1300)};

std::vector<TimerEvent> Then(std::vector<TimerEvent> a, const std::vector<TimerEvent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<TimerEvent> kRunning =
    Then(kHandsOn, {Heard(Pad(St::Running, 0), 1400), Heard(Pad(St::Running, 111), 1511)});

struct PadCase {
    const char* name;
    std::vector<TimerEvent> setup;
    TimerEvent event;
    S state;
    L upper, lower;
    std::string shown;  // the time display
    std::string panel;  // status-bar panel 1
};

const PadCase kCases[] = {
    {"plugged_in_idle_shows_the_note",
     {},
     Heard(Pad(St::Idle), 1000),
     S::Idle,
     L::Dark,
     L::Dark,
     kReadyText,
     kPadConnectedText},
    {"left_hand_lights_the_upper_lamp",
     {Heard(Pad(St::Idle), 1000)},
     Heard(Pad(St::Left), 1100),
     S::Idle,
     L::Red,
     L::Dark,
     kReadyText,
     kPadConnectedText},
    {"right_hand_lights_the_lower_lamp",
     {Heard(Pad(St::Idle), 1000)},
     Heard(Pad(St::Right), 1100),
     S::Idle,
     L::Dark,
     L::Red,
     kReadyText,
     kPadConnectedText},
    {"both_hands_light_both",
     {Heard(Pad(St::Idle), 1000)},
     Heard(Pad(St::Both), 1100),
     S::Idle,
     L::Red,
     L::Red,
     kReadyText,
     kPadConnectedText},
    {"ready_turns_both_green", kHandsOn, Heard(Pad(St::Ready), 1350), S::Idle, L::Green, L::Green,
     kReadyText, kPadConnectedText},
    {"timer_start_starts_the_clock", kHandsOn, Heard(Pad(St::Running, 0), 1400), S::Running,
     L::Dark, L::Green, kZeroTime, kPadConnectedText},
    {"display_follows_the_timer", kRunning, DisplayTick{1600}, S::Running, L::Dark, L::Green,
     "00:00.20", kPadConnectedText},
    {"timer_stop_stops_with_its_own_time", kRunning, Heard(Pad(St::Stopped, 12345), 1700),
     S::Stopped, L::Dark, L::Dark, "00:12.35", kPadConnectedText},
    {"unplugged_mid_solve_runs_on", kRunning, Heard(kUnplugged, 2511), S::Running, L::Dark,
     L::Green, "00:00.00", kPadLostText},
    {"unplugged_idle_clears_note_and_lamps", kHandsOn, Heard(kUnplugged, 2300), S::Idle, L::Dark,
     L::Dark, kReadyText, ""},
    {"stack_keys_do_nothing_while_connected",
     {Heard(Pad(St::Idle), 1000)},
     KeyPressed{ModifierState{true, true, false, false}},
     S::Idle,
     L::Dark,
     L::Dark,
     kReadyText,
     kPadConnectedText},
    {"stack_keys_work_again_once_unplugged",
     {Heard(Pad(St::Idle), 1000), Heard(kUnplugged, 2000)},
     KeyPressed{ModifierState{true, true, false, false}},
     S::Holding,
     L::Red,
     L::Dark,
     kReadyText,
     kStackPanelText},
    {"timer_running_while_a_solve_waits_changes_nothing",
     Then(kRunning, {Heard(Pad(St::Stopped, 5000), 1700), Heard(Pad(St::Idle), 1800)}),
     Heard(Pad(St::Running, 0), 1900), S::Stopped, L::Dark, L::Dark, "00:05.00", kPadConnectedText},
    {"plugged_in_mid_run_starts_the_clock",
     {},
     Heard(Pad(St::Running, 500), 1000),
     S::Running,
     L::Dark,
     L::Green,
     kZeroTime,
     kPadConnectedText},
    {"cancel_keeps_the_note_and_shows_the_hands",
     Then(kRunning, {Heard(Pad(St::Both, 9000), 1700)}), Cancel{}, S::Idle, L::Red, L::Red,
     kReadyText, kPadConnectedText},
    {"inspection_then_timer_start", Then(kHandsOn, {StartInspection{}, InspectionTick{2000}}),
     Heard(Pad(St::Running, 0), 2100), S::Running, L::Dark, L::Green, kZeroTime, kPadConnectedText},
};

class PadTimer : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadTimer, Follows) {
    const PadCase& c = GetParam();
    Rig rig;
    rig.Run(c.setup);
    rig(c.event);
    const TimerView& v = rig.View();
    EXPECT_EQ(rig.status.State, c.state);
    EXPECT_EQ(v.Upper, c.upper);
    EXPECT_EQ(v.Lower, c.lower);
    EXPECT_FALSE(v.CountShown);
    EXPECT_EQ(v.Display, c.shown);
    EXPECT_EQ(v.StackPanel, c.panel);
}

INSTANTIATE_TEST_SUITE_P(Events, PadTimer, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A whole solve on the timer: idle, both hands, running, stopped at 12.345 s.
// The page pends the timer's time to the hundredth, as the keyboard's stop
// would, and the record button takes the focus.
TEST(PadTimer, WholeSolvePendsTheTimersTime) {
    struct Row {
        PuzzleKind page;
        const char* pending;
    } const rows[] = {{PuzzleKind::Cube3, "12.35 "}, {PuzzleKind::Cube4, "00:12.35 "}};
    for (const Row& row : rows) {
        Rig rig;
        rig.ctx.page = row.page;
        rig.Run(kHandsOn);
        const TimerEffects start = rig(Heard(Pad(St::Running, 0), 1400));
        EXPECT_EQ(start.displayTimer, TimerSwitch::Start);
        EXPECT_EQ(start.sound, "Sample.wav");
        // The program's own clock drifts 40 ms behind; the timer is followed.
        for (uint32_t ms = 111; ms < 12345; ms += 111) rig(Heard(Pad(St::Running, ms), 1360 + ms));
        EXPECT_EQ(rig.status.StartTick, 1360u);
        const TimerEffects stop = rig(Heard(Pad(St::Stopped, 12345), 90000));
        EXPECT_EQ(stop.displayTimer, TimerSwitch::Stop);
        EXPECT_EQ(stop.focus, FocusTarget::RecordButton);
        EXPECT_EQ(stop.enable.record, std::optional<bool>(true));
        EXPECT_EQ(rig.pending, row.pending);
        // Hands back on the pads after the stop change nothing but the lamps.
        rig(Heard(Pad(St::Both, 12345), 90100));
        EXPECT_EQ(rig.status.State, S::Stopped);
        EXPECT_EQ(rig.pending, row.pending);
    }
}

// Unplugged mid-solve, space stops the clock on the program's own time, which
// runs on from where the timer was last heard.
TEST(PadTimer, UnpluggedMidSolveStopsWithSpaceOnItsOwnClock) {
    Rig rig;
    rig.Run(Then(kRunning, {Heard(kUnplugged, 2511)}));
    rig(DisplayTick{4000});
    EXPECT_EQ(rig.View().Display, "00:02.60");
    const TimerEffects fx = rig(StopKeyPress{4500});
    EXPECT_TRUE(fx.swallowKey);
    EXPECT_EQ(rig.status.State, S::Stopped);
    EXPECT_EQ(rig.pending, "3.10 ");
    EXPECT_EQ(rig.View().StackPanel, kPadLostText);
}

// Contest run: the timer's stop records at once, like the keyboard's.
TEST(PadTimer, ContestRecordsTheTimersTimeAtTheStop) {
    Rig rig;
    rig.ctx = TimerContext{PuzzleKind::Jscc, true, 0};
    rig.Run(kRunning);
    const TimerEffects fx = rig(Heard(Pad(St::Stopped, 9994), 1700));
    EXPECT_TRUE(fx.executeRecord);
    EXPECT_EQ(rig.pending, "9.99 ");
}

}  // namespace
}  // namespace murvo
