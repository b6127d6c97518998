#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "stackmat/StackmatDecoder.h"
#include "support/StackmatSynth.h"

namespace murvo {
namespace {

using test::SynthPacket;
using test::SynthSpec;

// A short stretch of a solve: statuses, times of every digit place.
std::vector<SynthPacket> Stretch(int digits) {
    std::vector<SynthPacket> p = {{'I', 0},     {'A', 0},      {' ', 1234},   {' ', 12345},
                                  {' ', 59999}, {'S', 123456}, {'C', 123456}, {'L', 9876},
                                  {'R', 9876},  {'I', 0}};
    for (auto& x : p) x.digits = digits;
    return p;
}

enum class Fault { None, BadChecksum, DroppedBit, NoiseBurst };

struct DecodeCase {
    const char* name;
    int digits;
    SynthSpec spec;
    Fault fault = Fault::None;
};

SynthSpec Spec(int rate, int channels, SampleType type, bool inverted) {
    SynthSpec s;
    s.rate = rate;
    s.channels = channels;
    s.type = type;
    s.inverted = inverted;
    return s;
}

SynthSpec With(SynthSpec s, double amplitude, double noise, double baud = 1200,
               bool oneChannel = false) {
    s.amplitude = amplitude;
    s.noise = noise;
    s.baud = baud;
    s.oneChannel = oneChannel;
    return s;
}

SynthSpec Coupled(SynthSpec s, double hz) {
    s.highPass = hz;
    return s;
}

constexpr auto I16 = SampleType::Int16;
constexpr auto F32 = SampleType::Float32;

const DecodeCase kCases[] = {
    {"Gen3_44k1_mono_int16", 5, Spec(44100, 1, I16, false)},
    {"Gen3_44k1_inverted", 5, Spec(44100, 1, I16, true)},
    {"Gen4_48k_mono_int16", 6, Spec(48000, 1, I16, false)},
    {"Gen4_48k_inverted_stereo_float", 6, Spec(48000, 2, F32, true)},
    {"Gen3_8k_lowest_rate", 5, Spec(8000, 1, I16, false)},
    {"Gen4_8k_inverted", 6, Spec(8000, 1, F32, true)},
    {"Gen3_96k_stereo_float", 5, Spec(96000, 2, F32, false)},
    {"Gen4_22k05_stereo_int16", 6, Spec(22050, 2, I16, false)},
    {"Gen3_signal_on_left_channel_only", 5, With(Spec(44100, 2, I16, false), 0.5, 0, 1200, true)},
    {"Gen4_quiet_signal", 6, With(Spec(48000, 1, I16, true), 0.02, 0)},
    {"Gen3_steady_noise", 5, With(Spec(44100, 1, I16, false), 0.3, 0.06)},
    {"Gen4_steady_noise_8k", 6, With(Spec(8000, 1, F32, true), 0.3, 0.05)},
    {"Gen3_timer_clock_2pc_fast", 5, With(Spec(44100, 1, I16, false), 0.5, 0, 1224)},
    {"Gen4_timer_clock_2pc_slow", 6, With(Spec(48000, 1, I16, true), 0.5, 0, 1176)},
    {"Gen3_line_input_coupled_at_20Hz", 5, Coupled(Spec(44100, 1, I16, false), 20)},
    {"Gen4_mic_input_coupled_at_80Hz_noisy", 6,
     Coupled(With(Spec(48000, 1, I16, true), 0.4, 0.03), 80)},
    {"Gen3_bad_checksum_rejected", 5, Spec(44100, 1, I16, false), Fault::BadChecksum},
    {"Gen4_bad_checksum_rejected_inverted", 6, Spec(48000, 1, I16, true), Fault::BadChecksum},
    {"Gen3_dropped_bit_rejected_next_read", 5, Spec(44100, 1, I16, false), Fault::DroppedBit},
    {"Gen4_dropped_bit_rejected_next_read", 6, Spec(48000, 2, F32, true), Fault::DroppedBit},
    {"Gen3_noise_burst_resynchronised", 5, Spec(48000, 1, I16, false), Fault::NoiseBurst},
    {"Gen4_noise_burst_resynchronised_8k", 6, Spec(8000, 1, I16, true), Fault::NoiseBurst},
};

class Decode : public ::testing::TestWithParam<DecodeCase> {};

// Feeds the bytes in odd-sized pieces, so frames are split between calls.
std::vector<StackmatPacket> FeedInPieces(StackmatDecoder& d, const std::vector<std::byte>& bytes) {
    std::vector<StackmatPacket> all;
    for (std::size_t at = 0; at < bytes.size(); at += 1001) {
        const std::size_t n = std::min<std::size_t>(1001, bytes.size() - at);
        const auto got = d.Feed(std::span(bytes).subspan(at, n));
        all.insert(all.end(), got.begin(), got.end());
    }
    return all;
}

TEST_P(Decode, ReadsEveryGoodPacketAndNoOther) {
    const DecodeCase& c = GetParam();
    std::vector<SynthPacket> sent = Stretch(c.digits);
    const std::size_t faulty = 3;  // a running packet in the middle
    switch (c.fault) {
        case Fault::BadChecksum:
            sent[faulty].badChecksum = true;
            break;
        case Fault::DroppedBit:
            sent[faulty].dropBit = 25;  // inside the third byte
            break;
        case Fault::NoiseBurst:
            sent[faulty].noiseBurst = 0.8;
            break;
        case Fault::None:
            break;
    }
    const test::Synth synth = test::Synthesize(sent, c.spec);
    StackmatDecoder decoder(synth.audio.format);
    const std::vector<StackmatPacket> got = FeedInPieces(decoder, synth.audio.samples);

    std::vector<StackmatPacket> want;
    std::vector<double> wantEnds;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (c.fault != Fault::None && i == faulty) continue;
        want.push_back(test::Expected(sent[i]));
        wantEnds.push_back(synth.packetEnds[i]);
    }
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].status, want[i].status);
        EXPECT_EQ(got[i].timeMs, want[i].timeMs);
        EXPECT_EQ(got[i].digits, want[i].digits);
        // Read within the CR's stop bit.
        EXPECT_NEAR(decoder.SecondsAt(got[i].endFrame), wantEnds[i], 1.0 / 1200);
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, Decode, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Silence and noise alone never give a packet.
TEST(Decoder, SilenceAndNoiseGiveNothing) {
    for (double noise : {0.0, 0.001, 0.3}) {
        SCOPED_TRACE(noise);
        SynthSpec spec = With(Spec(48000, 1, F32, false), 0, noise);
        spec.lead = 3;
        const test::Synth synth = test::Synthesize({}, spec);
        StackmatDecoder decoder(synth.audio.format);
        EXPECT_TRUE(decoder.Feed(synth.audio.samples).empty());
        EXPECT_EQ(decoder.FramesSeen(), synth.mono.size());
    }
}

