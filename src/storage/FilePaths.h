#pragma once

#include <string>
#include <string_view>

// The files that lie beside the executable are named after it without its
// extension: "murvo" keeps "murvo.ini", "murvo. ini" and "murvo.adf";
// "Murvo.exe" keeps "Murvo.ini".
namespace murvo {

// The executable's full path without the extension of its file name (a dot in
// a folder name or at the start of the file name is no extension).
std::string ExecutableBase(std::string_view executablePath);

std::string SettingsPath(std::string_view executablePath);      // base + ".ini"
std::string ToolSettingsPath(std::string_view executablePath);  // base + ". ini"
std::string RecordDataPath(std::string_view executablePath);    // base + ".adf"

}  // namespace murvo
