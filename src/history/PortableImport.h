#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "model/PageState.h"
#include "storage/SafeFile.h"

// Taking a portable folder's data into the user's data folder, for someone
// who moves from a copy of the program in a folder of their own to the
// installed one. The settings, the side tools' settings, the record data
// (with what its journal holds) and the solve dates are copied; the portable
// folder is only read, never changed.
namespace murvo {

// What a portable folder holds, for the question asked before the import.
struct PortableSurvey {
    std::string FilesBase;  // "<folder>/murvo": names its files
    bool Settings = false;
    bool ToolSettings = false;
    bool Records = false;
    std::map<PuzzleKind, int> SolveCounts;  // per cube page, journal included
    int FewestSolutions = 0;                // 1 when the Fewest page holds a solution
    FileResult Problem;                     // a file that is there but cannot be read

    bool Empty() const { return !Settings && !ToolSettings && !Records; }
};

PortableSurvey SurveyPortableFolder(const std::string& folder);

// The question: the folder, the settings found and the solves per page.
std::string ImportQuestion(const PortableSurvey& survey);

// Copies the surveyed files over the data folder's (named from filesBase),
// after backing up the present record data and dates there. The data
// folder's records must be settled first (no journal of their own). Every
// file is read before anything is written; a failure names the file. The
// caller loads the settings and records again afterwards.
FileResult ImportPortableFolder(const PortableSurvey& survey, const std::string& filesBase,
                                int64_t now);

}  // namespace murvo