struct ParseCase {
    const char* name;
    std::string bytes;  // before the CR
    bool valid;
    char status = 0;
    uint32_t timeMs = 0;
    int digits = 0;
};

std::string Check(int sum) { return std::string(1, char(64 + sum)); }

const ParseCase kParse[] = {
    {"Gen3", " 12345" + Check(15) + "\n", true, ' ', 83450, 5},
    {"Gen4", "S123456" + Check(21) + "\n", true, 'S', 83456, 6},
    {"Gen3_all_zero", "I00000@\n", true, 'I', 0, 5},
    {"Gen4_nine_minutes", "C959999" + Check(50) + "\n", true, 'C', 599999, 6},
    {"leading_noise_byte_ignored",
     "\x7f"
     "A00000@\n",
     true, 'A', 0, 5},
    {"checksum_one_off", "I00001@\n", false},
    {"unknown_status", "X00000@\n", false},
    {"lower_case_status", "s00000@\n", false},
    {"letter_for_digit", "I0000a@\n", false},
    {"no_line_feed", "I00000@\r", false},
    {"too_short", "I0000@\n", false},
    {"empty", "", false},
};

class Parse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parse, PacketBytes) {
    const ParseCase& c = GetParam();
    StackmatPacket p;
    const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
    ASSERT_EQ(ParseStackmatPacket(std::span(data, c.bytes.size()), p), c.valid);
    if (!c.valid) return;
    EXPECT_EQ(p.status, c.status);
    EXPECT_EQ(p.timeMs, c.timeMs);
    EXPECT_EQ(p.digits, c.digits);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Parse, ::testing::ValuesIn(kParse),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace murvo
