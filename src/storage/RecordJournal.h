#pragma once

#include <cstddef>
#include <cstdint>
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
// UTF-8 text, a first line "murvo-journal 2", the size and a hash of the
// record data file the journal was made on (as the last whole write left
// it), then one line per change, its fields parted by tabs (escaped as the
// history file does) and ending in a checksum of the line:
//   R  section  kept lines  hash of the last kept line  the seven statistics
//      MEASURED  RAMEASURED  RAMCOUNT  count of new lines  the new lines...
//   F  SCRAMBLE  MEASURED      (the Fewest page)
//   N  size  hash              (the file is about to be written whole as
//                               this: the lines before are all in it)
// An entry sets the page as it then stood: replaying one twice, or on a file
// that already holds it, changes nothing. A journal applies only to the file
// it was made on, or to the file a fold named in it.
namespace murvo {

std::string JournalPath(const std::string& recordDataPath);

// A record data file as it lies on the disk: its size and a hash of its bytes.
struct FileIdentity {
    uint64_t Size = 0;
    uint64_t Hash = 0;
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentityOf(std::string_view bytes);
// The same, over bytes that come in pieces.
class IdentityBuilder {
  public:
    void Add(std::string_view bytes);
    FileIdentity Identity() const { return {size_, hash_}; }

  private:
    uint64_t size_ = 0;
    uint64_t hash_ = 14695981039346656037ull;
};

// The first line of a journal made on the file `base`.
std::string JournalFirstLine(const FileIdentity& base);
// The line written into the journal just before the file is written whole
// as `next`.
std::string JournalFoldLine(const FileIdentity& next);
// The page's change since its log held `keptLines` lines (unchanged since).
std::string CubeJournalEntry(const PuzzlePage& page, std::size_t keptLines);
std::string FewestJournalEntry(const PuzzlePage& page);

struct JournalReplay {
    std::size_t Applied = 0;  // entries replayed
    // Entries left unreplayed: a change to a log that does not hold the
    // lines it was made on, a line of an unknown kind.
    bool Rejected = false;
    // Made on another file (one put back by hand, a journal copied from
    // another folder), or of an unknown form: nothing was replayed.
    bool Foreign = false;
    // Lines cut short by a kill mid-append (at the end, or followed by the
    // lines of later appends): never acknowledged as written, dropped.
    bool TornTail = false;
    std::size_t Torn = 0;  // how many
};

// Replays the journal's text onto pages loaded from the record data file
// `file`, in order: from the start when the journal was made on that file,
// after the fold line that names it when a fold was cut short before the
// journal went; nothing when neither. A line that fails its checksum is
// skipped; an entry that does not fit its page is skipped too, and said.
JournalReplay ReplayJournal(std::string_view text, const FileIdentity& file, PageSet& pages);

// Renames the journal of the record data file to "<journal>.N", the first N
// free, and returns that name; nothing when it could not be moved.
std::optional<std::string> SetJournalAside(const std::string& recordDataPath);

}  // namespace murvo
