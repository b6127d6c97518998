#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "stackmat/StackmatState.h"
#include "stackmat/WaveFile.h"

// A whole recording of a timer's signal, decoded into the changes of what a
// listener would have known, in order.
namespace murvo {

struct StackmatChange {
    uint64_t atMs = 0;  // from the start of the recording
    StackmatReading reading;
    bool operator==(const StackmatChange&) const = default;
};

// Each valid packet that changes the reading gives one change at the moment
// its CR was read; a second without a valid packet gives a change to
// disconnected one second after the last packet, also at the recording's end.
//
// A recording in pieces, as a WaveReader hands them out:
//   RecordingDecoder d(wave.Format());
//   for (auto s = wave.Next(); !s.empty(); s = wave.Next()) Use(d.Feed(s));
//   Use(d.Finish());
class RecordingDecoder {
  public:
    explicit RecordingDecoder(AudioFormat format);
    std::vector<StackmatChange> Feed(std::span<const std::byte> samples);
    // The recording has ended.
    std::vector<StackmatChange> Finish();

  private:
    uint64_t MsAt(uint64_t frame) const;
    void SilenceUntil(uint64_t nowMs, std::vector<StackmatChange>& out);

    StackmatDecoder decoder_;
    StackmatMonitor monitor_;
    uint64_t lastMs_ = 0;
};

std::vector<StackmatChange> DecodeRecording(const WaveAudio& audio);

// A format the decoder takes from a recording: 8 to 192 kHz, 1 to 16
// channels. A file may say anything else.
bool IsRecordingFormat(const AudioFormat& format);

}  // namespace murvo
