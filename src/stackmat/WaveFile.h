#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "stackmat/StackmatDecoder.h"

// WAVE files for recordings of a timer's signal.
//
// WaveReader takes RIFF/WAVE with PCM of 8, 16, 24 or 32 bits or IEEE float
// of 32 bits (also in the extensible form), any number of channels, and hands
// out its samples a piece at a time, so that a recording of any length takes
// little memory. 16-bit PCM comes out as it is, every other form as 32-bit
// float. A file that is not RIFF/WAVE, has no "fmt " or "data" chunk or holds
// another encoding gives no samples and a reason. A data chunk whose size is
// 0 or runs past the end of the file is read to the end of the file
// (recorders killed mid-way leave such).
//
// Files are opened by storage/WaveInput through the checked reader.
//
//   WaveReader wave = OpenWaveFile("solve.wav");
//   if (!wave.Ok()) return wave.Reason();
//   for (auto s = wave.Next(); !s.empty(); s = wave.Next()) decoder.Feed(s);
namespace murvo {

// RIFF's sizes are 32-bit.
inline constexpr uint64_t kMaxWaveBytes = (uint64_t{1} << 32) + 8;

// Where a WaveReader takes its bytes from.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes; 0 at the end or on a failure (Error then says it).
    virtual std::size_t Read(std::byte* to, std::size_t size) = 0;
    // Passes over `size` bytes; false when the end came first.
    virtual bool Skip(uint64_t size);
    const std::string& Error() const { return error_; }

  protected:
    std::string error_;
};

// An open descriptor, closed with the source.
class FdSource : public ByteSource {
  public:
    explicit FdSource(int fd) : fd_(fd) {}
    ~FdSource() override;
    std::size_t Read(std::byte* to, std::size_t size) override;
    bool Skip(uint64_t size) override;

  private:
    int fd_;
};

class WaveReader {
  public:
    explicit WaveReader(std::unique_ptr<ByteSource> source);
    // A file that could not be opened: no samples, this reason.
    explicit WaveReader(std::string refusal);

    bool Ok() const { return reason_.empty(); }
    const std::string& Reason() const { return reason_; }
    const AudioFormat& Format() const { return format_; }

    // The next whole frames in Format(), some 64 KiB at most; empty at the end
    // of the data, or after a read error (Ok is then false).
    std::span<const std::byte> Next();

  private:
    void ReadHeader();
    bool Fail(std::string reason);

    std::unique_ptr<ByteSource> source_;
    std::string reason_;
    AudioFormat format_;
    bool floating_ = false;  // IEEE float in the file
    int width_ = 0;          // bytes a sample in the file
    uint64_t left_ = 0;      // bytes of data still to read
    std::vector<std::byte> raw_;
    std::size_t held_ = 0;  // bytes of a partial frame at the start of raw_
    std::vector<std::byte> out_;
};

struct WaveAudio {
    AudioFormat format;
    std::vector<std::byte> samples;  // interleaved, whole frames
};

struct WaveRead {
    bool ok = false;
    std::string reason;  // why not, when !ok
    WaveAudio audio;
};

// Whole files in memory, read by WaveReader.
WaveRead ReadWhole(WaveReader reader);
WaveRead ParseWave(std::span<const std::byte> file);

// A whole WAVE file holding these samples (16-bit PCM or 32-bit float).
std::vector<std::byte> EncodeWave(const WaveAudio& audio);

}  // namespace murvo
