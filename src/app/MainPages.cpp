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
#include "cube/RandomState.h"
#include "cube/ScramblePrefetcher.h"
#include "cube/ui/NetView.h"
#include "history/RecordKeeper.h"
#include "platform/QtPorts.h"
#include "platform/Widgets.h"
#include "storage/RecordData.h"
#include "storage/SettingsFile.h"

namespace murvo {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

void SetText(QLabel* label, const std::string& text) {
    if (label) SetFittedText(label, Q(text));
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
    if (!PageBuilt(kind)) return;  // its page shows the record when made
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
    if (!PageBuilt(kind)) return;
    views_->pages[kind].net->Show(page.Facelets, colours_[kind]);
}

void TForm1::ShowPage(PuzzleKind kind) {
    if (!PageBuilt(kind)) return;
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
    // Random-state pages: the worker builds the tables and makes the first
    // scramble while the splash shows.
    for (PuzzleKind kind : kCubeKinds) {
        randomState_[kind] = s.Cube(kind).RandomState && HasRandomState(CubeOrder(kind));
        if (randomState_[kind]) ahead_->Want(CubeOrder(kind));
    }
    // The nets' colours, read once here rather than at every paint.
    for (PuzzleKind kind : kAllKinds)
        colours_[kind] = ReadFaceColours(SettingsFilePath(), KindNumber(kind));

    const bool dev = state_.Display.DevMode != 0;
    for (ActionId a : {ActionId::Lap, ActionId::XSecond, ActionId::KitchenTimer})
        actions_[a]->setVisible(dev);

    for (PuzzleKind kind : kAllKinds)
        if (PageBuilt(kind)) ShowPageSettings(kind, s);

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
    SetFittedText(views_->panels[2], Q(state_.Display.UserName));
    SetStatisticCaptions(state_.Display.EnglishLabels);
}

void TForm1::ShowPageSettings(PuzzleKind kind, const Settings& s) {
    if (!IsCubeKind(kind)) return;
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

void TForm1::PreloadSounds() {
    // Loading ahead keeps a later play() from touching the disk.
    if (!mediaReady_) return;
    auto* preload = dynamic_cast<SoundPreloader*>(&ports_.sound);
    if (!preload) return;
    const TimerSettings& t = state_.Timer;
    for (const std::string* path :
         {&t.TimerStartSound, &t.InspectionStartSound, &t.CountSound, &t.TargetSound})
        if (!path->empty()) preload->Preload(*path);
}

void TForm1::LoadRecordData() {
    BuildRemainingPages();
    // The reset of the page on show; the keeper writes nothing before its load.
    Action6Execute();
    keeper_->Load(state_.Pages);
    for (PuzzleKind kind : kCubeKinds)
        views_->pages[kind].rasave->setEnabled(RollingRecordComplete(state_.Pages.Page(kind)));
    for (PuzzleKind kind : kAllKinds) ShowPage(kind);
}

void TForm1::ReloadSettingsAndRecords() {
    BuildRemainingPages();
    ApplySettings();
    for (PuzzleKind kind : kAllKinds) PaintNet(kind, false);
    stackmat_->Listen(ReadSettings(SettingsFilePath()).StackmatInput);
    LoadRecordData();
}

void TForm1::ShowTab(PuzzleKind kind) {
    views_->pageControl->setCurrentWidget(views_->pages[kind].tab);
}

std::string TForm1::SaveDir() const { return DialogStartDir(SettingsFilePath()); }

}  // namespace murvo
