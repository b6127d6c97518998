#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "model/PageState.h"
#include "storage/BackgroundWriter.h"
#include "storage/RecordData.h"
#include "storage/RecordJournal.h"

// The window's records on the disk. A recorded solve (or a change on the
// Fewest page) costs a few hundred bytes appended to the record data's
// journal, and its date one line appended to the history file, both written
// and synced on a thread of their own; the window never waits for the disk.
// Everything else writes the whole record data file, which folds the journal
// in and removes it; so does the close, and a journal grown large is folded
// on the writing thread from a copy of the pages.
namespace murvo {

class RecordStore {
  public:
    // onFailure is called on the writing thread when a background write
    // fails; the store has then stopped using its journal, and the records
    // are safe again only after the next Save.
    // A journal past foldBytes is folded into the file in the background.
    static constexpr std::size_t kFoldBytes = std::size_t{4} << 20;  // a few thousand solves
    RecordStore(std::string recordPath, std::string historyPath,
                std::function<void(const FileResult&)> onFailure,
                std::size_t foldBytes = kFoldBytes);
    ~RecordStore();

    // Starts reading the files on a thread of its own (while the splash is
    // shown); the next Load takes what it read instead of reading again.
    void Preload();
    FileResult Load(PageSet& pages, JournalReplay* replay = nullptr);
    // Writes the whole file (after every background write), folding the journal in.
    FileResult Save(const PageSet& pages);
    // Writes the pages to another file; the store's own files stay as they are.
    FileResult SaveElsewhere(const std::string& path, const PageSet& pages);

    // The page changed: a cube page by a solve added to its log (the lines
    // before it untouched), or the Fewest page. False when the journal cannot
    // take it (after a failure): the caller then saves the whole file.
    bool Journal(const PuzzlePage& page, const PageSet& pages);
    // The date of the page's last solve, appended to the history file.
    void NoteSolveDate(const PuzzlePage& page, int64_t date);
    // Waits for every background write; true when the journal holds
    // anything (so that a copy of the record data file alone would miss it).
    bool Settle();
    // The history file was written whole: its last section is unknown.
    void HistoryRewritten();

    const std::string& RecordPath() const { return recordPath_; }

  private:
    struct Loaded {
        PageSet Pages;
        RecordFileRest Rest;
        JournalReplay Replay;
        FileResult Result;
    };
    void NoteSizes(const PageSet& pages);

    std::string recordPath_;
    std::string historyPath_;
    RecordFileRest rest_;
    std::array<std::size_t, 6> journaledLines_{};  // per cube order: log lines the disk holds
    std::size_t foldBytes_;
    std::size_t journalBytes_ = 0;  // appended since the file was last written whole
    std::shared_ptr<std::atomic<bool>> journalBroken_;  // set on the writing thread
    std::optional<PuzzleKind> historySection_;          // the history file's last section
    std::future<Loaded> preload_;
    BackgroundWriter writer_;
};

}  // namespace murvo
