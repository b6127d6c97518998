#pragma once

#include <string>
#include <string_view>

#include "model/PageState.h"
#include "storage/SafeFile.h"

// Scramble files: one section per cube page ("3x3", "2x2", "4x4", "5x5") with
// the saving user's NAME and the SCRAMBLE text.
namespace murvo {

struct SavedScramble {
    std::string Name;
    std::string Scramble;
};

// The page's section; empty texts when the file, the section or a key is
// missing, or the file is no INI file at all.
SavedScramble ReadScrambleFile(const std::string& path, PuzzleKind kind);

// Writes NAME then SCRAMBLE into the page's section, keeping every other
// section and key. A scramble never spans lines in the file.
FileResult WriteScrambleFile(const std::string& path, PuzzleKind kind, std::string_view userName,
                             std::string_view scramble);

// File dialog settings of a cube page.
struct ScrambleDialogSpec {
    std::string DefaultExtension;  // "s3x"
    std::string SaveFilter;
    std::string LoadFilter;
};
ScrambleDialogSpec ScrambleDialogFor(PuzzleKind kind);

}  // namespace murvo
