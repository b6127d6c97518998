#include "storage/SolveHistory.h"

#include <cstdio>
#include <ctime>
#include <unordered_map>

#include "storage/FilePaths.h"
#include "storage/FileText.h"

namespace murvo {
namespace {

constexpr std::string_view kFirstLine = "murvo-history 1";

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

const std::vector<HistoryEntry>& SolveHistory::Entries(PuzzleKind kind) const {
    static const std::vector<HistoryEntry> none;
    const auto it = pages_.find(kind);
    return it == pages_.end() ? none : it->second;
}

void SolveHistory::NoteRecorded(const PuzzlePage& page, std::optional<int64_t> date,
                                std::string comment) {
    if (!IsCubeKind(page.Kind) || page.SolveLog.empty()) return;
    pages_[page.Kind].push_back({std::string(page.SolveLog.back()), date, std::move(comment)});
}

void SolveHistory::Align(const PageSet& pages) {
    for (PuzzleKind kind : kCubeKinds) AlignPage(kind, pages.Page(kind).SolveLog);
}

void SolveHistory::AlignPage(PuzzleKind kind, const SolveLog& log) {
    std::vector<HistoryEntry>& old = pages_[kind];
    // In order: each log line takes the first entry of its line after the
    // last one taken. The places of each line's entries are found once, and
    // each line's cursor only moves forwards: linear in the entries and lines.
    // The entries move only once every line has found its own (the map
    // looks at their text).
    constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<size_t> taken(log.size(), kNone);
    {
        std::unordered_map<std::string_view, std::pair<std::vector<size_t>, size_t>> places;
        places.reserve(old.size());
        for (size_t k = 0; k < old.size(); ++k) places[old[k].LogLine].first.push_back(k);
        size_t next = 0;
        for (size_t i = 0; i < log.size(); ++i) {
            const auto found = places.find(log[i]);
            if (found == places.end()) continue;
            auto& [at, c] = found->second;
            while (c < at.size() && at[c] < next) ++c;
            if (c == at.size()) continue;
            taken[i] = at[c++];
            next = taken[i] + 1;
        }
    }
    std::vector<HistoryEntry> aligned;
    aligned.reserve(log.size());
    for (size_t i = 0; i < log.size(); ++i) {
        if (taken[i] != kNone)
            aligned.push_back(std::move(old[taken[i]]));
        else
            aligned.push_back({std::string(log[i]), std::nullopt, {}});
    }
    old = std::move(aligned);
}

void SolveHistory::SetEntries(PuzzleKind kind, std::vector<HistoryEntry> entries) {
    pages_[kind] = std::move(entries);
}

std::string HistoryPath(std::string_view executablePath) {
    return ExecutableBase(executablePath) + ".hst";
}

std::string HistoryText(const SolveHistory& history) {
    std::string out(kFirstLine);
    out += '\n';
    for (PuzzleKind kind : kCubeKinds) {
        out += '[' + FileSection(kind) + "]\n";
        for (const HistoryEntry& e : history.Entries(kind))
            out += HistoryAppendText(kind, e, false);
    }
    return out;
}

SolveHistory HistoryFromText(std::string_view text) {
    SolveHistory history;
    std::optional<PuzzleKind> current;
    std::vector<HistoryEntry> entries;
    // A page's section may come again further down (entries appended as
    // solves are recorded): its entries follow the earlier ones.
    std::map<PuzzleKind, std::vector<HistoryEntry>> pages;
    auto flush = [&] {
        if (current) {
            auto& all = pages[*current];
            all.insert(all.end(), std::make_move_iterator(entries.begin()),
                       std::make_move_iterator(entries.end()));
        }
        entries.clear();
    };
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.starts_with('[') && line.ends_with(']')) {
            flush();
            current.reset();
            const std::string_view name = line.substr(1, line.size() - 2);
            for (PuzzleKind kind : kCubeKinds)
                if (FileSection(kind) == name) current = kind;
            continue;
        }
        const size_t tab1 = line.find('\t');
        const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (!current || tab2 == std::string_view::npos) continue;
        HistoryEntry e;
        e.Date = ParseIsoDate(line.substr(0, tab1));
        e.Comment = UnescapeTabbed(line.substr(tab1 + 1, tab2 - tab1 - 1));
        e.LogLine = UnescapeTabbed(line.substr(tab2 + 1));
        entries.push_back(std::move(e));
    }
    flush();
    for (auto& [kind, all] : pages) history.SetEntries(kind, std::move(all));
    return history;
}

std::string HistoryAppendText(PuzzleKind kind, const HistoryEntry& entry, bool withSection) {
    std::string out;
    if (withSection) out += '[' + FileSection(kind) + "]\n";
    out += entry.Date ? FormatIsoDate(*entry.Date) : "-";
    out += '\t' + EscapeTabbed(entry.Comment) + '\t' + EscapeTabbed(entry.LogLine) + '\n';
    return out;
}

std::string HistoryFirstLine() { return std::string(kFirstLine) + '\n'; }

FileResult LoadHistory(const std::string& path, SolveHistory& history) {
    FileBytes file = ReadWholeFile(path);
    if (file.Status == ReadStatus::Unreadable) {
        history = SolveHistory();
        return FileResult::ReadFailure(path, file.Reason);
    }
    history = file.Status == ReadStatus::Read ? HistoryFromText(file.Bytes()) : SolveHistory();
    return FileResult::Success(path);
}

FileResult SaveHistory(const std::string& path, const SolveHistory& history) {
    return WriteFileAtomically(path, HistoryText(history));
}

std::string FormatIsoDate(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    const long offset = tm.tm_gmtoff;
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    char zone[40];
    std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60,
                  minutes % 60);
    return std::string(buf) + zone;
}

std::optional<int64_t> ParseIsoDate(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    // Digits where the form has them: sscanf alone takes a sign or a blank.
    constexpr std::string_view kForm = "dddd-dd-ddTdd:dd:dd";
    if (text.size() < kForm.size()) return std::nullopt;
    for (std::size_t i = 0; i < kForm.size(); ++i)
        if (kForm[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != kForm[i])
            return std::nullopt;
    const std::string copy(text);
    if (copy.size() < 20 ||
        std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) !=
            6 ||
        used != 19)
        return std::nullopt;
    // Years the writer gives back in four digits, whatever the local offset.
    if (y < 1900 || y > 9998 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60)
        return std::nullopt;
    int64_t offset = 0;
    const std::string_view zone = text.substr(19);
    if (zone != "Z") {
        int oh = 0, om = 0, zused = 0;
        const std::string z(zone);
        if (z.size() != 6 || (z[0] != '+' && z[0] != '-') ||
            std::sscanf(z.c_str() + 1, "%2d:%2d%n", &oh, &om, &zused) != 2 || zused != 5)
            return std::nullopt;
        offset = (oh * 60 + om) * 60 * (z[0] == '-' ? -1 : 1);
    }
    return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s - offset;
}

}  // namespace murvo
