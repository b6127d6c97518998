#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/PageState.h"
#include "storage/SafeFile.h"

// Dated copies of the record data (and its solve history), taken before any
// step that removes solves. They lie in a folder beside the executable named
// for the program ("murvo-backups"), as "murvo-20261215-215012.adf" with its
// ".hst", a later copy of the same second numbered on past the highest
// there ("-2", "-3", ...; a number freed by the rotation is never taken
// again); the newest ten are kept.
namespace murvo {

inline constexpr int kBackupsKept = 10;

// The files a backup covers, and where the copies go.
struct BackupPlace {
    std::string RecordData;  // murvo.adf
    std::string History;     // murvo.hst
    std::string Folder;      // murvo-backups
    std::string Stem;        // murvo
};
BackupPlace BackupPlaceFor(std::string_view executablePath);

struct BackupInfo {
    std::string RecordData;  // the copy of the record data
    std::string History;     // the copy of the history (may be missing)
    int64_t Date = 0;        // Unix seconds, from the name
    int Sequence = 1;        // the copy's number within its second: "-2" is 2
    bool Readable = false;
    std::map<PuzzleKind, int> SolveCounts;  // per cube page
    int64_t Solves() const;                 // on every cube page
};

// Copies the record data and history as they are on disk now, then removes
// all but the newest kept. Nothing to copy (no record data yet) is a success
// and makes no backup; record data that cannot be read is a read failure. A
// refused copy leaves the older backups alone. The history's copy is made
// first: a backup listed is always whole.
FileResult MakeBackup(const BackupPlace& place, int64_t now, int kept = kBackupsKept);

// What backups cut short by a kill left in the folder: temporaries of its
// files, and a history copy whose record data never followed. Returns how
// many files went.
std::size_t RemoveBackupLeftovers(const BackupPlace& place);

// Where the results of the JSCC page go before a new contest clears them:
// "<folder>/<stem>-YYYYMMDD-HHMMSS-jscc.txt" (not a backup of the record
// data, so never listed, restored or rotated away).
std::string ContestResultsPath(const BackupPlace& place, int64_t now);
// Writes the report text of those results there; never over another file.
FileResult SaveContestResults(const std::string& path, std::string_view reportBytes);

// Newest first: by date, and within a second by number.
std::vector<BackupInfo> ListBackups(const BackupPlace& place);

// The newest backup whose record data can be read.
std::optional<BackupInfo> NewestReadableBackup(const BackupPlace& place);
// The backup to offer when the record data cannot be read: the newest that
// can be read and holds solves; without one, the newest that can be read.
std::optional<BackupInfo> BackupToOffer(const BackupPlace& place);

// "2026-12-15 21:50:12  3x3x3 12 / 2x2x2 0 / 4x4x4 3 / 5x5x5 0"
std::string DescribeBackup(const BackupInfo& backup);

// Puts the backup in place of the record data and history, after backing up
// the present ones (dated now); present record data that cannot be read is
// moved into the folder as "<stem>-<date>-unreadable.adf", which is never
// listed nor rotated away. The caller then loads the record data again.
FileResult RestoreBackup(const BackupPlace& place, const BackupInfo& backup, int64_t now);

}  // namespace murvo
