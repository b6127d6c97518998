// The timing actions of the main window, recording a solve, reset and all-clear.
#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "app/Main.h"
#include "app/MainViews.h"
#include "history/RecordKeeper.h"
#include "records/Clearing.h"
#include "records/Recording.h"
#include "storage/FilePaths.h"
#include "storage/SettingsFile.h"

namespace murvo {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

void TForm1::Action1Execute() { timing_->Dispatch(StartStop{timing_->Now()}); }
void TForm1::Action3Execute() { timing_->Dispatch(StartInspection{}); }
void TForm1::Action4Execute() { RecordPending(); }
void TForm1::Action5Execute() { timing_->CancelStep(); }
void TForm1::Action6Execute() { ClearPages(false); }
void TForm1::Action8Execute() { ClearPages(true); }
void TForm1::Action14Execute() { timing_->Dispatch(Lap{timing_->Now()}); }
void TForm1::Action15Execute() { timing_->Dispatch(Dnf{}); }
void TForm1::Action20Execute() { timing_->Dispatch(PlusTwo{}); }

void TForm1::RecordPending() {
    if (const auto kind = ActiveKind()) {
        DialogPort& dialogs = ports_.dialogs;
        const std::string settingsPath = SettingsFilePath();
        RecordPorts recordPorts{
            ports_.sound, dialogs,
            [&](PuzzleKind k, const std::string& clock) {
                const FileResult r = WriteTargetTime(settingsPath, k, clock);
                if (!r) dialogs.ShowMessage(r.Message());
            },
            [this](const std::string& clock) { views_->labelStW->setText(Q(clock)); }};
        // The new state is shown and on the disk before any question opens.
        recordPorts.Recorded = [&](const RecordOutcome& out) { ShowRecorded(*kind, out); };
        PuzzlePage& page = state_.Pages.Page(*kind);
        const RecordOutcome out = RecordSolve(page, state_.Contest, state_.Timer, recordPorts);
        if (out.TargetRewritten) ShowPage(*kind);
        if (out.ContestFinished) {
            dialogs.ShowMessage(kContestFinishedMessage);
            actions_.SetEnabled(ActionId::StartStop, false);
            actions_.SetEnabled(ActionId::Inspection, false);
        }
    }
    actions_.SetEnabled(ActionId::Cancel, true);
    timing_->CancelStep();
}

void TForm1::ShowRecorded(PuzzleKind kind, const RecordOutcome& out) {
    ShowPage(kind);
    if (IsCubeKind(kind)) views_->pages[kind].rasave->setEnabled(out.RollingSaveEnabled);
    // Every change reaches the disk at once (the journal, written in the
    // background), before a question that follows opens.
    keeper_->Recorded(state_.Pages.Page(kind), state_.Pages, out.TargetBeaten);
}

void TForm1::ClearPages(bool everyPage) {
    const auto onShow = ActiveKind();
    std::vector<PuzzleKind> going;
    for (PuzzleKind kind : kCubeKinds)
        if (everyPage || kind == onShow) going.push_back(kind);
    keeper_->BeforeRemoving(state_.Pages, going, everyPage,
                            everyPage || onShow == PuzzleKind::Fewest);
    timing_->Dispatch(ResetTimers{});
    const std::string& user = state_.Display.UserName;
    if (everyPage)
        ClearAllPages(state_.Pages, state_.Contest, user);
    else if (onShow)
        ResetPage(state_.Pages, *onShow, state_.Contest, user);
    else {
        state_.Contest.InProgress = false;
        state_.Contest.Scrambles.clear();
    }
    views_->panels[3]->clear();
    for (ActionId a : {ActionId::Scramble, ActionId::JsccImport, ActionId::LoadScramble})
        actions_.SetEnabled(a, true);

    for (PuzzleKind kind : kAllKinds) {
        if (!everyPage && kind != onShow) continue;
        ShowPage(kind);
        if (everyPage && IsCubeKind(kind)) views_->pages[kind].rasave->setEnabled(false);
        if (kind == PuzzleKind::Fewest) {
            views_->pages[kind].import->setEnabled(true);
            views_->pages[kind].scr->setEnabled(false);
        }
    }
    keeper_->Cleared(state_.Pages);
    actions_.SetEnabled(ActionId::Cancel, true);
    timing_->CancelStep();
}

}  // namespace murvo
