#pragma once

#include <optional>
#include <string>

#include "model/PageState.h"
#include "storage/RecordJournal.h"
#include "storage/SafeFile.h"

// The record data file: statistics, lists and solve logs of the four cube
// pages, and the Fewest page's scramble and solution.
namespace murvo {

// Fills the cube pages' statistics, lists (with their trailing blank), rolling
// count, the X they were counted with (CountedWith, key "RECORD") and solve
// log (SolveCount follows the log), and the Fewest page's scramble and
// solution. Keys that are missing load as an empty page; the
// solve log ends at the first missing or empty numbered key. Other pages and
// fields are untouched. The result is a failure only when a file is there but
// cannot be read; the pages are then loaded as from a missing file, and the
// caller should not save over the file without asking. The file's text is
// cleaned as IniFile does (BOM, UTF-16, NUL bytes, a "[" line without "]");
// when that skipped anything (NUL bytes, characters CP932 cannot hold) the
// result is a success with Damaged set: every record that could be read is
// loaded, and the caller should ask before saving over the file.
//
// The solve logs keep the file's text and point into it: a log costs little
// more than its lines. With `rest`, the load also keeps the file's other
// sections and keys (a few lines), so that a later save need not read the
// file again.
struct RecordFileRest {
    std::string Text;    // the file without its solve logs (CP932)
    bool Known = false;  // the file was read (or is missing): Text stands for it
};
//
// A journal beside the file (storage/RecordJournal.h) is replayed onto the
// pages after the file is read, unless the file could not be read; `replay`
// tells what it held, `identity` what file was read. A file replaced while
// it is read (the program writing it whole) is read again, so that a reader
// never sees the old file without the journal that went with it.
FileResult LoadRecordData(const std::string& path, PageSet& pages, RecordFileRest* rest = nullptr,
                          JournalReplay* replay = nullptr, FileIdentity* identity = nullptr);

// Writes every cube page's section afresh and the Fewest page's two keys,
// keeping every other section and the Fewest page's other keys. One atomic
// write: a refused write leaves the old file as it was. The other sections
// come from `rest` when it is known (the file as the last load found it),
// else from the file itself. The file then holds everything: its journal is
// removed (a journal that cannot be removed makes the save a failure). The
// journal first notes the file about to be written (a fold line), so that a
// kill between the two leaves a journal that still fits. `written` tells
// what file the save left.
FileResult SaveRecordData(const std::string& path, const PageSet& pages,
                          const RecordFileRest* rest = nullptr, FileIdentity* written = nullptr);

// The file's bytes as a save of what it holds (its journal replayed) would
// write them; nothing when it cannot be read. Writes nothing.
std::optional<std::string> RecordDataText(const std::string& path);

// Moves what LoadRecordData fills from one set of pages to another, leaving
// every other field of `to` as it was.
void MoveRecords(PageSet& from, PageSet& to);

// Whether the rolling-data save button is on after loading.
bool RollingRecordComplete(const PuzzlePage& page);

}  // namespace murvo
