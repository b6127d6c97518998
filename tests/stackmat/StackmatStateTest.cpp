#include <gtest/gtest.h>

#include "stackmat/StackmatRecording.h"
#include "stackmat/StackmatState.h"
#include "support/StackmatSynth.h"

namespace murvo {
namespace {

StackmatPacket P(char status, uint32_t ms) { return StackmatPacket{status, ms, 5, 0}; }

struct Step {
    bool packet;  // else time passes
    StackmatPacket p;
    uint64_t atMs;
    bool changed;
    StackmatReading after;
};

Step Heard(char status, uint32_t ms, uint64_t at, bool changed, StackmatReading after) {
    return {true, P(status, ms), at, changed, after};
}
Step Later(uint64_t at, bool changed, StackmatReading after) {
    return {false, {}, at, changed, after};
}

constexpr StackmatReading kGone{};
constexpr StackmatReading On(StackmatStatus s, uint32_t ms) { return {true, s, ms}; }

struct MonitorCase {
    const char* name;
    std::vector<Step> steps;
};

using S = StackmatStatus;

const MonitorCase kMonitor[] = {
    {"first_packet_connects", {Later(500, false, kGone), Heard('I', 0, 600, true, On(S::Idle, 0))}},
    {"same_packet_changes_nothing",
     {Heard('A', 0, 0, true, On(S::Ready, 0)), Heard('A', 0, 111, false, On(S::Ready, 0))}},
    {"time_alone_is_a_change",
     {Heard(' ', 0, 0, true, On(S::Running, 0)), Heard(' ', 110, 111, true, On(S::Running, 110))}},
    {"a_second_of_silence_disconnects",
     {Heard('S', 12345, 100, true, On(S::Stopped, 12345)),
      Later(1099, false, On(S::Stopped, 12345)), Later(1100, true, kGone),
      Later(5000, false, kGone)}},
    {"packets_keep_it_connected",
     {Heard('I', 0, 0, true, On(S::Idle, 0)), Heard('I', 0, 900, false, On(S::Idle, 0)),
      Later(1800, false, On(S::Idle, 0)), Later(1900, true, kGone)}},
    {"back_after_silence_is_a_change_even_if_the_same",
     {Heard('C', 5000, 0, true, On(S::Both, 5000)), Later(1000, true, kGone),
      Heard('C', 5000, 1500, true, On(S::Both, 5000))}},
    {"unknown_status_is_not_heard",
     {Heard('I', 0, 0, true, On(S::Idle, 0)), Heard('X', 0, 800, false, On(S::Idle, 0)),
      Later(1000, true, kGone)}},
};

class Monitor : public ::testing::TestWithParam<MonitorCase> {};

TEST_P(Monitor, Steps) {
    StackmatMonitor m;
    int i = 0;
    for (const Step& s : GetParam().steps) {
        SCOPED_TRACE(i++);
        const bool changed = s.packet ? m.OnPacket(s.p, s.atMs) : m.OnTime(s.atMs);
        EXPECT_EQ(changed, s.changed);
        EXPECT_EQ(m.Reading(), s.after);
    }
}

INSTANTIATE_TEST_SUITE_P(Readings, Monitor, ::testing::ValuesIn(kMonitor),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StackmatStatus, NamesHandsAndBytes) {
    struct Row {
        char byte;
        const char* name;
        bool left, right, running;
    } const rows[] = {
        {'I', "idle", false, false, false},   {'A', "ready", true, true, false},
        {' ', "running", false, false, true}, {'S', "stopped", false, false, false},
        {'L', "left", true, false, false},    {'R', "right", false, true, false},
        {'C', "both", true, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto status = StatusOfByte(r.byte);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(StatusName(*status), r.name);
        const StackmatReading on{true, *status, 0};
        EXPECT_EQ(on.LeftHand(), r.left);
        EXPECT_EQ(on.RightHand(), r.right);
        EXPECT_EQ(on.Running(), r.running);
        // Unplugged, nothing is known of the hands or the clock.
        const StackmatReading off{false, *status, 0};
        EXPECT_FALSE(off.LeftHand() || off.RightHand() || off.Running());
    }
    for (char other : {'i', 'a', 'X', '\0', '0'}) EXPECT_FALSE(StatusOfByte(other).has_value());
}

// A recorded solve: every change once, in order, and the end of the signal
// read as unplugged one second after its last packet.
TEST(Recording, WholeSolveAndUnplugging) {
    for (int digits : {5, 6}) {
        SCOPED_TRACE(digits);
        test::SynthSpec spec;
        spec.rate = 48000;
        spec.inverted = digits == 6;
        const auto sent = test::WholeSolve(1000, digits);
        const test::Synth synth = test::Synthesize(sent, spec);
        const std::vector<StackmatChange> changes = DecodeRecording(synth.audio);

        std::vector<StackmatReading> want;
        for (const auto& p : sent) {
            const StackmatPacket e = test::Expected(p);
            const StackmatReading r{true, *StatusOfByte(e.status), e.timeMs};
            if (want.empty() || want.back() != r) want.push_back(r);
        }
        want.push_back(kGone);
        ASSERT_EQ(changes.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(changes[i].reading, want[i]) << i;
        EXPECT_EQ(changes[changes.size() - 2].reading, On(S::Stopped, 1000));
        // Heard within the closing stop bit, in whole milliseconds.
        EXPECT_NEAR(double(changes.front().atMs), synth.packetEnds.front() * 1000, 1.5);
        EXPECT_NEAR(double(changes.back().atMs), synth.packetEnds.back() * 1000 + 1000, 1.5);
    }
}

TEST(Recording, SilenceGivesNoChange) {
    test::SynthSpec spec;
    spec.lead = 2.5;
    spec.amplitude = 0;
    EXPECT_TRUE(DecodeRecording(test::Synthesize({}, spec).audio).empty());
}

}  // namespace
}  // namespace murvo
