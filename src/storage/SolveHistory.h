#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/PageState.h"
#include "storage/SafeFile.h"

// The date (and an imported comment) of every solve of the cube pages, kept in
// a file of its own beside the record data, whose format stays as it is.
//
// Each entry carries the solve-log line it belongs to, so the history follows
// the log through anything that changes it: Align keeps, in order, the
// entries whose lines are still in the log and gives lines it has never seen
// (solves recorded before the history existed) no date. A cleared page
// therefore has an empty history, and a log edited by hand keeps the dates of
// the lines that survived.
namespace murvo {

struct HistoryEntry {
    std::string LogLine;
    std::optional<int64_t> Date;  // Unix seconds
    std::string Comment;

    bool operator==(const HistoryEntry&) const = default;
};

class SolveHistory {
  public:
    // One entry per line of the page's solve log, in the same order.
    const std::vector<HistoryEntry>& Entries(PuzzleKind kind) const;

    // Call right after the record added the page's last log line.
    void NoteRecorded(const PuzzlePage& page, std::optional<int64_t> date,
                      std::string comment = {});

    // Matches the history to every cube page's log as it now stands.
    void Align(const PageSet& pages);
    void AlignPage(PuzzleKind kind, const SolveLog& log);

    // The entries as they were read or set, before any alignment.
    void SetEntries(PuzzleKind kind, std::vector<HistoryEntry> entries);

  private:
    std::map<PuzzleKind, std::vector<HistoryEntry>> pages_;
};

// Beside the record data: base + ".hst".
std::string HistoryPath(std::string_view executablePath);

// UTF-8 text: a first line "murvo-history 1", then per cube page a line
// "[3x3]" and one line per solve "date<TAB>comment<TAB>log line", the date in
// ISO 8601 with its offset or "-" when unknown; tabs, line breaks and
// backslashes are written as \t, \n, \r and \\. A page's section may come
// again further down, its entries then follow the earlier ones (solves are
// appended as they are recorded). A missing file is an empty
// history; an unreadable one is a read failure and an empty history.
FileResult LoadHistory(const std::string& path, SolveHistory& history);
FileResult SaveHistory(const std::string& path, const SolveHistory& history);
std::string HistoryText(const SolveHistory& history);
// One entry to append at the end of the file (after HistoryFirstLine when the
// file is new), with its page's section line first when the file's last
// section is another page's: a section that comes again adds to the page.
std::string HistoryAppendText(PuzzleKind kind, const HistoryEntry& entry, bool withSection);
std::string HistoryFirstLine();
SolveHistory HistoryFromText(std::string_view text);

// ISO 8601 with the local offset: "2026-12-15T21:50:12+09:00"; and back,
// accepting any offset or "Z".
std::string FormatIsoDate(int64_t unixSeconds);
std::optional<int64_t> ParseIsoDate(std::string_view text);

}  // namespace murvo
