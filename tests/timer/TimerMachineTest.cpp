#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "timer/TimerMachine.h"

namespace murvo {

// Readable failure messages.
std::ostream& operator<<(std::ostream& os, TimerState s) {
    const char* names[] = {"Idle", "Holding", "Ready", "Running", "Stopped"};
    return os << names[static_cast<int>(s)];
}
std::ostream& operator<<(std::ostream& os, LampLight l) {
    const char* names[] = {"Dark", "Red", "Green"};
    return os << names[static_cast<int>(l)];
}
std::ostream& operator<<(std::ostream& os, TimerSwitch s) {
    const char* names[] = {"Keep", "Start", "Stop"};
    return os << names[static_cast<int>(s)];
}
std::ostream& operator<<(std::ostream& os, FocusTarget f) {
    const char* names[] = {"Keep", "StartStopButton", "RecordButton", "InspectionOrStartStop"};
    return os << names[static_cast<int>(f)];
}
std::ostream& operator<<(std::ostream& os, const PendingEdit& p) {
    return os << "{page " << KindNumber(p.page) << (p.replace ? " replace '" : " append '")
              << p.text << "'}";
}

}  // namespace murvo

namespace {

using namespace murvo;

constexpr ModifierState kNone{};
constexpr ModifierState kShiftL{.shiftL = true};
constexpr ModifierState kShiftR{.shiftR = true};
constexpr ModifierState kBothShift{.shiftL = true, .shiftR = true};
constexpr ModifierState kBothCtrl{.ctrlL = true, .ctrlR = true};
constexpr ModifierState kShiftLCtrlR{.shiftL = true, .ctrlR = true};
constexpr ModifierState kCtrlLShiftR{.shiftR = true, .ctrlL = true};
constexpr ModifierState kAllFour{true, true, true, true};

const TimerContext kCube3{PuzzleKind::Cube3};

struct Rig {
    TimerSettings settings;
    TimerStatus status;
    TimerMachine machine{status, settings};

    TimerEffects operator()(const TimerEvent& e, const TimerContext& ctx = kCube3) {
        return machine.Handle(e, ctx);
    }
    void Run(const std::vector<TimerEvent>& events, const TimerContext& ctx = kCube3) {
        for (const auto& e : events) machine.Handle(e, ctx);
    }
};

// ---------------------------------------------------------------------------
// Which keys count as the stack keys.

TEST(StackKeys, BothKeysOfTheChosenPairMustBeDown) {
    struct Case {
        const char* name;
        int stackKey;
        ModifierState keys;
        bool held;
    };
    const Case cases[] = {
        {"shift pair, both shifts", 1, kBothShift, true},
        {"shift pair, all four", 1, kAllFour, true},
        {"shift pair, left shift only", 1, kShiftL, false},
        {"shift pair, right shift only", 1, kShiftR, false},
        {"shift pair, both ctrls", 1, kBothCtrl, false},
        {"shift pair, left shift and right ctrl", 1, kShiftLCtrlR, false},
        {"ctrl pair, both ctrls", 2, kBothCtrl, true},
        {"ctrl pair, both shifts", 2, kBothShift, false},
        {"ctrl pair, left ctrl and right shift", 2, kCtrlLShiftR, false},
        {"ctrl pair, nothing down", 2, kNone, false},
        {"stack key 3, all four", 3, kAllFour, false},
        {"stack key 0, all four", 0, kAllFour, false},
        {"stack key -1, all four", -1, kAllFour, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StackKeysHeld(c.stackKey, c.keys), c.held);
    }
}

// ---------------------------------------------------------------------------
// The state machine as a table: (state, event) -> (state, lamps, effects).

struct Outcome {
    TimerState state;
    LampLight upper, lower;
    TimerSwitch hold = TimerSwitch::Keep;
    TimerSwitch display = TimerSwitch::Keep;
    TimerSwitch inspection = TimerSwitch::Keep;
    FocusTarget focus = FocusTarget::Keep;
    std::string sound{};
    std::string shown = kReadyText;  // the visible text of the time area
    std::string panel{};

    Outcome Hold(TimerSwitch w) const {
        return With([&](Outcome& o) { o.hold = w; });
    }
    Outcome Shown(std::string t) const {
        return With([&](Outcome& o) { o.shown = t; });
    }
    Outcome Panel(std::string t) const {
        return With([&](Outcome& o) { o.panel = t; });
    }
    // The start of the clock, whatever led to it.
    Outcome Started() const {
        return With([](Outcome& o) {
            o.display = TimerSwitch::Start;
            o.inspection = TimerSwitch::Stop;
            o.focus = FocusTarget::StartStopButton;
            o.sound = "Sample.wav";
            o.shown = kZeroTime;
        });
    }

