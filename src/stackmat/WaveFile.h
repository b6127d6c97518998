#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "stackmat/StackmatDecoder.h"

// WAVE files for recordings of a timer's signal.
//
// ReadWave takes RIFF/WAVE with PCM of 8, 16, 24 or 32 bits or IEEE float of
// 32 bits (also in the extensible form), any number of channels. 16-bit PCM
// comes back as it is, every other form as 32-bit float. A file that cannot be
// opened, is not RIFF/WAVE, has no "fmt " or "data" chunk or holds another
// encoding gives no samples and a reason. A data chunk cut short by the end
// of the file is read as far as it goes (recorders killed mid-way leave such).
namespace murvo {

struct WaveAudio {
    AudioFormat format;
    std::vector<std::byte> samples;  // interleaved, whole frames
};

struct WaveRead {
    bool ok = false;
    std::string reason;  // why not, when !ok
    WaveAudio audio;
};

WaveRead ReadWave(const std::string& path);
WaveRead ParseWave(std::span<const std::byte> file);

// A whole WAVE file holding these samples (16-bit PCM or 32-bit float).
std::vector<std::byte> EncodeWave(const WaveAudio& audio);

}  // namespace murvo
