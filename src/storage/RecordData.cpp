#include "storage/RecordData.h"

#include <sys/stat.h>

#include <map>
#include <memory>
#include <utility>

#include "storage/IniFile.h"

namespace murvo {
namespace {

constexpr const char* kFewestSection = "FEWEST";

// The file loses the blank that ends every list; give it back.
std::string WithTrailingBlank(std::string list) {
    if (!list.empty()) list += ' ';
    return list;
}

struct TextKey {
    const char* key;
    std::string PuzzlePage::*field;
    const char* fallback;
};

constexpr TextKey kStatistics[] = {
    {"ALLAVERAGE", &PuzzlePage::AllAverage, kNoAverage},
    {"AVERAGEOF", &PuzzlePage::AverageOf, kNoAverage},
    {"FASTEST", &PuzzlePage::Fastest, kNoFastest},
    {"SLOWEST", &PuzzlePage::Slowest, kNoSlowest},
    {"RAAVERAGEOF", &PuzzlePage::RollingAverage, kNoAverage},
    {"RAFASTEST", &PuzzlePage::RollingFastest, kNoFastest},
    {"RASLOWEST", &PuzzlePage::RollingSlowest, kNoSlowest},
};

std::vector<std::string> CubeSections() {
    std::vector<std::string> names;
    for (PuzzleKind kind : kCubeKinds) names.push_back(FileSection(kind));
    return names;
}

// Builds a solve log from the numbered keys as the file hands them out: the
// first value of a key counts, and the log ends before the first key that is
// missing or empty. Keys out of order wait until their turn.
class LogBuilder {
  public:
    explicit LogBuilder(SolveLog& log) : log_(log) {}

    void Add(std::size_t key, std::string_view raw) {
        if (ended_ || key < log_.size()) return;
        if (key > log_.size()) {
            later_.try_emplace(key, raw);
            return;
        }
        Push(raw);
        for (auto it = later_.find(log_.size()); !ended_ && it != later_.end();
             it = later_.find(log_.size())) {
            const std::string waiting = std::move(it->second);
            later_.erase(it);
            Push(waiting);
        }
    }

  private:
    void Push(std::string_view raw) {
        std::string converted;
        const std::string_view value = IniFile::ListValue(raw, converted);
        if (value.empty()) {
            ended_ = true;
            later_.clear();
        } else if (value.data() == converted.data()) {
            log_.push_back(value);
        } else {
            log_.push_back_shared(value);  // copied when not in the file's text
        }
    }

    SolveLog& log_;
    bool ended_ = false;
    std::map<std::size_t, std::string> later_;
};

// The file's text, shared by the logs that point into it.
std::pair<std::shared_ptr<const char[]>, std::size_t> SharedText(FileBytes& file,
                                                                 std::string& clean, bool cleaned) {
    if (!cleaned) {
        const std::size_t size = file.Size;
        return {std::shared_ptr<const char[]>(std::move(file.Data)), size};
    }
    file.Release();
    auto holder = std::make_shared<std::string>(std::move(clean));
    return {std::shared_ptr<const char[]>(holder, holder->data()), holder->size()};
}

}  // namespace

namespace {

// What stat tells of a file, to see that it was not replaced meanwhile.
struct Stamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    bool there = false;
    bool operator==(const Stamp& o) const {
        return there == o.there && dev == o.dev && ino == o.ino && size == o.size &&
               mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

Stamp StampOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return {};
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, true};
}

FileResult LoadOnce(const std::string& path, PageSet& pages, RecordFileRest* rest,
                    JournalReplay* replay, FileIdentity* identity) {
    FileBytes file = ReadWholeFile(path);
    // The file as it lies on the disk, before any repair: what a journal names.
    const FileIdentity fileId = IdentityOf(file.Bytes());
    if (identity) *identity = fileId;
    const ReadStatus status = file.Status;
    const std::string reason = file.Reason;
    std::string clean;
    const TextRepairs repairs = RepairFileText(file.Bytes(), clean);
    const auto [text, size] = SharedText(file, clean, repairs.Any());

    std::vector<LogBuilder> logs;
    for (PuzzleKind kind : kCubeKinds) {
        SolveLog& log = pages.Page(kind).SolveLog;
        log.clear();
        log.ShareText(text, size);
        logs.emplace_back(log);
    }
    // The solve logs go straight into the pages; the parser sees only the rest.
    IniFile ini;
    std::string kept = ini.ParseHandingOutLists(
        std::string_view(text.get(), size), CubeSections(),
        [&logs](std::size_t section, std::size_t key, std::string_view value) {
            logs[section].Add(key, value);
        });

    for (PuzzleKind kind : kCubeKinds) {
        PuzzlePage& page = pages.Page(kind);
        const std::string section = FileSection(kind);
        for (const TextKey& t : kStatistics)
            page.*t.field = ini.ReadString(section, t.key, t.fallback);
        page.MeasuredList = WithTrailingBlank(ini.ReadString(section, "MEASURED", ""));
        page.RollingList = WithTrailingBlank(ini.ReadString(section, "RAMEASURED", ""));
        page.RollingCount = ini.ReadInteger(section, "RAMCOUNT", 0);
        page.CountedWith = ini.ReadInteger(section, "RECORD", 0);
        page.SolveCount = static_cast<int>(page.SolveLog.size());
    }

    PuzzlePage& fewest = pages.Page(PuzzleKind::Fewest);
    fewest.ScrambleText = ini.ReadString(kFewestSection, "SCRAMBLE", "");
    fewest.SolutionText = WithTrailingBlank(ini.ReadString(kFewestSection, "MEASURED", ""));

    if (rest) {
        // Parsed again at a save, a text that begins with a byte-order mark
        // (a key that begins with one) would be taken for UTF-16 or UTF-8.
        if (kept.starts_with("\xef\xbb\xbf") || kept.starts_with("\xff\xfe") ||
            kept.starts_with("\xfe\xff"))
            kept.insert(0, "\n");
        rest->Text = std::move(kept);
        rest->Known = status != ReadStatus::Unreadable;
    }
    if (status == ReadStatus::Unreadable) return FileResult::ReadFailure(path, reason);
    JournalReplay replayed;
    FileBytes journal = ReadWholeFile(JournalPath(path));
    if (journal.Status == ReadStatus::Read)
        replayed = ReplayJournal(journal.Bytes(), fileId, pages);
    replayed.Foreign = replayed.Foreign || journal.Status == ReadStatus::Unreadable;
    if (replay) *replay = replayed;
    FileResult loaded = FileResult::Success(path);
    loaded.Damaged = repairs.Damaged();
    return loaded;
}

}  // namespace

