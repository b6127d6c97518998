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
      journalBroken_(std::make_shared<std::atomic<bool>>(false)),
      writer_([broken = journalBroken_, path = JournalPath(recordPath_),
               onFailure = std::move(onFailure)](const FileResult& failed) {
          if (failed.Path == path) *broken = true;
          if (onFailure) onFailure(failed);
      }) {}

RecordStore::~RecordStore() = default;

void RecordStore::NoteSizes(const PageSet& pages) {
    for (PuzzleKind kind : kCubeKinds)
        journaledLines_[Slot(kind)] = pages.Page(kind).SolveLog.size();
}

void RecordStore::Preload() {
    if (preload_.valid()) return;
    preload_ = std::async(std::launch::async, [path = recordPath_] {
        Loaded l;
        l.Result = LoadRecordData(path, l.Pages, &l.Rest, &l.Replay);
        return l;
    });
}

FileResult RecordStore::Load(PageSet& pages, JournalReplay* replay) {
    writer_.Flush();
    FileResult loaded = FileResult::Success(recordPath_);
    if (preload_.valid()) {
        Loaded l = preload_.get();
        MoveRecords(l.Pages, pages);
        rest_ = std::move(l.Rest);
        if (replay) *replay = l.Replay;
        loaded = std::move(l.Result);
    } else {
        loaded = LoadRecordData(recordPath_, pages, &rest_, replay);
    }
    NoteSizes(pages);
    journalBytes_ = 0;
    return loaded;
}

FileResult RecordStore::Save(const PageSet& pages) {
    writer_.Flush();
    const FileResult saved = SaveRecordData(recordPath_, pages, &rest_);
    if (saved) {
        NoteSizes(pages);
        journalBytes_ = 0;
        *journalBroken_ = false;
    }
    return saved;
}

FileResult RecordStore::SaveElsewhere(const std::string& path, const PageSet& pages) {
    writer_.Flush();
    return SaveRecordData(path, pages);
}

bool RecordStore::Journal(const PuzzlePage& page, const PageSet& pages) {
    if (*journalBroken_) return false;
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
    writer_.Post(
        [path = JournalPath(recordPath_), entry = std::move(entry), broken = journalBroken_] {
            if (*broken) return FileResult::Success(path);  // the next Save writes it all
            return AppendDurably(path, entry, JournalFirstLine(), false);
        });
    if (journalBytes_ > foldBytes_) {
        journalBytes_ = 0;
        // A copy costs little: the logs share their file's text.
        writer_.Post([path = recordPath_, copy = pages, rest = rest_, broken = journalBroken_] {
            if (*broken) return FileResult::Success(path);
            return SaveRecordData(path, copy, &rest);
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
    return journalBytes_ > 0 || *journalBroken_;
}

void RecordStore::HistoryRewritten() {
    writer_.Flush();
    historySection_.reset();
}

}  // namespace murvo
