// Showing the page records, applying the settings, loading and saving records.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>

#include "app/Main.h"
#include "app/MainViews.h"
#include "cube/ui/NetView.h"
#include "platform/QtPorts.h"
#include "storage/RecordData.h"
#include "storage/RecordStore.h"
#include "storage/SettingsFile.h"

namespace murvo {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

void SetText(QLabel* label, const std::string& text) {
    if (label) label->setText(Q(text));
}

void SetText(QLineEdit* edit, const std::string& text) {
    if (edit && edit->text() != Q(text)) edit->setText(Q(text));
}

// Returns true when the memo's text changed.
bool SetText(QPlainTextEdit* memo, const std::string& text) {
    if (!memo || memo->toPlainText() == Q(text)) return false;
    memo->setPlainText(Q(text));
    return true;
}

}  // namespace

void TForm1::SetScrambleText(PuzzleKind kind, const std::string& text) {
    state_.Pages.Page(kind).ScrambleText = text;
    ShowScrambleChange(kind);
}

void TForm1::ShowScrambleChange(PuzzleKind kind) {
    SetText(views_->pages[kind].memo, state_.Pages.Page(kind).ScrambleText);
    RunChangeRules(kind);
    PaintNet(kind, false);
}

void TForm1::RunChangeRules(PuzzleKind kind) {
    switch (kind) {
        case PuzzleKind::Cube2:
            Memo2x2Change();
            break;
        case PuzzleKind::Cube3:
            Memo3x3Change();
            break;
        case PuzzleKind::Cube4:
            Memo4x4Change();
            break;
        case PuzzleKind::Cube5:
            Memo5x5Change();
            break;
        case PuzzleKind::Jscc:
            Memo90x90Change();
            break;
        case PuzzleKind::Fewest:
            break;
    }
}

void TForm1::Memo90x90Change() {
    if (!state_.Pages.Page(PuzzleKind::Jscc).ScrambleText.empty()) return;
    views_->pages[PuzzleKind::Jscc].sam->setEnabled(false);
    actions_.SetEnabled(ActionId::ShowScramble, false);
    PaintNet(PuzzleKind::Jscc, true);
}

void TForm1::PaintNet(PuzzleKind kind, bool reset) {
    PuzzlePage& page = state_.Pages.Page(kind);
    if (reset) page.Facelets.Reset();
    // Read afresh on every paint, so a hand edit shows at the next repaint.
    views_->pages[kind].net->Show(page.Facelets,
                                  ReadFaceColours(SettingsFilePath(), KindNumber(kind)));
}

void TForm1::ShowPage(PuzzleKind kind) {
    PuzzlePage& page = state_.Pages.Page(kind);
    PageViews& v = views_->pages[kind];
    // The memo's change rules run as they would for any writer of the text.
    if (SetText(v.memo, page.ScrambleText)) RunChangeRules(kind);
    SetText(v.name, page.ScramblerName);
    SetText(v.pending, page.PendingTime);
    SetText(v.list, kind == PuzzleKind::Fewest ? page.SolutionText : page.MeasuredList);
    SetText(v.num, std::to_string(page.SolveCount));
    SetText(v.allAver, page.AllAverage);
    SetText(v.aver, page.AverageOf);
    SetText(v.best, page.Fastest);
    SetText(v.worst, page.Slowest);
    SetText(v.raAver, page.RollingAverage);
    SetText(v.raBest, page.RollingFastest);
    SetText(v.raWorst, page.RollingSlowest);
    SetText(v.raList, page.RollingList);
    SetText(v.target, page.TargetTime);
    if (v.dsave) v.dsave->setEnabled(!page.MeasuredList.empty());
    PaintNet(kind, false);
}

void TForm1::SetStatisticCaptions(bool english) {
    for (const MainViews::Caption& c : views_->captions) {
        const QString& text = english ? c.english : c.japanese;
        if (auto* label = qobject_cast<QLabel*>(c.widget))
            label->setText(text);
        else if (auto* box = qobject_cast<QGroupBox*>(c.widget))
            box->setTitle(text);
    }
}

void TForm1::ApplySettings() {
    const Settings s = ReadSettings(SettingsFilePath());
    ApplySettingsToPages(s, state_.Pages, state_.Timer, state_.Display);

    const bool dev = state_.Display.DevMode != 0;
    for (ActionId a : {ActionId::Lap, ActionId::XSecond, ActionId::KitchenTimer})
        actions_[a]->setVisible(dev);

    for (PuzzleKind kind :
         {PuzzleKind::Cube3, PuzzleKind::Cube4, PuzzleKind::Cube5, PuzzleKind::Cube2}) {
        const PuzzlePage& page = state_.Pages.Page(kind);
        PageViews& v = views_->pages[kind];
        const std::string averageOf = "Average of " + std::to_string(page.AverageCount);
        SetText(v.averageOf, averageOf);
        SetText(v.raAverageOf, averageOf);
        SetText(v.targetAverageOf, averageOf);
        SetText(v.target, page.TargetTime);
        SetText(v.targetAverage, TargetInPageForm(s.Cube(kind).TargetAverage, kind));
        SetText(v.name, page.ScramblerName);
    }

    views_->lblAutoStart->setVisible(state_.Timer.AutoStart);
    if (state_.Timer.InspectionSeconds > 0) {
        actions_.SetEnabled(ActionId::Inspection, true);
        QPalette pal = views_->labelIns->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
        views_->labelIns->setPalette(pal);
    } else {
        actions_.SetEnabled(ActionId::Inspection, false);
    }

    PreloadSounds();
    views_->panels[2]->setText(Q(state_.Display.UserName));
    SetStatisticCaptions(state_.Display.EnglishLabels);
}

