#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Decodes the data port of a StackMat timer (Gen 3 and Gen 4) from audio.
//
// The port sends 1200 baud serial, 8 data bits, no parity, one stop bit,
// about nine packets a second. A packet is a status byte, the digits
// (minutes, tens of seconds, seconds, tenths, hundredths, and on Gen 4
// thousandths), a checksum byte of 64 plus the sum of the digit values, then
// LF and CR. Through a sound card the level may come inverted, so both
// polarities are decoded and the one that last gave a valid packet is kept.
//
// What real timers and sound cards do to the signal is allowed for:
// - a clock from 5 % slow to 5 % fast, also drifting: every edge inside a
//   byte sets the bit grid anew, the receiver waits for the next start edge
//   from the middle of the stop bit, and the bit length is learnt from the
//   packets that were valid;
// - a DC offset, mains hum and a coupling capacitor's sag: the slicer looks at
//   steps (the mean of the last 0.4 bit less that of the 0.4 bit before),
//   which these hardly change, and holds its level between steps;
// - channels carrying the signal in other measures, or in opposite copies
//   that would cancel if mixed: the channel with the largest steps is heard.
//
// A byte with a broken frame, a packet of the wrong length, an unknown status,
// a non-digit or a wrong checksum is dropped without a word; the decoder waits
// for the line to rest and reads the next packet. Feed any number of bytes at a
// time: a partial frame is kept for the next call.
//
//   StackmatDecoder d({48000, 2, SampleType::Float32});
//   for (const StackmatPacket& p : d.Feed(bytes)) ...
namespace murvo {

enum class SampleType { Int16, Float32 };  // native byte order, interleaved

struct AudioFormat {
    int sampleRate = 48000;  // 8000 to 96000
    int channels = 1;
    SampleType type = SampleType::Int16;
    std::size_t BytesPerFrame() const {
        return std::size_t(channels) * (type == SampleType::Int16 ? 2 : 4);
    }
};

struct StackmatPacket {
    char status = 'I';      // 'I', 'A', ' ', 'S', 'L', 'R', 'C'
    uint32_t timeMs = 0;    // the timer's time; Gen 3 counts in hundredths
    int digits = 5;         // 5 on Gen 3, 6 on Gen 4
    uint64_t endFrame = 0;  // the frame at which the closing CR's stop bit ends
    bool operator==(const StackmatPacket&) const = default;
};

class StackmatDecoder {
  public:
    explicit StackmatDecoder(AudioFormat format);

    // Interleaved samples in the decoder's format. A packet comes out at the
    // middle of its CR's stop bit.
    std::vector<StackmatPacket> Feed(std::span<const std::byte> bytes);

    const AudioFormat& Format() const { return format_; }
    uint64_t FramesSeen() const { return frame_; }
    // Seconds from the first frame fed to the given frame.
    double SecondsAt(uint64_t frame) const { return double(frame) / format_.sampleRate; }
    // The channel listened to (from 0).
    int Channel() const { return chosen_; }

  private:
    // The steps of one channel, sliced into two levels. Times are in the
    // slicer's own frames: a step shows when the box difference has risen
    // half-way, box_/2 - 0.5 frames after it happened.
    struct Slicer {
        std::vector<float> ring;  // the last 2 * box samples
        std::size_t oldest = 0;   // where the sample 2 * box back lies
        std::size_t middle = 0;   // where the sample box back lies
        double recent = 0;        // sum of the last box samples
        double older = 0;         // sum of the box samples before
        bool primed = false;
        float diff = 0;   // the last box difference
        float step = 0;   // typical height of a step, for the threshold
        float noise = 0;  // median size of the box difference
        int noiseFrames = 0;
        int level = 0;  // +1 or -1, held between steps; 0 before the first
        // The last step: its number, when it crossed the threshold, and its
        // height, measured for a box's length after the crossing.
        uint32_t seq = 0;
        double crossedAt = 0;
        double crossedBefore = 0;  // the step before
        float crossedAbove = 0;    // the threshold it crossed
        float peak = 0;
        int measuring = 0;  // frames left to measure its height
        double edge = 0;    // when it happened, as far as known
        // Events of the frame just sliced.
        bool flipped = false;    // a new step: edge, seq
        bool unseen = false;     // the step before it was missed (or there was none)
        double since = 0;        // then the line was at the other level since this
        bool settled = true;     // the last step's triangle has passed
        bool corrected = false;  // a step's edge was measured again:
        uint32_t correctedSeq = 0;
        double correctedEdge = 0;
    };

    // One serial receiver on the sliced signal taken with one sign.
    struct Receiver {
        int sign = 1;
        bool framing = false;   // inside a byte
        bool restSeen = false;  // the line has rested since the last broken frame
        double restFrom = 0;    // the line has been at mark since
        uint32_t restSeq = 0;   // the step that began the rest
        double start = 0;       // the start bit's edge
        uint32_t startSeq = 0;
        double anchor = 0;  // the last edge of the byte, at bit boundary anchorBit
        int anchorBit = 0;
        uint32_t anchorSeq = 0;
        int bit = 0;          // 0 start, 1..8 data, 9 stop
        double decideAt = 0;  // the bit is judged after this frame
        bool known = false;   // an edge at the bit's end told its level:
        bool knownMark = false;
        unsigned value = 0;
        double bitFrames = 0;  // learnt from valid packets
        double byteBit = 0;    // the bit length this byte's edges give, 0 none
        double learnt = 0;     // sum of the bytes' bit lengths since the last CR
        int learntBytes = 0;
        std::vector<uint8_t> bytes;  // since the last CR
    };

    void Frame(const std::byte* frame, std::vector<StackmatPacket>& out);
    void Slice(Slicer& s, float x, double now, bool hearing);
    void Measured(Slicer& s);
    void Choose();
    void Step(Receiver& r, const Slicer& s, double now, std::vector<StackmatPacket>& out);
    void Edge(Receiver& r, double edge, uint32_t seq, bool wasMark);
    void Schedule(Receiver& r);
    void Byte(Receiver& r, uint8_t byte, double end, std::vector<StackmatPacket>& out);
    void Reset(Receiver& r);
    void Adopt(Receiver& r, const Slicer& s);

    AudioFormat format_;
    double bitFrames_;  // nominal
    int box_;           // frames in each half of the step detector
    double invBox_;
    double delay_;  // frames from a step to its showing in the slicer
    float stepDecay_;
    float noiseRate_;               // the noise's median moves by this share a frame
    int noiseStart_;                // frames of the noise's first measure
    std::vector<std::byte> carry_;  // a partial frame
    uint64_t frame_ = 0;
    std::vector<Slicer> slicers_;  // one per channel
    int chosen_ = 0;
    Receiver receivers_[2];
    int locked_ = -1;           // receiver that gave the last packet
    uint64_t lockedUntil_ = 0;  // the other one is heard again after this frame
};

// Reads a packet from the bytes received before its CR; false when they are
// not one (wrong length, status, digit, checksum or missing LF).
bool ParseStackmatPacket(std::span<const uint8_t> beforeCr, StackmatPacket& packet);

}  // namespace murvo
