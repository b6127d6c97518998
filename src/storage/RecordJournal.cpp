#include "storage/RecordJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "storage/FileText.h"
#include "storage/IniFile.h"

namespace murvo {
namespace {

// Journals of the first form name no file; they are replayed as they were.
constexpr std::string_view kFirstLineV1 = "murvo-journal 1";
constexpr std::string_view kFirstLineV2 = "murvo-journal 2";

constexpr uint64_t kFnvOffset = 14695981039346656037ull;

// FNV-1a, 64 bits: to tell a torn or edited line, the last kept log line,
// and the file a journal was made on.
uint64_t Hash(std::string_view text, uint64_t h = kFnvOffset) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The last kept line is known by its form in the file: a line that the
// window holds with a trailing blank reads back from the file without it.
uint64_t LineHash(std::string_view line) { return Hash(IniFile::ReadBack(line)); }

std::string Hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

template <typename T>
std::optional<T> Number(std::string_view text, int base = 10) {
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

std::string Sealed(std::string line) {
    line += '\t';
    line += Hex(Hash(line));
    line += '\n';
    return line;
}

void Field(std::string& line, std::string_view value) {
    line += '\t';
    line += EscapeTabbed(value);
}

// The page fields an R entry carries, in order.
std::vector<std::string*> CubeFields(PuzzlePage& p) {
    return {&p.AllAverage,     &p.AverageOf,      &p.Fastest,      &p.Slowest,    &p.RollingAverage,
            &p.RollingFastest, &p.RollingSlowest, &p.MeasuredList, &p.RollingList};
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return parts;
        start = tab + 1;
    }
}

bool ApplyCube(const std::vector<std::string_view>& f, PageSet& pages) {
    // R section kept hash 9 fields RAMCOUNT count lines...
    if (f.size() < 15) return false;
    std::optional<PuzzleKind> kind;
    for (PuzzleKind k : kCubeKinds)
        if (FileSection(k) == f[1]) kind = k;
    const auto kept = Number<std::size_t>(f[2]);
    const auto lastHash = Number<uint64_t>(f[3], 16);
    const auto rollingCount = Number<int>(f[13]);
    const auto count = Number<std::size_t>(f[14]);
    if (!kind || !kept || !lastHash || !rollingCount || !count || f.size() != 15 + *count)
        return false;
    PuzzlePage& page = pages.Page(*kind);
    SolveLog& log = page.SolveLog;
    if (*kept > log.size() || (*kept > 0 ? LineHash(log[*kept - 1]) : 0) != *lastHash) return false;
    // The lines and values as the window held them, so that the fold writes
    // the bytes its own save would have; a line that reads back empty would
    // end the log in the file, and is never written so.
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < *count; ++i) {
        lines.push_back(UnescapeTabbed(f[15 + i]));
        if (IniFile::ReadBack(lines.back()).empty()) return false;
    }
    log.resize(*kept);
    for (const std::string& line : lines) log.push_back(line);
    const std::vector<std::string*> fields = CubeFields(page);
    for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = UnescapeTabbed(f[4 + i]);
    page.RollingCount = *rollingCount;
    page.SolveCount = static_cast<int>(log.size());
    return true;
}

bool ApplyFewest(const std::vector<std::string_view>& f, PageSet& pages) {
    if (f.size() != 3) return false;
    PuzzlePage& page = pages.Page(PuzzleKind::Fewest);
    page.ScrambleText = UnescapeTabbed(f[1]);
    page.SolutionText = UnescapeTabbed(f[2]);
    return true;
}

std::string IdentityFields(const FileIdentity& id) {
    return std::to_string(id.Size) + '\t' + Hex(id.Hash);
}

std::optional<FileIdentity> ParseIdentity(std::string_view size, std::string_view hash) {
    const auto s = Number<uint64_t>(size);
    const auto h = Number<uint64_t>(hash, 16);
    if (!s || !h) return std::nullopt;
    return FileIdentity{*s, *h};
}

// A line of the journal, its checksum checked: its fields, or nothing.
std::optional<std::vector<std::string_view>> SealedFields(std::string_view line) {
    const std::size_t seal = line.rfind('\t');
    if (seal == std::string_view::npos) return std::nullopt;
    const auto sum = Number<uint64_t>(line.substr(seal + 1), 16);
    if (!sum || *sum != Hash(line.substr(0, seal + 1))) return std::nullopt;
    return SplitTabs(line.substr(0, seal));
}

}  // namespace

