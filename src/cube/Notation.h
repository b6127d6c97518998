#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/FaceletState.h"

namespace murvo {

// Slice tokens (M, E, S and their forms) are expanded on the cube pages of
// order 3 and 5; the contest and fewest-moves nets turn nothing for them.
enum class SliceRule { Expand, Ignore };

// The text without the characters of code 32 or less at either end.
std::string_view TrimmedText(std::string_view text);

// The turn tokens a scramble text hands to ApplyTurn, in order, after the
// slice and double expansions. Nothing in a text is an error.
std::vector<std::string> ScrambleTurns(int order, std::string_view text,
                                       SliceRule slices = SliceRule::Expand);

// Turns the facelets from whatever state they hold; does not reset first.
void ApplyScramble(FaceletState& state, std::string_view text,
                   SliceRule slices = SliceRule::Expand);

}  // namespace murvo
