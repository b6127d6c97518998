// The held-key rule as a table: each row feeds key events (and the program's
// own calls) in order and lists which key events may act.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "timer/HeldKeys.h"

namespace {

using murvo::HeldKeys;

constexpr int kSpace = 0x20;
constexpr int kEnter = 0x01000004;
constexpr int kBackspace = 0x01000003;
constexpr int kShift = 0x01000020;
constexpr int kA = 0x41;
constexpr int kDown = 0x01000015;

struct Step {
    enum Kind { Down, Up, MuteHeld, Acted, Forget } kind;
    int key = 0;
    uint64_t time = 0;
    bool flagged = false;
    bool text = false;
    bool modifier = false;
};
Step D(int key, uint64_t t, bool flagged = false) { return {Step::Down, key, t, flagged}; }
Step T(int key, uint64_t t, bool flagged = false) {  // a press into a text field
    return {Step::Down, key, t, flagged, true};
}
Step U(int key, uint64_t t, bool flagged = false) { return {Step::Up, key, t, flagged}; }
Step Mod(bool down, uint64_t t) {
    return {down ? Step::Down : Step::Up, kShift, t, false, false, true};
}
const Step kMuteHeld{Step::MuteHeld};
const Step kForget{Step::Forget};
Step ActedAtPress(int key) { return {Step::Acted, key}; }

struct Row {
    const char* name;
    std::vector<Step> steps;
    std::string acts;  // one letter per key event: y acts, n does not
};

class HeldKeysRule : public testing::TestWithParam<Row> {};

TEST_P(HeldKeysRule, ActsOncePerPress) {
    HeldKeys keys;
    std::string acts;
    for (const Step& s : GetParam().steps) {
        switch (s.kind) {
            case Step::Down: {
                const HeldKeys::Press press{s.key, s.time, s.flagged, s.modifier, s.text};
                const bool peek = keys.WouldPass(press);
                const bool pass = keys.OnPress(press);
                EXPECT_EQ(peek, pass) << "the look before a press must agree with it";
                acts += pass ? 'y' : 'n';
                break;
            }
            case Step::Up:
                acts += keys.OnRelease({s.key, s.time, s.flagged, s.modifier}) ? 'y' : 'n';
                break;
            case Step::MuteHeld:
                keys.MuteHeld();
                break;
            case Step::Acted:
                keys.Acted(s.key);
                break;
            case Step::Forget:
                keys.Forget();
                break;
        }
    }
    EXPECT_EQ(acts, GetParam().acts);
}

INSTANTIATE_TEST_SUITE_P(
    HeldKeys, HeldKeysRule,
    testing::Values(
        Row{"TwoTaps", {D(kSpace, 100), U(kSpace, 180), D(kSpace, 300), U(kSpace, 380)}, "yyyy"},
        Row{"FastTapsTenMillisecondsApartBothAct",
            {D(kEnter, 100), U(kEnter, 140), D(kEnter, 150), U(kEnter, 200)},
            "yyyy"},
        // The first unflagged pair's release clicks a focused button once;
        // no press after it acts until the key is let go.
        Row{"HeldAsUnflaggedPairsActsOnce",
            {D(kSpace, 100), U(kSpace, 760), D(kSpace, 760), U(kSpace, 800), D(kSpace, 800),
             U(kSpace, 1500), D(kSpace, 2000), U(kSpace, 2080)},
            "yynynyyy"},
        Row{"PairTwoMillisecondsApartIsARepeat",
            {D(kSpace, 100), U(kSpace, 760), D(kSpace, 762), U(kSpace, 1500)},
            "yyny"},
        Row{"HeldAsFlaggedRepeats",
            {D(kSpace, 100), U(kSpace, 760, true), D(kSpace, 760, true), U(kSpace, 800, true),
             D(kSpace, 800, true), U(kSpace, 1500), D(kSpace, 2000)},
            "ynnnnyy"},
        // Their releases went to another program.
        Row{"PressesWithoutReleasesAreNewPresses",
            {D(kEnter, 100), ActedAtPress(kEnter), D(kEnter, 760), D(kEnter, 800), U(kEnter, 900)},
            "yyyy"},
        Row{"ActedAtItsPressNothingMoreUntilLetGo",
            {D(kSpace, 100), ActedAtPress(kSpace), U(kSpace, 760), D(kSpace, 760), U(kSpace, 900),
             D(kSpace, 1000), U(kSpace, 1100)},
            "ynnnyy"},
        Row{"HeldWhenTheClockStopped",
            {D(kEnter, 100), kMuteHeld, U(kEnter, 300), D(kEnter, 400), U(kEnter, 450)},
            "ynyy"},
        Row{"OnlyKeysDownAreMuted",
            {D(kEnter, 100), U(kEnter, 150), kMuteHeld, D(kEnter, 400), U(kEnter, 450)},
            "yyyy"},
        Row{"MutedKeyHeldSinceBeforeStaysMutedThroughItsRepeats",
            {D(kSpace, 100), kMuteHeld, U(kSpace, 760), D(kSpace, 760), U(kSpace, 800),
             D(kSpace, 800), U(kSpace, 900), D(kSpace, 1000)},
            "ynnnnny"},
        Row{"KeysAreKeptApart",
            {D(kEnter, 100), D(kSpace, 150), U(kEnter, 200), U(kSpace, 230), D(kSpace, 230),
             D(kEnter, 300)},
            "yyyyny"},
        Row{"EditingKeysRepeatInATextField",
            {T(kBackspace, 100), U(kBackspace, 760), T(kBackspace, 760), U(kBackspace, 800),
             T(kBackspace, 800, true), U(kBackspace, 900)},
            "yyyyyy"},
        Row{"ActingKeysNeverRepeatInATextField",
            {T(kEnter, 100), U(kEnter, 760), T(kEnter, 760), U(kEnter, 900), T(kSpace, 1000),
             T(kSpace, 1700, true), U(kSpace, 1800)},
            "yynyyny"},
        Row{"MovingKeysRepeatAnywhere",
            {D(kDown, 100), U(kDown, 101), D(kDown, 102), U(kDown, 760), D(kDown, 760, true),
             U(kDown, 900)},
            "yyyyyy"},
        Row{"AHeldLetterReachingAButtonActsOnce",
            {D(kA, 100), U(kA, 760), D(kA, 760), U(kA, 900)},
            "yyny"},
        Row{"ModifiersAreNeverHeldBack",
            {Mod(true, 100), kMuteHeld, Mod(true, 700), Mod(false, 900), Mod(true, 901)},
            "yyyy"},
        Row{"ForgottenKeysStartAfresh",
            {D(kSpace, 100), kMuteHeld, kForget, D(kSpace, 5000), U(kSpace, 5100)},
            "yyy"},
        Row{"EventsOfTheProgramItselfWithoutTimes",
            {D(kSpace, 0), U(kSpace, 0), D(kSpace, 0), U(kSpace, 0), D(kSpace, 0),
             D(kSpace, 0, true), U(kSpace, 0)},
            "yyyyyny"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
