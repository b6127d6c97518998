#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/FaceletState.h"

// The 3x3x3 (and, by its corners, the 2x2x2) as pieces: which piece sits in
// each slot and how it is twisted there. The random-state scramblers draw and
// solve such values; FaceletState stays the model that shows and checks them.
//
//   CubieCube c = CubieCube::Solved().Then(FaceMove(MoveOf(kRight, 0)))
//                                        .Then(FaceMove(MoveOf(kUp, 0)));
//   FaceletState net = ToFacelets(c, 3);   // the same as ApplyScramble("R U")
//
// Slots (Kociemba's order): corners URF UFL ULB UBR DFR DLF DBL DRB, edges UR
// UF UL UB DR DF DL DB FR FL BL BR. cp[i] is the corner in slot i and co[i]
// its twist: 0 when its U or D colour lies on the slot's U or D face, 1 or 2
// when it lies one or two facelets clockwise from there. ep and eo alike, an
// edge being unflipped when its first colour (U or D; F or B for the middle
// layer's edges) lies on the slot's first face.
namespace murvo {

struct CubieCube {
    std::array<uint8_t, 8> cp{}, co{};
    std::array<uint8_t, 12> ep{}, eo{};

    static CubieCube Solved();

    // This state followed by `move` (any state, read as the turns that make it).
    CubieCube Then(const CubieCube& move) const;
    CubieCube Inverse() const;

    // Permutations, twist sum 0 mod 3, flip sum 0 mod 2, equal parities: a
    // state the turns can reach.
    bool IsReachable() const;
    int CornerParity() const;  // 0 even, 1 odd
    int EdgeParity() const;

    bool operator==(const CubieCube&) const = default;
};

// The 18 face turns of the solver, numbered face * 3 + power, faces in the
// order U R F D L B (opposite faces 3 apart), power 0 clockwise, 1 half, 2
// counter-clockwise.
inline constexpr int kMoveCount = 18;
enum SolverFace : int { kUp = 0, kRight = 1, kFront = 2, kDown = 3, kLeft = 4, kBack = 5 };
inline constexpr int MoveOf(int face, int power) { return face * 3 + power; }
inline constexpr int FaceOfMove(int move) { return move / 3; }
inline constexpr int InverseMove(int move) { return move - move % 3 + 2 - move % 3; }

// The state one move makes from solved, read from the facelet turns of
// ApplyTurn, so that the solver turns exactly as the nets do.
const CubieCube& FaceMove(int move);

// "U", "U2", "U'" ...: the notation ApplyScramble reads.
std::string MoveName(int move);

// The facelets of a state on a cube of order 3, or of order 2 (corners only).
FaceletState ToFacelets(const CubieCube& cube, int order);

// The pieces of a 3x3x3 or 2x2x2 net whose centres (order 3) or DBL corner
// (order 2) are in place; none when its colours make no set of pieces. The
// edges of an order-2 result are solved.
std::optional<CubieCube> FromFacelets(const FaceletState& facelets);

}  // namespace murvo
