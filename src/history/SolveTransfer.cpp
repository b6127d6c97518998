#include "history/SolveTransfer.h"

#include <algorithm>
#include <unordered_set>

#include "records/Recording.h"
#include "records/Statistics.h"
#include "timer/TimeText.h"

namespace murvo {
namespace {

// The import asks nothing and plays nothing.
class QuietPorts : public SoundSink, public NoDialogs {
  public:
    void PlayWave(const std::string&) override {}
    void PlayBeep(Beep) override {}
};

// The time the other timer shows: cut to the hundredth.
int64_t ShownMs(int64_t ms) { return ms < 0 ? 0 : ms / 10 * 10; }

// What makes two solves the same: the recorded time as shown (-1 for a
// DNF), the scramble and the date; hashed once, compared in full on a match.
struct SolveKey {
    const ExchangeSolve* Solve;
    std::size_t Hash;

    static int64_t Recorded(const ExchangeSolve& s) {
        return s.Dnf ? -1 : ShownMs(s.RawMs) + 2000 * s.PlusTwos;
    }
    static SolveKey Of(const ExchangeSolve& s) {
        std::size_t h = std::hash<std::string>{}(s.Scramble);
        auto mix = [&h](uint64_t v) {
            h ^= std::hash<uint64_t>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        };
        mix(static_cast<uint64_t>(Recorded(s)));
        mix(s.Date ? static_cast<uint64_t>(*s.Date) : 0x5a5a5a5aULL);
        mix(s.Date.has_value());
        return {&s, h};
    }
    bool operator==(const SolveKey& o) const {
        return Recorded(*Solve) == Recorded(*o.Solve) && Solve->Date == o.Solve->Date &&
               Solve->Scramble == o.Solve->Scramble;
    }
};
struct SolveKeyHash {
    std::size_t operator()(const SolveKey& k) const { return k.Hash; }
};

// The text the record action gives a solve: its time in the page's form
// with the penalties in, as the stop and the +2 presses leave it; "DNF".
std::string RecordedText(const ExchangeSolve& s, TimeForm form) {
    if (s.Dnf) return kDnf;
    return FormatInForm(s.RawMs + int64_t{2000} * s.PlusTwos, form);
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

int64_t ImportPlan::OtherPuzzleSolves() const {
    int64_t n = 0;
    for (const LeftOutGroup& g : LeftOut)
        if (!g.SameCube) n += g.Solves;
    return n;
}

ExportTarget ExportTargetFor(const std::string& path, int filter) {
    auto endsWith = [&path](std::string_view ending) {
        if (path.size() < ending.size()) return false;
        for (std::size_t i = 0; i < ending.size(); ++i) {
            const char c = path[path.size() - ending.size() + i];
            if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != ending[i]) return false;
        }
        return true;
    };
    if (filter < 0) return {path, endsWith(".csv") ? ExportFormat::Csv : ExportFormat::CsTimer};
    const ExportFormat format = filter == 1 ? ExportFormat::Csv : ExportFormat::CsTimer;
    const std::string_view ending = format == ExportFormat::Csv ? ".csv" : ".txt";
    return {endsWith(ending) ? path : path + std::string(ending), format};
}

std::string ImportPlan::Summary() const {
    return std::to_string(ToAdd.size()) + " solves, " + std::to_string(PlusTwoSolves) + " +2, " +
           std::to_string(DnfSolves) + " DNF";
}

std::string ImportPlan::Question(PuzzleKind kind) const {
    std::string text = TabCaption(kind) + " に追加します: " + Summary();
    if (Duplicates > 0)
        text += "\n同じ記録が既にある " + std::to_string(Duplicates) + " 件は除きます。";
    // The cube's other events by name, a few at most.
    constexpr std::size_t kNamed = 8;
    std::string named;
    std::size_t groups = 0;
    int64_t rest = 0;
    for (const LeftOutGroup& g : LeftOut) {
        if (!g.SameCube) continue;
        if (groups++ < kNamed)
            named += (named.empty() ? "" : "、") + g.Name + " " + std::to_string(g.Solves) + " 件";
        else
            rest += g.Solves;
    }
    if (groups > 0) {
        text += "\n" + TabCaption(kind) + " のほかの種目の " + named;
        if (groups > kNamed)
            text +=
                "、ほか " + std::to_string(groups - kNamed) + " 組 " + std::to_string(rest) + " 件";
        text += " は除きます。";
    }
    if (const int64_t others = OtherPuzzleSolves(); others > 0)
        text += "\nほかのパズルの " + std::to_string(others) + " 件は除きます。";
    return text + "\n\n追加しますか？";
}

ImportPlan PlanImport(const PuzzlePage& page, const SolveHistory& history, ExchangeRead read) {
    const std::vector<ExchangeSolve> there = ExportSolves(page, history);
    std::unordered_set<SolveKey, SolveKeyHash> present;
    present.reserve(there.size() + read.Solves.size());
    for (const ExchangeSolve& s : there) present.insert(SolveKey::Of(s));
    ImportPlan plan;
    plan.LeftOut = std::move(read.LeftOut);
    // The solves kept move down in place: no second copy of the file's solves.
    std::vector<ExchangeSolve>& solves = read.Solves;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < solves.size(); ++i) {
        ExchangeSolve& s = solves[i];
        s.RawMs = ShownMs(s.RawMs);
        if (!present.insert(SolveKey::Of(s)).second) {
            ++plan.Duplicates;
            continue;
        }
        if (s.Dnf)
            ++plan.DnfSolves;
        else if (s.PlusTwos > 0)
            ++plan.PlusTwoSolves;
        if (kept != i) {
            // The set points at the solve: it moves, and its key with it.
            present.erase(SolveKey::Of(s));
            solves[kept] = std::move(s);
            present.insert(SolveKey::Of(solves[kept]));
        }
        ++kept;
    }
    present.clear();
    solves.resize(kept);
    plan.ToAdd = std::move(solves);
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

bool ApplyImport(PuzzlePage& page, SolveHistory& history, const ImportPlan& plan,
                 const std::function<bool(std::size_t, std::size_t)>& progress) {
    if (!IsCubeKind(page.Kind) || plan.ToAdd.empty()) return true;
    const TimeForm form = TimeFormOf(page.Kind);
    const int x = page.AverageCount;
    const std::size_t n = plan.ToAdd.size();

    // The results the page's measured list holds, then those of the import:
    // the window of the last X slides over them as the record action's list
    // would, one solve after the other.
    const ResultList before = ResultList::Parse(page.MeasuredList);
    std::vector<TimeValue> all;
    all.reserve(before.Size() + n);
    for (std::size_t i = 0; i < before.Size(); ++i) all.push_back({before[i].Ms, before[i].Dnf});
    std::vector<std::string> lines;
    lines.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const ExchangeSolve& s = plan.ToAdd[k];
        const std::string text = RecordedText(s, form);
        std::string extras;
        if (!s.Dnf)
            for (int p = 0; p < s.PlusTwos; ++p) extras += " P";
        lines.push_back(SolveLogLine(text, s.Scramble, extras));
        all.push_back({s.Dnf ? 0 : s.RawMs + int64_t{2000} * s.PlusTwos, s.Dnf});
        if (progress && k % 4096 == 0 && !progress(k, n)) return false;
    }

