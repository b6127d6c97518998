#include "cube/CubieCube.h"

#include <array>

#include "cube/TurnGeometry.h"
#include "cube/Turns.h"

namespace murvo {
namespace {

// A facelet of the 3x3x3 as (face, k) with k = 1..9 row by row as drawn.
struct Spot {
    Face face;
    int k;
};

// Facelets of each corner slot, its U or D facelet first, then clockwise.
constexpr std::array<std::array<Spot, 3>, 8> kCornerSpots = {{
    {{{Face::U, 9}, {Face::R, 1}, {Face::F, 3}}},  // URF
    {{{Face::U, 7}, {Face::F, 1}, {Face::L, 3}}},  // UFL
    {{{Face::U, 1}, {Face::L, 1}, {Face::B, 3}}},  // ULB
    {{{Face::U, 3}, {Face::B, 1}, {Face::R, 3}}},  // UBR
    {{{Face::D, 3}, {Face::F, 9}, {Face::R, 7}}},  // DFR
    {{{Face::D, 1}, {Face::L, 9}, {Face::F, 7}}},  // DLF
    {{{Face::D, 7}, {Face::B, 9}, {Face::L, 7}}},  // DBL
    {{{Face::D, 9}, {Face::R, 9}, {Face::B, 7}}},  // DRB
}};

constexpr std::array<std::array<Spot, 2>, 12> kEdgeSpots = {{
    {{{Face::U, 6}, {Face::R, 2}}},  // UR
    {{{Face::U, 8}, {Face::F, 2}}},  // UF
    {{{Face::U, 4}, {Face::L, 2}}},  // UL
    {{{Face::U, 2}, {Face::B, 2}}},  // UB
    {{{Face::D, 6}, {Face::R, 8}}},  // DR
    {{{Face::D, 2}, {Face::F, 8}}},  // DF
    {{{Face::D, 4}, {Face::L, 8}}},  // DL
    {{{Face::D, 8}, {Face::B, 8}}},  // DB
    {{{Face::F, 6}, {Face::R, 4}}},  // FR
    {{{Face::F, 4}, {Face::L, 6}}},  // FL
    {{{Face::B, 6}, {Face::L, 4}}},  // BL
    {{{Face::B, 4}, {Face::R, 6}}},  // BR
}};

// The colour of a face: the index its facelets hold when solved.
uint8_t ColourOf(Face face) { return static_cast<uint8_t>(static_cast<int>(face) + 1); }

// Facelet number of a spot on a cube of order 2 or 3 (a corner's row and
// column 2 is the last one of the order).
int NumberOf(const Spot& s, int order) {
    const auto at = [order](int v) { return v == 2 ? order - 1 : v; };
    return FaceletNumber(order, s.face, at((s.k - 1) / 3), at((s.k - 1) % 3));
}

int Parity(const uint8_t* p, int n) {
    int parity = 0;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) parity ^= p[i] > p[j] ? 1 : 0;
    return parity;
}

template <size_t N>
bool IsPermutation(const std::array<uint8_t, N>& p) {
    std::array<bool, N> seen{};
    for (uint8_t v : p) {
        if (v >= N || seen[v]) return false;
        seen[v] = true;
    }
    return true;
}

}  // namespace

CubieCube CubieCube::Solved() {
    CubieCube c;
    for (uint8_t i = 0; i < 8; ++i) c.cp[i] = i;
    for (uint8_t i = 0; i < 12; ++i) c.ep[i] = i;
    return c;
}

CubieCube CubieCube::Then(const CubieCube& move) const {
    CubieCube r;
    for (int i = 0; i < 8; ++i) {
        r.cp[i] = cp[move.cp[i]];
        r.co[i] = static_cast<uint8_t>((co[move.cp[i]] + move.co[i]) % 3);
    }
    for (int i = 0; i < 12; ++i) {
        r.ep[i] = ep[move.ep[i]];
        r.eo[i] = static_cast<uint8_t>((eo[move.ep[i]] + move.eo[i]) % 2);
    }
    return r;
}

CubieCube CubieCube::Inverse() const {
    CubieCube r;
    for (int i = 0; i < 8; ++i) {
        r.cp[cp[i]] = static_cast<uint8_t>(i);
        r.co[cp[i]] = static_cast<uint8_t>((3 - co[i]) % 3);
    }
    for (int i = 0; i < 12; ++i) {
        r.ep[ep[i]] = static_cast<uint8_t>(i);
        r.eo[ep[i]] = eo[i];
    }
    return r;
}

