#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/KeyRepeatGate.h"

namespace {

using namespace murvo;

constexpr int kEnter = 1, kSpace = 2;

struct KeyEvent {
    bool press;
    int key;
    uint64_t time;
    bool flagged;
};
KeyEvent Down(int key, uint64_t t, bool flagged = false) { return {true, key, t, flagged}; }
KeyEvent Up(int key, uint64_t t, bool flagged = false) { return {false, key, t, flagged}; }

struct GateCase {
    const char* name;
    std::vector<KeyEvent> events;
    std::vector<bool> acts;  // one per press, in order
};

class Gate : public testing::TestWithParam<GateCase> {};

TEST_P(Gate, ActsOncePerPress) {
    KeyRepeatGate gate;
    std::vector<bool> acts;
    for (const KeyEvent& e : GetParam().events) {
        if (e.press)
            acts.push_back(gate.Press(e.key, e.time, e.flagged));
        else
            gate.Release(e.key, e.time, e.flagged);
    }
    EXPECT_EQ(acts, GetParam().acts);
}

INSTANTIATE_TEST_SUITE_P(
    KeyRepeatGate, Gate,
    testing::Values(
        GateCase{"TwoTaps", {Down(kEnter, 100), Up(kEnter, 180), Down(kEnter, 300)}, {true, true}},
        GateCase{
            "FlaggedRepeats",
            {Down(kEnter, 100), Up(kEnter, 760, true), Down(kEnter, 760, true),
             Up(kEnter, 800, true), Down(kEnter, 800, true), Up(kEnter, 900), Down(kEnter, 1000)},
            {true, false, false, true}},
        GateCase{"UnflaggedPairsOfOneInstant",
                 {Down(kEnter, 100), Up(kEnter, 760), Down(kEnter, 760), Up(kEnter, 800),
                  Down(kEnter, 800), Up(kEnter, 900), Down(kEnter, 1000)},
                 {true, false, false, true}},
        GateCase{"PressesWithoutReleases",
                 {Down(kEnter, 100), Down(kEnter, 760), Down(kEnter, 800), Up(kEnter, 900),
                  Down(kEnter, 950)},
                 {true, false, false, true}},
        GateCase{"FastTapOneMillisecondApartActs",
                 {Down(kEnter, 100), Up(kEnter, 140), Down(kEnter, 141)},
                 {true, true}},
        GateCase{
            "HeldSinceBeforeTheGateFlagged",
            {Down(kEnter, 760, true), Down(kEnter, 800, true), Up(kEnter, 900), Down(kEnter, 1000)},
            {false, false, true}},
        GateCase{"HeldSinceBeforeTheGateUnflagged",
                 {Up(kEnter, 760), Down(kEnter, 760), Up(kEnter, 800), Down(kEnter, 800),
                  Up(kEnter, 900), Down(kEnter, 1000)},
                 {false, false, true}},
        GateCase{"KeysAreKeptApart",
                 {Down(kEnter, 100), Down(kSpace, 150), Up(kEnter, 200), Down(kSpace, 200),
                  Down(kEnter, 200)},
                 {true, true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
