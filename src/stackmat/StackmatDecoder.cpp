#include "stackmat/StackmatDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace murvo {

namespace {

constexpr double kBaud = 1200;
// A bit is judged on the mean of its middle half, away from both edges.
constexpr double kWindowFrom = 0.25;
constexpr double kWindowTo = 0.75;
// The slicer switches when the signal passes this share of its recent peak.
constexpr float kHysteresis = 0.3f;
// The peak fades over half a second: across the rests between packets, where
// an input's coupling lets the level sag to nothing, noise stays below it.
constexpr double kPeakSeconds = 0.5;
// Below this level (about -54 dBFS) the input is taken as silence.
constexpr float kFloor = 0.002f;
// After a broken frame the line must rest for a whole character before a new
// start bit is trusted; inside a stream of bytes it never does.
constexpr double kRestBits = 10;
constexpr std::size_t kMaxHeld = 16;
constexpr std::string_view kStatuses = "IA SLRC";

}  // namespace

bool ParseStackmatPacket(std::span<const uint8_t> bytes, StackmatPacket& packet) {
    for (int digits : {6, 5}) {
        const std::size_t n = std::size_t(digits) + 3;  // status, digits, checksum, LF
        if (bytes.size() < n) continue;
        const std::span<const uint8_t> p = bytes.last(n);
        if (kStatuses.find(char(p[0])) == std::string_view::npos) continue;
        int d[6] = {};
        int sum = 0;
        bool allDigits = true;
        for (int i = 0; i < digits; ++i) {
            const uint8_t c = p[std::size_t(i) + 1];
            allDigits = allDigits && c >= '0' && c <= '9';
            d[i] = c - '0';
            sum += d[i];
        }
        if (!allDigits || p[std::size_t(digits) + 1] != 64 + sum ||
            p[std::size_t(digits) + 2] != '\n')
            continue;
        packet.status = char(p[0]);
        packet.digits = digits;
        packet.timeMs = uint32_t(d[0] * 60000 + (d[1] * 10 + d[2]) * 1000 + d[3] * 100 + d[4] * 10 +
                                 (digits == 6 ? d[5] : 0));
        return true;
    }
    return false;
}

StackmatDecoder::StackmatDecoder(AudioFormat format)
    : format_(format),
      bitFrames_(format.sampleRate / kBaud),
      peakDecay_(float(std::exp(-1.0 / (kPeakSeconds * format.sampleRate)))) {
    receivers_[0].sign = 1;
    receivers_[1].sign = -1;
}

std::vector<StackmatPacket> StackmatDecoder::Feed(std::span<const std::byte> bytes) {
    std::vector<StackmatPacket> out;
    const std::size_t frameBytes = format_.BytesPerFrame();
    const int channels = format_.channels;
    auto frameValue = [&](const std::byte* f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            if (format_.type == SampleType::Int16) {
                int16_t s;
                std::memcpy(&s, f + c * 2, 2);
                sum += float(s) / 32768.0f;
            } else {
                float s;
                std::memcpy(&s, f + c * 4, 4);
                sum += s;
            }
        }
        return sum / float(channels);
    };
    std::size_t i = 0;
    if (!carry_.empty()) {
        const std::size_t need = std::min(frameBytes - carry_.size(), bytes.size());
        carry_.insert(carry_.end(), bytes.begin(), bytes.begin() + std::ptrdiff_t(need));
        i = need;
        if (carry_.size() < frameBytes) return out;
        Sample(frameValue(carry_.data()), out);
        carry_.clear();
    }
    for (; i + frameBytes <= bytes.size(); i += frameBytes) Sample(frameValue(&bytes[i]), out);
    carry_.assign(bytes.begin() + std::ptrdiff_t(i), bytes.end());
    return out;
}

void StackmatDecoder::Sample(float x, std::vector<StackmatPacket>& out) {
    if (!std::isfinite(x)) x = 0;
    peak_ = std::max(std::abs(x), peak_ * peakDecay_);
    const float threshold = std::max(kHysteresis * peak_, kFloor);
    if (x > threshold)
        level_ = 1;
    else if (x < -threshold)
        level_ = -1;
    for (Receiver& r : receivers_) Step(r, x, level_, out);
    ++frame_;
}

void StackmatDecoder::Step(Receiver& r, float x, int level, std::vector<StackmatPacket>& out) {
    const double now = double(frame_);
    const bool mark = level * r.sign > 0;
    if (!r.framing) {
        if (mark) {
            if (!r.restSeen && now - r.start >= kRestBits * bitFrames_) r.restSeen = true;
            return;
        }
        if (!r.restSeen) {
            r.start = now;  // the rest is counted from the last space
            return;
        }
        r.framing = true;
        r.start = now - 0.5;  // the edge lies between this frame and the last
        r.bit = 0;
        r.sum = 0;
        r.value = 0;
        return;
    }
    const double inBit = (now - r.start) / bitFrames_ - r.bit;
    if (inBit >= kWindowFrom && inBit <= kWindowTo) r.sum += double(x) * r.sign;
    if (inBit <= kWindowTo) return;

    const bool one = r.sum > 0;
    r.sum = 0;
    if (r.bit == 0) {
        if (one) r.framing = false;  // a spike, not a start bit
        ++r.bit;
        return;
    }
    if (r.bit <= 8) {
        if (one) r.value |= 1u << (r.bit - 1);
        ++r.bit;
        return;
    }
    r.framing = false;
    if (one) {
        Byte(r, uint8_t(r.value), out);
    } else {  // broken frame: whatever came since the last CR is lost
        r.bytes.clear();
        r.restSeen = false;
        r.start = now;
    }
}

void StackmatDecoder::Byte(Receiver& r, uint8_t byte, std::vector<StackmatPacket>& out) {
    if (byte != '\r') {
        r.bytes.push_back(byte);
        if (r.bytes.size() > kMaxHeld) r.bytes.erase(r.bytes.begin());
        return;
    }
    StackmatPacket p;
    const bool valid = ParseStackmatPacket(r.bytes, p);
    r.bytes.clear();
    if (!valid) return;
    const int index = r.sign > 0 ? 0 : 1;
    // The other polarity is heard again only after a second without a packet.
    if (locked_ >= 0 && locked_ != index && frame_ <= lockedUntil_) return;
    locked_ = index;
    lockedUntil_ = frame_ + uint64_t(format_.sampleRate);
    p.endFrame = frame_;
    out.push_back(p);
}

}  // namespace murvo
