#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "cube/CubieCube.h"

// The 2x2x2 with its DBL corner held still: its 7! * 3^6 = 3 674 160 states,
// reached by turns of U, R and F alone, and the distance of each from solved
// in face turns (HTM), found by a breadth-first search on first use, once per
// process; the others wait for it, then only read.
//
//   auto moves = PocketPathOfLength(state, 11, random);  // 11 turns that solve it
namespace murvo {

class RandomSource;

// Builds the distance table now, when it is not built yet.
void PreparePocketTable();

std::size_t PocketTableBytes();

// Whether the corners of a state have DBL in place and untwisted (its edges
// are not looked at).
bool IsPocketState(const CubieCube& state);

// The number of face turns that solve a state with DBL in place (at most 11).
int PocketDistance(const CubieCube& state);

// How many states lie at each distance 0..11 from solved.
std::array<int, 12> PocketDistanceCounts();

// Exactly `length` turns of U, R and F (FaceMove numbers) that solve a state
// with DBL in place, no face turned twice in a row, walking the distance
// table: each turn leads to a state no farther than the turns left. Where
// several turns may come next, `random` picks one. None when there is no such
// sequence (length below the distance, or a solved state and length 1).
std::optional<std::vector<int>> PocketPathOfLength(const CubieCube& state, int length,
                                                   RandomSource& random);

}  // namespace murvo
