#pragma once

#include <string_view>

#include "model/FaceletState.h"

namespace murvo {

// True when the token turns something on a cube of this order by itself:
// the twelve face turns on every order, the twelve wide turns on 4 and 5.
bool IsTurnToken(int order, std::string_view token);

// Permutes the facelets in place by one turn token; any other token, or a
// state of an order outside 2..5, is left unchanged.
void ApplyTurn(FaceletState& state, std::string_view token);

}  // namespace murvo