std::string JournalPath(const std::string& recordDataPath) { return recordDataPath + "-journal"; }

FileIdentity IdentityOf(std::string_view bytes) {
    IdentityBuilder b;
    b.Add(bytes);
    return b.Identity();
}

void IdentityBuilder::Add(std::string_view bytes) {
    size_ += bytes.size();
    hash_ = Hash(bytes, hash_);
}

std::string JournalFirstLine(const FileIdentity& base) {
    return std::string(kFirstLineV2) + '\t' + IdentityFields(base) + '\n';
}

std::string JournalFoldLine(const FileIdentity& next) {
    return Sealed("N\t" + IdentityFields(next));
}

std::string CubeJournalEntry(const PuzzlePage& page, std::size_t keptLines) {
    const SolveLog& log = page.SolveLog;
    if (keptLines > log.size()) keptLines = log.size();
    std::string line = "R";
    Field(line, FileSection(page.Kind));
    Field(line, std::to_string(keptLines));
    Field(line, Hex(keptLines > 0 ? LineHash(log[keptLines - 1]) : 0));
    for (std::string* f : CubeFields(const_cast<PuzzlePage&>(page))) Field(line, *f);
    Field(line, std::to_string(page.RollingCount));
    Field(line, std::to_string(log.size() - keptLines));
    for (std::size_t i = keptLines; i < log.size(); ++i) Field(line, log[i]);
    return Sealed(std::move(line));
}

std::string FewestJournalEntry(const PuzzlePage& page) {
    std::string line = "F";
    Field(line, page.ScrambleText);
    Field(line, page.SolutionText);
    return Sealed(std::move(line));
}

JournalReplay ReplayJournal(std::string_view text, const FileIdentity& file, PageSet& pages) {
    JournalReplay replay;
    if (text.empty()) return replay;
    // The whole lines; a last one without its end was cut by a kill.
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            replay.TornTail = true;
            ++replay.Torn;
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    if (lines.empty()) return replay;

    // Where the file's own changes begin: the start when the journal was made
    // on it (or names no file), after the last fold line that names it.
    std::optional<std::size_t> from;
    const std::vector<std::string_view> head = SplitTabs(lines[0]);
    if (lines[0] == kFirstLineV1) {
        from = 1;
    } else if (head.size() == 3 && head[0] == kFirstLineV2) {
        if (ParseIdentity(head[1], head[2]) == file) from = 1;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto f = SealedFields(lines[i]);
        if (f && f->size() == 3 && (*f)[0] == "N" && ParseIdentity((*f)[1], (*f)[2]) == file)
            from = i + 1;
    }
    if (!from) {
        replay.Foreign = true;
        return replay;
    }
    for (std::size_t i = *from; i < lines.size(); ++i) {
        const auto f = SealedFields(lines[i]);
        if (!f) {
            // Cut by a kill, then followed by a later append on a line of its own.
            ++replay.Torn;
            continue;
        }
        const std::string_view kind = (*f)[0];
        if (kind == "N") continue;  // a fold that did not reach the file
        const bool applied =
            (kind == "R" && ApplyCube(*f, pages)) || (kind == "F" && ApplyFewest(*f, pages));
        if (applied)
            ++replay.Applied;
        else
            replay.Rejected = true;
    }
    return replay;
}

std::optional<std::string> SetJournalAside(const std::string& recordDataPath) {
    const std::string journal = JournalPath(recordDataPath);
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = journal + "." + std::to_string(n);
        // Never over another file: an earlier journal set aside stays.
        if (renameat2(AT_FDCWD, journal.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return aside;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
        if (access(aside.c_str(), F_OK) == 0) continue;
        if (std::rename(journal.c_str(), aside.c_str()) == 0) return aside;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace murvo
