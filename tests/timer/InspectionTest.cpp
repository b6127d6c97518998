#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "timer/Inspection.h"
#include "timer/TimerMachine.h"

namespace {

using namespace murvo;

char Letter(CountColour c) {
    switch (c) {
        case CountColour::Navy:
            return 'N';
        case CountColour::WindowText:
            return 'W';
        case CountColour::Red:
            return 'R';
    }
    return '?';
}

// One token per second shown: the count, its colour (N navy, W window text,
// R red) and "*" when that second plays the count sound.
std::string Token(const TimerView& v, const std::string& sound, const std::string& countSound) {
    std::string t = v.Count + Letter(v.CountTint);
    if (!sound.empty() && sound == countSound) t += '*';
    return t;
}

struct Rig {
    TimerSettings settings;
    TimerStatus status;
    TimerMachine machine{status, settings};
    TimerEffects operator()(const TimerEvent& e) { return machine.Handle(e, {PuzzleKind::Cube3}); }
};

TEST(Inspection, CountColoursAndSoundsSecondBySecond) {
    struct Case {
        const char* name;
        int seconds;
        bool countdown;
        int repeat;
        const char* shown;
    };
    const Case cases[] = {
        {"15 s, countdown, last 3", 15, true, 3,
         "15N 14N 13N 12N 11N 10N 9N 8N 7N 6N 5N 4N 3R* 2R* 1R* 0R"},
        {"15 s, no countdown", 15, false, 3,
         "15W 14W 13W 12W 11W 10W 9W 8W 7W 6W 5W 4W 3W 2W 1W 0W"},
        {"15 s, countdown longer than the count", 15, true, 20,
         "15N 14R* 13R* 12R* 11R* 10R* 9R* 8R* 7R* 6R* 5R* 4R* 3R* 2R* 1R* 0R"},
        {"5 s, countdown of 0 turns red at 0 only", 5, true, 0, "5N 4N 3N 2N 1N 0R"},
        // The first count is never red: colours change on the ticks only.
        {"3 s, countdown, last 3", 3, true, 3, "3N 2R* 1R* 0R"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.settings.InspectionSeconds = c.seconds;
        rig.settings.CountdownOn = c.countdown;
        rig.settings.CountRepeat = c.repeat;
        rig.settings.CountSound = "count.wav";
        rig(StartInspection{});
        std::string shown = Token(rig.machine.View(), "", "count.wav");
        uint32_t tick = 1000;
        while (rig.machine.InspectionTimerOn()) {
            const TimerEffects fx = rig(InspectionTick{tick += 1000});
            shown += " " + Token(rig.machine.View(), fx.sound, "count.wav");
            EXPECT_EQ(rig.status.InspectionRemaining, std::stoi(rig.machine.View().Count));
            ASSERT_LE(tick, 100'000u) << "the count never ended";
        }
        EXPECT_EQ(shown, c.shown);
        // Without AutoStart the count waits at 0, lamps red and dark, timer idle.
        EXPECT_TRUE(rig.machine.View().CountShown);
        EXPECT_EQ(rig.machine.View().Upper, LampLight::Red);
        EXPECT_EQ(rig.machine.View().Lower, LampLight::Dark);
        EXPECT_EQ(rig.status.State, TimerState::Idle);
        EXPECT_EQ(rig(InspectionTick{tick + 1000}), TimerEffects{});
        EXPECT_EQ(rig.machine.View().Count, "0");
    }
}

TEST(Inspection, StartShowsTheCountAndHandsTheFocusToTheStartButton) {
    struct Case {
        const char* name;
        bool countdown;
        std::string startSound;
        CountColour colour;
    };
    const Case cases[] = {
        {"countdown with a start sound", true, "insp.wav", CountColour::Navy},
        {"no countdown, no sound", false, "", CountColour::WindowText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.settings.CountdownOn = c.countdown;
        rig.settings.InspectionStartSound = c.startSound;
        const TimerEffects fx = rig(StartInspection{});
        ActionChanges want;
        want.inspection = false;
        want.startStop = true;
        EXPECT_EQ(fx.enable, want);
        EXPECT_EQ(fx.focus, FocusTarget::StartStopButton);
        EXPECT_EQ(fx.sound, c.startSound);
        EXPECT_EQ(fx.inspectionTimer, TimerSwitch::Start);
        EXPECT_EQ(fx.displayTimer, TimerSwitch::Keep);
        const TimerView& v = rig.machine.View();
        EXPECT_TRUE(v.CountShown);
        EXPECT_EQ(v.Count, "15");
        EXPECT_EQ(v.CountTint, c.colour);
        EXPECT_EQ(rig.status.InspectionRemaining, 15);
        EXPECT_EQ(rig.status.State, TimerState::Idle);
    }
}

TEST(Inspection, AutoStartStartsTheClockOnTheTickThatShowsZero) {
    Rig rig;
    rig.settings.InspectionSeconds = 3;
    rig.settings.CountdownOn = true;
    rig.settings.AutoStart = true;
    rig.settings.CountSound = "count.wav";
    rig(StartInspection{});
    rig(InspectionTick{1000});
    const TimerEffects atOne = rig(InspectionTick{2000});
    EXPECT_EQ(rig.status.State, TimerState::Idle);
    EXPECT_EQ(atOne.sound, "count.wav");

    const TimerEffects fx = rig(InspectionTick{3000});
    EXPECT_EQ(rig.status.State, TimerState::Running);
    EXPECT_EQ(rig.status.StartTick, 3000u);
    EXPECT_EQ(fx.sound, "Sample.wav");  // the start sound, no count sound at 0
    EXPECT_EQ(fx.inspectionTimer, TimerSwitch::Stop);
    EXPECT_EQ(fx.displayTimer, TimerSwitch::Start);
    EXPECT_EQ(fx.startStopCaption, std::optional<std::string>(kStopCaption));
    const TimerView& v = rig.machine.View();
    EXPECT_FALSE(v.CountShown);
    EXPECT_EQ(v.Display, kZeroTime);
    EXPECT_EQ(v.Upper, LampLight::Dark);
    EXPECT_EQ(v.Lower, LampLight::Green);

    rig(StartStop{15'345});
    EXPECT_EQ(v.Display, "00:12.35");
}

TEST(Inspection, StartingTheClockEndsTheInspection) {
    struct Case {
        const char* name;
        std::vector<TimerEvent> start;
    };
    const std::vector<Case> cases = {
        {"start action", {StartStop{4000}}},
        {"stack keys", {KeyPressed{{true, true, false, false}}, HoldTick{}, KeyReleased{4000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig(StartInspection{});
        rig(InspectionTick{1000});
        TimerEffects fx;
        for (const auto& e : c.start) fx = rig(e);
        EXPECT_EQ(fx.inspectionTimer, TimerSwitch::Stop);
        EXPECT_FALSE(rig.machine.InspectionTimerOn());
        EXPECT_FALSE(rig.machine.View().CountShown);
        EXPECT_EQ(rig.status.StartTick, 4000u);
        // A tick that was already queued does not count on.
        EXPECT_EQ(rig(InspectionTick{5000}), TimerEffects{});
        EXPECT_EQ(rig.status.InspectionRemaining, 14);
    }
}

TEST(Inspection, NextSecondAtTheCountdownBoundary) {
    struct Case {
        const char* name;
        int from, repeat;
        bool countdown;
        CountColour colourBefore;
        int remaining;
        CountColour colour;
        bool sounds, over;
    };
    using C = CountColour;
    const Case cases[] = {
        {"enters the countdown", 4, 3, true, C::Navy, 3, C::Red, true, false},
        {"one above the countdown", 5, 3, true, C::Navy, 4, C::Navy, false, false},
        {"last counted second", 2, 3, true, C::Red, 1, C::Red, true, false},
        {"zero is red and silent", 1, 3, true, C::Red, 0, C::Red, false, true},
        {"negative repeat never counts", 1, -1, true, C::Navy, 0, C::Navy, false, true},
        {"no countdown", 4, 3, false, C::WindowText, 3, C::WindowText, false, false},
        {"zero-length inspection runs out at once", 0, 3, true, C::Navy, -1, C::Red, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TimerSettings s;
        s.CountdownOn = c.countdown;
        s.CountRepeat = c.repeat;
        const InspectionCount next =
            NextInspectionSecond({c.from, c.colourBefore, false, false}, s);
        EXPECT_EQ(next.Remaining, c.remaining);
        EXPECT_EQ(next.Colour, c.colour);
        EXPECT_EQ(next.Sounds, c.sounds);
        EXPECT_EQ(next.Over, c.over);
    }
}

}  // namespace
