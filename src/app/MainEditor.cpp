// The scramble editor of the cube pages: move buttons, undo, clear and the
// change rules of the scramble text, all decided by the core's editor rules.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "app/Main.h"
#include "app/MainViews.h"
#include "cube/PageScramble.h"
#include "cube/ui/MovePanel.h"

namespace murvo {

void TForm1::SBtnUClick(const QString& move) {
    const auto kind = ActiveKind();
    if (!kind || !IsCubeKind(*kind)) return;
    // The net already shows the earlier moves: it turns by this one alone.
    PressMove(state_.Pages.Page(*kind), move.toStdString());
    ShowScrambleChange(*kind);
}

void TForm1::SBtnUndoClick() {
    const auto kind = ActiveKind();
    if (!kind || !IsCubeKind(*kind) || state_.Pages.Page(*kind).ScrambleText.empty()) return;
    PressUndo(state_.Pages.Page(*kind));
    ShowScrambleChange(*kind);
}

void TForm1::SBtnClearClick() {
    const auto kind = ActiveKind();
    if (!kind) return;
    if (IsCubeKind(*kind)) {
        PressClear(state_.Pages.Page(*kind));
        ShowScrambleChange(*kind);
    } else if (*kind == PuzzleKind::Fewest) {
        state_.Pages.Page(*kind).SolutionText.clear();
        ShowPage(*kind);
    }
}

void TForm1::Memo2x2Change() { RunEditorRules(PuzzleKind::Cube2); }
void TForm1::Memo3x3Change() { RunEditorRules(PuzzleKind::Cube3); }
void TForm1::Memo4x4Change() { RunEditorRules(PuzzleKind::Cube4); }
void TForm1::Memo5x5Change() { RunEditorRules(PuzzleKind::Cube5); }

void TForm1::RunEditorRules(PuzzleKind kind) {
    PuzzlePage& page = state_.Pages.Page(kind);
    PageViews& v = views_->pages[kind];
    const EditorState state = ScrambleTextChanged(page, state_.Display.UserName);

    actions_.SetEnabled(ActionId::ShowScramble, state.scrambleActions);
    actions_.SetEnabled(ActionId::SaveScramble, state.scrambleActions);
    v.sam->setEnabled(state.scrambleActions);
    v.scr->setEnabled(state.scrambleActions);
    v.movePanel->Apply(state);
    if (state.cleared) v.name->setText(QString::fromStdString(page.ScramblerName));
}

}  // namespace murvo
