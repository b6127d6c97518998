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

// The packets read, for a failure's message: "status time at seconds".
std::string Listed(const std::vector<StackmatPacket>& got, const StackmatDecoder& d) {
    std::string text;
    for (const StackmatPacket& p : got)
        text += "'" + std::string(1, p.status) + "' " + std::to_string(p.timeMs) + " at " +
                std::to_string(d.SecondsAt(p.endFrame)) + "\n";
    return text;
}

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
    ASSERT_EQ(got.size(), want.size()) << Listed(got, decoder);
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

// Every packet sent is read, and nothing else, each within its CR's stop bit.
void ExpectEveryPacket(const std::vector<SynthPacket>& sent, const SynthSpec& spec) {
    const test::Synth synth = test::Synthesize(sent, spec);
    StackmatDecoder decoder(synth.audio.format);
    const std::vector<StackmatPacket> got = FeedInPieces(decoder, synth.audio.samples);
    ASSERT_EQ(got.size(), sent.size()) << Listed(got, decoder);
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        const StackmatPacket want = test::Expected(sent[i]);
        EXPECT_EQ(got[i].status, want.status);
        EXPECT_EQ(got[i].timeMs, want.timeMs);
        EXPECT_EQ(got[i].digits, want.digits);
        // A slow clock's bit is longer than 1/1200 s.
        EXPECT_NEAR(decoder.SecondsAt(got[i].endFrame), synth.packetEnds[i], 1.1 / 1200);
    }
}

// Rows of the tables below: a name and the signal.
struct SignalCase {
    std::string name;
    SynthSpec spec;
    int digits = 6;
};

class Heard : public ::testing::TestWithParam<SignalCase> {};

TEST_P(Heard, EveryPacket) {
    const SignalCase& c = GetParam();
    ExpectEveryPacket(Stretch(c.digits), c.spec);
}

std::string Percent(double share) {
    const long tenths = std::lround(std::abs(share) * 1000);
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10) text += "_" + std::to_string(tenths % 10);
    return text + "pc";
}

constexpr int kRates[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000};

