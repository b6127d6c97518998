#include "storage/SoundFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace murvo {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

std::string ResolveSoundPath(std::string_view setting, const std::string& baseDir) {
    const std::string_view path = Trim(setting);
    if (path.empty() || path.front() == '/' || baseDir.empty()) return std::string(path);
    std::string full = baseDir;
    if (full.back() != '/') full += '/';
    return full + std::string(path);
}

bool IsWaveFile(const std::string& path) {
    if (path.empty()) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st = {};
    char header[12] = {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    ::read(fd, header, sizeof header) == ssize_t(sizeof header) &&
                    std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0;
    ::close(fd);
    return ok;
}

void PlaySoundSetting(SoundSink& sink, std::string_view setting, const std::string& baseDir,
                      std::optional<Beep> emptyBeep) {
    const std::string path = ResolveSoundPath(setting, baseDir);
    if (path.empty()) {
        if (emptyBeep) sink.PlayBeep(*emptyBeep);
        return;
    }
    if (IsWaveFile(path))
        sink.PlayWave(path);
    else
        sink.PlayBeep(emptyBeep.value_or(Beep::Default));
}

}  // namespace murvo
