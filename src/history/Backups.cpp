#include "history/Backups.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "history/ExchangeFormats.h"
#include "storage/ErrorText.h"
#include "storage/FilePaths.h"
#include "storage/RecordData.h"
#include "storage/SolveHistory.h"

namespace murvo {
namespace fs = std::filesystem;
namespace {

std::string DateStamp(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool AllDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// A backup's name "<stem>-YYYYMMDD-HHMMSS[-n].adf" taken apart: the date,
// and n (1 without it), the place among the copies of that second.
struct NameParts {
    int64_t Date = 0;
    int Sequence = 1;
};
std::optional<NameParts> PartsOfName(const std::string& name, const std::string& stem,
                                     std::string_view ending = ".adf") {
    if (!name.starts_with(stem + "-") || !name.ends_with(ending)) return std::nullopt;
    if (name.size() < stem.size() + 16 + ending.size()) return std::nullopt;
    const std::string stamp = name.substr(stem.size() + 1, 15);
    if (stamp.size() != 15 || stamp[8] != '-') return std::nullopt;
    // Only a number may follow the date: "-unreadable" is no backup.
    const std::string_view rest = std::string_view(name).substr(
        stem.size() + 16, name.size() - stem.size() - 16 - ending.size());
    NameParts parts;
    if (!rest.empty()) {
        if (!(rest[0] == '-' && AllDigits(rest.substr(1)) && rest.size() <= 10))
            return std::nullopt;
        parts.Sequence = std::stoi(std::string(rest.substr(1)));
    }
    const std::string text = stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" +
                             stamp.substr(6, 2) + " " + stamp.substr(9, 2) + ":" +
                             stamp.substr(11, 2) + ":" + stamp.substr(13, 2);
    const auto date = ParseLocalDateTime(text);
    if (!date) return std::nullopt;
    parts.Date = *date;
    return parts;
}

FileResult CopyFile(const std::string& from, const std::string& to) {
    FileBytes bytes = ReadWholeFile(from);
    if (bytes.Status == ReadStatus::Unreadable) return FileResult::ReadFailure(from, bytes.Reason);
    if (bytes.Status == ReadStatus::Missing) return FileResult::Success(to);
    return WriteFileAtomically(to, bytes.Bytes());
}

std::string HistoryOf(const std::string& recordCopy) {
    return recordCopy.substr(0, recordCopy.size() - 4) + ".hst";
}

}  // namespace

BackupPlace BackupPlaceFor(std::string_view executablePath) {
    BackupPlace place;
    place.RecordData = RecordDataPath(executablePath);
    place.History = HistoryPath(executablePath);
    const std::string base = ExecutableBase(executablePath);
    place.Folder = base + "-backups";
    const size_t slash = base.rfind('/');
    place.Stem = slash == std::string::npos ? base : base.substr(slash + 1);
    return place;
}

FileResult MakeBackup(const BackupPlace& place, int64_t now, int kept) {
    FileBytes record = ReadWholeFile(place.RecordData);
    if (record.Status == ReadStatus::Missing) return FileResult::Success(place.RecordData);
    if (record.Status == ReadStatus::Unreadable)
        return FileResult::ReadFailure(place.RecordData, record.Reason);
    std::error_code ec;
    fs::create_directories(place.Folder, ec);
    if (ec) return FileResult::Failure(place.Folder, ec.message());
    // Copies of one second are numbered on past the highest there, so that a
    // name freed by the rotation is never taken again: a newer copy always
    // sorts after an older one.
    const std::string stamp = place.Stem + "-" + DateStamp(now);
    int sequence = 1;
    for (const auto& entry : fs::directory_iterator(place.Folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(stamp)) continue;
        for (const char* ending : {".adf", ".hst"})
            if (const auto parts = PartsOfName(name, place.Stem, ending))
                sequence = std::max(sequence, parts->Sequence + 1);
    }
    if (ec) return FileResult::Failure(place.Folder, ec.message());
    const bool first = sequence == 1 && !fs::exists(place.Folder + "/" + stamp + ".adf", ec) &&
                       !fs::exists(place.Folder + "/" + stamp + ".hst", ec);
    const std::string copy = place.Folder + "/" + stamp +
                             (first ? std::string() : "-" + std::to_string(std::max(sequence, 2))) +
                             ".adf";
    if (FileResult r = CopyFile(place.History, HistoryOf(copy)); !r) return r;
    if (FileResult r = WriteFileAtomically(copy, record.Bytes()); !r) {
        fs::remove(HistoryOf(copy), ec);
        return r;
    }
    record.Release();

    std::vector<BackupInfo> all = ListBackups(place);
    for (size_t i = static_cast<size_t>(std::max(kept, 0)); i < all.size(); ++i) {
        fs::remove(all[i].RecordData, ec);
        fs::remove(all[i].History, ec);
    }
    return FileResult::Success(copy);
}

std::size_t RemoveBackupLeftovers(const BackupPlace& place) {
    std::size_t removed = 0;
    std::error_code ec;
    std::vector<fs::path> histories;
    for (const auto& entry : fs::directory_iterator(place.Folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(place.Stem + "-")) continue;
        const std::size_t dot = name.rfind('.');
        const std::string base = name.substr(0, dot);
        // "<file>.XXXXXX" of a copy being written when the kill came.
        if (dot != std::string::npos && name.size() - dot == 7 &&
            (base.ends_with(".adf") || base.ends_with(".hst") || base.ends_with(".txt"))) {
            removed += RemoveLeftoverTemporaries(entry.path().parent_path().string() + "/" + base);
            continue;
        }
        if (name.ends_with(".hst")) histories.push_back(entry.path());
    }
    // A history copy made, then the kill before its record data: no backup.
    for (const fs::path& hst : histories) {
        fs::path adf = hst;
        adf.replace_extension(".adf");
        if (!fs::exists(adf, ec) && fs::remove(hst, ec)) ++removed;
    }
    return removed;
}

std::string ContestResultsPath(const BackupPlace& place, int64_t now) {
    const std::string name = place.Folder + "/" + place.Stem + "-" + DateStamp(now);
    std::error_code ec;
    std::string path = name + "-jscc.txt";
    for (int n = 2; fs::exists(path, ec); ++n) path = name + "-" + std::to_string(n) + "-jscc.txt";
    return path;
}

FileResult SaveContestResults(const std::string& path, std::string_view reportBytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) return FileResult::Failure(path, ec.message());
    if (fs::exists(path, ec)) return FileResult::Failure(path, ErrorText(EEXIST));
    return WriteFileAtomically(path, reportBytes);
}

std::vector<BackupInfo> ListBackups(const BackupPlace& place) {
    std::vector<BackupInfo> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(place.Folder, ec)) {
        const std::string name = entry.path().filename().string();
        const auto parts = PartsOfName(name, place.Stem);
        if (!parts) continue;
        BackupInfo info;
        info.RecordData = entry.path().string();
        info.History = HistoryOf(info.RecordData);
        info.Date = parts->Date;
        info.Sequence = parts->Sequence;
        PageSet pages;
        info.Readable = static_cast<bool>(LoadRecordData(info.RecordData, pages));
        for (PuzzleKind kind : kCubeKinds)
            info.SolveCounts[kind] = static_cast<int>(pages.Page(kind).SolveLog.size());
        out.push_back(std::move(info));
    }
    // By date, and within a second by the copy's number: newest first.
    std::sort(out.begin(), out.end(), [](const BackupInfo& a, const BackupInfo& b) {
        if (a.Date != b.Date) return a.Date > b.Date;
        return a.Sequence > b.Sequence;
    });
    return out;
}

