#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "stackmat/StackmatDecoder.h"
#include "stackmat/WaveFile.h"

// A small synthesizer of a StackMat timer's data port as a sound card hears
// it: packets as 1200 baud 8N1 serial at a given rate, level, polarity and
// noise, with the faults a cable gives (noise bursts, a lost bit, silence),
// a timer's clock running fast or slow (and drifting), a sound card's DC
// offset and mains hum, and channels that carry the signal in other measures.
namespace murvo::test {

struct SynthPacket {
    char status = 'I';
    uint32_t timeMs = 0;  // Gen 3 sends the hundredths only
    int digits = 5;       // 5 Gen 3, 6 Gen 4
    bool badChecksum = false;
    int dropBit = -1;         // a bit of the packet's serial stream left out
    double noiseBurst = 0;    // noise of this deviation in place of the packet's signal
    double silenceAfter = 0;  // seconds of a dead line after the packet (unplugged)
};

struct SynthSpec {
    int rate = 44100;
    int channels = 1;
    SampleType type = SampleType::Int16;
    bool inverted = false;
    bool oneChannel = false;  // the signal on the first channel only, the others silent
    double amplitude = 0.5;
    double noise = 0;    // standard deviation of white noise, relative to full scale
    double baud = 1200;  // the timer's clock: 1236 is 3 % fast
    double baudEnd = 0;  // when set, the clock drifts evenly from baud to this by the last packet
    double period = 0.111;  // seconds from one packet's start to the next
    double lead = 0.05;     // seconds of resting line before the first packet
    double highPass = 0;    // Hz of the input's coupling capacitor; 0: none
    double offset = 0;      // DC offset of the sound card, relative to the amplitude
    double hum = 0;         // mains hum, relative to the amplitude
    double humHz = 50;
    std::vector<double> channelGains;  // the signal's measure on each channel; empty: 1 on all
    uint32_t seed = 1;
};

// The bytes of a packet, CR included.
inline std::vector<uint8_t> PacketBytes(const SynthPacket& p) {
    const uint32_t ms = p.timeMs;
    std::vector<int> d = {int(ms / 60000), int(ms / 10000 % 6), int(ms / 1000 % 10),
                          int(ms / 100 % 10), int(ms / 10 % 10)};
    if (p.digits == 6) d.push_back(int(ms % 10));
    std::vector<uint8_t> bytes = {uint8_t(p.status)};
    int sum = 0;
    for (int v : d) {
        bytes.push_back(uint8_t('0' + v));
        sum += v;
    }
    bytes.push_back(uint8_t(64 + sum + (p.badChecksum ? 1 : 0)));
    bytes.push_back('\n');
    bytes.push_back('\r');
    return bytes;
}

// What a decoder should read from a packet.
inline StackmatPacket Expected(const SynthPacket& p) {
    StackmatPacket e;
    e.status = p.status;
    e.digits = p.digits;
    e.timeMs = p.digits == 6 ? p.timeMs : p.timeMs / 10 * 10;
    return e;
}

struct Synth {
    std::vector<float> mono;         // the signal, before channels and format
    std::vector<double> packetEnds;  // seconds at which each packet's CR ends
    WaveAudio audio;                 // in the spec's channels and format
};

inline Synth Synthesize(const std::vector<SynthPacket>& packets, const SynthSpec& spec) {
    // The line as levels over time: +1 mark (rest), -1 space, 0 dead.
    struct Span {
        double from, to;
        int level;
        double burst;
    };
    std::vector<Span> spans;
    Synth out;
    double t = 0;
    auto rest = [&](double until) {
        if (until > t) spans.push_back({t, until, 1, 0});
        t = std::max(t, until);
    };
    rest(spec.lead);
    for (std::size_t i = 0; i < packets.size(); ++i) {
        const SynthPacket& p = packets[i];
        const double share = packets.size() > 1 ? double(i) / double(packets.size() - 1) : 0;
        const double baud =
            spec.baudEnd > 0 ? spec.baud + (spec.baudEnd - spec.baud) * share : spec.baud;
        const double bit = 1.0 / baud;
        const double packetStart = t;
        std::vector<int> bits;
        for (uint8_t b : PacketBytes(p)) {
            bits.push_back(0);
            for (int i = 0; i < 8; ++i) bits.push_back((b >> i) & 1);
            bits.push_back(1);
        }
        if (p.dropBit >= 0 && p.dropBit < int(bits.size())) bits.erase(bits.begin() + p.dropBit);
        for (int v : bits) {
            spans.push_back({t, t + bit, v ? 1 : -1, p.noiseBurst});
            t += bit;
        }
        out.packetEnds.push_back(t);
        if (p.silenceAfter > 0) {
            spans.push_back({t, t + p.silenceAfter, 0, 0});
            t += p.silenceAfter;
            rest(t + spec.lead);
        } else {
            rest(packetStart + spec.period);
        }
    }
    rest(t + 0.05);

    std::mt19937 rng(spec.seed);
    std::normal_distribution<double> gauss(0, 1);
    const auto frames = std::size_t(t * spec.rate);
    out.mono.resize(frames);
    std::size_t s = 0;
    // A one-pole high-pass: long runs of one level sag towards zero.
    const double rc = spec.highPass > 0 ? 1.0 / (2 * M_PI * spec.highPass) : 0;
    const double a = rc / (rc + 1.0 / spec.rate);
    double lastIn = 0, lastOut = 0;
    for (std::size_t n = 0; n < frames; ++n) {
        const double at = double(n) / spec.rate;
        while (s + 1 < spans.size() && spans[s].to <= at) ++s;
        const Span& sp = spans[s];
        double v = sp.level * spec.amplitude * (spec.inverted ? -1 : 1);
        if (rc > 0) {
            const double out = a * (lastOut + v - lastIn);
            lastIn = v;
            v = lastOut = out;
        }
        v += spec.amplitude * (spec.offset + spec.hum * std::sin(2 * M_PI * spec.humHz * at));
        v += gauss(rng) * spec.noise;
        if (sp.burst > 0) v = gauss(rng) * sp.burst;  // a crackle drowns the line
        out.mono[n] = float(std::clamp(v, -1.0, 1.0));
    }

    out.audio.format = AudioFormat{spec.rate, spec.channels, spec.type};
    const std::size_t width = spec.type == SampleType::Int16 ? 2 : 4;
    out.audio.samples.resize(frames * std::size_t(spec.channels) * width);
    std::byte* w = out.audio.samples.data();
    for (float x : out.mono) {
        for (int c = 0; c < spec.channels; ++c) {
            float v = (spec.oneChannel && c > 0) ? 0.0f : x;
            if (std::size_t(c) < spec.channelGains.size())
                v = float(std::clamp(v * spec.channelGains[std::size_t(c)], -1.0, 1.0));
            if (spec.type == SampleType::Int16) {
                const auto i = int16_t(std::lround(std::clamp(v * 32767.0f, -32768.0f, 32767.0f)));
                std::memcpy(w, &i, 2);
            } else {
                std::memcpy(w, &v, 4);
            }
            w += width;
        }
    }
    return out;
}

// A whole solve as the timer sends it: reset, hands on, ready, running from 0
// to `solveMs` (one packet per period, each with the time at its start),
// stopped, then unplugged for `silenceEnd` seconds.
inline std::vector<SynthPacket> WholeSolve(uint32_t solveMs, int digits, double period = 0.111,
                                           double silenceEnd = 1.5) {
    std::vector<SynthPacket> p;
    auto add = [&](char status, uint32_t ms, int count) {
        for (int i = 0; i < count; ++i) p.push_back({status, ms, digits});
    };
    add('I', 0, 5);
    add('L', 0, 2);
    add('C', 0, 3);
    add('A', 0, 5);
    for (double at = 0; at < solveMs / 1000.0; at += period) add(' ', uint32_t(at * 1000), 1);
    add('S', solveMs, 8);
    p.back().silenceAfter = silenceEnd;
    return p;
}

}  // namespace murvo::test
