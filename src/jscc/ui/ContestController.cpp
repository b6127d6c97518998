#include "jscc/ui/ContestController.h"

#include <QDateTime>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "jscc/Contest.h"
#include "jscc/JsccReport.h"
#include "jscc/Reminder.h"
#include "jscc/ui/Tojscc.h"
#include "platform/Lookup.h"
#include "platform/Widgets.h"
#include "timer/ui/TimingController.h"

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

ContestController::ContestController(QWidget& window, AppState& state, const ActionList& actions,
                                     TimingController& timing, DialogPort& dialogs,
                                     WindowHost& host, BackupPlace backups)
    : QObject(&window),
      window_(window),
      state_(state),
      actions_(actions),
      timing_(timing),
      dialogs_(dialogs),
      host_(host),
      backups_(std::move(backups)) {
    connect(Need<QPlainTextEdit>(&window_, "Edit90x90"), &QPlainTextEdit::textChanged, this,
            &ContestController::Edit90x90Change);
}

void ContestController::ShowContestState() {
    SetFittedText(Need<QLabel>(&window_, "StatusPanel3"),
                  state_.Contest.InProgress ? kContestRunningPanel : "");
}

void ContestController::Edit90x90Change() {
    actions_.SetEnabled(ActionId::JsccReport,
                        !state_.Pages.Page(PuzzleKind::Jscc).MeasuredList.empty());
}

void ContestController::Action7Execute() {
    // A running clock or a solve waiting to be recorded is never dropped by an import.
    if (SolveInHand(state_.Status, state_.Pages)) return dialogs_.ShowMessage(kFinishTheSolveFirst);
    const std::vector<std::string> scrambles =
        ParseReminderText(dialogs_.AskText(kImportCaption).value_or(""));
    PuzzlePage& jscc = state_.Pages.Page(PuzzleKind::Jscc);
    // Results of an earlier contest would be mixed into this one's report;
    // they are kept as a report text in the backup folder.
    if (!scrambles.empty() && ContestPageHoldsResults(jscc)) {
        const std::string kept = ContestResultsPath(backups_, QDateTime::currentSecsSinceEpoch());
        if (dialogs_.AskOkCancel("JSCC取込", std::string(kClearQuestion) + kResultsKeptIn + kept) !=
            Answer::Ok)
            return;
        const FileResult r =
            SaveContestResults(kept, ReportFileBytes(SpeedReport(jscc, state_.Display.UserName)));
        if (!r) return dialogs_.ShowMessage(r.Message() + kNotImported);
    }
    if (!scrambles.empty()) {
        // The run times on the JSCC page; a run started from another page
        // would record nothing there. A solve stopped on the JSCC page
        // outside a run holds nothing: the run starts from an idle timer.
        if (host_.ActiveKind() != PuzzleKind::Jscc) host_.ShowTab(PuzzleKind::Jscc);
        timing_.Dispatch(ResetTimers{});
        timing_.CancelStep();
    }

    BeginContest(state_.Contest, jscc, scrambles);
    SetFittedText(Need<QLabel>(&window_, "LblJSCCAverageOf"),
                  Q(ContestAverageLabel(scrambles.size())));
    actions_.SetEnabled(ActionId::ShowScramble, true);
    if (scrambles.empty()) return;
    host_.ShowPage(PuzzleKind::Jscc);
    AdvanceContest();
}

void ContestController::AdvanceContest() {
    PuzzlePage& jscc = state_.Pages.Page(PuzzleKind::Jscc);
    const ContestStep step = murvo::AdvanceContest(state_.Contest, jscc, state_.Timer);
    host_.ShowPage(PuzzleKind::Jscc);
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
    if (a.picture) Need<QPushButton>(&window_, "BtnSam90x90")->setEnabled(*a.picture);
    ShowContestState();
    timing_.FocusInspectionOrStart();
}

void ContestController::AddTwoToLastContestResult() {
    murvo::AddTwoToLastContestResult(state_.Pages.Page(PuzzleKind::Jscc));
    host_.ShowPage(PuzzleKind::Jscc);
}

void ContestController::Action17Execute() {
    TForm5 report(
        SpeedReport(state_.Pages.Page(PuzzleKind::Jscc), state_.Display.UserName), dialogs_,
        [this] { return host_.SaveDir(); }, &window_);
    report.move(window_.pos() + QPoint(24, 24));
    report.exec();
    timing_.FocusInspectionOrStart();
}

}  // namespace murvo