int CubieCube::CornerParity() const { return Parity(cp.data(), 8); }
int CubieCube::EdgeParity() const { return Parity(ep.data(), 12); }

bool CubieCube::IsReachable() const {
    if (!IsPermutation(cp) || !IsPermutation(ep)) return false;
    int twist = 0, flip = 0;
    for (uint8_t o : co) {
        if (o > 2) return false;
        twist += o;
    }
    for (uint8_t o : eo) {
        if (o > 1) return false;
        flip += o;
    }
    return twist % 3 == 0 && flip % 2 == 0 && CornerParity() == EdgeParity();
}

FaceletState ToFacelets(const CubieCube& cube, int order) {
    FaceletState f(order);
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k)
            f.Set(NumberOf(kCornerSpots[i][(k + cube.co[i]) % 3], order),
                  ColourOf(kCornerSpots[cube.cp[i]][k].face));
    if (order == 3)
        for (int i = 0; i < 12; ++i)
            for (int k = 0; k < 2; ++k)
                f.Set(NumberOf(kEdgeSpots[i][(k + cube.eo[i]) % 2], order),
                      ColourOf(kEdgeSpots[cube.ep[i]][k].face));
    return f;
}

std::optional<CubieCube> FromFacelets(const FaceletState& f) {
    const int order = f.Order();
    if (order != 2 && order != 3) return std::nullopt;
    CubieCube c = CubieCube::Solved();
    for (int i = 0; i < 8; ++i) {
        std::array<uint8_t, 3> col;
        for (int k = 0; k < 3; ++k) col[k] = f.At(NumberOf(kCornerSpots[i][k], order));
        int twist = 0;
        while (twist < 3 && col[twist] != ColourOf(Face::U) && col[twist] != ColourOf(Face::D))
            ++twist;
        if (twist == 3) return std::nullopt;
        int piece = 0;
        while (piece < 8 && (ColourOf(kCornerSpots[piece][0].face) != col[twist] ||
                             ColourOf(kCornerSpots[piece][1].face) != col[(twist + 1) % 3] ||
                             ColourOf(kCornerSpots[piece][2].face) != col[(twist + 2) % 3]))
            ++piece;
        if (piece == 8) return std::nullopt;
        c.cp[i] = static_cast<uint8_t>(piece);
        c.co[i] = static_cast<uint8_t>(twist);
    }
    if (order == 3)
        for (int i = 0; i < 12; ++i) {
            const uint8_t a = f.At(NumberOf(kEdgeSpots[i][0], order));
            const uint8_t b = f.At(NumberOf(kEdgeSpots[i][1], order));
            int piece = 0, flip = 0;
            for (; piece < 12; ++piece) {
                const uint8_t x = ColourOf(kEdgeSpots[piece][0].face);
                const uint8_t y = ColourOf(kEdgeSpots[piece][1].face);
                if (a == x && b == y) break;
                if (a == y && b == x) {
                    flip = 1;
                    break;
                }
            }
            if (piece == 12) return std::nullopt;
            c.ep[i] = static_cast<uint8_t>(piece);
            c.eo[i] = static_cast<uint8_t>(flip);
        }
    if (!IsPermutation(c.cp) || !IsPermutation(c.ep)) return std::nullopt;
    return c;
}

const CubieCube& FaceMove(int move) {
    static const auto moves = [] {
        std::array<CubieCube, kMoveCount> all;
        for (int face = 0; face < 6; ++face) {
            FaceletState turned(3);
            ApplyTurn(turned, std::string(1, "URFDLB"[face]));
            const CubieCube quarter = *FromFacelets(turned);
            all[MoveOf(face, 0)] = quarter;
            all[MoveOf(face, 1)] = quarter.Then(quarter);
            all[MoveOf(face, 2)] = all[MoveOf(face, 1)].Then(quarter);
        }
        return all;
    }();
    return moves[move];
}

std::string MoveName(int move) {
    static constexpr std::array<const char*, 3> kPower = {"", "2", "'"};
    return std::string(1, "URFDLB"[FaceOfMove(move)]) + kPower[move % 3];
}

}  // namespace murvo
