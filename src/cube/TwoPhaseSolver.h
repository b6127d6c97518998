#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "cube/CubieCube.h"

// Kociemba's two-phase search for the 3x3x3: phase 1 turns the state into the
// subgroup <U, D, R2, L2, F2, B2> (every piece oriented, the middle layer's
// edges in the middle layer), phase 2 solves it inside that group.
//
//   auto moves = SolveTwoPhase(state, 21);   // FaceMove numbers, or none
//
// The move and distance tables (about 9 MB) are built on first use, once per
// process, by whichever thread comes first; the others wait for it. Searches
// only read them, so any number of threads may search at once. The search
// looks at the state from three axes and as its inverse, and takes the first
// solution short enough: a few milliseconds for most states.
namespace murvo {

// Builds the tables now, when they are not built yet (from a worker thread,
// so that a later search does not wait).
void PrepareTwoPhaseTables();

// Bytes the tables take.
std::size_t TwoPhaseTableBytes();

// A solution of at most `maxLength` face turns (HTM) of a reachable state,
// without a redundant move: no face turned twice in a row and of two opposite
// faces in a row, always the same one first. None when the search finds no
// solution that short (from 20 moves on, every state has one).
std::optional<std::vector<int>> SolveTwoPhase(const CubieCube& state, int maxLength);

}  // namespace murvo
