#include "storage/WaveInput.h"

#include <memory>

#include "storage/SafeFile.h"

namespace murvo {

WaveReader OpenWaveFile(const std::string& path) {
    const OpenedFile opened = OpenRegularFile(path, std::size_t(kMaxWaveBytes));
    if (opened.Fd < 0)
        return WaveReader(opened.Status == ReadStatus::Missing
                              ? "no such file"
                              : "cannot be read: " + opened.Reason);
    return WaveReader(std::make_unique<FdSource>(opened.Fd));
}

WaveRead ReadWave(const std::string& path) { return ReadWhole(OpenWaveFile(path)); }

}  // namespace murvo
