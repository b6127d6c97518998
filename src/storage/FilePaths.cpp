#include "storage/FilePaths.h"

namespace murvo {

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
