#pragma once

#include <cstddef>
#include <string>

#include "cube/CubieCube.h"

// Random-state scrambles, as official competitions scramble the 2x2x2 and
// 3x3x3: a state drawn with every reachable state equally likely, then the
// turns that make it from solved.
//
//   RandomSource random = RandomSource::FromClock();
//   RandomStateScramble s = MakeRandomStateScramble(3, random);
//   // s.Text "D2 B' R2 ...", ApplyScramble(solved, s.Text) gives ToFacelets(s.Drawn, 3)
//
// 3x3x3: the inverse of a two-phase solution of at most 21 turns; states
// solved within 2 turns are drawn again. 2x2x2 (DBL held still): exactly 11
// turns of U, R and F; states solved within 3 turns are drawn again.
// The first scramble of an order builds its tables (TwoPhaseSolver.h,
// PocketCube.h); PrepareRandomState builds them ahead, on a worker thread.
// Safe to call from several threads, each with its own RandomSource.
namespace murvo {

class RandomSource;

inline constexpr int kMaxRandomStateLength3 = 21;
inline constexpr int kRandomStateLength2 = 11;

// Orders with random-state scrambles: 2 and 3.
bool HasRandomState(int order);

struct RandomStateScramble {
    std::string Text;  // turns in the notation of ApplyScramble, single spaces
    CubieCube Drawn;   // the state the text makes from solved
};

// The state drawn for a scramble of this order, rejection included: what
// MakeRandomStateScramble scrambles to, from the same draws of `random`.
CubieCube DrawRandomState(int order, RandomSource& random);

// A scramble of a drawn state; for an order without random states, an empty
// text and the solved state.
RandomStateScramble MakeRandomStateScramble(int order, RandomSource& random);

void PrepareRandomState(int order);
std::size_t RandomStateTableBytes(int order);

}  // namespace murvo
