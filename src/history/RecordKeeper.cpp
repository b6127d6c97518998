#include "history/RecordKeeper.h"

#include <filesystem>

#include "history/SolveTransfer.h"
#include "history/TransferDialogs.h"
#include "storage/FilePaths.h"

namespace murvo {
namespace {

bool HoldsSolves(const PuzzlePage& page, bool withRolling) {
    return !page.SolveLog.empty() || !page.MeasuredList.empty() ||
           (withRolling && page.RollingCount > 0);
}

}  // namespace

RecordFiles RecordFiles::For(std::string_view executablePath) {
    return {RecordDataPath(executablePath), HistoryPath(executablePath),
            BackupPlaceFor(executablePath)};
}

std::size_t RemoveLeftoversOfKilledSaves(std::string_view executablePath) {
    const RecordFiles files = RecordFiles::For(executablePath);
    std::size_t removed = 0;
    for (const std::string& file : {SettingsPath(executablePath), ToolSettingsPath(executablePath),
                                    files.RecordData, files.History})
        removed += RemoveLeftoverTemporaries(file);
    return removed + RemoveBackupLeftovers(files.Backups);
}

RecordKeeper::RecordKeeper(RecordFiles files, DialogPort* dialogs, std::function<int64_t()> now,
                           std::function<void(const FileResult&)> onBackgroundFailure,
                           std::size_t foldBytes)
    : files_(std::move(files)),
      dialogs_(dialogs),
      now_(std::move(now)),
      store_(std::make_unique<RecordStore>(files_.RecordData, files_.History,
                                           std::move(onBackgroundFailure), foldBytes)) {}

// Its thread reports to the window: it ends first.
RecordKeeper::~RecordKeeper() { store_.reset(); }

void RecordKeeper::Tell(const std::string& text) {
    if (dialogs_) dialogs_->ShowMessage(text);
}

void RecordKeeper::Tell(const FileResult& result) {
    if (!result) Tell(result.Message());
}

void RecordKeeper::Preload() { store_->Preload(); }

void RecordKeeper::Load(PageSet& pages) {
    JournalReplay replay;
    const FileResult loaded = store_->Load(pages, &replay);
    // A file read only in part (NUL bytes skipped, characters lost) would be
    // written back shorter: it is kept as unreadable ones are.
    unreadable_ = !loaded || loaded.Damaged;
    damaged_ = loaded && loaded.Damaged;
    declined_ = false;
    unsaved_ = false;
    loaded_ = true;
    if (!loaded) Tell(loaded.Message());
    if (damaged_)
        Tell(files_.RecordData + " には読めない部分がありました。読めた記録だけを表示します。");
    if (!unreadable_) FoldReplayedJournal(replay, pages);
    // Statistics counted with another X than the settings give (a change of
    // X that never reached this file) are counted again from the logs; a
    // file that does not say is taken as counted with the X in force.
    for (PuzzleKind kind : kCubeKinds) {
        PuzzlePage& page = pages.Page(kind);
        RecountForAverageCount(page);
        if (page.CountedWith == 0) page.CountedWith = page.AverageCount;
    }
    OfferNewestBackup(pages);
}

void RecordKeeper::FoldReplayedJournal(const JournalReplay& replay, const PageSet& pages) {
    const std::string journal = JournalPath(files_.RecordData);
    // What the journal could not give back is kept beside it, never removed.
    if (replay.Rejected || replay.Foreign) {
        const auto aside = SetJournalAside(files_.RecordData);
        if (!aside) return Tell(journal + " を読み込めませんでした。");
        Tell(journal +
             (replay.Foreign
                  ? " は今の記録ファイルに書かれたものではないため、読み込みませんでした。\n"
                  : " の一部は記録に合わないため読み込みませんでした。\n") +
             *aside + " として残しています。");
    }
    // A session that ended without its close (a crash, a kill): its solves
    // came from the journal, and go into the file now.
    if (replay.Applied > 0 || replay.Rejected || replay.Torn > 0) Save(pages);
}

void RecordKeeper::OfferNewestBackup(PageSet& pages) {
    if (!unreadable_ || restoring_ || !dialogs_) return;
    // A backup of emptied pages (taken before a reset) would give nothing back.
    const auto backup = BackupToOffer(files_.Backups);
    if (!backup) return;
    const std::string question =
        files_.RecordData + " を読み込めませんでした。\n\n" +
        (backup->Solves() > 0 ? "ソルブのある最新のバックアップ (日時とページごとのソルブ数):\n"
                              : "最新のバックアップ (ソルブはありません):\n") +
        DescribeBackup(*backup) + "\n\nこのバックアップから復元しますか？";
    if (dialogs_->AskYesNo(kRestoreCaption, question) != Answer::Yes) return;
    restoring_ = true;
    if (FileResult r = RestoreBackup(files_.Backups, *backup, now_()); !r) {
        Tell(r);
    } else {
        loaded_ = false;
        Load(pages);
    }
    restoring_ = false;
}

void RecordKeeper::Recorded(const PuzzlePage& page, const PageSet& pages, bool questionFollows) {
    if (!loaded_) return;
    if (unreadable_ || !store_->Journal(page, pages)) Save(pages);
    // One line appended; the history is matched to the logs when it is read.
    if (Writable() && IsCubeKind(page.Kind) && !page.SolveLog.empty())
        store_->NoteSolveDate(page, now_());
    if (questionFollows) store_->Settle();
}

bool RecordKeeper::MayReplaceUnreadable() {
    // Asked once: after a No the session's changes wait for the close.
    if (declined_) return false;
    const std::string& path = files_.RecordData;
    const std::string question = damaged_
                                     ? path +
                                           " には読めない部分がありました。\n"
                                           "上書きすると、その部分は失われます。上書きしますか？"
                                     : path + " を読み込めませんでした。上書きしますか？";
    if (!dialogs_ || dialogs_->AskYesNo("Ralvenix", question) != Answer::Yes) declined_ = true;
    return !declined_;
}

bool RecordKeeper::Save(const PageSet& pages) {
    // Before the records are loaded the pages hold nothing of the file's,
    // and writing them would wipe it.
    if (!loaded_) return true;
    if (unreadable_ && !MayReplaceUnreadable()) {
        unsaved_ = true;
        return true;
    }
    const FileResult saved = store_->Save(pages, unreadable_);
    if (!saved) {
        Tell(saved);
        return false;
    }
    unreadable_ = damaged_ = false;
    unsaved_ = false;
    return true;
}

bool RecordKeeper::Close(const PageSet& pages) {
    if (!loaded_) return true;
    if (unreadable_ && !MayReplaceUnreadable()) return !unsaved_ || SaveElsewhereOrLeave(pages);
    return Save(pages);
}

bool RecordKeeper::SaveElsewhereOrLeave(const PageSet& pages) {
    if (!dialogs_) return false;
    if (dialogs_->AskYesNo("Ralvenix",
                           "今回の記録はまだ保存されていません。\n別のファイルに保存しますか？") ==
        Answer::Yes) {
        const FileDialogSpec spec{"データ保存",
                                  "記録データ (*.adf)|*.adf|すべてのファイル (*.*)|*.*", "adf",
                                  std::filesystem::path(files_.RecordData).parent_path().string()};
        const auto chosen = dialogs_->SaveFile(spec);
        if (!chosen) return false;
        const FileResult saved = store_->SaveElsewhere(*chosen, pages);
        Tell(saved);
        return bool(saved);
    }
    return dialogs_->AskYesNo("Ralvenix", "今回の記録を保存せずに終了しますか？") == Answer::Yes;
}

void RecordKeeper::BackgroundFailed(const FileResult& failed, const PageSet& pages) {
    // The journal stopped: the whole file takes the records instead, and
    // says so itself if it cannot. A fold that failed leaves the journal as
    // it was; the user hears of it. A history line lost only loses a date.
    if (failed.Path == JournalPath(files_.RecordData)) {
        if (Writable()) Save(pages);
        return;
    }
    Tell(failed);
}

void RecordKeeper::Settle(const PageSet& pages) {
    if (store_->Settle() && Writable()) Save(pages);
}

bool RecordKeeper::TakeBackup() {
    const FileResult r = MakeBackup(files_.Backups, now_());
    Tell(r);
    return bool(r);
}

void RecordKeeper::BeforeRemoving(const PageSet& pages, const std::vector<PuzzleKind>& kinds,
                                  bool withRolling, bool fewest) {
    // The reset that opens the load runs before anything is loaded; a file
    // that could not be read is not replaced without a question anyway.
    if (!Writable()) return;
    Settle(pages);  // the backup takes the journal's solves too
    bool removes = fewest && !pages.Page(PuzzleKind::Fewest).SolutionText.empty();
    for (PuzzleKind kind : kinds)
        removes = removes || (IsCubeKind(kind) && HoldsSolves(pages.Page(kind), withRolling));
    if (removes) TakeBackup();
}

std::optional<SolveHistory> RecordKeeper::History(const PageSet& pages) {
    Settle(pages);
    store_->HistoryRewritten();
    SolveHistory history;
    if (FileResult r = LoadHistory(files_.History, history); !r) {
        Tell(r);
        return std::nullopt;
    }
    history.Align(pages);
    return history;
}

bool RecordKeeper::Cleared(const PageSet& pages) {
    // A reset followed by a crash must not bring the old solves back.
    if (!Save(pages)) return false;
    if (!Writable()) return true;
    // The dates of the solves that went go with them; an unreadable history
    // is left alone rather than replaced.
    if (auto history = History(pages)) Tell(SaveHistory(files_.History, *history));
    return true;
}

bool RecordKeeper::Imported(const PageSet& pages, const SolveHistory& history) {
    if (!Save(pages)) return false;
    Tell(SaveHistory(files_.History, history));
    return true;
}

bool RecordKeeper::Restore(const BackupInfo& backup, const PageSet& pages) {
    // The present records go into the backup of them, journal and all.
    Settle(pages);
    store_->HistoryRewritten();
    if (FileResult r = RestoreBackup(files_.Backups, backup, now_()); !r) {
        Tell(r);
        return false;
    }
    loaded_ = false;  // nothing is written until the restored files are loaded
    return true;
}

bool RecordKeeper::ImportPortable(const PortableSurvey& survey, const std::string& filesBase,
                                  const PageSet& pages) {
    // The present records go into their backup whole, journal and all.
    Settle(pages);
    store_->HistoryRewritten();
    if (FileResult r = ImportPortableFolder(survey, filesBase, now_()); !r) {
        Tell(r);
        // A failure after the first file was written leaves a mix: the
        // records are loaded again all the same.
        loaded_ = false;
        return false;
    }
    loaded_ = false;
    return true;
}

}  // namespace murvo