int64_t BackupInfo::Solves() const {
    int64_t n = 0;
    for (const auto& [kind, count] : SolveCounts) n += count;
    return n;
}

std::optional<BackupInfo> NewestReadableBackup(const BackupPlace& place) {
    for (BackupInfo& b : ListBackups(place))
        if (b.Readable) return b;
    return std::nullopt;
}

std::optional<BackupInfo> BackupToOffer(const BackupPlace& place) {
    const std::vector<BackupInfo> all = ListBackups(place);
    for (const BackupInfo& b : all)
        if (b.Readable && b.Solves() > 0) return b;
    for (const BackupInfo& b : all)
        if (b.Readable) return b;
    return std::nullopt;
}

std::string DescribeBackup(const BackupInfo& backup) {
    std::string text = FormatLocalDateTime(backup.Date) + " ";
    const char* sep = " ";
    for (PuzzleKind kind : kCubeKinds) {
        const auto it = backup.SolveCounts.find(kind);
        text += sep + TabCaption(kind) + " " +
                std::to_string(it == backup.SolveCounts.end() ? 0 : it->second);
        sep = " / ";
    }
    if (!backup.Readable) text += " (読めません)";
    return text;
}

FileResult RestoreBackup(const BackupPlace& place, const BackupInfo& backup, int64_t now) {
    // Both read first: the backup of the present files may rotate this one away.
    FileBytes record = ReadWholeFile(backup.RecordData);
    if (record.Status != ReadStatus::Read)
        return FileResult::ReadFailure(backup.RecordData,
                                       record.Reason.empty() ? "no such file" : record.Reason);
    FileBytes history = ReadWholeFile(backup.History);
    // A backup without history gives solves without dates.
    const std::string noHistory = HistoryText({});
    const std::string_view historyBytes =
        history.Status == ReadStatus::Read ? history.Bytes() : std::string_view(noHistory);
    if (FileResult r = MakeBackup(place, now); !r) {
        if (!r.Reading) return r;
        // The present file cannot be read, so it cannot be copied: it is moved
        // into the folder instead, where it is kept unread.
        std::error_code ec;
        fs::create_directories(place.Folder, ec);
        const std::string aside =
            place.Folder + "/" + place.Stem + "-" + DateStamp(now) + "-unreadable.adf";
        fs::rename(place.RecordData, aside, ec);
        if (ec) return FileResult::Failure(place.RecordData, ec.message());
    }
    if (FileResult r = WriteFileAtomically(place.RecordData, record.Bytes()); !r) return r;
    return WriteFileAtomically(place.History, historyBytes);
}

}  // namespace murvo
