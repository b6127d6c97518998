// The Fewest page: the problem's import, the solution built with the move
// buttons, its check, and its save through the report dialog.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/Main.h"
#include "app/MainViews.h"
#include "cube/ui/MovePanel.h"
#include "jscc/Contest.h"
#include "jscc/Fewest.h"
#include "jscc/JsccReport.h"
#include "jscc/Reminder.h"
#include "jscc/ui/Tojscc.h"
#include "platform/Widgets.h"
#include "storage/SettingsFile.h"

namespace murvo {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

constexpr const char* kImportCaption = "Fewest取込用";
constexpr const char* kNoScrambleMessage = "スクランブルが見つかりませんでした。";
constexpr const char* kClearSolutionQuestion =
    "作成中の手順を消去して、新しい出題を取り込みますか？";

}  // namespace

void TForm1::BuildFewest() {
    PageViews& v = views_->pages[PuzzleKind::Fewest];
    connect(v.import, &QPushButton::clicked, this, &TForm1::Btn91x91Click);
    connect(v.scr, &QPushButton::clicked, this, &TForm1::BtnScr91x91Click);
    connect(v.movePanel, &MovePanel::MoveClicked, this, &TForm1::SBtn91UClick);
    connect(v.movePanel, &MovePanel::UndoClicked, this, &TForm1::SBtn91UndoClick);
    // Clear is the editor's; the emptied solution then goes to disk.
    connect(v.movePanel, &MovePanel::ClearClicked, this, [this] {
        if (ActiveKind() == PuzzleKind::Fewest) FewestChanged();
    });
    connect(v.list, &QPlainTextEdit::textChanged, this, &TForm1::Edit91x91Change);
    connect(v.memo, &QPlainTextEdit::textChanged, this, &TForm1::ShowFewestNet);
    // The page change resets an empty scramble's net; a solution may still stand.
    connect(views_->pageControl, &QTabWidget::currentChanged, this, [this] {
        if (ActiveKind() == PuzzleKind::Fewest) ShowFewestNet();
    });

    // Whether the solution solves the cube, its move count, and a copy.
    QWidget* upper = v.memo->parentWidget();
    auto* check = MakeLabel(upper, "LblFewestCheck", "", QRect(4, 92, 158, 16));
    check->setStatusTip("スクランブル＋手順で完成するか");
    auto* count = MakeLabel(upper, "LblFewestMoves", "", QRect(4, 110, 158, 16));
    count->setStatusTip("手数（ハーフターン・メトリック）");
    auto* copy = new QPushButton("手順 コピー", upper);
    copy->setObjectName("BtnCopy91x91");
    copy->setStatusTip("作成された手順をクリップボードにコピー");
    copy->setGeometry(4, 132, 78, 25);
    copy->setEnabled(false);
    connect(copy, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setText(
            Q(std::string(state_.Pages.Page(PuzzleKind::Fewest).SolutionText)).trimmed());
    });
}

void TForm1::ShowFewestNet() {
    PuzzlePage& page = state_.Pages.Page(PuzzleKind::Fewest);
    page.Facelets = FewestNet(page.ScrambleText, page.SolutionText);
    PaintNet(PuzzleKind::Fewest, false);

    QWidget* upper = views_->pages[PuzzleKind::Fewest].memo->parentWidget();
    const bool any = !page.ScrambleText.empty() || !page.SolutionText.empty();
    upper->findChild<QLabel*>("LblFewestCheck")
        ->setText(!any                       ? QString()
                  : page.Facelets.IsSolved() ? "完成"
                                             : "未完成");
    upper->findChild<QLabel*>("LblFewestMoves")
        ->setText(page.SolutionText.empty()
                      ? QString()
                      : QStringLiteral("%1 手").arg(SolutionMoveCount(page.SolutionText)));
    upper->findChild<QPushButton*>("BtnCopy91x91")->setEnabled(!page.SolutionText.empty());
}

void TForm1::Edit91x91Change() {
    PageViews& v = views_->pages[PuzzleKind::Fewest];
    const FewestButtons b = FewestButtonRules(state_.Pages.Page(PuzzleKind::Fewest).SolutionText);
    v.scr->setEnabled(b.save);
    v.movePanel->Undo()->setEnabled(b.undo);
    v.movePanel->Clear()->setEnabled(b.clear);
    for (const auto& [name, on] : b.moves)
        if (QAbstractButton* button = v.movePanel->Move(Q(name))) button->setEnabled(on);
    ShowFewestNet();
}

void TForm1::SBtn91UClick(const QString& move) {
    if (ActiveKind() != PuzzleKind::Fewest) return;
    PuzzlePage& page = state_.Pages.Page(PuzzleKind::Fewest);
    page.SolutionText = PressFewestMove(page.SolutionText, move.toStdString());
    ShowPage(PuzzleKind::Fewest);
    FewestChanged();
}

void TForm1::SBtn91UndoClick() {
    if (ActiveKind() != PuzzleKind::Fewest) return;
    PuzzlePage& page = state_.Pages.Page(PuzzleKind::Fewest);
    const FewestUndo undo = UndoFewestMove(page.SolutionText);
    if (undo.Inverse.empty()) return;
    page.SolutionText = undo.Solution;
    ShowPage(PuzzleKind::Fewest);
    FewestChanged();
}

void TForm1::Btn91x91Click() {
    if (!ports_.dialogs) return;
    PuzzlePage& page = state_.Pages.Page(PuzzleKind::Fewest);
    const std::optional<std::string> text = ports_.dialogs->AskText(kImportCaption);
    const std::string scramble = ParseFewestScramble(text.value_or(""));
    // Nothing found keeps the problem in use.
    if (scramble.empty()) {
        if (text && !IsBlankLine(*text)) ports_.dialogs->ShowMessage(kNoScrambleMessage);
        return;
    }
    if (!page.SolutionText.empty() &&
        ports_.dialogs->AskOkCancel("Fewest取込", kClearSolutionQuestion) != Answer::Ok)
        return;
    page.ScramblerName = kContestScrambler;
    page.ScrambleText = scramble;
    page.SolutionText.clear();
    ShowPage(PuzzleKind::Fewest);
    ShowFewestNet();
    PageViews& v = views_->pages[PuzzleKind::Fewest];
    v.import->setEnabled(false);
    v.scr->setEnabled(true);
    FewestChanged();
}

void TForm1::BtnScr91x91Click() {
    if (!ports_.dialogs) return;
    const std::string settings = SettingsFilePath();
    {
        TForm5 report(
            FewestReport(state_.Pages.Page(PuzzleKind::Fewest), state_.Display.UserName),
            *ports_.dialogs, [settings] { return ReadSaveDir(settings); }, this);
        report.move(pos() + QPoint(24, 24));
        report.exec();
    }
    PageViews& v = views_->pages[PuzzleKind::Fewest];
    v.import->setEnabled(true);
    v.scr->setEnabled(false);
    FewestChanged();
}

}  // namespace murvo
