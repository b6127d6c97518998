#include "history/SolveTransfer.h"

#include <set>
#include <tuple>

#include "records/Recording.h"
#include "records/Statistics.h"
#include "timer/TimeText.h"

namespace murvo {
namespace {

// The import asks nothing and plays nothing.
class QuietPorts : public SoundSink, public DialogPort {
  public:
    void PlayWave(const std::string&) override {}
    void PlayBeep(Beep) override {}
    void ShowMessage(const std::string&) override {}
    Answer AskYesNo(const std::string&, const std::string&) override { return Answer::No; }
    Answer AskOkCancel(const std::string&, const std::string&) override { return Answer::Cancel; }
    std::optional<std::string> OpenFile(const FileDialogSpec&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const FileDialogSpec&) override { return std::nullopt; }
    std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<uint32_t> ChooseColour(uint32_t) override { return std::nullopt; }
    std::optional<std::string> AskText(const std::string&) override { return std::nullopt; }
};

// What makes two solves the same: the recorded time (-1 for a DNF), the scramble
// and the date.
using SolveKey = std::tuple<int64_t, std::string, std::optional<int64_t>>;

int64_t RoundedMs(int64_t ms) { return (ms + 5) / 10 * 10; }

SolveKey KeyOf(const ExchangeSolve& s) {
    return {s.Dnf ? -1 : RoundedMs(s.RawMs) + 2000 * s.PlusTwos, s.Scramble, s.Date};
}

// The pending time the stop and the +2 presses would have left.
std::string PendingFor(const ExchangeSolve& s, TimeForm form) {
    if (s.Dnf) return std::string(kDnf) + ' ';
    std::string pending = ToPageForm(FormatMs(s.RawMs, true), form) + ' ';
    for (int i = 0; i < s.PlusTwos; ++i) pending += "P+2 ";
    return pending;
}

}  // namespace

std::optional<LogSolve> ParseLogLine(std::string_view line) {
    const size_t sep = line.find(" : ");
    if (sep == std::string_view::npos) return std::nullopt;
    LogSolve out;
    const std::string_view time = line.substr(0, sep);
    std::string_view rest = line.substr(sep + 3);
    std::string_view extras;
    if (const size_t colon = rest.find(':'); colon != std::string_view::npos) {
        extras = rest.substr(colon + 1);
        rest = rest.substr(0, colon);
    }
    out.Scramble = std::string(rest);
    size_t i = 0;
    while (i < extras.size()) {
        while (i < extras.size() && extras[i] == ' ') ++i;
        size_t end = extras.find(' ', i);
        if (end == std::string_view::npos) end = extras.size();
        if (extras.substr(i, end - i) == "P") ++out.PlusTwos;
        i = end;
    }
    if (time == kDnf) {
        out.Dnf = true;
        out.PlusTwos = 0;
    } else {
        if (time.empty() || time.find_first_not_of("0123456789:.") != std::string_view::npos)
            return std::nullopt;
        out.FinalMs = TimeToMs(time);
    }
    return out;
}

std::vector<ExchangeSolve> ExportSolves(const PuzzlePage& page, const SolveHistory& history) {
    SolveHistory aligned = history;
    aligned.AlignPage(page.Kind, page.SolveLog);
    const std::vector<HistoryEntry>& entries = aligned.Entries(page.Kind);
    std::vector<ExchangeSolve> out;
    for (size_t i = 0; i < page.SolveLog.size(); ++i) {
        const auto solve = ParseLogLine(page.SolveLog[i]);
        if (!solve) continue;  // a line edited beyond reading
        ExchangeSolve s;
        s.Dnf = solve->Dnf;
        s.PlusTwos = solve->PlusTwos;
        s.RawMs = solve->Dnf ? 0 : std::max<int64_t>(0, solve->FinalMs - 2000 * solve->PlusTwos);
        s.Scramble = solve->Scramble;
        s.Order = CubeOrder(page.Kind);
        if (i < entries.size()) {
            s.Date = entries[i].Date;
            s.Comment = entries[i].Comment;
        }
        out.push_back(std::move(s));
    }
    return out;
}

std::string ExportText(const PuzzlePage& page, const SolveHistory& history, ExportFormat format) {
    const auto solves = ExportSolves(page, history);
    return format == ExportFormat::CsTimer
               ? WriteCsTimerJson(solves, CubeOrder(page.Kind), TabCaption(page.Kind))
               : WriteCsTimerCsv(solves);
}

std::string ImportPlan::Summary() const {
    return std::to_string(ToAdd.size()) + " solves, " + std::to_string(PlusTwoSolves) + " +2, " +
           std::to_string(DnfSolves) + " DNF";
}

std::string ImportPlan::Question(PuzzleKind kind) const {
    std::string text = TabCaption(kind) + " に追加します: " + Summary();
    if (Duplicates > 0)
        text += "\n同じ記録が既にある " + std::to_string(Duplicates) + " 件は除きます。";
    if (OtherPuzzles > 0)
        text += "\nほかのパズルの " + std::to_string(OtherPuzzles) + " 件は除きます。";
    return text + "\n\n追加しますか？";
}

ImportPlan PlanImport(const PuzzlePage& page, const SolveHistory& history,
                      const std::vector<ExchangeSolve>& solves) {
    std::set<SolveKey> present;
    for (const ExchangeSolve& s : ExportSolves(page, history)) present.insert(KeyOf(s));
    ImportPlan plan;
    const int order = CubeOrder(page.Kind);
    for (const ExchangeSolve& s : solves) {
        if (s.Order != kUnstatedOrder && s.Order != order) {
            ++plan.OtherPuzzles;
            continue;
        }
        if (!present.insert(KeyOf(s)).second) {
            ++plan.Duplicates;
            continue;
        }
        if (s.Dnf)
            ++plan.DnfSolves;
        else if (s.PlusTwos > 0)
            ++plan.PlusTwoSolves;
        plan.ToAdd.push_back(s);
    }
    return plan;
}

bool RecountForAverageCount(PuzzlePage& page) {
    if (!IsCubeKind(page.Kind) || page.CountedWith == 0 || page.CountedWith == page.AverageCount)
        return false;
    PuzzlePage counted(page.Kind);
    counted.AverageCount = page.AverageCount;
    QuietPorts quiet;
    const TimerSettings settings;
    const JsccContest noContest;
    const RecordPorts ports{quiet, quiet, {}, {}};
    for (std::size_t i = 0; i < page.SolveLog.size(); ++i) {
        const auto solve = ParseLogLine(page.SolveLog[i]);
        if (solve) {
            counted.ScrambleText = solve->Scramble;
            counted.PendingTime =
                solve->Dnf
                    ? std::string(kDnf) + ' '
                    : ToPageForm(FormatMs(solve->FinalMs, true), TimeFormOf(page.Kind)) + ' ';
            RecordSolve(counted, noContest, settings, ports, RecordSource::Import);
        }
        // The log's own lines stand, so that the rolling record's number
        // counts them; a line past reading counts as a solve without a time.
        counted.SolveLog.resize(i);
        counted.SolveLog.push_back(page.SolveLog[i]);
        counted.SolveCount = static_cast<int>(i + 1);
    }
    page.MeasuredList = counted.MeasuredList;
    page.AverageOf = counted.AverageOf;
    page.Fastest = counted.Fastest;
    page.Slowest = counted.Slowest;
    page.RollingAverage = counted.RollingAverage;
    page.RollingFastest = counted.RollingFastest;
    page.RollingSlowest = counted.RollingSlowest;
    page.RollingList = counted.RollingList;
    page.RollingCount = counted.RollingCount;
    page.CountedWith = page.AverageCount;
    return true;
}

void ApplyImport(PuzzlePage& page, SolveHistory& history, const ImportPlan& plan) {
    if (!IsCubeKind(page.Kind)) return;
    history.AlignPage(page.Kind, page.SolveLog);
    const std::string scramble = page.ScrambleText;
    const std::string pending = page.PendingTime;
    QuietPorts quiet;
    const TimerSettings settings;  // no target sound
    const JsccContest noContest;
    const RecordPorts ports{quiet, quiet, {}, {}};
    for (const ExchangeSolve& s : plan.ToAdd) {
        page.ScrambleText = s.Scramble;
        page.PendingTime = PendingFor(s, TimeFormOf(page.Kind));
        if (RecordSolve(page, noContest, settings, ports, RecordSource::Import).Recorded)
            history.NoteRecorded(page, s.Date, s.Comment);
    }
    page.ScrambleText = scramble;
    page.PendingTime = pending;
}

}  // namespace murvo
