#pragma once

#include <string>

#include "stackmat/WaveFile.h"

// WAVE recordings opened through the checked reader (OpenRegularFile): a
// folder, a device, a named pipe or a file larger than a RIFF file can be
// is refused without being read, so nothing blocks and nothing grows.
// The reasons name no file; the caller does.
namespace murvo {

WaveReader OpenWaveFile(const std::string& path);
// The whole file in memory.
WaveRead ReadWave(const std::string& path);

}  // namespace murvo
