#pragma once

#include <string>
#include <string_view>

// The files that lie beside the executable are named after it without its
// extension: "murvo" keeps "murvo.ini", "murvo. ini" and "murvo.adf";
// "Murvo.exe" keeps "Murvo.ini".
namespace murvo {

// The running program's own file, as the kernel names it (the process's
// "exe" link in procfs), byte for byte: a folder named in Shift_JIS bytes
// comes back as those bytes, which no text conversion could promise. Empty
// when it cannot be found; the program must then not guess a folder.
std::string RunningExecutablePath();

// The target of a symbolic link, byte for byte; empty when link is none.
std::string LinkTarget(const std::string& link);

// The executable's full path without the extension of its file name (a dot in
// a folder name or at the start of the file name is no extension).
std::string ExecutableBase(std::string_view executablePath);

std::string SettingsPath(std::string_view executablePath);      // base + ".ini"
std::string ToolSettingsPath(std::string_view executablePath);  // base + ". ini"
std::string RecordDataPath(std::string_view executablePath);    // base + ".adf"

}  // namespace murvo
