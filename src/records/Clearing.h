#pragma once

#include <string>

#include "model/PageState.h"

// Reset and all-clear on the page records. The window stops its timers, sets
// its actions and runs the cancel step around these.
namespace murvo {

// Count, scramble, list, pending time and statistics back to their fresh
// values, the scrambler back to the user; the log is emptied. withRolling also
// clears the rolling record (the window then disables Btn<k>RASave). Target,
// scramble length, X and the net are kept.
void ClearCubePage(PuzzlePage& page, bool withRolling, const std::string& userName);

// The JSCC page and the contest's scramble list.
void ClearJsccPage(PuzzlePage& page, JsccContest& contest);

// The fewest-moves scramble and solution (the window enables its import and
// disables its save button).
void ClearFewestPage(PuzzlePage& page);

// Reset: ends a contest run and clears the page on show, keeping its rolling record.
void ResetPage(PageSet& pages, PuzzleKind onShow, JsccContest& contest,
               const std::string& userName);

// All-clear: ends a contest run and clears every page with its rolling record.
void ClearAllPages(PageSet& pages, JsccContest& contest, const std::string& userName);

}  // namespace murvo
