#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/PageState.h"

// The record data's journal: a small file beside it ("<file>-journal") that a
// change is appended to, so that a recorded solve reaches the disk in a few
// hundred bytes instead of a rewrite of the whole file. The record data file
// itself keeps its format; its next full write folds the journal in and
// removes it, and loading the file replays what a journal still holds.
//
// UTF-8 text, a first line "murvo-journal 1", then one line per change, its
// fields parted by tabs (escaped as the history file does) and ending in a
// checksum of the line:
//   R  section  kept lines  hash of the last kept line  the seven statistics
//      MEASURED  RAMEASURED  RAMCOUNT  count of new lines  the new lines...
//   F  SCRAMBLE  MEASURED      (the Fewest page)
// An entry sets the page as it then stood: replaying one twice, or on a file
// that already holds it, changes nothing.
namespace murvo {

std::string JournalPath(const std::string& recordDataPath);

std::string JournalFirstLine();
// The page's change since its log held `keptLines` lines (unchanged since).
std::string CubeJournalEntry(const PuzzlePage& page, std::size_t keptLines);
std::string FewestJournalEntry(const PuzzlePage& page);

struct JournalReplay {
    std::size_t Applied = 0;  // entries replayed
    // Entries left unreplayed: a line that fails its checksum, a change to a
    // log that does not hold the lines it was made on, an unknown first line.
    bool Rejected = false;
    bool TornTail = false;  // a last line cut short (killed mid-append): dropped
};

// Replays the journal's text onto pages loaded from the record data file,
// in order, stopping at the first entry that cannot be replayed.
JournalReplay ReplayJournal(std::string_view text, PageSet& pages);

// Renames the journal of the record data file to "<journal>.N", the first N
// free, and returns that name; nothing when it could not be moved.
std::optional<std::string> SetJournalAside(const std::string& recordDataPath);

}  // namespace murvo
