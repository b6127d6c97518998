#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/ExchangeFormats.h"
#include "model/PageState.h"
#include "storage/SolveHistory.h"

// Taking a cube page's solves out to other timers and bringing theirs in.
// An import only ever adds: the statistics and the rolling record come out
// as the record action gives them, as if every solve had been timed here, and
// a solve that is already there is left out.
namespace murvo {

// A solve-log line taken apart: "41.12 : R U F2: P" is 41.12 with one +2.
struct LogSolve {
    int64_t FinalMs = 0;  // with its penalties; 0 for a DNF
    int PlusTwos = 0;
    bool Dnf = false;
    std::string Scramble;
};
std::optional<LogSolve> ParseLogLine(std::string_view line);

// The page's solves, oldest first, with the dates and comments of its history.
std::vector<ExchangeSolve> ExportSolves(const PuzzlePage& page, const SolveHistory& history);

enum class ExportFormat { CsTimer, Csv };
std::string ExportText(const PuzzlePage& page, const SolveHistory& history, ExportFormat format);

// Where an export goes and in which format: the filter pair the user chose
// (kExportFilter: 0 the csTimer backup, 1 csTimer's CSV) decides, and its
// extension is added to a name that does not end with it; a dialog that
// cannot tell the pair (-1) leaves it to the name's ending.
struct ExportTarget {
    std::string Path;
    ExportFormat Format = ExportFormat::CsTimer;
    bool operator==(const ExportTarget&) const = default;
};
ExportTarget ExportTargetFor(const std::string& path, int filter);

struct ImportPlan {
    // In the file's order, each time cut to the hundredth as the other timer
    // shows it (csTimer's 12345 ms is 12.34).
    std::vector<ExchangeSolve> ToAdd;
    int64_t PlusTwoSolves = 0;  // of ToAdd
    int64_t DnfSolves = 0;      // of ToAdd
    int64_t Duplicates = 0;     // the same time as shown, scramble and date is already there
    std::vector<LeftOutGroup> LeftOut;  // what the reader left out, unread

    // Solves of other puzzles the file holds.
    int64_t OtherPuzzleSolves() const;
    // "n solves, m +2, k DNF"
    std::string Summary() const;
    // What the question before the import shows: the counts, and by name the
    // sessions of the page's cube left out as other events.
    std::string Question(PuzzleKind kind) const;
};

// What an import of the solves read into the page would add.
ImportPlan PlanImport(const PuzzlePage& page, const SolveHistory& history, ExchangeRead read);

// Counts the page's statistics that depend on X (the measured list, fastest,
// slowest, average of X and the rolling record) again from its solve log
// with its X, when the record file says they were counted with another (a
// change of X that never reached the records, a settings file edited by
// hand). The log and the overall mean stay as they are. True when it did.
bool RecountForAverageCount(PuzzlePage& page);

// Records every planned solve on the page, with the statistics and the
// rolling record the record action gives one solve after another, but
// without a question or a sound (a beaten target is not offered), and notes
// its date and comment in the history. The page's scramble and pending time
// are kept. Time and memory linear in the solves: the counts the record
// action needs are kept as values, the texts printed once at the end.
// `progress` (may be empty) hears the solves done and the whole now and
// then; false from it stops the import with the page and history as they
// were, and ApplyImport then returns false.
bool ApplyImport(PuzzlePage& page, SolveHistory& history, const ImportPlan& plan,
                 const std::function<bool(std::size_t, std::size_t)>& progress = {});

}  // namespace murvo
