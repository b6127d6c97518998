#include "storage/PageReport.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "records/Statistics.h"
#include "storage/Cp932.h"
#include "storage/ErrorText.h"
#include "timer/TimeText.h"

namespace murvo {

namespace {

// The time part of a log entry: its text before the first " :" (the whole
// entry when it has none).
std::string_view TimePart(std::string_view entry) {
    const auto colon = entry.find(" :");
    return colon == std::string_view::npos ? entry : entry.substr(0, colon);
}

// Brackets the time part of the first entry whose time part equals fastest,
// then, looking at the entries as they now read, of the first whose time part
// equals slowest; an entry that is both is bracketed once.
void MarkEntries(std::vector<std::string>& entries, std::string_view fastest,
                 std::string_view slowest) {
    for (std::string_view wanted : {fastest, slowest}) {
        for (std::string& e : entries) {
            const std::string_view time = TimePart(e);
            if (time != wanted) continue;
            e = "(" + std::string(time) + ")" + e.substr(time.size());
            break;
        }
    }
}

// The mean of every time in a list in the page's form; "N/A" when no time
// counts (an empty list, or DNF only).
std::string MeanLine(std::string_view list, PuzzleKind kind) {
    const auto results = SplitResults(list);
    const bool anyTime =
        std::any_of(results.begin(), results.end(), [](const ListResult& r) { return !r.IsDnf(); });
    if (!anyTime) return kNoAverage;
    return ToPageForm(PlainMean(list), TimeFormOf(kind));
}

struct ReportFigures {
    const char* title;
    std::string average;
    std::string mean;
    std::string fastest;
    std::string slowest;
    std::vector<std::string> entries;  // unnumbered, unmarked
};

std::vector<std::string> Layout(const PuzzlePage& page, const ReportContext& c, ReportFigures f) {
    const bool en = c.EnglishLabels;
    const std::string n = std::to_string(CubeOrder(page.Kind));
    std::vector<std::string> lines = {
        std::string("---------- ") + f.title + " - " + c.DateTime + " ----------",
        "",
        c.UserName,
        n + "x" + n + "x" + n,
        "",
        "Average of " + std::to_string(page.AverageCount) + " : " + f.average,
        "",
        std::string(en ? "Average : " : "平均 : ") + f.mean,
        std::string(en ? "Fastest : " : "最速 : ") + f.fastest,
        std::string(en ? "Slowest : " : "最遅 : ") + f.slowest,
        "",
        en ? "Individual Times : " : "個々のタイム : ",
    };
    MarkEntries(f.entries, f.fastest, f.slowest);
    for (std::size_t i = 0; i < f.entries.size(); ++i)
        lines.push_back(std::to_string(i + 1) + ") " + f.entries[i]);
    return lines;
}

}  // namespace

std::string ReportDateTime(const CalendarTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.Year, t.Month, t.Day,
                  t.Hour, t.Minute, t.Second);
    return text;
}

std::vector<std::string> RecentReport(const PuzzlePage& page, const ReportContext& context) {
    ReportFigures f{"Murvo Report", page.AverageOf, MeanLine(page.MeasuredList, page.Kind),
                    page.Fastest,   page.Slowest,   {}};
    // X below 1 lists nothing; the log bounds every read.
    const std::size_t x = page.AverageCount > 0 ? static_cast<std::size_t>(page.AverageCount) : 0;
    const std::size_t m = std::min(x, page.SolveLog.size());
    f.entries.assign(page.SolveLog.end() - static_cast<std::ptrdiff_t>(m), page.SolveLog.end());
    return Layout(page, context, std::move(f));
}

std::vector<std::string> RollingReport(const PuzzlePage& page, const ReportContext& context) {
    ReportFigures f{"Murvo RA Report",   page.RollingAverage, MeanLine(page.RollingList, page.Kind),
                    page.RollingFastest, page.RollingSlowest, {}};
    if (page.AverageCount > 0) {
        const std::size_t x = static_cast<std::size_t>(page.AverageCount);
        std::vector<std::string> times;
        for (const ListResult& r : SplitResults(page.RollingList)) times.emplace_back(r.Text);

        const std::size_t end =
            page.RollingCount > 0 ? static_cast<std::size_t>(page.RollingCount) : 0;
        bool logHoldsRecord = end >= x && end <= page.SolveLog.size() && times.size() == x;
        for (std::size_t i = 0; logHoldsRecord && i < x; ++i)
            logHoldsRecord = TimePart(page.SolveLog[end - x + i]) == times[i];
        if (logHoldsRecord)
            f.entries.assign(page.SolveLog.begin() + static_cast<std::ptrdiff_t>(end - x),
                             page.SolveLog.begin() + static_cast<std::ptrdiff_t>(end));
        else
            f.entries = std::move(times);
    }
    return Layout(page, context, std::move(f));
}

std::vector<std::string> TextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (last) break;
        start = end + 1;
    }
    return lines;
}

std::string ReportFileBytes(const std::vector<std::string>& lines) {
    std::string utf8;
    for (const std::string& line : lines) {
        utf8 += line;
        utf8 += "\r\n";
    }
    return Utf8ToCp932(utf8);
}

FileResult WriteReportFile(const std::string& path, const std::vector<std::string>& lines) {
    struct stat st {};
    // Replacing a pipe or a device by a plain file is not what the user asked.
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return FileResult::Failure(path,
                                   S_ISDIR(st.st_mode) ? ErrorText(EISDIR) : NotRegularFileText());
    return WriteFileAtomically(path, ReportFileBytes(lines));
}

bool FitsCp932(std::string_view utf8) {
    // The converter writes kReplacementChar for what it cannot hold, and
    // nothing else becomes that character.
    const auto count = [](std::string_view s) { return std::count(s.begin(), s.end(), '?'); };
    return count(Utf8ToCp932(utf8)) == count(utf8);
}

ReportFileKind ReportDialogFor(int order) {
    const std::string n = std::to_string(order);
    const std::string ext = n + "x" + n;
    return {ext, ext + "x" + n + "データ (*." + ext + ")|*." + ext + "|すべてのファイル (*.*)|*.*"};
}

}  // namespace murvo
