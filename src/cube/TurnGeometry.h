#pragma once

#include <optional>
#include <vector>

namespace murvo {

// Faces in facelet-numbering order.
enum class Face : int { U = 0, L = 1, F = 2, R = 3, B = 4, D = 5 };

std::optional<Face> FaceFromLetter(char letter);  // "U", "L", ... (upper case only)
char LetterOf(Face face);

// Facelet number (1-based) of row r, column c (from 0, as drawn) on a face.
int FaceletNumber(int order, Face face, int row, int col);

// Where every facelet goes under a clockwise quarter turn of one layer
// (1 = outer) of a face, derived from the cube's geometry.
// Index k-1 holds the number that facelet k moves to (k itself when unmoved).
std::vector<int> LayerTurnTargets(int order, Face face, int layer);

}  // namespace murvo
