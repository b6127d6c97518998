#include "records/Recording.h"

#include <vector>

#include "records/Statistics.h"
#include "timer/TimeText.h"

namespace murvo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string_view> Entries(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i == text.size()) break;
        size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        out.push_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

// The pending time taken apart: laps first, then the time, then its marks.
struct Pending {
    std::vector<std::string_view> Laps;
    std::string_view Time;  // empty when there is none
    int Penalties = 0;
    bool Dnf = false;
};

Pending ParsePending(std::string_view text) {
    Pending p;
    for (std::string_view e : Entries(text)) {
        if (e == "P+2") {
            ++p.Penalties;
        } else if (e == kDnf) {
            p.Dnf = true;
        } else if (p.Time.empty() && e.front() == 'L') {
            p.Laps.push_back(e.substr(1));
        } else if (p.Time.empty()) {
            p.Time = e;
        }
    }
    return p;
}

}  // namespace

std::string AddTwoSecondsToLastResult(std::string_view list) {
    size_t end = list.size();
    while (end > 0 && list[end - 1] == ' ') --end;
    size_t start = list.rfind(' ', end == 0 ? 0 : end - 1);
    start = (start == std::string_view::npos || end == 0) ? 0 : start + 1;
    const std::string_view last = list.substr(start, end - start);
    if (last.empty() || last.back() == 'F') return std::string(list);
    const size_t dot = last.find('.');
    if (dot == std::string_view::npos) return std::string(list);
    size_t digits = dot;
    while (digits > 0 && IsDigit(last[digits - 1])) --digits;
    if (digits == dot) return std::string(list);
    const int64_t seconds = IntOrZero(last.substr(digits, dot - digits)) + 2;
    std::string out(list.substr(0, start + digits));
    out += std::to_string(seconds);
    out += list.substr(start + dot);
    return out;
}

void ClearPendingTime(PuzzlePage& page) { page.PendingTime.clear(); }

std::string SolveLogLine(std::string_view finalTime, std::string_view scramble,
                         std::string_view extras) {
    std::string line(finalTime);
    line += " : ";
    line += scramble;
    if (!extras.empty()) {
        line += ':';
        line += extras;
    }
    return line;
}

RecordOutcome RecordSolve(PuzzlePage& page, const JsccContest& contest,
                          const TimerSettings& settings, const RecordPorts& ports,
                          RecordSource source) {
    RecordOutcome out;
    const bool cube = IsCubeKind(page.Kind);
    const bool jscc = page.Kind == PuzzleKind::Jscc;
    if (!cube && !(jscc && contest.InProgress)) return out;

    const Pending pending = ParsePending(page.PendingTime);
    const bool dnf = pending.Dnf && (jscc || source == RecordSource::Import);
    if (!dnf && pending.Time.empty()) return out;

    const TimeForm form = TimeFormOf(page.Kind);
    const int x = page.AverageCount;

    // Laps and penalties: the log's extras, and the final time after +2s.
    // The time is parsed once; the texts below are printed from values.
    std::string extras;
    for (std::string_view lap : pending.Laps) {
        extras += ' ';
        extras += ToSecondsForm(lap);
        extras += ' ';
    }
    Result result;
    if (dnf) {
        result = Result::Of(kDnf);
    } else {
        const int64_t ms = TimeToMs(pending.Time) + int64_t{2000} * pending.Penalties;
        for (int i = 0; i < pending.Penalties; ++i) extras += " P";
        // Without a penalty the time stays as the timer wrote it.
        result = {pending.Penalties > 0 ? FormatInForm(ms, form) : std::string(pending.Time), ms,
                  false};
        out.Display = FormatMs(ms, false);
        if (ports.ShowTime) ports.ShowTime(out.Display);
    }

    if (cube) page.SolveLog.push_back(SolveLogLine(result.Text, page.ScrambleText, extras));

    const int solvesBefore = page.SolveCount;
    ResultList list = ResultList::Parse(page.MeasuredList);
    list.Append(result);
    ++page.SolveCount;
    if (x >= 0) list.KeepLast(static_cast<std::size_t>(x));
    page.Fastest = list.FastestText();
    page.Slowest = list.SlowestText();
    page.MeasuredList = list.Print();

    if (cube && !dnf) {
        // The overall mean weighs times only; a DNF there was imported (the
        // timer marks none on a cube page) and its log line tells it.
        int timedBefore = solvesBefore;
        for (size_t i = 0; i + 1 < page.SolveLog.size(); ++i)
            if (page.SolveLog[i].starts_with(std::string(kDnf) + ' ')) --timedBefore;
        if (timedBefore < 0) timedBefore = 0;
        page.AllAverage =
            FormatInForm(OverallMeanMs(TimeToMs(page.AllAverage), timedBefore, result.Ms), form);
    }
    const bool full = page.SolveCount >= x;
    int64_t averageMs = 0;
    if (full) {
        averageMs = RoundToHundredths(list.AverageOfXMs(x));
        page.AverageOf = FormatInForm(averageMs, form);
    }

    if (cube && full) {
        const int64_t rollingMs = TimeToMs(page.RollingAverage);
        const int fastest = list.Fastest();
        const int64_t fastestMs = fastest < 0 ? 0 : list[static_cast<std::size_t>(fastest)].Ms;
        const bool better = page.RollingAverage == kNoAverage || averageMs < rollingMs ||
                            (averageMs == rollingMs && fastestMs < TimeToMs(page.RollingFastest));
        if (better) {
            page.RollingAverage = page.AverageOf;
            page.RollingFastest = page.Fastest;
            page.RollingSlowest = page.Slowest;
            page.RollingList = page.MeasuredList;
            page.RollingCount = page.SolveCount;
            out.RollingRecordSet = true;
        }
    }

    out.RollingSaveEnabled = cube && full;
    out.ContestFinished =
        jscc && contest.InProgress && page.SolveCount == static_cast<int>(contest.Scrambles.size());
    out.Recorded = true;
    // Known before the callback, so that the caller can make sure of the disk
    // before the question opens.
    out.TargetBeaten = cube && !dnf && result.Ms < TimeToMs(page.TargetTime);
    if (ports.Recorded) ports.Recorded(out);

    if (out.TargetBeaten) {
        if (!settings.TargetSound.empty()) ports.Sound.PlayWave(settings.TargetSound);
        if (ports.Dialogs.AskYesNo(kTargetCaption, kTargetQuestion) == Answer::Yes) {
            page.TargetTime = result.Text;
            if (ports.WriteTarget) ports.WriteTarget(page.Kind, out.Display);
            out.TargetRewritten = true;
        }
    }

    return out;
}

}  // namespace murvo
