#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/ExchangeFormats.h"
#include "model/PageState.h"
#include "storage/SolveHistory.h"

// Taking a cube page's solves out to other timers and bringing theirs in.
// An import only ever adds: every solve goes through the record action, so
// the statistics and the rolling record come out as if it had been timed
// here, and a solve that is already there is left out.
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

struct ImportPlan {
    std::vector<ExchangeSolve> ToAdd;  // in the file's order
    int PlusTwoSolves = 0;             // of ToAdd
    int DnfSolves = 0;                 // of ToAdd
    int Duplicates = 0;                // the same time, scramble and date is already there
    int OtherPuzzles = 0;              // the file says they were another puzzle

    // "n solves, m +2, k DNF"
    std::string Summary() const;
    // What the question before the import shows.
    std::string Question(PuzzleKind kind) const;
};

// What an import of solves into the page would add.
ImportPlan PlanImport(const PuzzlePage& page, const SolveHistory& history,
                      const std::vector<ExchangeSolve>& solves);

// Counts the page's statistics that depend on X (the measured list, fastest,
// slowest, average of X and the rolling record) again from its solve log
// with its X, when the record file says they were counted with another (a
// change of X that never reached the records, a settings file edited by
// hand). The log and the overall mean stay as they are. True when it did.
bool RecountForAverageCount(PuzzlePage& page);

// Records every planned solve on the page, as the record action does but
// without a question or a sound (a beaten target is not offered), and notes
// its date and comment in the history. The page's scramble and pending time
// are kept.
void ApplyImport(PuzzlePage& page, SolveHistory& history, const ImportPlan& plan);

}  // namespace murvo
