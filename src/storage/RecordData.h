#pragma once

#include <string>

#include "model/PageState.h"
#include "storage/SafeFile.h"

// The record data file: statistics, lists and solve logs of the four cube
// pages, and the Fewest page's scramble and solution.
namespace murvo {

// Fills the cube pages' statistics, lists (with their trailing blank), rolling
// count and solve log (SolveCount follows the log), and the Fewest page's
// scramble and solution. Keys that are missing load as an empty page; the
// solve log ends at the first missing or empty numbered key. Other pages and
// fields are untouched. The result is a failure only when a file is there but
// cannot be read; the pages are then loaded as from a missing file, and the
// caller should not save over the file without asking. The file's text is
// cleaned as IniFile does (BOM, UTF-16, NUL bytes, a "[" line without "]");
// when that skipped anything (NUL bytes, characters CP932 cannot hold) the
// result is a success with Damaged set: every record that could be read is
// loaded, and the caller should ask before saving over the file.
FileResult LoadRecordData(const std::string& path, PageSet& pages);

// Writes every cube page's section afresh and the Fewest page's two keys,
// keeping every other section and the Fewest page's other keys. One atomic
// write: a refused write leaves the old file as it was.
FileResult SaveRecordData(const std::string& path, const PageSet& pages);

// Whether the rolling-data save button is on after loading.
bool RollingRecordComplete(const PuzzlePage& page);

}  // namespace murvo
