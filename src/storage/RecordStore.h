#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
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
// on the writing thread from a copy of the pages. The journal names the file
// it was made on, as the last whole write (or the load) left it.
namespace murvo {

class RecordStore {
  public:
    // onFailure is called on the writing thread when a background write
    // fails. A failed append stops the journal: the records are safe again
    // only after the next Save. A failed fold leaves the journal as it was.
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
    // Writes the whole file (after every background write), folding the
    // journal in. A file that could not be read is kept from, unless
    // `replaceUnreadable` (the user agreed to lose what it held).
    FileResult Save(const PageSet& pages, bool replaceUnreadable = false);
    // Writes the pages to another file; the store's own files stay as they are.
    FileResult SaveElsewhere(const std::string& path, const PageSet& pages);

    // The page changed: a cube page by a solve added to its log (the lines
    // before it untouched), or the Fewest page. False when the journal cannot
    // take it (after a failure): the caller then saves the whole file.
    bool Journal(const PuzzlePage& page, const PageSet& pages);
    // The date of the page's last solve, appended to the history file.
    void NoteSolveDate(const PuzzlePage& page, int64_t date);
    // Waits for every background write; true when the journal holds
    // anything not yet in the file (so that a copy of the file alone would
    // miss it), also after a fold that failed.
    bool Settle();
    // The history file was written whole: its last section is unknown.
    void HistoryRewritten();

  private:
    struct Loaded {
        PageSet Pages;
        RecordFileRest Rest;
        JournalReplay Replay;
        FileIdentity Identity;
        FileResult Result;
    };
    // Shared with the writing thread; its jobs run one at a time.
    struct Disk {
        std::mutex Mutex;
        FileIdentity File;    // the record data file as it lies on the disk
        bool Holds = false;   // the journal holds entries the file lacks
        bool Broken = false;  // an append failed: no journal until a whole save
    };
    void NoteSizes(const PageSet& pages);
    void Written(const FileIdentity& file);

    std::string recordPath_;
    std::string historyPath_;
    RecordFileRest rest_;
    std::array<std::size_t, 6> journaledLines_{};  // per cube order: log lines the disk holds
    std::size_t foldBytes_;
    std::size_t journalBytes_ = 0;  // appended since the last fold was asked for
    std::shared_ptr<Disk> disk_;
    std::optional<PuzzleKind> historySection_;  // the history file's last section
    std::future<Loaded> preload_;
    BackgroundWriter writer_;
};

}  // namespace murvo
