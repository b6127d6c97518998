#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/PageState.h"
#include "storage/SafeFile.h"

// Scramble files: one section per cube page ("3x3", "2x2", "4x4", "5x5") with
// the saving user's NAME and the SCRAMBLE text.
namespace murvo {

struct SavedScramble {
    std::string Name;
    std::string Scramble;
};

// A scramble file holds two short lines; a file picked in a dialog that is
// larger than this is no scramble file and is not read.
inline constexpr std::size_t kMaxScrambleFileBytes = 1 << 20;

// What the load action finds in a file the user picked.
struct ScrambleLoad {
    // A failure when the file is missing, is a folder, a pipe or a device,
    // cannot be read or is larger than kMaxScrambleFileBytes; its message
    // names the file. The file is never opened before these checks, so a
    // pipe cannot block the caller.
    FileResult Result;
    bool HasSection = false;  // the page's section is there
    // Empty texts when the section or a key is missing, or the file is no
    // INI file at all.
    SavedScramble Scramble;
};
ScrambleLoad LoadScrambleFile(const std::string& path, PuzzleKind kind);

// Told when a file lacks the page's section; names the file and the puzzle.
std::string NoSectionMessage(const std::string& path, PuzzleKind kind);

// The save action's write: NAME then SCRAMBLE into the page's section, every
// other section and key kept, the scramble on one line. It refuses (the file
// left byte for byte as it was) a file that is a folder, a pipe or a device,
// that is larger than kMaxScrambleFileBytes, that has a line the INI layer
// would drop (a report, a text), whose page section holds keys other than NAME
// and SCRAMBLE (the settings or the record data), or that is one of the
// `reserved` files (the program's own, compared as files, not as spellings of
// a path).
FileResult SaveScrambleFile(const std::string& path, PuzzleKind kind, std::string_view userName,
                            std::string_view scramble, const std::vector<std::string>& reserved);

// File dialog settings of a cube page.
struct ScrambleDialogSpec {
    std::string DefaultExtension;  // "s3x"
    std::string SaveFilter;
    std::string LoadFilter;
};
ScrambleDialogSpec ScrambleDialogFor(PuzzleKind kind);

}  // namespace murvo
