#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/Backups.h"
#include "history/PortableImport.h"
#include "model/PageState.h"
#include "model/Ports.h"
#include "storage/RecordStore.h"
#include "storage/SafeFile.h"
#include "storage/SolveHistory.h"

// The one keeper of the records on the disk: it decides when the record data
// is written, journaled or folded, when the user is asked before a file is
// replaced, when records are saved elsewhere, and when a backup is taken.
// The window tells it what happened; it talks to the user through the dialog
// port, and without one it never replaces a file it could not read.
//
// A file that could not be read, or was read only in part, loads as what it
// gave; the first write after that asks once before replacing it. After a No
// the session's changes wait in memory until the close, which offers to save
// them elsewhere or to leave without them.
namespace murvo {

// The files beside the executable.
struct RecordFiles {
    std::string RecordData;  // murvo.adf
    std::string History;     // murvo.hst
    BackupPlace Backups;     // murvo-backups
    static RecordFiles For(std::string_view executablePath);
};

// Removes what saves cut short by a kill left beside the program's files and
// in the backup folder: temporaries of the settings, the tool settings, the
// record data, the history and the backups, and a backup's history whose
// record data never followed. Only while no other copy can be writing.
std::size_t RemoveLeftoversOfKilledSaves(std::string_view executablePath);

class RecordKeeper {
  public:
    // dialogs may be null (nothing is asked; an unreadable file is kept).
    // now: the calendar clock in Unix seconds. onBackgroundFailure is called
    // on the writing thread; the window hands the failure back on its own
    // thread to BackgroundFailed.
    RecordKeeper(RecordFiles files, DialogPort* dialogs, std::function<int64_t()> now,
                 std::function<void(const FileResult&)> onBackgroundFailure,
                 std::size_t foldBytes = RecordStore::kFoldBytes);
    ~RecordKeeper();

    const RecordFiles& Files() const { return files_; }

    // Reads the records ahead, while the splash shows.
    void Preload();
    // Loads the records into the pages and says what went wrong; a journal a
    // killed session left goes into the file at once, one that does not fit
    // it is kept aside; statistics counted with another X are counted again;
    // a file that cannot be read is offered the newest backup that can.
    void Load(PageSet& pages);
    bool Loaded() const { return loaded_; }
    // Changes reach the disk: loaded from a file that could be read whole,
    // or one the user agreed to replace.
    bool Writable() const { return loaded_ && !unreadable_; }

    // A solve was recorded on the page, or the Fewest page changed: on the
    // disk at once. With a question to follow, it is there before it opens.
    void Recorded(const PuzzlePage& page, const PageSet& pages, bool questionFollows);

    // Before solves go (reset, all-clear, a new X): a backup of the files,
    // the journal folded in first, when any of `kinds` holds solves (or its
    // rolling record, withRolling) or the Fewest page a solution (fewest).
    void BeforeRemoving(const PageSet& pages, const std::vector<PuzzleKind>& kinds,
                        bool withRolling, bool fewest);
    // After pages were cleared: the file written whole, the dates matched.
    // False when the file could not be written (the user was told).
    bool Cleared(const PageSet& pages);
    // Writes the file whole now (asking first for a file it could not read).
    // False, and the user told, when the write failed.
    bool Save(const PageSet& pages);
    // The close: false keeps the window open (a refused write; the user
    // chose to stay with records not yet saved anywhere).
    bool Close(const PageSet& pages);
    // A background write failed (on the window's thread).
    void BackgroundFailed(const FileResult& failed, const PageSet& pages);

    // Every write done and the journal folded in: the files alone hold
    // everything (before a copy is taken or the history read whole).
    void Settle(const PageSet& pages);
    // Returns once every background write has run (the journal kept).
    void WaitForWrites() { store_->Settle(); }
    // The history as on disk matched to the pages, for an export or an
    // import; nothing (and the user told) when it cannot be read.
    std::optional<SolveHistory> History(const PageSet& pages);
    // After an import changed a page: a backup first (TakeBackup), then this
    // writes the file and the history whole.
    bool Imported(const PageSet& pages, const SolveHistory& history);
    // A backup of the files as they are (after Settle); false, and the user
    // told, when it could not be taken.
    bool TakeBackup();
    // Puts a backup in place of the files (the present ones backed up
    // first); the records then want a Load (Loaded() is false until then).
    bool Restore(const BackupInfo& backup, const PageSet& pages);
    // Copies a portable folder's settings and records over those named from
    // filesBase (the present records backed up first); the settings and
    // records then want a load, as after a restore.
    bool ImportPortable(const PortableSurvey& survey, const std::string& filesBase,
                        const PageSet& pages);

  private:
    bool MayReplaceUnreadable();
    bool SaveElsewhereOrLeave(const PageSet& pages);
    void FoldReplayedJournal(const JournalReplay& replay, const PageSet& pages);
    void OfferNewestBackup(PageSet& pages);
    void Tell(const std::string& text);
    void Tell(const FileResult& result);

    RecordFiles files_;
    DialogPort* dialogs_;
    std::function<int64_t()> now_;
    std::unique_ptr<RecordStore> store_;
    bool loaded_ = false;
    bool unreadable_ = false;  // not read, or read only in part: ask before replacing
    bool damaged_ = false;     // read only in part
    bool declined_ = false;    // the user kept the file
    bool unsaved_ = false;     // changes since, on no disk yet
    bool restoring_ = false;
};

}  // namespace murvo
