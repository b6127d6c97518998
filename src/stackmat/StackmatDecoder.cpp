#include "stackmat/StackmatDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace murvo {

namespace {

constexpr double kBaud = 1200;
// A bit is judged three quarters into it (on the level an edge at its end
// left, if one came early); the stop bit at its middle, so that the receiver
// is ready for the next start edge from there on.
constexpr double kWindowTo = 0.75;
constexpr double kStopTo = 0.5;
// The step detector compares the means of two boxes of this share of a bit:
// a step of the signal makes a triangle two boxes wide, which must end
// before the next step even on a fast clock.
constexpr double kBoxBits = 0.4;
// The slicer turns when a step passes this share of the typical step.
constexpr float kStepShare = 0.5f;
// The typical step fades over half a second without steps; a step measured
// pulls it half-way up or a quarter of the way down, so that a burst of
// noise that raised it is soon forgotten.
constexpr double kStepSeconds = 0.5;
constexpr float kStepRise = 0.5f;
constexpr float kStepFall = 0.25f;
// Steps smaller than this (about -54 dBFS) are taken as silence, and so are
// those below this many times the noise's median (some 5 standard
// deviations of gaussian noise) until packets are heard. The median follows
// the noise over some 10 ms, from the mean of the first 3 ms on.
constexpr float kFloor = 0.002f;
constexpr float kNoiseTimes = 7;
constexpr double kNoiseSeconds = 0.01;
constexpr int kNoiseStartMs = 3;
constexpr float kMedianOfMean = 0.84f;  // median over mean of a gaussian's size
constexpr double kQuietBits = 2;        // without a step: the noise alone is heard
constexpr double kChatterBits = 0.5;    // steps closer than this are noise
// After a broken frame the line must rest for a whole character before a new
// start bit is trusted; inside a stream of bytes it never does.
constexpr double kRestBits = 10;
// The clocks allowed for: bit lengths learnt beyond this are not believed.
constexpr double kMaxDrift = 0.08;
// Another channel is listened to when its steps are this much larger.
constexpr float kSwitchRatio = 1.25f;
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
      box_(std::max(1, int(std::lround(bitFrames_ * kBoxBits)))),
      invBox_(1.0 / box_),
      delay_(box_ / 2.0 - 0.5),
      stepDecay_(float(std::exp(-1.0 / (kStepSeconds * format.sampleRate)))),
      noiseRate_(float(1.0 / (kNoiseSeconds * format.sampleRate))),
      noiseStart_(std::max(1, format.sampleRate * kNoiseStartMs / 1000)) {
    slicers_.resize(std::size_t(std::max(1, format.channels)));
    for (Slicer& s : slicers_) {
        s.ring.assign(std::size_t(2 * box_), 0.0f);
        s.middle = std::size_t(box_);
    }
    receivers_[0].sign = 1;
    receivers_[1].sign = -1;
    for (Receiver& r : receivers_) r.bitFrames = bitFrames_;
}

std::vector<StackmatPacket> StackmatDecoder::Feed(std::span<const std::byte> bytes) {
    std::vector<StackmatPacket> out;
    const std::size_t frameBytes = format_.BytesPerFrame();
    std::size_t i = 0;
    if (!carry_.empty()) {
        const std::size_t need = std::min(frameBytes - carry_.size(), bytes.size());
        carry_.insert(carry_.end(), bytes.begin(), bytes.begin() + std::ptrdiff_t(need));
        i = need;
        if (carry_.size() < frameBytes) return out;
        Frame(carry_.data(), out);
        carry_.clear();
    }
    for (; i + frameBytes <= bytes.size(); i += frameBytes) Frame(&bytes[i], out);
    carry_.assign(bytes.begin() + std::ptrdiff_t(i), bytes.end());
    return out;
}

void StackmatDecoder::Frame(const std::byte* f, std::vector<StackmatPacket>& out) {
    const double now = double(frame_);
    // While packets come the steps heard are the timer's: the noise is not
    // asked about, nor measured.
    const bool hearing = locked_ >= 0 && frame_ <= lockedUntil_;
    Slicer* slicers = slicers_.data();
    const int channels = int(slicers_.size());
    bool measured = false;
    for (int c = 0; c < channels; ++c) {
        if (hearing && c != chosen_) {
            // The channel heard gives packets: the others wait, and start
            // afresh when it stops.
            slicers[c].primed = false;
            slicers[c].step = 0;
            continue;
        }
        float x;
        if (format_.type == SampleType::Int16) {
            int16_t v;
            std::memcpy(&v, f + c * 2, 2);
            x = float(v) * (1.0f / 32768.0f);
        } else {
            std::memcpy(&x, f + c * 4, 4);
        }
        Slice(slicers[c], x, now, hearing);
        measured = measured || slicers[c].corrected;
    }
    if (measured && channels > 1) Choose();
    const Slicer& s = slicers[chosen_];
    const bool event = s.flipped || s.corrected;
    for (Receiver& r : receivers_) {
        // Between steps a receiver has something to do only when a bit is
        // due, or the line has rested long enough, or a start is waiting.
        const bool mark = s.level * r.sign > 0;
        const bool due = r.framing ? now > r.decideAt : mark ? !r.restSeen : r.restSeen;
        if (event || due) Step(r, s, now, out);
    }
    ++frame_;
}

void StackmatDecoder::Slice(Slicer& s, float x, double now, bool hearing) {
    if (!(x > -1e30f && x < 1e30f)) x = 0;  // NaN or infinite
    float* ring = s.ring.data();
    const std::size_t size = std::size_t(2 * box_);
    if (!s.primed) {  // no step before the first sample
        for (std::size_t i = 0; i < size; ++i) ring[i] = x;
        s.recent = s.older = double(x) * box_;
        s.primed = true;
    }
    std::size_t oldest = s.oldest, middle = s.middle;
    const float mid = ring[middle];
    const double recent = s.recent + (double(x) - mid);
    const double older = s.older + (double(mid) - ring[oldest]);
    ring[oldest] = x;
    s.oldest = ++oldest == size ? 0 : oldest;
    s.middle = ++middle == size ? 0 : middle;
    s.recent = recent;
    s.older = older;
    const float before = s.diff;
    const float diff = float((recent - older) * invBox_);
    s.diff = diff;
    const float step = s.step * stepDecay_;
    s.step = step;
    s.flipped = s.corrected = false;
    // The noise: the median of the box difference's size, from the mean of
    // the first few milliseconds on. Inside a packet the steps come so close
    // together that they would raise it: it is measured where the line rests
    // and while the slicer turns faster than any clock sends bits (noise).
    if (!hearing) {
        const float size = diff < 0 ? -diff : diff;
        if (s.noiseFrames < noiseStart_) {
            s.noise += size;
            if (++s.noiseFrames == noiseStart_) s.noise *= kMedianOfMean / float(noiseStart_);
        } else if (now - s.crossedAt >= kQuietBits * bitFrames_ ||
                   s.crossedAt - s.crossedBefore < kChatterBits * bitFrames_) {
            const float noise = s.noise > kFloor / 1000 ? s.noise : kFloor / 1000;
            s.noise = noise * (size > noise ? 1 + noiseRate_ : 1 - noiseRate_);
        }
    }
    const int level = s.level;
    const float along = diff * float(level);
    if (s.measuring > 0) {
        if (along > s.peak) s.peak = along;
        if (--s.measuring == 0) Measured(s);
    }
    float threshold = kStepShare * s.step;
    if (!hearing && kNoiseTimes * s.noise > threshold) threshold = kNoiseTimes * s.noise;
    if (threshold < kFloor) threshold = kFloor;
    if (s.measuring == 0 && along < 0.5f * threshold) s.settled = true;
    int to = 0;
    if (level >= 0 && diff < -threshold)
        to = -1;
    else if (level <= 0 && diff > threshold)
        to = 1;
    else if (s.settled && along > threshold && before * float(level) <= threshold)
        to = level;  // a step the way the level already is: the one back was missed
    if (to == 0) return;
    // A step against the level (or the first step, or a repeated one): the
    // slicer turns.
    if (s.measuring > 0) Measured(s);
    s.unseen = level == 0 || level == to;
    s.since = level == 0 ? 0 : s.edge;
    s.settled = false;
    const float crossing = threshold * float(to);
    const float rise = diff - before;
    const double share = rise != 0 ? std::clamp(double(crossing - before) / rise, 0.0, 1.0) : 1.0;
    s.crossedBefore = s.crossedAt;
    s.crossedAt = now - 1 + share;
    s.crossedAbove = threshold;
    s.level = to;
    ++s.seq;
    s.peak = diff * float(to);
    s.measuring = box_ + 1;
    // The step's height is not known yet: the typical one stands in for it
    // until it is measured.
    const float guess = std::max(s.step, 2 * threshold);
    s.edge = s.crossedAt - box_ * double(threshold) / guess + box_ / 2.0;
    s.flipped = true;
}

// The last step's height is known: it teaches the typical step, and its edge
// is put where the box difference rose through half of it.
void StackmatDecoder::Measured(Slicer& s) {
    const float peak = std::max(s.peak, s.crossedAbove);
    if (s.step < kFloor)
        s.step = peak;
    else
        s.step += (peak - s.step) * (peak > s.step ? kStepRise : kStepFall);
    s.edge = s.crossedAt - box_ * double(s.crossedAbove) / peak + box_ / 2.0;
    s.measuring = 0;
    s.corrected = true;
    s.correctedSeq = s.seq;
    s.correctedEdge = s.edge;
}

void StackmatDecoder::Choose() {
    std::size_t best = std::size_t(chosen_);
    for (std::size_t c = 0; c < slicers_.size(); ++c)
        if (slicers_[c].step > slicers_[best].step) best = c;
    if (int(best) == chosen_ ||
        slicers_[best].step <= kSwitchRatio * slicers_[std::size_t(chosen_)].step)
        return;
    chosen_ = int(best);
    for (Receiver& r : receivers_) Adopt(r, slicers_[best]);
}

// The receiver listens to another channel from now on: it takes what that
// channel's slicer knows of the line's rest.
void StackmatDecoder::Adopt(Receiver& r, const Slicer& s) {
    Reset(r);
    if (s.level * r.sign > 0) {
        r.restFrom = s.edge;
        r.restSeq = s.seq;
    } else if (s.seq == 1) {
        // One step so far: the line rested before it, from the start.
        r.restSeen = s.edge >= kRestBits * r.bitFrames;
    }
}

void StackmatDecoder::Reset(Receiver& r) {
    r.framing = false;
    r.restSeen = false;
    r.restFrom = double(frame_);
    r.restSeq = 0;
    r.bytes.clear();
    r.learnt = 0;
    r.learntBytes = 0;
}

// The frame after which the current bit is judged: the end of its window.
void StackmatDecoder::Schedule(Receiver& r) {
    const double to = r.bit + (r.bit == 9 ? kStopTo : kWindowTo);
    r.decideAt = r.anchor + (to - r.anchorBit) * r.bitFrames;
}

void StackmatDecoder::Step(Receiver& r, const Slicer& s, double now,
                           std::vector<StackmatPacket>& out) {
    const bool mark = s.level * r.sign > 0;
    if (s.corrected) {  // the edge of the step before this frame's, measured
        const double edge = s.correctedEdge;
        const uint32_t seq = s.correctedSeq;
        if (r.framing && r.startSeq == seq) r.start = edge;
        if (r.framing && r.anchorSeq == seq) {
            r.anchor = edge;
            Schedule(r);
        }
        if (r.restSeq == seq) r.restFrom = edge;
    }
    if (!r.framing) {
        if (mark) {
            if (s.flipped) {
                r.restFrom = s.edge;
                r.restSeq = s.seq;
            } else if (!r.restSeen && now - r.restFrom >= kRestBits * r.bitFrames) {
                r.restSeen = true;
            }
            return;
        }
        // The first step, or one the way the level already was, tells that
        // the line was at the other level before it (since the start, or
        // since the step before): it may be a start edge after a rest.
        if (!r.restSeen && s.flipped && s.unseen &&
            s.edge - std::max(s.since, r.restFrom) >= kRestBits * r.bitFrames)
            r.restSeen = true;
        if (!r.restSeen) return;
        // A start edge: this frame's, or one that came just before the
        // receiver was ready for it.
        const bool recent = s.flipped || now - s.edge <= 0.5 * r.bitFrames;
        r.framing = true;
        r.start = r.anchor = recent ? s.edge : now;
        r.startSeq = r.anchorSeq = recent ? s.seq : 0;
        r.anchorBit = 0;
        r.bit = 0;
        r.known = false;
        r.value = 0;
        r.byteBit = 0;
        Schedule(r);
    } else if (s.flipped && !s.unseen) {
        Edge(r, s.edge, s.seq, !mark);
    }
    while (r.framing && now > r.decideAt) {
        // Past the bit's window: it is judged on the level an edge at its
        // end left behind, else on the level now.
        const bool one = r.known ? r.knownMark : mark;
        r.known = false;
        if (r.bit == 0) {
            if (one) r.framing = false;  // a spike, not a start bit
        } else if (r.bit <= 8) {
            if (one) r.value |= 1u << (r.bit - 1);
        } else {
            r.framing = false;
            if (one) {
                if (r.byteBit > 0) {
                    r.learnt += r.byteBit;
                    ++r.learntBytes;
                }
                const double end = r.anchor + (10 - r.anchorBit) * r.bitFrames - delay_;
                Byte(r, uint8_t(r.value), end, out);
            } else {  // broken frame: whatever came since the last CR is lost
                r.bytes.clear();
                r.restSeen = false;
                r.restFrom = now;
                r.restSeq = 0;
                r.learnt = 0;
                r.learntBytes = 0;
            }
            return;
        }
        ++r.bit;
        Schedule(r);
    }
}

// A step inside a byte lies on a bit boundary: it sets the bit grid anew, so
// that a clock off by a few per cent never puts a bit's window on its
// neighbour.
void StackmatDecoder::Edge(Receiver& r, double edge, uint32_t seq, bool wasMark) {
    const int boundary = int(std::lround(r.anchorBit + (edge - r.anchor) / r.bitFrames));
    if (boundary <= r.anchorBit) return;  // a second step at one boundary: noise
    if (boundary == r.bit + 1) {
        r.known = true;  // the bit ends here: it was the level before the step
        r.knownMark = wasMark;
    } else if (boundary == r.bit) {
        r.known = false;  // the bit starts here: it is the level after the step
    }
    r.anchor = edge;
    r.anchorBit = boundary;
    r.anchorSeq = seq;
    Schedule(r);
    if (boundary >= 4) {
        const double bit = (edge - r.start) / boundary;
        if (std::abs(bit / bitFrames_ - 1) <= kMaxDrift) r.byteBit = bit;
    }
}

void StackmatDecoder::Byte(Receiver& r, uint8_t byte, double end,
                           std::vector<StackmatPacket>& out) {
    if (byte != '\r') {
        r.bytes.push_back(byte);
        if (r.bytes.size() > kMaxHeld) r.bytes.erase(r.bytes.begin());
        return;
    }
    StackmatPacket p;
    const bool valid = ParseStackmatPacket(r.bytes, p);
    r.bytes.clear();
    const double learnt = r.learntBytes > 0 ? r.learnt / r.learntBytes : 0;
    r.learnt = 0;
    r.learntBytes = 0;
    if (!valid) return;
    // A valid packet's bytes tell the timer's clock.
    if (learnt > 0) r.bitFrames += (learnt - r.bitFrames) * 0.5;
    const int index = r.sign > 0 ? 0 : 1;
    // The other polarity is heard again only after a second without a packet.
    if (locked_ >= 0 && locked_ != index && frame_ <= lockedUntil_) return;
    locked_ = index;
    lockedUntil_ = frame_ + uint64_t(format_.sampleRate);
    p.endFrame = uint64_t(std::max(0.0, std::round(end)));
    out.push_back(p);
}

}  // namespace murvo
