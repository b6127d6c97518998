#pragma once

#include <string>
#include <string_view>

#include "storage/SafeFile.h"

// Where the settings and records lie. A portable folder keeps them beside
// the executable: so it is when that folder is writable, or already holds the
// settings or the record data (kept there even when it is read-only, so that
// records are never silently left behind). Otherwise, as for a program
// installed into system folders, each user keeps them in their own data
// folder, $XDG_DATA_HOME/murvo, with the same file names; an unset, empty or
// relative XDG_DATA_HOME means ~/.local/share, the way every desktop
// program on Linux reads that variable.
namespace murvo {

struct DataPlace {
    std::string Folder;     // empty when no folder can be named (no home)
    std::string FilesBase;  // Folder + "/" + the executable's name: names the files
    bool Portable = true;
};

// The choice for the executable at executablePath (an absolute path), with
// the environment given: xdgDataHome and home may be null (unset).
DataPlace ChooseDataPlace(std::string_view executablePath, const char* xdgDataHome,
                          const char* home);
// The same with this process's environment; without HOME the user's home
// comes from the password database.
DataPlace ChooseDataPlace(std::string_view executablePath);

// Makes the user's data folder, and any missing folder above it, with mode
// 0700; nothing to do for a portable folder. Fails when the folder cannot be
// made or what is there is not a folder.
FileResult PrepareDataFolder(const DataPlace& place);

// Where the files the program ships (Sample.wav) lie: beside the executable,
// unless it has none there and lies in "<prefix>/bin" with the files in
// "<prefix>/share/murvo", as an installed program does.
std::string ProgramFilesFolder(std::string_view executablePath);

}  // namespace murvo
