#pragma once

#include <string_view>

#include "cube/TurnGeometry.h"
#include "model/FaceletState.h"

namespace murvo {

// True when the token turns something on a cube of this order by itself:
// the twelve face turns on every order, the twelve wide turns on 4 and 5.
bool IsTurnToken(int order, std::string_view token);

// Permutes the facelets in place by one turn token; any other token, or a
// state of an order outside 2..5, is left unchanged.
void ApplyTurn(FaceletState& state, std::string_view token);

// Turns the layers `first` to `last` (1 = the face's own layer) of a face by
// `quarters` clockwise quarter turns, seen from that face: a slice, a wide
// turn, or with every layer a turn of the whole cube. Layers outside the
// cube turn nothing.
//
//   TurnLayers(cube3, Face::R, 1, 3, 1);  // the rotation x
//   TurnLayers(cube3, Face::L, 2, 2, 1);  // the slice M
void TurnLayers(FaceletState& state, Face face, int first, int last, int quarters);

}  // namespace murvo