    // The overall mean leaves out the log's DNF lines (imported ones).
    int64_t dnfLines = 0;
    const std::string dnfStart = std::string(kDnf) + ' ';
    for (const std::string_view line : page.SolveLog)
        if (line.starts_with(dnfStart)) ++dnfLines;
    int64_t meanMs = TimeToMs(page.AllAverage);
    bool meanChanged = false;

    bool rollingNone = page.RollingAverage == kNoAverage;
    int64_t rollingMs = TimeToMs(page.RollingAverage);
    int64_t rollingFastestMs = TimeToMs(page.RollingFastest);
    std::optional<std::size_t> rollingEnd;  // the last result of the best window
    int rollingCount = 0;

    ResultWindow window(x);
    for (std::size_t i = 0; i < before.Size(); ++i) window.Append(all[i]);
    const int countBefore = page.SolveCount;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t at = before.Size() + k;
        const TimeValue r = all[at];
        window.Append(r);
        const int64_t count = int64_t{countBefore} + static_cast<int64_t>(k) + 1;
        if (!r.Dnf) {
            const int64_t timedBefore = std::max<int64_t>(0, count - 1 - dnfLines);
            meanMs = OverallMeanMs(meanMs, timedBefore, r.Ms);
            meanChanged = true;
        } else {
            ++dnfLines;
        }
        if (count < x) continue;
        const int64_t averageMs = RoundToHundredths(window.AverageMs());
        const int64_t fastestMs = window.FastestMs();
        if (rollingNone || averageMs < rollingMs ||
            (averageMs == rollingMs && fastestMs < rollingFastestMs)) {
            rollingNone = false;
            rollingMs = averageMs;
            // The fastest as its text reads back: "99.99" when the window holds no time.
            rollingFastestMs = window.AnyTime() ? fastestMs : TimeToMs("99.99");
            rollingEnd = at;
            rollingCount = static_cast<int>(count);
        }
        if (progress && k % 4096 == 0 && !progress(n + k, 2 * n)) return false;
    }

    // The texts of a window, printed once: the results that were in the
    // list keep the text they had.
    const int64_t width = x < 0 ? static_cast<int64_t>(all.size()) : x;
    auto listEndingAt = [&](std::size_t end) {
        ResultList list;
        const std::size_t first = end + 1 > static_cast<std::size_t>(width)
                                      ? end + 1 - static_cast<std::size_t>(width)
                                      : 0;
        for (std::size_t i = first; i <= end; ++i) {
            if (i < before.Size())
                list.Append(before[i]);
            else
                list.Append(Result{RecordedText(plan.ToAdd[i - before.Size()], form), all[i].Ms,
                                   all[i].Dnf});
        }
        return list;
    };

    // Everything in place at once: nothing above touched the page.
    history.AlignPage(page.Kind, page.SolveLog);
    for (std::size_t k = 0; k < n; ++k) {
        page.SolveLog.push_back(lines[k]);
        history.NoteRecorded(page, plan.ToAdd[k].Date, plan.ToAdd[k].Comment);
    }
    page.SolveCount = countBefore + static_cast<int>(n);
    const ResultList last = listEndingAt(all.size() - 1);
    page.MeasuredList = last.Print();
    page.Fastest = last.FastestText();
    page.Slowest = last.SlowestText();
    if (meanChanged) page.AllAverage = FormatInForm(meanMs, form);
    if (page.SolveCount >= x)
        page.AverageOf = FormatInForm(RoundToHundredths(last.AverageOfXMs(x)), form);
    if (rollingEnd) {
        const ResultList best = listEndingAt(*rollingEnd);
        page.RollingAverage = FormatInForm(rollingMs, form);
        page.RollingFastest = best.FastestText();
        page.RollingSlowest = best.SlowestText();
        page.RollingList = best.Print();
        page.RollingCount = rollingCount;
    }
    return true;
}

}  // namespace murvo