  private:
    template <class F>
    Outcome With(F f) const {
        Outcome o = *this;
        f(o);
        return o;
    }
};

Outcome At(TimerState s, LampLight upper, LampLight lower) { return Outcome{s, upper, lower}; }

struct TransitionCase {
    const char* name;
    int stackKey;
    std::vector<TimerEvent> setup;
    TimerEvent event;
    Outcome want;
};

void ExpectOutcome(const Rig& rig, const TimerEffects& fx, const Outcome& want) {
    const TimerView& v = rig.machine.View();
    EXPECT_EQ(rig.status.State, want.state);
    EXPECT_EQ(v.Upper, want.upper);
    EXPECT_EQ(v.Lower, want.lower);
    EXPECT_EQ(fx.holdTimer, want.hold);
    EXPECT_EQ(fx.displayTimer, want.display);
    EXPECT_EQ(fx.inspectionTimer, want.inspection);
    EXPECT_EQ(fx.focus, want.focus);
    EXPECT_EQ(fx.sound, want.sound);
    EXPECT_EQ(v.CountShown ? v.Count : v.Display, want.shown);
    EXPECT_EQ(v.StackPanel, want.panel);
}

const std::vector<TimerEvent> kHolding = {KeyPressed{kBothShift}};
const std::vector<TimerEvent> kReady = {KeyPressed{kBothShift}, HoldTick{}};
const std::vector<TimerEvent> kRunning = {StartStop{1000}};
const std::vector<TimerEvent> kStopped = {StartStop{1000}, StartStop{3000}};
const std::vector<TimerEvent> kInspecting = {StartInspection{}, InspectionTick{100}};

TEST(TimerMachine, StackKeysFollowTheStateTable) {
    using S = TimerState;
    using L = LampLight;
    using W = TimerSwitch;
    const std::string panel = kStackPanelText;
    const Outcome idle = At(S::Idle, L::Dark, L::Dark);
    const Outcome holding = At(S::Holding, L::Red, L::Dark).Panel(panel);
    const Outcome ready = At(S::Ready, L::Red, L::Green).Panel(panel);
    const Outcome running = At(S::Running, L::Dark, L::Green).Shown(kZeroTime);
    const std::vector<TransitionCase> cases = {
        // Idle: only the chosen pair, both keys at once, arms the timer.
        {"idle, one shift", 1, {}, KeyPressed{kShiftL}, idle},
        {"idle, right shift", 1, {}, KeyPressed{kShiftR}, idle},
        {"idle, both shifts", 1, {}, KeyPressed{kBothShift}, holding.Hold(W::Start)},
        {"idle, both ctrls with shift pair", 1, {}, KeyPressed{kBothCtrl}, idle},
        {"idle, both shifts with ctrl pair", 2, {}, KeyPressed{kBothShift}, idle},
        {"idle, both ctrls with ctrl pair", 2, {}, KeyPressed{kBothCtrl}, holding.Hold(W::Start)},
        {"idle, wrong pair", 2, {}, KeyPressed{kCtrlLShiftR}, idle},
        {"idle, stack key 3", 3, {}, KeyPressed{kAllFour}, idle},
        {"idle, key up", 1, {}, KeyReleased{50}, idle},
        {"idle, stray hold tick", 1, {}, HoldTick{}, idle},
        // Holding: repeats change nothing, the hold time arms, early release disarms.
        {"holding, key repeat", 1, kHolding, KeyPressed{kBothShift}, holding},
        {"holding, hold tick", 1, kHolding, HoldTick{}, ready},
        {"holding, early release", 1, kHolding, KeyReleased{500}, idle.Hold(W::Stop)},
        // Ready: letting go of any key starts the clock.
        {"ready, key repeat", 1, kReady, KeyPressed{kBothShift}, ready},
        {"ready, hold tick again", 1, kReady, HoldTick{}, ready},
        {"ready, key up starts", 1, kReady, KeyReleased{2000},
         running.Panel(panel).Hold(W::Stop).Started()},
        // Running and stopped: the stack keys do nothing.
        {"running, both shifts", 1, kRunning, KeyPressed{kBothShift}, running},
        {"running, key up", 1, kRunning, KeyReleased{1500}, running},
        {"stopped, both shifts", 1, kStopped, KeyPressed{kBothShift},
         At(S::Stopped, L::Red, L::Dark).Shown("00:02.00")},
        // Holding, then the start action: the clock runs, the hold timer is left alone.
        {"holding, start action", 1, kHolding, StartStop{1500}, running.Panel(panel).Started()},
        // Inspection leaves the state Idle, so the keys work during it.
        {"inspecting, both shifts", 1, kInspecting, KeyPressed{kBothShift},
         holding.Hold(W::Start).Shown("14")},
        {"inspecting, ready key up starts",
         1,
         {StartInspection{}, InspectionTick{100}, KeyPressed{kBothShift}, HoldTick{}},
         KeyReleased{1200},
         running.Panel(panel).Hold(W::Stop).Started()},
        {"inspecting, early release",
         1,
         {StartInspection{}, KeyPressed{kBothShift}},
         KeyReleased{700},
         idle.Hold(W::Stop).Shown("15")},
        // The window loses the keyboard: held keys count as let go early,
        // never as a start; a running clock or inspection goes on.
        {"idle, keyboard lost", 1, {}, KeysLost{}, idle},
        {"holding, keyboard lost", 1, kHolding, KeysLost{}, idle.Hold(W::Stop)},
        {"ready, keyboard lost", 1, kReady, KeysLost{}, idle.Hold(W::Stop)},
        {"ready, keyboard lost, then key up",
         1,
         {KeyPressed{kBothShift}, HoldTick{}, KeysLost{}},
         KeyReleased{2000},
         idle},
        {"running, keyboard lost", 1, kRunning, KeysLost{}, running},
        {"inspecting, keyboard lost while ready",
         1,
         {StartInspection{}, KeyPressed{kBothShift}, HoldTick{}},
         KeysLost{},
         idle.Hold(W::Stop).Shown("15")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.settings.StackKey = c.stackKey;
        rig.Run(c.setup);
        ExpectOutcome(rig, rig(c.event), c.want);
    }
}

TEST(TimerMachine, KeysAfterHoldingThenStartingByActionStaySilent) {
    Rig rig;
    rig.Run({KeyPressed{kBothShift}, StartStop{1000}});
    // The hold timer still runs; its ticks and the release must not touch the clock.
    EXPECT_TRUE(rig.machine.HoldTimerOn());
    EXPECT_EQ(rig(HoldTick{}), TimerEffects{});
    EXPECT_EQ(rig(KeyReleased{1300}), TimerEffects{});
    EXPECT_EQ(rig.status.State, TimerState::Running);
    // The cancel after the stop switches it off.
    rig.Run({StartStop{5000}});
    EXPECT_EQ(rig(Cancel{}).holdTimer, TimerSwitch::Stop);
    EXPECT_FALSE(rig.machine.HoldTimerOn());
    EXPECT_EQ(rig(KeyPressed{kBothShift}).holdTimer, TimerSwitch::Start);
}

// ---------------------------------------------------------------------------
// Start.

TEST(TimerMachine, StartTakesItsStepsAndItsTick) {
    struct Case {
        const char* name;
        TimerContext ctx;
        std::optional<bool> lap;
    };
    const Case cases[] = {
        {"developer mode", {PuzzleKind::Cube3, false, 1}, true},
        {"developer mode in a contest", {PuzzleKind::Jscc, true, 1}, std::nullopt},
        {"no developer mode", {PuzzleKind::Cube4, false, 0}, std::nullopt},
        {"negative developer mode", {PuzzleKind::Cube4, false, -1}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.status.PenaltyCount = 2;
        rig.status.DisplayTicks = 77;
        const TimerEffects fx = rig(StartStop{123456}, c.ctx);
        ActionChanges want;
        want.startStop = true;
        want.inspection = false;
        want.dnf = true;
        want.plusTwo = false;
        want.lap = c.lap;
        EXPECT_EQ(fx.enable, want);
        EXPECT_EQ(fx.startStopCaption, std::optional<std::string>(kStopCaption));
        EXPECT_EQ(rig.status.Mode, StartStopMode::Stop);
        EXPECT_EQ(rig.status.StartTick, 123456u);
        EXPECT_EQ(rig.status.PenaltyCount, 0);
        EXPECT_EQ(rig.status.DisplayTicks, 0);
        EXPECT_EQ(rig.machine.View().Display, kZeroTime);
        EXPECT_FALSE(rig.machine.View().CountShown);
        EXPECT_TRUE(rig.machine.DisplayTimerOn());
        EXPECT_FALSE(fx.pending.has_value());
    }
}

TEST(TimerMachine, StartSoundIsTheConfiguredFileAndNothingForAnEmptyPath) {
    Rig rig;
    rig.settings.TimerStartSound = "/snd/go.wav";
    EXPECT_EQ(rig(StartStop{0}).sound, "/snd/go.wav");
    Rig quiet;
    quiet.settings.TimerStartSound.clear();
    EXPECT_EQ(quiet(StartStop{0}).sound, "");
}

// ---------------------------------------------------------------------------
// The running display.

TEST(TimerMachine, DisplayComesFromTheTickCounterAndTheLampsSwapEveryTenTicks) {
    Rig rig;
    const uint32_t start = 4'294'967'000u;  // the counter wraps during the solve
    rig.Run({StartStop{start}});
    struct Expect {
        int tick;  // display tick number
        uint32_t elapsed;
        const char* shown;
        LampLight upper, lower;
    };
    const Expect steps[] = {
        {1, 10, "00:00.01", LampLight::Dark, LampLight::Green},
        {9, 99, "00:00.09", LampLight::Dark, LampLight::Green},
        {10, 100, "00:00.10", LampLight::Red, LampLight::Dark},
        {19, 199, "00:00.19", LampLight::Red, LampLight::Dark},
        {20, 1300, "00:01.30", LampLight::Dark, LampLight::Green},  // late ticks cost no accuracy
        {30, 12345, "00:12.34", LampLight::Red, LampLight::Dark},   // cut, not rounded
    };
    int done = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tick);
        TimerEffects fx;
        while (done < s.tick) {
            fx = rig(DisplayTick{start + s.elapsed});
            ++done;
        }
        EXPECT_EQ(rig.status.DisplayTicks, s.tick);
        EXPECT_EQ(rig.machine.View().Display, s.shown);
        EXPECT_EQ(rig.machine.View().Upper, s.upper);
        EXPECT_EQ(rig.machine.View().Lower, s.lower);
        EXPECT_EQ(fx.displayTimer, TimerSwitch::Keep);
        EXPECT_FALSE(fx.showLimitMessage);
    }
    // The stop rounds to the nearest hundredth.
    rig(StartStop{start + 12345});
    EXPECT_EQ(rig.machine.View().Display, "00:12.35");
}

TEST(TimerMachine, OneHourLimitStopsTheDisplayOnceAndTheStopKeepsItsText) {
    struct Case {
        const char* name;
        PuzzleKind page;
        const char* pending;
    };
    const Case cases[] = {{"seconds form", PuzzleKind::Cube3, "3600.00 "},
                          {"clock form", PuzzleKind::Cube5, "60:00.00 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        const TimerContext ctx{c.page};
        const uint32_t start = 4'000'000'000u;  // wraps before the hour is over
        rig.Run({StartStop{start}}, ctx);

        TimerEffects fx = rig(DisplayTick{start + 3'599'990u}, ctx);
        EXPECT_EQ(rig.machine.View().Display, "59:59.99");
        EXPECT_FALSE(fx.showLimitMessage);
        EXPECT_TRUE(rig.machine.DisplayTimerOn());

        fx = rig(DisplayTick{start + 3'600'000u}, ctx);
        EXPECT_EQ(rig.machine.View().Display, "60:00.00");
        EXPECT_TRUE(fx.showLimitMessage);
        EXPECT_EQ(fx.displayTimer, TimerSwitch::Stop);
        EXPECT_FALSE(rig.machine.DisplayTimerOn());
        EXPECT_EQ(rig.status.DisplayTicks, 2);  // the tick still counts and swaps the lamps

        // A tick already queued changes nothing and shows no second message.
        EXPECT_EQ(rig(DisplayTick{start + 3'600'010u}, ctx), TimerEffects{});

        fx = rig(StartStop{start + 3'700'000u}, ctx);
        EXPECT_EQ(rig.machine.View().Display, "60:00.00");
        EXPECT_FALSE(fx.showLimitMessage);
        ASSERT_TRUE(fx.pending.has_value());
        EXPECT_EQ(*fx.pending, (PendingEdit{c.page, false, c.pending}));
        EXPECT_EQ(rig.status.State, TimerState::Stopped);
    }
}

TEST(TimerMachine, StopThatRoundsUpToTheHourWhileTheDisplayRunsShowsTheLimit) {
    Rig rig;
    rig.Run({StartStop{0}, DisplayTick{3'599'990u}});
    const TimerEffects fx = rig(StartStop{3'599'996u});
    EXPECT_EQ(rig.machine.View().Display, "60:00.00");
    EXPECT_TRUE(fx.showLimitMessage);
    EXPECT_EQ(fx.displayTimer, TimerSwitch::Stop);
}

// ---------------------------------------------------------------------------
// Stop: the pending time in the page's form, or the contest's immediate record.

TEST(TimerMachine, StopWritesThePendingTimeInThePagesForm) {
    struct Case {
        const char* name;
        TimerContext ctx;
        uint32_t start, stop;
        const char* shown;
        std::optional<PendingEdit> pending;
        TimerState state;
        bool recordsAtOnce;
    };
    const uint32_t wrapStart = 4'294'967'040u;  // 2^32 - 256
    const Case cases[] = {
        {"3x3x3",
         {PuzzleKind::Cube3},
         1000,
         13345,
         "00:12.35",
         PendingEdit{PuzzleKind::Cube3, false, "12.35 "},
         TimerState::Stopped,
         false},
        {"2x2x2 cut below the half",
         {PuzzleKind::Cube2},
         0,
         12344,
         "00:12.34",
         PendingEdit{PuzzleKind::Cube2, false, "12.34 "},
         TimerState::Stopped,
         false},
        {"3x3x3 over a minute",
         {PuzzleKind::Cube3},
         0,
         83454,
         "01:23.45",
         PendingEdit{PuzzleKind::Cube3, false, "83.45 "},
         TimerState::Stopped,
         false},
        {"4x4x4 clock form",
         {PuzzleKind::Cube4},
         0,
         12345,
         "00:12.35",
         PendingEdit{PuzzleKind::Cube4, false, "00:12.35 "},
         TimerState::Stopped,
         false},
        {"5x5x5 rounds up to the minute",
         {PuzzleKind::Cube5},
         0,
         59995,
         "01:00.00",
         PendingEdit{PuzzleKind::Cube5, false, "01:00.00 "},
         TimerState::Stopped,
         false},
        {"across the wrap of the counter",
         {PuzzleKind::Cube3},
         wrapStart,
         256,
         "00:00.51",
         PendingEdit{PuzzleKind::Cube3, false, "0.51 "},
         TimerState::Stopped,
         false},
        {"JSCC page outside a contest",
         {PuzzleKind::Jscc},
         0,
         12345,
         "00:12.35",
         std::nullopt,
         TimerState::Stopped,
         false},
        {"Fewest page",
         {PuzzleKind::Fewest},
         0,
         12345,
         "00:12.35",
         std::nullopt,
         TimerState::Stopped,
         false},
        {"contest run",
         {PuzzleKind::Jscc, true},
         0,
         13450,
         "00:13.45",
         PendingEdit{PuzzleKind::Jscc, true, "13.45 "},
         TimerState::Running,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.Run({StartStop{c.start}}, c.ctx);
        const TimerEffects fx = rig(StartStop{c.stop}, c.ctx);
        EXPECT_EQ(rig.machine.View().Display, c.shown);
        EXPECT_EQ(fx.pending, c.pending);
        EXPECT_EQ(rig.status.State, c.state);
        // Common to every stop.
        EXPECT_EQ(fx.startStopCaption, std::optional<std::string>(kStartCaption));
        EXPECT_EQ(rig.status.Mode, StartStopMode::Start);
        EXPECT_EQ(fx.displayTimer, TimerSwitch::Stop);
        EXPECT_EQ(fx.inspectionTimer, TimerSwitch::Stop);
        EXPECT_EQ(rig.machine.View().Upper, LampLight::Red);
        EXPECT_EQ(rig.machine.View().Lower, LampLight::Dark);
        ActionChanges want;
        want.startStop = false;
        want.lap = false;
        want.plusTwo = true;
        want.record = true;
        if (c.recordsAtOnce)
            want.dnf = false;
        else
            want.cancel = true;
        EXPECT_EQ(fx.enable, want);
        EXPECT_EQ(fx.executeRecord, c.recordsAtOnce);
        EXPECT_EQ(fx.focus, c.recordsAtOnce ? FocusTarget::Keep : FocusTarget::RecordButton);
        EXPECT_FALSE(fx.swallowKey);
    }
}

TEST(TimerMachine, StopKeyPressTakesTheTimeAtThePress) {
    Rig rig;
    rig.Run({KeyPressed{kBothShift}, HoldTick{}, KeyReleased{10'000}, DisplayTick{22'340}});
    const TimerEffects fx = rig(StopKeyPress{22'345});
    EXPECT_TRUE(fx.swallowKey);
    EXPECT_EQ(rig.machine.View().Display, "00:12.35");
    EXPECT_EQ(fx.pending, (PendingEdit{PuzzleKind::Cube3, false, "12.35 "}));
    EXPECT_EQ(rig.status.State, TimerState::Stopped);
    // The release that follows does nothing.
    EXPECT_EQ(rig(KeyReleased{22'500}), TimerEffects{});
}

TEST(TimerMachine, StopKeyPressOutsideARunningClockIsLeftToTheButton) {
    struct Case {
        const char* name;
        std::vector<TimerEvent> setup;
    };
    const std::vector<Case> cases = {
        {"idle", {}},
        {"inspecting", {StartInspection{}}},
        {"stopped", kStopped},
        {"reset during a run", {StartStop{0}, ResetTimers{}, Cancel{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.Run(c.setup);
        const TimerStatus before = rig.status;
        EXPECT_EQ(rig(StopKeyPress{99'999}), TimerEffects{});
        EXPECT_EQ(rig.status.State, before.State);
        EXPECT_EQ(rig.status.Mode, before.Mode);
    }
}

TEST(TimerMachine, ResetDuringARunLeavesTheActionToTurnBackOnly) {
    struct Case {
        const char* name;
        int inspectionSeconds;
        std::optional<bool> inspection;
    };
    const Case cases[] = {{"inspection on", 15, true}, {"inspection off", 0, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.settings.InspectionSeconds = c.inspectionSeconds;
        rig.Run({StartStop{0}, DisplayTick{10}});
        TimerEffects fx = rig(ResetTimers{});
        EXPECT_EQ(fx.displayTimer, TimerSwitch::Stop);
        EXPECT_EQ(fx.holdTimer, TimerSwitch::Stop);
        EXPECT_EQ(fx.inspectionTimer, TimerSwitch::Stop);
        EXPECT_EQ(fx.enable.lap, std::optional<bool>(false));
        EXPECT_EQ(rig.machine.View().Upper, LampLight::Dark);
        EXPECT_EQ(rig.machine.View().Lower, LampLight::Dark);
        EXPECT_EQ(rig(DisplayTick{20}), TimerEffects{});  // the clock no longer runs
        rig(Cancel{});
        EXPECT_EQ(rig.machine.View().Display, kReadyText);
        EXPECT_EQ(rig.status.Mode, StartStopMode::Stop);  // still reads "stop"

        fx = rig(StartStop{5000});
        EXPECT_EQ(fx.startStopCaption, std::optional<std::string>(kStartCaption));
        EXPECT_EQ(fx.enable.startStop, std::optional<bool>(false));
        EXPECT_EQ(fx.enable.inspection, c.inspection);
        EXPECT_EQ(fx.enable.record, std::nullopt);
        EXPECT_FALSE(fx.pending.has_value());
        EXPECT_FALSE(fx.executeRecord);
        EXPECT_EQ(fx.focus, FocusTarget::Keep);
        EXPECT_EQ(rig.status.State, TimerState::Idle);
        EXPECT_EQ(rig.machine.View().Display, kReadyText);
    }
}

// After a reset during a run the action still reads "stop". Whichever way it
// is then used, the state is Idle afterwards, so only a fresh hold starts the
// clock, and that start makes the action (and its button) usable to stop it.
TEST(TimerMachine, AfterAResetDuringARunOnlyAFreshHoldStartsAStoppableClock) {
    struct Case {
        const char* name;
        std::vector<TimerEvent> turnBack;  // uses the action that still reads "stop"
    };
    const Case cases[] = {
        {"by the action", {StartStop{5000}}},
        {"by the stack keys", {KeyPressed{kBothShift}, HoldTick{}, KeyReleased{5000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.Run({StartStop{0}, ResetTimers{}, Cancel{}});
        rig.Run(c.turnBack);
        EXPECT_EQ(rig.status.Mode, StartStopMode::Start);
        EXPECT_EQ(rig.status.State, TimerState::Idle);
        // Another key let go does not start the clock.
        EXPECT_EQ(rig(KeyReleased{6000}).displayTimer, TimerSwitch::Keep);
        EXPECT_EQ(rig.status.State, TimerState::Idle);
        // A hold does, and the action comes back on with it.
        rig.Run({KeyPressed{kBothShift}, HoldTick{}});
        const TimerEffects fx = rig(KeyReleased{8000});
        EXPECT_EQ(rig.status.State, TimerState::Running);
        EXPECT_EQ(rig.status.StartTick, 8000u);
        EXPECT_EQ(fx.enable.startStop, std::optional<bool>(true));
        EXPECT_EQ(fx.focus, FocusTarget::StartStopButton);
        rig(StopKeyPress{9230});
        EXPECT_EQ(rig.status.State, TimerState::Stopped);
        EXPECT_EQ(rig.machine.View().Display, "00:01.23");
    }
}

// ---------------------------------------------------------------------------
// Cancel, the last step of record, reset and all-clear.

TEST(TimerMachine, CancelReturnsToIdleAndSetsTheActions) {
    struct Case {
        const char* name;
        TimerContext ctx;
        bool autoScramble;
        int inspectionSeconds;
        ActionChanges want;
        bool clearsPending, scramble, advance;
    };
    auto changes = [](bool start, bool insp, bool plusTwo) {
        ActionChanges a;
        a.startStop = start;
        a.inspection = insp;
        a.record = false;
        a.cancel = false;
        a.dnf = false;
        a.plusTwo = plusTwo;
        return a;
    };
    const Case cases[] = {
        {"3x3x3 with scramble",
         {PuzzleKind::Cube3},
         true,
         15,
         changes(true, true, false),
         true,
         true,
         false},
        {"4x4x4, no scramble, no inspection",
         {PuzzleKind::Cube4},
         false,
         0,
         changes(true, false, false),
         true,
         false,
         false},
        {"contest run",
         {PuzzleKind::Jscc, true},
         true,
         0,
         changes(false, true, true),
         true,
         false,
         true},
        {"JSCC page outside a contest",
         {PuzzleKind::Jscc},
         true,
         15,
         changes(true, true, false),
         true,
         true,
         false},
        {"Fewest page",
         {PuzzleKind::Fewest},
         true,
         15,
         changes(true, true, false),
         false,
         true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.settings.AutoScramble = c.autoScramble;
        rig.settings.InspectionSeconds = c.inspectionSeconds;
        rig.Run({KeyPressed{kBothShift}, HoldTick{}, KeyReleased{0}, StartStop{5000}}, c.ctx);
        const TimerEffects fx = rig(Cancel{}, c.ctx);
        EXPECT_EQ(fx.enable, c.want);
        EXPECT_EQ(fx.clearPendingTime, c.clearsPending);
        EXPECT_EQ(fx.executeScramble, c.scramble);
        EXPECT_EQ(fx.advanceContest, c.advance);
        EXPECT_EQ(fx.focus, FocusTarget::InspectionOrStartStop);
        EXPECT_EQ(fx.holdTimer, TimerSwitch::Stop);
        // Neither timer of the clock nor the mode is the cancel's business.
        EXPECT_EQ(fx.displayTimer, TimerSwitch::Keep);
        EXPECT_EQ(fx.inspectionTimer, TimerSwitch::Keep);
        EXPECT_FALSE(fx.startStopCaption.has_value());
        EXPECT_EQ(rig.status.State, TimerState::Idle);
        const TimerView& v = rig.machine.View();
        EXPECT_EQ(v.Display, kReadyText);
        EXPECT_FALSE(v.CountShown);
        EXPECT_EQ(v.Upper, LampLight::Dark);
        EXPECT_EQ(v.Lower, LampLight::Dark);
        EXPECT_EQ(v.StackPanel, "");
    }
}

TEST(TimerMachine, SplashRunsTheClockAndItsEndLeavesItReady) {
    Rig rig;
    rig.Run({StartStop{500}, DisplayTick{510}, DisplayTick{1500}});
    TimerEffects fx = rig(SplashEnd{});
    EXPECT_EQ(fx.displayTimer, TimerSwitch::Stop);
    EXPECT_EQ(fx.startStopCaption, std::optional<std::string>(kStartCaption));
    EXPECT_EQ(rig.status.Mode, StartStopMode::Start);
    rig.Run({ResetTimers{}, Cancel{}});
    EXPECT_EQ(rig.machine.View().Display, kReadyText);
    EXPECT_EQ(rig.status.State, TimerState::Idle);
    // The next start is an ordinary one.
    fx = rig(StartStop{9000});
    EXPECT_EQ(rig.status.State, TimerState::Running);
    EXPECT_EQ(rig.status.StartTick, 9000u);
}

// ---------------------------------------------------------------------------
// +2, lap and DNF as they touch the timer.

TEST(TimerMachine, PlusTwoCountsThreeTimesAndMarksByPage) {
    struct Case {
        const char* name;
        PuzzleKind page;
        bool marks, addsToLastResult;
    };
    const Case cases[] = {{"3x3x3", PuzzleKind::Cube3, true, false},
                          {"5x5x5", PuzzleKind::Cube5, true, false},
                          {"JSCC", PuzzleKind::Jscc, false, true},
                          {"Fewest", PuzzleKind::Fewest, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // A cube page holds the stopped time; the JSCC page has just recorded
        // a contest solve (its stop records, its cancel moves on).
        const std::string pending = c.page == PuzzleKind::Cube5 ? "00:37.12 " : "37.12 ";
        const bool contest = c.page == PuzzleKind::Jscc;
        TimerContext ctx{c.page, contest};
        rig.Run({StartStop{0}, StartStop{37'120}}, ctx);
        if (contest) rig.Run({Cancel{}}, ctx);
        ctx.contestRunning = false;  // the last contest solve ended the run
        if (IsCubeKind(c.page)) ctx.pendingTime = pending;
        for (int press = 1; press <= 3; ++press) {
            SCOPED_TRACE(press);
            const TimerEffects fx = rig(PlusTwo{}, ctx);
            const bool acts = c.marks || c.addsToLastResult;
            EXPECT_EQ(rig.status.PenaltyCount, acts ? press : 0);
            EXPECT_EQ(fx.enable.plusTwo,
                      acts && press == 3 ? std::optional<bool>(false) : std::nullopt);
            EXPECT_EQ(fx.pending,
                      c.marks ? std::optional(PendingEdit{c.page, false, "P+2 "}) : std::nullopt);
            EXPECT_EQ(fx.addTwoToLastResult, c.addsToLastResult);
        }
        rig.Run({Cancel{}, StartStop{50'000}}, ctx);
        EXPECT_EQ(rig.status.PenaltyCount, 0);  // the next start clears it
    }
}

// +2 belongs to one solve: never to a page without one, never to the next
// solve of another page, never to a contest result once another page is shown.
TEST(TimerMachine, PlusTwoActsOnlyOnTheSolveItBelongsTo) {
    const std::string stopped = "12.35 ";
    {
        SCOPED_TRACE("a solve stopped on the 3x3x3 page, +2 on the 2x2x2 page");
        Rig rig;
        rig.Run({StartStop{0}, StartStop{12'345}}, TimerContext{PuzzleKind::Cube3});
        TimerContext other{PuzzleKind::Cube2};
        EXPECT_EQ(rig(PageShown{}, other).enable.plusTwo, std::optional<bool>(false));
        EXPECT_EQ(rig(PlusTwo{}, other), TimerEffects{});
        EXPECT_EQ(rig.status.PenaltyCount, 0);
        TimerContext back{PuzzleKind::Cube3};
        back.pendingTime = stopped;
        EXPECT_EQ(rig(PageShown{}, back).enable.plusTwo, std::optional<bool>(true));
        EXPECT_EQ(rig(PlusTwo{}, back).pending, (PendingEdit{PuzzleKind::Cube3, false, "P+2 "}));
    }
    {
        SCOPED_TRACE("after the record, +2 finds no solve");
        Rig rig;
        TimerContext ctx{PuzzleKind::Cube3};
        rig.Run({StartStop{0}, StartStop{12'345}, Cancel{}}, ctx);
        ctx.pendingTime = "";
        EXPECT_EQ(rig(PlusTwo{}, ctx), TimerEffects{});
    }
    {
        SCOPED_TRACE("the last contest result, then another page");
        Rig rig;
        TimerContext jscc{PuzzleKind::Jscc, true};
        rig.Run({StartStop{0}, StartStop{13'450}, Cancel{}}, jscc);
        jscc.contestRunning = false;
        TimerContext cube{PuzzleKind::Cube3};
        EXPECT_EQ(rig(PageShown{}, cube).enable.plusTwo, std::optional<bool>(false));
        EXPECT_EQ(rig(PlusTwo{}, cube), TimerEffects{});
        EXPECT_EQ(rig(PageShown{}, jscc).enable.plusTwo, std::optional<bool>(false));
        EXPECT_FALSE(rig(PlusTwo{}, jscc).addTwoToLastResult);
    }
    {
        SCOPED_TRACE("a contest result, and a reset");
        Rig rig;
        const TimerContext jscc{PuzzleKind::Jscc, true};
        rig.Run({StartStop{0}, StartStop{13'450}, Cancel{}, ResetTimers{}}, jscc);
        EXPECT_FALSE(rig(PlusTwo{}, jscc).addTwoToLastResult);
    }
}

TEST(TimerMachine, LapsAreCutToHundredthsInTheSecondsFormWhileTheClockRuns) {
    Rig rig;
    const TimerContext ctx{PuzzleKind::Cube4, false, 1};
    EXPECT_EQ(rig(Lap{5}, ctx), TimerEffects{});  // no clock yet
    EXPECT_EQ(rig(StartStop{1000}, ctx).enable.lap, std::optional<bool>(true));
    EXPECT_EQ(rig(Lap{13'344}, ctx).pending, (PendingEdit{PuzzleKind::Cube4, false, "L12.34 "}));
    EXPECT_EQ(rig(Lap{26'008}, ctx).pending, (PendingEdit{PuzzleKind::Cube4, false, "L25.00 "}));
    EXPECT_EQ(rig(Lap{62'999}, ctx).pending, (PendingEdit{PuzzleKind::Cube4, false, "L61.99 "}));
    EXPECT_EQ(rig(StartStop{63'000}, ctx).pending,
              (PendingEdit{PuzzleKind::Cube4, false, "01:02.00 "}));
    EXPECT_EQ(rig(Lap{64'000}, ctx), TimerEffects{});  // stopped

    Rig fewest;
    fewest.Run({StartStop{0}}, {PuzzleKind::Fewest});
    EXPECT_FALSE(fewest(Lap{5000}, {PuzzleKind::Fewest}).pending.has_value());
}

TEST(TimerMachine, DnfActsOnTheJsccPageOnly) {
    Rig other;
    other.Run({StartStop{0}});
    EXPECT_EQ(other(Dnf{}), TimerEffects{});
    EXPECT_TRUE(other.machine.DisplayTimerOn());
    EXPECT_EQ(other.status.Mode, StartStopMode::Stop);

    Rig rig;
    const TimerContext ctx{PuzzleKind::Jscc, true};
    rig.Run({StartStop{0}, DisplayTick{10}}, ctx);
    const TimerEffects fx = rig(Dnf{}, ctx);
    EXPECT_EQ(fx.displayTimer, TimerSwitch::Stop);
    EXPECT_EQ(fx.inspectionTimer, TimerSwitch::Stop);
    EXPECT_EQ(fx.pending, (PendingEdit{PuzzleKind::Jscc, false, "DNF "}));
    EXPECT_EQ(fx.startStopCaption, std::optional<std::string>(kStartCaption));
    EXPECT_EQ(rig.status.Mode, StartStopMode::Start);
    ActionChanges want;
    want.dnf = false;
    want.plusTwo = false;
    want.record = true;
    EXPECT_EQ(fx.enable, want);
    EXPECT_TRUE(fx.executeRecord);
    EXPECT_EQ(rig(DisplayTick{30}), TimerEffects{});
}

}  // namespace
