// The contest on the JSCC page: the reminder import, the run scramble by
// scramble, +2 on the result just recorded, and the report dialog.
#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/Main.h"
#include "app/MainViews.h"
#include "history/Backups.h"
#include "jscc/Contest.h"
#include "jscc/JsccReport.h"
#include "jscc/Reminder.h"
#include "jscc/ui/Tojscc.h"
#include "storage/SettingsFile.h"

namespace murvo {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

constexpr const char* kImportCaption = "JSCC取込用";
constexpr const char* kClearQuestion =
    "JSCCページの計測データを消去して、新しい大会の計測を始めますか？";
constexpr const char* kResultsKeptIn = "\n\n今の結果は次のファイルに残します。\n";
constexpr const char* kNotImported = "\n\n今の結果を残せないので、取り込みをやめました。";
constexpr const char* kFinishTheSolveFirst =
    "記録されていないタイムがあります。記録するかキャンセルしてから取り込んでください。";

}  // namespace

void TForm1::BuildContest() {
    connect(views_->pages[PuzzleKind::Jscc].list, &QPlainTextEdit::textChanged, this,
            &TForm1::Edit90x90Change);
}

void TForm1::ShowContestState() {
    views_->panels[3]->setText(state_.Contest.InProgress ? kContestRunningPanel : "");
}

void TForm1::Edit90x90Change() {
    actions_.SetEnabled(ActionId::JsccReport,
                        !state_.Pages.Page(PuzzleKind::Jscc).MeasuredList.empty());
}

void TForm1::Action7Execute() {
    if (!ports_.dialogs) return;
    DialogPort& dialogs = *ports_.dialogs;
    // A running clock or a solve waiting to be recorded is never dropped by an import.
    if (SolveInHand(state_.Status, state_.Pages)) return dialogs.ShowMessage(kFinishTheSolveFirst);
    const std::vector<std::string> scrambles =
        ParseReminderText(dialogs.AskText(kImportCaption).value_or(""));
    PuzzlePage& jscc = state_.Pages.Page(PuzzleKind::Jscc);
    // Results of an earlier contest would be mixed into this one's report;
    // they are kept as a report text in the backup folder.
    if (!scrambles.empty() && ContestPageHoldsResults(jscc)) {
        const std::string kept =
            ContestResultsPath(BackupPlaceFor(exePath_), QDateTime::currentSecsSinceEpoch());
        if (dialogs.AskOkCancel("JSCC取込", std::string(kClearQuestion) + kResultsKeptIn + kept) !=
            Answer::Ok)
            return;
        const FileResult r =
            SaveContestResults(kept, ReportFileBytes(SpeedReport(jscc, state_.Display.UserName)));
        if (!r) return dialogs.ShowMessage(r.Message() + kNotImported);
    }
    if (!scrambles.empty()) {
        // The run times on the JSCC page; a run started from another page
        // would record nothing there. A solve stopped on the JSCC page
        // outside a run holds nothing: the run starts from an idle timer.
        if (ActiveKind() != PuzzleKind::Jscc)
            views_->pageControl->setCurrentWidget(views_->pages[PuzzleKind::Jscc].tab);
        timing_->Dispatch(ResetTimers{});
        timing_->CancelStep();
    }

    BeginContest(state_.Contest, jscc, scrambles);
    views_->pages[PuzzleKind::Jscc].averageOf->setText(Q(ContestAverageLabel(scrambles.size())));
    actions_.SetEnabled(ActionId::ShowScramble, true);
    if (scrambles.empty()) return;
    ShowPage(PuzzleKind::Jscc);
    AdvanceContest();
}

void TForm1::AdvanceContest() {
    PuzzlePage& jscc = state_.Pages.Page(PuzzleKind::Jscc);
    const ContestStep step = murvo::AdvanceContest(state_.Contest, jscc, state_.Timer);
    ShowPage(PuzzleKind::Jscc);
    const ContestActions& a = step.Enable;
    const std::pair<ActionId, const std::optional<bool>*> changes[] = {
        {ActionId::StartStop, &a.startStop},  {ActionId::Inspection, &a.inspection},
        {ActionId::Record, &a.record},        {ActionId::Cancel, &a.cancel},
        {ActionId::Reset, &a.reset},          {ActionId::JsccImport, &a.import},
        {ActionId::ShowScramble, &a.picture}, {ActionId::Lap, &a.lap},
        {ActionId::JsccReport, &a.report},
    };
    for (const auto& [id, on] : changes)
        if (*on) actions_.SetEnabled(id, **on);
    if (a.picture) views_->pages[PuzzleKind::Jscc].sam->setEnabled(*a.picture);
    ShowContestState();
    timing_->FocusInspectionOrStart();
}

void TForm1::AddTwoToLastContestResult() {
    murvo::AddTwoToLastContestResult(state_.Pages.Page(PuzzleKind::Jscc));
    ShowPage(PuzzleKind::Jscc);
}

void TForm1::Action17Execute() {
    if (!ports_.dialogs) return;
    const std::string settings = SettingsFilePath();
    TForm5 report(
        SpeedReport(state_.Pages.Page(PuzzleKind::Jscc), state_.Display.UserName), *ports_.dialogs,
        [settings] { return ReadSaveDir(settings); }, this);
    report.move(pos() + QPoint(24, 24));
    report.exec();
    FocusAfterScramble();
}

}  // namespace murvo
