#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cube/FaceColours.h"
#include "model/PageState.h"

namespace murvo {

// The net container of every page with a net, in its page's upper area.
inline constexpr int kNetLeft = 166, kNetTop = 65, kNetWidth = 136, kNetHeight = 104;

struct PanelPlace {
    int left, top, size;  // inside the net container; panels are square
};

// Order of the cube a net shows: the page number on cube pages, 3 on the
// JSCC and Fewest pages.
int NetOrder(PuzzleKind kind);

std::string NetPanelName(PuzzleKind kind);                  // "Pan3x3", "Pan90x90"
std::string FaceletPanelName(PuzzleKind kind, int number);  // "Pan3C17"

// Where facelet `number` (1..6n^2) is drawn: faces as a cross, U above F,
// L F R B in a row, D below F.
PanelPlace FaceletPanelPlace(PuzzleKind kind, int number);

// Colour of a facelet's index in a scheme; none for an index outside 1..6,
// whose panel keeps its colour.
std::optional<uint32_t> FaceletColour(const FaceColours& scheme, int index);

}  // namespace murvo
