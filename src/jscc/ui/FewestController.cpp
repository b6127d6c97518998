#include "jscc/ui/FewestController.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "cube/ui/MovePanel.h"
#include "history/RecordKeeper.h"
#include "jscc/Contest.h"
#include "jscc/Fewest.h"
#include "jscc/FewestJudge.h"
#include "jscc/JsccReport.h"
#include "jscc/Reminder.h"
#include "jscc/ui/Tojscc.h"
#include "platform/Lookup.h"
#include "platform/Widgets.h"

namespace murvo {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

constexpr const char* kImportCaption = "Fewest取込用";
constexpr const char* kNoScrambleMessage = "スクランブルが見つかりませんでした。";
constexpr const char* kClearSolutionQuestion =
    "作成中の手順を消去して、新しい出題を取り込みますか？";

}  // namespace

FewestController::FewestController(QWidget& window, AppState& state, RecordKeeper& keeper,
                                   DialogPort& dialogs, const TickSource& ticks, SoundSink& sound,
                                   WindowHost& host)
    : QObject(&window),
      window_(window),
      state_(state),
      keeper_(keeper),
      dialogs_(dialogs),
      ticks_(ticks),
      sound_(sound),
      host_(host) {
    auto* panel = Need<MovePanel>(&window_, "PanM91");
    connect(Need<QPushButton>(&window_, "Btn91x91"), &QPushButton::clicked, this,
            &FewestController::Btn91x91Click);
    connect(Need<QPushButton>(&window_, "BtnScr91x91"), &QPushButton::clicked, this,
            &FewestController::BtnScr91x91Click);
    connect(panel, &MovePanel::MoveClicked, this, &FewestController::SBtn91UClick);
    connect(panel, &MovePanel::UndoClicked, this, &FewestController::SBtn91UndoClick);
    // Clear is the editor's; the emptied solution then goes to disk.
    connect(panel, &MovePanel::ClearClicked, this, [this] {
        if (host_.ActiveKind() == PuzzleKind::Fewest) Changed();
    });
    connect(Need<QPlainTextEdit>(&window_, "Edit91x91"), &QPlainTextEdit::textChanged, this,
            &FewestController::Edit91x91Change);
    auto* memo = Need<QPlainTextEdit>(&window_, "Memo91x91");
    connect(memo, &QPlainTextEdit::textChanged, this, &FewestController::ShowNet);
    // The page change resets an empty scramble's net; a solution may still stand.
    connect(Need<QTabWidget>(&window_, "PageControl1"), &QTabWidget::currentChanged, this, [this] {
        if (host_.ActiveKind() == PuzzleKind::Fewest) ShowNet();
    });

    // Whether the solution solves the cube, its move count, and a copy.
    QWidget* upper = memo->parentWidget();
    auto* check = MakeLabel(upper, "LblFewestCheck", "", QRect(4, 92, 158, 16));
    check->setStatusTip("スクランブル＋手順で完成するか");
    auto* count = MakeLabel(upper, "LblFewestMoves", "", QRect(4, 110, 80, 16));
    count->setStatusTip(
        "手数（公式: 面・ワイド 1、スライス 2、持ち替え 0; 持ち替え込み80手を超えると超過）");
    auto* copy = new QPushButton("手順 コピー", upper);
    copy->setObjectName("BtnCopy91x91");
    copy->setStatusTip("作成された手順をクリップボードにコピー");
    copy->setGeometry(4, 132, 78, 25);
    copy->setEnabled(false);
    // The official hour: a countdown with a signal at 55 minutes and at the end.
    auto* hour = new QPushButton("60分スタート", upper);
    hour->setObjectName("BtnHour91x91");
    hour->setStatusTip("制限時間1時間のカウントダウンを開始（55分と終了で合図）");
    hour->setGeometry(86, 132, 76, 25);
    connect(hour, &QPushButton::clicked, this, &FewestController::BtnHourClick);
    auto* left = MakeLabel(upper, "LblFewestHour", "", QRect(86, 110, 76, 16));
    left->setStatusTip("残り時間");
    hourTimer_ = new QTimer(this);
    hourTimer_->setInterval(1000);
    connect(hourTimer_, &QTimer::timeout, this, &FewestController::HourTick);
    connect(copy, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setText(
            Q(std::string(state_.Pages.Page(PuzzleKind::Fewest).SolutionText)).trimmed());
    });
}

void FewestController::BtnHourClick() {
    hour_.Start(ticks_.Now());
    hourTimer_->start();
    HourTick();
}

