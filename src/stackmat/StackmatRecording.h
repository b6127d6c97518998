#pragma once

#include <cstdint>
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
std::vector<StackmatChange> DecodeRecording(const WaveAudio& audio);

}  // namespace murvo