FileResult LoadRecordData(const std::string& path, PageSet& pages, RecordFileRest* rest,
                          JournalReplay* replay, FileIdentity* identity) {
    // A writer folds its journal by putting the new file in place, then
    // removing the journal: a file that changed while it and its journal
    // were read is read again.
    for (int tries = 0;; ++tries) {
        const Stamp before = StampOf(path);
        FileResult loaded = LoadOnce(path, pages, rest, replay, identity);
        if (tries == 20 || StampOf(path) == before) return loaded;
    }
}

namespace {

// The file as a save writes it: its other sections, the pages over them.
FileResult FillIni(IniFile& ini, const std::string& path, const PageSet& pages,
                   const RecordFileRest* rest) {
    // Each cube section is written afresh: its old keys (numbered lines past
    // a shorter log, keys we do not know) are dropped unread.
    if (rest && rest->Known) {
        ini.ParseWithout(rest->Text, CubeSections());
    } else {
        FileBytes file = ReadWholeFile(path);
        // Something we cannot read may hold keys we must keep; do not write over it.
        if (file.Status == ReadStatus::Unreadable) return FileResult::Failure(path, file.Reason);
        ini.ParseWithout(file.Bytes(), CubeSections());
    }

    for (PuzzleKind kind : kCubeKinds) {
        const PuzzlePage& page = pages.Page(kind);
        const std::string section = FileSection(kind);
        for (const TextKey& t : kStatistics) ini.WriteString(section, t.key, page.*t.field);
        ini.WriteString(section, "MEASURED", page.MeasuredList);
        ini.WriteString(section, "RAMEASURED", page.RollingList);
        ini.WriteInteger(section, "RAMCOUNT", page.RollingCount);
        // The X the statistics were counted with, so that a start under
        // another one can tell.
        if (page.CountedWith > 0) ini.WriteInteger(section, "RECORD", page.CountedWith);
    }

    const PuzzlePage& fewest = pages.Page(PuzzleKind::Fewest);
    ini.WriteString(kFewestSection, "SCRAMBLE", fewest.ScrambleText);
    ini.WriteString(kFewestSection, "MEASURED", fewest.SolutionText);

    // The pages outlive the write, so their lines need not be copied.
    for (PuzzleKind kind : kCubeKinds) {
        const SolveLog& log = pages.Page(kind).SolveLog;
        ini.WriteListBorrowed(FileSection(kind), log.size(),
                              [&log](std::size_t i) { return log[i]; });
    }
    return FileResult::Success(path);
}

}  // namespace

FileResult SaveRecordData(const std::string& path, const PageSet& pages, const RecordFileRest* rest,
                          FileIdentity* written) {
    IniFile ini;
    if (FileResult filled = FillIni(ini, path, pages, rest); !filled) return filled;
    const std::string journal = JournalPath(path);
    IdentityBuilder identity;
    // A kill after the new file is in place but before the journal goes
    // leaves a journal that says the file holds its lines. Were the note
    // refused, such a journal would only be set aside at the next start:
    // the save goes on.
    const auto noteFold = [&]() -> FileResult {
        struct stat st {};
        if (lstat(journal.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            AppendDurably(journal, JournalFoldLine(identity.Identity()), "", false);
        return FileResult::Success(journal);
    };
    if (FileResult saved = ini.Save(
            path, [&](std::string_view piece) { identity.Add(piece); }, noteFold);
        !saved)
        return saved;
    if (written) *written = identity.Identity();
    return RemoveDurably(journal);
}

std::optional<std::string> RecordDataText(const std::string& path) {
    PageSet pages;
    RecordFileRest rest;
    if (!LoadRecordData(path, pages, &rest)) return std::nullopt;
    IniFile ini;
    if (!FillIni(ini, path, pages, &rest)) return std::nullopt;
    return ini.ToBytes();
}

void MoveRecords(PageSet& from, PageSet& to) {
    for (PuzzleKind kind : kCubeKinds) {
        PuzzlePage& a = from.Page(kind);
        PuzzlePage& b = to.Page(kind);
        for (const TextKey& t : kStatistics) b.*t.field = std::move(a.*t.field);
        b.MeasuredList = std::move(a.MeasuredList);
        b.RollingList = std::move(a.RollingList);
        b.RollingCount = a.RollingCount;
        b.CountedWith = a.CountedWith;
        b.SolveLog = std::move(a.SolveLog);
        b.SolveCount = a.SolveCount;
    }
    PuzzlePage& a = from.Page(PuzzleKind::Fewest);
    PuzzlePage& b = to.Page(PuzzleKind::Fewest);
    b.ScrambleText = std::move(a.ScrambleText);
    b.SolutionText = std::move(a.SolutionText);
}

bool RollingRecordComplete(const PuzzlePage& page) {
    return page.RollingCount >= page.AverageCount;
}

}  // namespace murvo
