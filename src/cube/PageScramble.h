#pragma once

#include <string>
#include <string_view>

#include "cube/EditorButtons.h"
#include "model/PageState.h"

namespace murvo {

// What a cube page does to its scramble text and net. Each operation below
// that changes the text leaves it to the caller to run the change rules
// (ScrambleTextChanged), as the scramble memo's change event does.

// The scramble action: net back to solved, a new scramble of the page's
// length as its text, the net turned by it.
void NewScramble(PuzzlePage& page);

// A scramble made elsewhere (a random-state one) in place of a generated
// one: net back to solved, the text, the net turned by it.
void SetScramble(PuzzlePage& page, std::string text);

// A move button: the move written into the text, the net turned by it alone.
void PressMove(PuzzlePage& page, std::string_view move);

// Undo: the net turned back by the last token, which leaves the text.
void PressUndo(PuzzlePage& page);

// Clear: the text emptied (the change rules then reset the net).
void PressClear(PuzzlePage& page);

// The change rules of the page's text. An empty text resets the net and
// makes the user the scrambler.
EditorState ScrambleTextChanged(PuzzlePage& page, std::string_view userName);

}  // namespace murvo