void TForm1::PreloadSounds() {
    // Loading ahead keeps a later play() from touching the disk.
    auto* preload = dynamic_cast<SoundPreloader*>(ports_.sound);
    if (!preload) return;
    const TimerSettings& t = state_.Timer;
    for (const std::string* path :
         {&t.TimerStartSound, &t.InspectionStartSound, &t.CountSound, &t.TargetSound})
        if (!path->empty()) preload->Preload(*path);
}

void TForm1::LoadRecordData() {
    Action6Execute();
    JournalReplay replay;
    const FileResult loaded = store_->Load(state_.Pages, &replay);
    // A file read only in part (NUL bytes skipped, characters lost) would be
    // written back shorter: it is kept as unreadable ones are.
    recordFileUnreadable_ = !loaded || loaded.Damaged;
    recordFileDamaged_ = loaded && loaded.Damaged;
    if (ports_.dialogs && !loaded) ports_.dialogs->ShowMessage(loaded.Message());
    if (ports_.dialogs && recordFileDamaged_)
        ports_.dialogs->ShowMessage(RecordFilePath() +
                                    " には読めない部分がありました。読めた記録だけを表示します。");
    for (PuzzleKind kind : kCubeKinds)
        views_->pages[kind].rasave->setEnabled(RollingRecordComplete(state_.Pages.Page(kind)));
    for (PuzzleKind kind : kAllKinds) ShowPage(kind);
    recordsLoaded_ = true;
    if (loaded && !recordFileDamaged_) FoldReplayedJournal(replay);
    HistoryAfterLoad();
}

void TForm1::FoldReplayedJournal(const JournalReplay& replay) {
    // What the journal could not give back is kept beside it, never removed.
    if (replay.Rejected) {
        const auto aside = SetJournalAside(RecordFilePath());
        if (ports_.dialogs)
            ports_.dialogs->ShowMessage(
                aside ? JournalPath(RecordFilePath()) +
                            " の一部は記録に合わないため読み込みませんでした。\n" + *aside +
                            " として残しています。"
                      : JournalPath(RecordFilePath()) + " を読み込めませんでした。");
        if (!aside) return;  // a save would remove it
    }
    // A session that ended without its close (a crash, a kill): its solves
    // came from the journal, and go into the file now.
    if (replay.Applied > 0 || replay.Rejected || replay.TornTail) SaveRecordData();
}

void TForm1::SaveChange(PuzzleKind kind) {
    if (!recordsLoaded_) return;
    if (recordFileUnreadable_ || !store_->Journal(state_.Pages.Page(kind), state_.Pages))
        SaveRecordData();
}

void TForm1::SettleRecords() {
    if (store_->Settle() && recordsLoaded_ && !recordFileUnreadable_) SaveRecordData();
}

void TForm1::BackgroundWriteFailed(const FileResult& failed) {
    // The journal stopped: the whole file takes the records instead, and
    // says so itself if it cannot. A history line lost only loses a date.
    if (failed.Path == JournalPath(RecordFilePath())) {
        if (recordsLoaded_ && !recordFileUnreadable_) SaveRecordData();
        return;
    }
    if (ports_.dialogs) ports_.dialogs->ShowMessage(failed.Message());
}

bool TForm1::SaveRecordData(bool closing) {
    // Before the splash loads the records the pages hold nothing of the
    // file's, and writing them would wipe it.
    if (!recordsLoaded_) return true;
    const std::string path = RecordFilePath();
    if (recordFileUnreadable_) {
        // Asked once: after a No the session's changes wait for the close.
        const std::string question =
            recordFileDamaged_ ? path +
                                     " には読めない部分がありました。\n"
                                     "上書きすると、その部分は失われます。上書きしますか？"
                               : path + " を読み込めませんでした。上書きしますか？";
        if (!overwriteDeclined_ && ports_.dialogs &&
            ports_.dialogs->AskYesNo("Ralvenix", question) != Answer::Yes)
            overwriteDeclined_ = true;
        if (overwriteDeclined_) {
            if (!closing) {
                unsavedChanges_ = true;
                return true;
            }
            return !unsavedChanges_ || SaveElsewhereOrStay();
        }
    }
    const FileResult saved = store_->Save(state_.Pages);
    if (saved) {
        recordFileUnreadable_ = false;
        unsavedChanges_ = false;
        return true;
    }
    if (ports_.dialogs) ports_.dialogs->ShowMessage(saved.Message());
    return false;
}

bool TForm1::SaveElsewhereOrStay() {
    if (!ports_.dialogs) return false;
    DialogPort& dialogs = *ports_.dialogs;
    if (dialogs.AskYesNo("Ralvenix",
                         "今回の記録はまだ保存されていません。\n別のファイルに保存しますか？") ==
        Answer::Yes) {
        const FileDialogSpec spec{"データ保存",
                                  "記録データ (*.adf)|*.adf|すべてのファイル (*.*)|*.*", "adf",
                                  std::filesystem::path(exePath_).parent_path().string()};
        const auto chosen = dialogs.SaveFile(spec);
        if (!chosen) return false;
        const FileResult saved = store_->SaveElsewhere(*chosen, state_.Pages);
        if (!saved) dialogs.ShowMessage(saved.Message());
        return bool(saved);
    }
    return dialogs.AskYesNo("Ralvenix", "今回の記録を保存せずに終了しますか？") == Answer::Yes;
}

}  // namespace murvo
