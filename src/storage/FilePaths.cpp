#include "storage/FilePaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace murvo {

std::string LinkTarget(const std::string& link) {
    // The link's size may be 0 (procfs) or change meanwhile: grow until it fits.
    std::vector<char> buf(256);
    for (;;) {
        const ssize_t n = readlink(link.c_str(), buf.data(), buf.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < buf.size()) return std::string(buf.data(), n);
        if (buf.size() >= (1u << 20)) return {};
        buf.resize(buf.size() * 2);
    }
}

std::string RunningExecutablePath() {
    std::string path = LinkTarget("/proc/self/exe");
    if (path.empty() || path.front() != '/') return {};
    // The kernel marks a file replaced or removed since the start; its
    // folder is still where the program's files lie.
    constexpr std::string_view kDeleted = " (deleted)";
    struct stat st {};
    if (path.ends_with(kDeleted) && stat(path.c_str(), &st) != 0)
        path.resize(path.size() - kDeleted.size());
    return path;
}

std::string ExecutableBase(std::string_view executablePath) {
    const auto slash = executablePath.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const auto dot = executablePath.rfind('.');
    if (dot == std::string_view::npos || dot <= nameStart) return std::string(executablePath);
    return std::string(executablePath.substr(0, dot));
}

std::string SettingsPath(std::string_view executablePath) {
    return ExecutableBase(executablePath) + ".ini";
}

std::string ToolSettingsPath(std::string_view executablePath) {
    return ExecutableBase(executablePath) + ". ini";
}

std::string RecordDataPath(std::string_view executablePath) {
    return ExecutableBase(executablePath) + ".adf";
}

}  // namespace murvo
