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
    int channels = 1;        // the channels are averaged
    SampleType type = SampleType::Int16;
    std::size_t BytesPerFrame() const {
        return std::size_t(channels) * (type == SampleType::Int16 ? 2 : 4);
    }
};

struct StackmatPacket {
    char status = 'I';      // 'I', 'A', ' ', 'S', 'L', 'R', 'C'
    uint32_t timeMs = 0;    // the timer's time; Gen 3 counts in hundredths
    int digits = 5;         // 5 on Gen 3, 6 on Gen 4
    uint64_t endFrame = 0;  // the frame at which the closing CR was read
    bool operator==(const StackmatPacket&) const = default;
};

class StackmatDecoder {
  public:
    explicit StackmatDecoder(AudioFormat format);

    // Interleaved samples in the decoder's format.
    std::vector<StackmatPacket> Feed(std::span<const std::byte> bytes);

    const AudioFormat& Format() const { return format_; }
    uint64_t FramesSeen() const { return frame_; }
    // Seconds from the first frame fed to the given frame.
    double SecondsAt(uint64_t frame) const { return double(frame) / format_.sampleRate; }

  private:
    // One serial receiver on the signal taken with one sign.
    struct Receiver {
        int sign = 1;
        bool framing = false;   // inside a byte
        bool restSeen = false;  // the line has rested since the last broken frame
        double start = 0;       // frame of the start bit's edge
        int bit = 0;            // 0 start, 1..8 data, 9 stop
        double sum = 0;         // signal over the middle of the bit
        unsigned value = 0;
        std::vector<uint8_t> bytes;  // since the last CR
    };

    void Sample(float x, std::vector<StackmatPacket>& out);
    void Step(Receiver& r, float x, int level, std::vector<StackmatPacket>& out);
    void Byte(Receiver& r, uint8_t byte, std::vector<StackmatPacket>& out);

    AudioFormat format_;
    double bitFrames_;
    std::vector<std::byte> carry_;  // a partial frame
    uint64_t frame_ = 0;
    float peak_ = 0;  // recent signal peak, for the slicer's threshold
    float peakDecay_;
    int level_ = 1;  // the slicer's output, with hysteresis
    Receiver receivers_[2];
    int locked_ = -1;           // receiver that gave the last packet
    uint64_t lockedUntil_ = 0;  // the other one is heard again after this frame
};

// Reads a packet from the bytes received before its CR; false when they are
// not one (wrong length, status, digit, checksum or missing LF).
bool ParseStackmatPacket(std::span<const uint8_t> beforeCr, StackmatPacket& packet);

}  // namespace murvo
