#include "storage/RecordStore.h"

#include "storage/SolveHistory.h"

namespace murvo {
namespace {

std::size_t Slot(PuzzleKind kind) { return static_cast<std::size_t>(CubeOrder(kind)); }

}  // namespace

RecordStore::RecordStore(std::string recordPath, std::string historyPath,
                         std::function<void(const FileResult&)> onFailure, std::size_t foldBytes)
    : recordPath_(std::move(recordPath)),
      historyPath_(std::move(historyPath)),
      foldBytes_(foldBytes),
      disk_(std::make_shared<Disk>()),
      writer_([onFailure = std::move(onFailure)](const FileResult& failed) {
          if (onFailure) onFailure(failed);
      }) {}

RecordStore::~RecordStore() = default;

void RecordStore::NoteSizes(const PageSet& pages) {
    for (PuzzleKind kind : kCubeKinds)
        journaledLines_[Slot(kind)] = pages.Page(kind).SolveLog.size();
}

void RecordStore::Written(const FileIdentity& file) {
    std::lock_guard lock(disk_->Mutex);
    disk_->File = file;
    disk_->Holds = false;
    disk_->Broken = false;
}

void RecordStore::Preload() {
    if (preload_.valid()) return;
    preload_ = std::async(std::launch::async, [path = recordPath_] {
        Loaded l;
        l.Result = LoadRecordData(path, l.Pages, &l.Rest, &l.Replay, &l.Identity);
        return l;
    });
}

FileResult RecordStore::Load(PageSet& pages, JournalReplay* replay) {
    writer_.Flush();
    FileResult loaded = FileResult::Success(recordPath_);
    FileIdentity file;
    JournalReplay replayed;
    if (preload_.valid()) {
        Loaded l = preload_.get();
        MoveRecords(l.Pages, pages);
        rest_ = std::move(l.Rest);
        replayed = l.Replay;
        file = l.Identity;
        loaded = std::move(l.Result);
    } else {
        loaded = LoadRecordData(recordPath_, pages, &rest_, &replayed, &file);
    }
    if (replay) *replay = replayed;
    NoteSizes(pages);
    journalBytes_ = 0;
    std::lock_guard lock(disk_->Mutex);
    disk_->File = file;
    // What a journal still holds goes into the file at the next whole write.
    disk_->Holds = replayed.Applied > 0;
    disk_->Broken = false;
    return loaded;
}

FileResult RecordStore::Save(const PageSet& pages, bool replaceUnreadable) {
    writer_.Flush();
    if (replaceUnreadable && !rest_.Known) rest_ = {std::string(), true};
    FileIdentity written;
    const FileResult saved = SaveRecordData(recordPath_, pages, &rest_, &written);
    if (saved) {
        NoteSizes(pages);
        journalBytes_ = 0;
        Written(written);
    }
    return saved;
}

FileResult RecordStore::SaveElsewhere(const std::string& path, const PageSet& pages) {
    writer_.Flush();
    return SaveRecordData(path, pages);
}

bool RecordStore::Journal(const PuzzlePage& page, const PageSet& pages) {
    {
        std::lock_guard lock(disk_->Mutex);
        if (disk_->Broken) return false;
    }
    std::string entry;
    if (IsCubeKind(page.Kind)) {
        std::size_t& kept = journaledLines_[Slot(page.Kind)];
        entry = CubeJournalEntry(page, kept);
        kept = page.SolveLog.size();
    } else if (page.Kind == PuzzleKind::Fewest) {
        entry = FewestJournalEntry(page);
    } else {
        return true;  // the file holds nothing of the other pages
    }
    journalBytes_ += entry.size();
    // The journal's first line names the file as it is when the append runs:
    // a fold queued before may have replaced it.
    writer_.Post([path = JournalPath(recordPath_), entry = std::move(entry), disk = disk_] {
        FileIdentity base;
        {
            std::lock_guard lock(disk->Mutex);
            if (disk->Broken) return FileResult::Success(path);  // the next Save writes it all
            base = disk->File;
        }
        FileResult r = AppendDurably(path, entry, JournalFirstLine(base), false);
        std::lock_guard lock(disk->Mutex);
        if (r)
            disk->Holds = true;
        else
            disk->Broken = true;
        return r;
    });
    if (journalBytes_ > foldBytes_) {
        journalBytes_ = 0;
        // A copy costs little: the logs share their file's text. The journal
        // counts as folded only once the new file is on the disk.
        writer_.Post([path = recordPath_, copy = pages, rest = rest_, disk = disk_] {
            {
                std::lock_guard lock(disk->Mutex);
                if (disk->Broken) return FileResult::Success(path);
            }
            FileIdentity written;
            FileResult r = SaveRecordData(path, copy, &rest, &written);
            if (r) {
                std::lock_guard lock(disk->Mutex);
                disk->File = written;
                disk->Holds = false;
            }
            return r;
        });
    }
    return true;
}

void RecordStore::NoteSolveDate(const PuzzlePage& page, int64_t date) {
    if (!IsCubeKind(page.Kind) || page.SolveLog.empty()) return;
    const HistoryEntry entry{std::string(page.SolveLog.back()), date, {}};
    std::string text = HistoryAppendText(page.Kind, entry, historySection_ != page.Kind);
    historySection_ = page.Kind;
    writer_.Post([path = historyPath_, text = std::move(text)] {
        return AppendDurably(path, text, HistoryFirstLine(), true);
    });
}

bool RecordStore::Settle() {
    writer_.Flush();
    std::lock_guard lock(disk_->Mutex);
    return disk_->Holds || disk_->Broken;
}

void RecordStore::HistoryRewritten() {
    writer_.Flush();
    historySection_.reset();
}

}  // namespace murvo
