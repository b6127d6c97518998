#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace murvo {

// How the move panel rewrites a scramble text. All pieces are taken from the
// text trimmed of characters of code 32 or less at its ends.

// The part after the last space (all of it when there is no space).
std::string_view LastToken(std::string_view text);
// The part up to and including the last space (empty when there is none).
std::string_view TextHead(std::string_view text);

// The text after pressing a move button: the move appended with one space,
// or merged into a double when the last token is that same move.
std::string TextAfterPress(std::string_view text, std::string_view move);

// Undo turns the inverse of the last token, then keeps the head.
struct UndoStep {
    std::string turn;  // text to apply to the net
    std::string text;  // new scramble text
};
// Nothing to undo in an empty text.
std::optional<UndoStep> UndoOf(std::string_view text);

// A double is its own inverse; a prime loses its last character; anything
// else gains a prime.
std::string InverseToken(std::string_view token);

}  // namespace murvo