// A timer's clock (or the sound card's) off by up to 5 % either way, at every
// rate; Gen 3 and Gen 4, both polarities.
std::vector<SignalCase> DriftCases() {
    std::vector<SignalCase> rows;
    int n = 0;
    for (int rate : kRates) {
        for (double drift :
             {-0.05, -0.04, -0.03, -0.025, -0.015, 0.0, 0.015, 0.025, 0.03, 0.04, 0.05}) {
            SignalCase row;
            row.name = "r" + std::to_string(rate) + "_" +
                       (drift < 0   ? "slow_"
                        : drift > 0 ? "fast_"
                                    : "exact_") +
                       Percent(drift);
            row.spec = Spec(rate, 1 + n % 2, n % 3 ? I16 : F32, n % 2 == 1);
            row.spec.baud = 1200 * (1 + drift);
            row.spec.seed = uint32_t(n + 1);
            row.digits = n % 2 ? 5 : 6;
            rows.push_back(row);
            ++n;
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Clock, Heard, ::testing::ValuesIn(DriftCases()),
                         [](const auto& info) { return info.param.name; });

// The clock drifting from one end of the range to the other while the timer
// runs, in both directions, with noise.
TEST(Decoder, ClockDriftingDuringARecording) {
    struct Row {
        const char* name;
        int rate;
        double from, to;
    } const rows[] = {
        {"8k_slow_to_fast", 8000, 0.95, 1.05},     {"8k_fast_to_slow", 8000, 1.05, 0.95},
        {"22k05_slow_to_fast", 22050, 0.95, 1.05}, {"44k1_fast_to_slow", 44100, 1.05, 0.95},
        {"48k_slow_to_fast", 48000, 0.95, 1.05},   {"96k_fast_to_slow", 96000, 1.05, 0.95},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SynthSpec spec = With(Spec(row.rate, 1, I16, row.rate % 2 == 0), 0.4, 0.02);
        spec.baud = 1200 * row.from;
        spec.baudEnd = 1200 * row.to;
        ExpectEveryPacket(test::WholeSolve(2500, 6, 0.111, 0), spec);
    }
}

// A sound card's DC offset and mains hum of up to 80 % of the signal, alone
// and together, at the lowest rate and a common one.
std::vector<SignalCase> LevelCases() {
    std::vector<SignalCase> rows;
    int n = 0;
    for (int rate : {8000, 48000}) {
        for (double offset : {0.0, 0.3, 0.5, 0.8, -0.8}) {
            for (double hum : {0.0, 0.3, 0.6, 0.8}) {
                SignalCase row;
                row.name = "r" + std::to_string(rate) + "_offset_" + (offset < 0 ? "minus_" : "") +
                           Percent(offset) + "_hum_" + Percent(hum);
                row.spec = With(Spec(rate, 1, n % 2 ? I16 : F32, n % 3 == 0), 0.35, 0.01);
                row.spec.offset = offset;
                row.spec.hum = hum;
                row.spec.seed = uint32_t(n + 1);
                row.digits = n % 2 ? 5 : 6;
                rows.push_back(row);
                ++n;
            }
        }
    }
    // Hum of 60 Hz, hum on a coupled input, and everything at once.
    SignalCase hum60{"r44100_hum_60Hz_80pc", With(Spec(44100, 1, I16, false), 0.35, 0.01)};
    hum60.spec.hum = 0.8;
    hum60.spec.humHz = 60;
    rows.push_back(hum60);
    SignalCase coupled{"r48000_coupled_80Hz_hum_80pc",
                       Coupled(With(Spec(48000, 1, I16, true), 0.4, 0.01), 80)};
    coupled.spec.hum = 0.8;
    rows.push_back(coupled);
    for (int rate : {8000, 22050, 96000}) {
        for (double drift : {-0.05, 0.05}) {
            SignalCase all;
            all.name = "r" + std::to_string(rate) + (drift < 0 ? "_slow" : "_fast") +
                       "_5pc_offset_50pc_hum_80pc_noisy";
            all.spec = With(Spec(rate, 2, F32, drift > 0), 0.3, 0.03);
            all.spec.baud = 1200 * (1 + drift);
            all.spec.offset = 0.5;
            all.spec.hum = 0.8;
            rows.push_back(all);
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Levels, Heard, ::testing::ValuesIn(LevelCases()),
                         [](const auto& info) { return info.param.name; });

// Channels that carry the signal in other measures: opposite copies, one
// weaker than the other, the signal on one channel of several.
std::vector<SignalCase> ChannelCases() {
    struct Row {
        const char* name;
        int channels;
        std::vector<double> gains;
        bool inverted;
    } const rows[] = {
        {"stereo_opposite_copies", 2, {1, -1}, false},
        {"stereo_opposite_copies_inverted", 2, {1, -1}, true},
        {"stereo_opposite_left_weaker", 2, {0.3, -1}, false},
        {"stereo_opposite_right_weaker", 2, {-1, 0.3}, true},
        {"stereo_right_only", 2, {0, 1}, false},
        {"stereo_right_only_inverted", 2, {0, -1}, false},
        {"stereo_same_copies", 2, {1, 1}, false},
        {"four_channels_signal_on_third", 4, {0, 0, 1, 0}, false},
        {"four_channels_opposite_pairs", 4, {0.2, -0.2, -1, 1}, false},
    };
    std::vector<SignalCase> cases;
    int n = 0;
    for (int rate : {8000, 44100, 96000}) {
        for (const Row& row : rows) {
            SignalCase c;
            c.name = std::string(row.name) + "_r" + std::to_string(rate);
            c.spec = With(Spec(rate, row.channels, n % 2 ? I16 : F32, row.inverted), 0.5, 0.01);
            c.spec.channelGains = row.gains;
            c.spec.seed = uint32_t(n + 1);
            c.digits = n % 2 ? 5 : 6;
            cases.push_back(c);
            ++n;
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Channels, Heard, ::testing::ValuesIn(ChannelCases()),
                         [](const auto& info) { return info.param.name; });

TEST(Decoder, ListensToTheStrongerChannel) {
    SynthSpec spec = With(Spec(48000, 2, F32, false), 0.5, 0.01);
    spec.channelGains = {0.2, -1};
    const test::Synth synth = test::Synthesize(Stretch(6), spec);
    StackmatDecoder decoder(synth.audio.format);
    EXPECT_EQ(decoder.Channel(), 0);
    EXPECT_EQ(decoder.Feed(synth.audio.samples).size(), Stretch(6).size());
    EXPECT_EQ(decoder.Channel(), 1);
}

// Silence, noise, and a resting line under an offset and hum never give a packet.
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
    for (int rate : {8000, 48000}) {
        SCOPED_TRACE(rate);
        SynthSpec spec = With(Spec(rate, 1, F32, false), 0.4, 0.02);
        spec.lead = 3;
        spec.offset = -0.5;
        spec.hum = 0.8;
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
