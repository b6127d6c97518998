// The move panels beside the nets, driven by the core's editor rules.
#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/Main.h"
#include "app/MainViews.h"
#include "app/Widgets.h"
#include "cube/EditorButtons.h"
#include "cube/PageScramble.h"

namespace murvo {

namespace {

std::string Utf8(const QString& s) { return s.toUtf8().toStdString(); }
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

QString MovePrefix(PuzzleKind kind) {
    return kind == PuzzleKind::Fewest ? QString("SBtn91") : Q(EditorPrefix(KindNumber(kind)));
}

void TForm1::BuildMovePanel(PuzzleKind kind, QWidget* upper) {
    PageViews& v = views_->pages[kind];
    const QString i = kind == PuzzleKind::Fewest ? QString("91") : Q(NameInfix(kind));
    v.movePanel = MakePanel(upper, "PanM" + i, QRect(302, 65, 164, 104), true);
    // The Fewest page has the 3x3x3 panel under its own prefix.
    const int order = CubeOrder(kind);
    const QString corePrefix = Q(EditorPrefix(order));
    for (const EditorButton& e : EditorButtons(order)) {
        auto* b = new QToolButton(v.movePanel);
        b->setObjectName(MovePrefix(kind) + Q(e.name).mid(corePrefix.size()));
        b->setText(Q(e.caption));
        b->setStatusTip(Q(e.hint));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(e.left, e.top, e.width, e.height);
        if (e.caption == "Undo") {
            v.undo = b;
            b->setEnabled(false);
            if (kind != PuzzleKind::Fewest)
                connect(b, &QToolButton::clicked, this, &TForm1::SBtnUndoClick);
        } else if (e.caption == "Clear") {
            v.clear = b;
            b->setEnabled(false);
            connect(b, &QToolButton::clicked, this, &TForm1::SBtnClearClick);
        } else {
            v.moves[b->objectName()] = b;
            if (kind != PuzzleKind::Fewest)
                connect(b, &QToolButton::clicked, this, &TForm1::SBtnUClick);
        }
    }
}

void TForm1::SBtnUClick() {
    auto* button = qobject_cast<QAbstractButton*>(sender());
    const auto kind = ActiveKind();
    if (!button || !kind || !IsCubeKind(*kind)) return;
    // The net already shows the earlier moves: it turns by this one alone.
    murvo::PressMove(pages_.Page(*kind), Utf8(button->text()));
    ShowScrambleChange(*kind);
}

void TForm1::SBtnUndoClick() {
    const auto kind = ActiveKind();
    if (!kind || !IsCubeKind(*kind) || pages_.Page(*kind).ScrambleText.empty()) return;
    murvo::PressUndo(pages_.Page(*kind));
    ShowScrambleChange(*kind);
}

void TForm1::SBtnClearClick() {
    const auto kind = ActiveKind();
    if (!kind) return;
    if (IsCubeKind(*kind)) {
        murvo::PressClear(pages_.Page(*kind));
        ShowScrambleChange(*kind);
    } else if (*kind == PuzzleKind::Fewest) {
        pages_.Page(*kind).SolutionText.clear();
        ShowPage(*kind);
    }
}

void TForm1::Memo2x2Change() { RunEditorRules(PuzzleKind::Cube2); }
void TForm1::Memo3x3Change() { RunEditorRules(PuzzleKind::Cube3); }
void TForm1::Memo4x4Change() { RunEditorRules(PuzzleKind::Cube4); }
void TForm1::Memo5x5Change() { RunEditorRules(PuzzleKind::Cube5); }

void TForm1::RunEditorRules(PuzzleKind kind) {
    PuzzlePage& page = pages_.Page(kind);
    PageViews& v = views_->pages[kind];
    const EditorState state = ScrambleTextChanged(page, display_.UserName);

    Act(10)->setEnabled(state.scrambleActions);
    Act(13)->setEnabled(state.scrambleActions);
    v.sam->setEnabled(state.scrambleActions);
    v.scr->setEnabled(state.scrambleActions);
    v.undo->setEnabled(state.undo);
    v.clear->setEnabled(state.clear);
    for (auto& [name, button] : v.moves) button->setEnabled(state.Enabled(Utf8(name)));
    if (state.cleared) v.name->setText(Q(page.ScramblerName));
}

}  // namespace murvo
