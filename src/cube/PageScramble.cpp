#include "cube/PageScramble.h"

#include <utility>

#include "cube/EditorText.h"
#include "cube/Notation.h"
#include "cube/ScrambleGenerator.h"

namespace murvo {
namespace {

int OrderOf(const PuzzlePage& page) { return page.Facelets.Order(); }

}  // namespace

void NewScramble(PuzzlePage& page) {
    SetScramble(page, GenerateScramble(OrderOf(page), page.ScrambleLength));
}

void SetScramble(PuzzlePage& page, std::string text) {
    page.Facelets.Reset();
    page.ScrambleText = std::move(text);
    ApplyScramble(page.Facelets, page.ScrambleText);
}

void PressMove(PuzzlePage& page, std::string_view move) {
    page.ScrambleText = TextAfterPress(page.ScrambleText, move);
    ApplyScramble(page.Facelets, move);
}

void PressUndo(PuzzlePage& page) {
    const auto step = UndoOf(page.ScrambleText);
    if (!step) return;
    ApplyScramble(page.Facelets, step->turn);
    page.ScrambleText = step->text;
}

void PressClear(PuzzlePage& page) { page.ScrambleText.clear(); }

EditorState ScrambleTextChanged(PuzzlePage& page, std::string_view userName) {
    EditorState state = ChangeRules(page.ScrambleText, OrderOf(page));
    if (state.cleared) {
        page.Facelets.Reset();
        page.ScramblerName = userName;
    }
    return state;
}

}  // namespace murvo