void FewestController::HourTick() {
    const HourReading now = hour_.At(ticks_.Now());
    Need<QLabel>(&window_, "LblFewestHour")->setText(Q(now.text));
    if (now.signal == HourSignal::FiveMinutesLeft) sound_.PlayBeep(Beep::Information);
    if (now.signal == HourSignal::TimeUp) sound_.PlayBeep(Beep::Warning);
    // After the end the label stays; nothing more is due.
    if (now.overTime) hourTimer_->stop();
}

void FewestController::Changed() {
    keeper_.Recorded(state_.Pages.Page(PuzzleKind::Fewest), state_.Pages, false);
}

void FewestController::ShowNet() {
    PuzzlePage& page = state_.Pages.Page(PuzzleKind::Fewest);
    page.Facelets = FewestNet(page.ScrambleText, page.SolutionText);
    host_.PaintNet(PuzzleKind::Fewest, false);

    // The check and the count follow the full cube, not the net.
    const FewestVerdict verdict = JudgeFewest(page.ScrambleText, page.SolutionText);
    const bool any = !page.ScrambleText.empty() || !page.SolutionText.empty();
    Need<QLabel>(&window_, "LblFewestCheck")
        ->setText(!any ? QString()
                  : !verdict.unknown.empty()
                      ? QStringLiteral("不明な手: %1").arg(Q(verdict.unknown))
                  : verdict.solves ? "完成"
                                   : "未完成");
    Need<QLabel>(&window_, "LblFewestMoves")
        ->setText(page.SolutionText.empty() ? QString()
                  : verdict.overLimit ? QStringLiteral("%1 手（超過）").arg(verdict.count)
                                      : QStringLiteral("%1 手").arg(verdict.count));
    Need<QPushButton>(&window_, "BtnCopy91x91")->setEnabled(!page.SolutionText.empty());
}

void FewestController::Edit91x91Change() {
    auto* panel = Need<MovePanel>(&window_, "PanM91");
    const FewestButtons b = FewestButtonRules(state_.Pages.Page(PuzzleKind::Fewest).SolutionText);
    Need<QPushButton>(&window_, "BtnScr91x91")->setEnabled(b.save);
    panel->Undo()->setEnabled(b.undo);
    panel->Clear()->setEnabled(b.clear);
    for (const auto& [name, on] : b.moves)
        if (QAbstractButton* button = panel->Move(Q(name))) button->setEnabled(on);
    ShowNet();
}

void FewestController::SBtn91UClick(const QString& move) {
    if (host_.ActiveKind() != PuzzleKind::Fewest) return;
    PuzzlePage& page = state_.Pages.Page(PuzzleKind::Fewest);
    page.SolutionText = PressFewestMove(page.SolutionText, move.toStdString());
    host_.ShowPage(PuzzleKind::Fewest);
    Changed();
}

void FewestController::SBtn91UndoClick() {
    if (host_.ActiveKind() != PuzzleKind::Fewest) return;
    PuzzlePage& page = state_.Pages.Page(PuzzleKind::Fewest);
    const FewestUndo undo = UndoFewestMove(page.SolutionText);
    if (undo.Inverse.empty()) return;
    page.SolutionText = undo.Solution;
    host_.ShowPage(PuzzleKind::Fewest);
    Changed();
}

void FewestController::Btn91x91Click() {
    PuzzlePage& page = state_.Pages.Page(PuzzleKind::Fewest);
    const std::optional<std::string> text = dialogs_.AskText(kImportCaption);
    const std::string scramble = ParseFewestScramble(text.value_or(""));
    // Nothing found keeps the problem in use.
    if (scramble.empty()) {
        if (text && !IsBlankLine(*text)) dialogs_.ShowMessage(kNoScrambleMessage);
        return;
    }
    if (!page.SolutionText.empty() &&
        dialogs_.AskOkCancel("Fewest取込", kClearSolutionQuestion) != Answer::Ok)
        return;
    page.ScramblerName = kContestScrambler;
    page.ScrambleText = scramble;
    page.SolutionText.clear();
    host_.ShowPage(PuzzleKind::Fewest);
    ShowNet();
    Need<QPushButton>(&window_, "Btn91x91")->setEnabled(false);
    Need<QPushButton>(&window_, "BtnScr91x91")->setEnabled(true);
    Changed();
}

void FewestController::BtnScr91x91Click() {
    {
        // A solution saved after the hour is marked, not refused.
        TForm5 report(
            FewestReport(state_.Pages.Page(PuzzleKind::Fewest), state_.Display.UserName,
                         hour_.OverTime(ticks_.Now())),
            dialogs_, [this] { return host_.SaveDir(); }, &window_);
        report.move(window_.pos() + QPoint(24, 24));
        report.exec();
    }
    Need<QPushButton>(&window_, "Btn91x91")->setEnabled(true);
    Need<QPushButton>(&window_, "BtnScr91x91")->setEnabled(false);
    Changed();
}

}  // namespace murvo
