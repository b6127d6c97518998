#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cube/TurnGeometry.h"

// The fewest-moves solution as the official event counts and checks it,
// on a full model of the 3x3x3 in which slices, wide turns and rotations
// turn what they turn (the page's net follows the contest's own rule, which
// turns nothing for them).
//
//   JudgeFewest("R U F", "x U' ...")   // count, count with rotations, solved?
//
// Notation: face turns U D L R F B; wide turns Uw ... Bw, also written u d l
// r f b; slices M (as L), E (as D), S (as F); rotations x (as R), y (as U),
// z (as F); each alone, with ' , with 2 or with 2'. Moves are separated by
// any characters of code 32 or less (spaces, tabs, line breaks).
// Count: a face or wide turn 1, a slice 2, a rotation 0. The solution may
// hold at most 80 moves counting rotations as 1.
namespace murvo {

inline constexpr int kFewestMoveLimit = 80;

enum class FewestMoveKind { Face, Wide, Slice, Rotation };

struct FewestMove {
    FewestMoveKind kind;
    Face face;        // the face whose turn it follows
    int first, last;  // its layers from that face, 1 the face's own
    int quarters;     // clockwise quarter turns seen from that face: 1, 2 or 3
};

struct FewestMoves {
    std::vector<FewestMove> moves;
    std::string unknown;  // the first token that is no move; empty when all are
};

FewestMoves ParseFewestMoves(std::string_view text);

struct FewestVerdict {
    int count = 0;  // the official count
    int withRotations = 0;
    bool overLimit = false;  // withRotations above kFewestMoveLimit
    bool solves = false;     // scramble then solution leave every face of one colour
    // The first token of the scramble or the solution that is no move; the
    // solution is then not judged solved.
    std::string unknown;
    bool unknownInScramble = false;
};

FewestVerdict JudgeFewest(std::string_view scramble, std::string_view solution);

}  // namespace murvo
