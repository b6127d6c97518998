// The turn tables derived from the cube's geometry, checked against the
// cycles published for each cube and against a second derivation that walks
// the rings of the drawn net.
#include <gtest/gtest.h>

#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "cube/TurnGeometry.h"

namespace murvo {
namespace {

struct CycleCase {
    int order;
    char face;
    int layer;
    const char* cycles;  // "(a b c d) ...": after the turn b holds what a held
};

const CycleCase kPublished[] = {
    {2, 'U', 1, "(1 2 4 3) (5 17 13 9) (6 18 14 10)"},
    {2, 'D', 1, "(21 22 24 23) (7 11 15 19) (8 12 16 20)"},
    {2, 'L', 1, "(5 6 8 7) (1 9 21 20) (3 11 23 18)"},
    {2, 'R', 1, "(13 14 16 15) (2 19 22 10) (4 17 24 12)"},
    {2, 'F', 1, "(9 10 12 11) (3 13 22 8) (4 15 21 6)"},
    {2, 'B', 1, "(17 18 20 19) (1 7 24 14) (2 5 23 16)"},
    {3, 'U', 1, "(1 3 9 7) (2 6 8 4) (10 37 28 19) (11 38 29 20) (12 39 30 21)"},
    {3, 'D', 1, "(46 48 54 52) (47 51 53 49) (16 25 34 43) (17 26 35 44) (18 27 36 45)"},
    {3, 'L', 1, "(10 12 18 16) (11 15 17 13) (1 19 46 45) (4 22 49 42) (7 25 52 39)"},
    {3, 'R', 1, "(28 30 36 34) (29 33 35 31) (3 43 48 21) (6 40 51 24) (9 37 54 27)"},
    {3, 'F', 1, "(19 21 27 25) (20 24 26 22) (7 28 48 18) (8 31 47 15) (9 34 46 12)"},
    {3, 'B', 1, "(37 39 45 43) (38 42 44 40) (1 16 54 30) (2 13 53 33) (3 10 52 36)"},
    {4, 'U', 1,
     "(1 4 16 13) (2 8 15 9) (3 12 14 5) (6 7 11 10) (17 65 49 33) (18 66 50 34) "
     "(19 67 51 35) (20 68 52 36)"},
    {4, 'U', 2, "(21 69 53 37) (22 70 54 38) (23 71 55 39) (24 72 56 40)"},
    {4, 'D', 1,
     "(81 84 96 93) (82 88 95 89) (83 92 94 85) (86 87 91 90) (29 45 61 77) (30 46 62 78) "
     "(31 47 63 79) (32 48 64 80)"},
    {4, 'D', 2, "(25 41 57 73) (26 42 58 74) (27 43 59 75) (28 44 60 76)"},
    {4, 'L', 1,
     "(17 20 32 29) (18 24 31 25) (19 28 30 21) (22 23 27 26) (1 33 81 80) (5 37 85 76) "
     "(9 41 89 72) (13 45 93 68)"},
    {4, 'L', 2, "(2 34 82 79) (6 38 86 75) (10 42 90 71) (14 46 94 67)"},
    {4, 'R', 1,
     "(49 52 64 61) (50 56 63 57) (51 60 62 53) (54 55 59 58) (4 77 84 36) (8 73 88 40) "
     "(12 69 92 44) (16 65 96 48)"},
    {4, 'R', 2, "(3 78 83 35) (7 74 87 39) (11 70 91 43) (15 66 95 47)"},
    {4, 'F', 1,
     "(33 36 48 45) (34 40 47 41) (35 44 46 37) (38 39 43 42) (13 49 84 32) (14 53 83 28) "
     "(15 57 82 24) (16 61 81 20)"},
    {4, 'F', 2, "(9 50 88 31) (10 54 87 27) (11 58 86 23) (12 62 85 19)"},
    {4, 'B', 1,
     "(65 68 80 77) (66 72 79 73) (67 76 78 69) (70 71 75 74) (1 29 96 52) (2 25 95 56) "
     "(3 21 94 60) (4 17 93 64)"},
    {4, 'B', 2, "(5 30 92 51) (6 26 91 55) (7 22 90 59) (8 18 89 63)"},
    {5, 'U', 1,
     "(1 5 25 21) (2 10 24 16) (3 15 23 11) (4 20 22 6) (7 9 19 17) (8 14 18 12) "
     "(26 101 76 51) (27 102 77 52) (28 103 78 53) (29 104 79 54) (30 105 80 55)"},
    {5, 'U', 2, "(31 106 81 56) (32 107 82 57) (33 108 83 58) (34 109 84 59) (35 110 85 60)"},
    {5, 'L', 1,
     "(26 30 50 46) (27 35 49 41) (28 40 48 36) (29 45 47 31) (32 34 44 42) (33 39 43 37) "
     "(1 51 126 125) (6 56 131 120) (11 61 136 115) (16 66 141 110) (21 71 146 105)"},
    {5, 'L', 2, "(2 52 127 124) (7 57 132 119) (12 62 137 114) (17 67 142 109) (22 72 147 104)"},
};

void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << c.order << " " << c.face << " layer " << c.layer;
}

// Targets (index k-1: where facelet k goes) of a list of 4-cycles.
std::vector<int> TargetsOfCycles(int order, const std::string& text) {
    std::vector<int> to(6 * order * order);
    std::iota(to.begin(), to.end(), 1);
    std::string cleaned = text;
    for (char& ch : cleaned)
        if (ch == '(' || ch == ')') ch = ' ';
    std::istringstream in(cleaned);
    int a, b, c, d;
    while (in >> a >> b >> c >> d) {
        to[a - 1] = b;
        to[b - 1] = c;
        to[c - 1] = d;
        to[d - 1] = a;
    }
    return to;
}

class PublishedCycles : public testing::TestWithParam<CycleCase> {};

TEST_P(PublishedCycles, GeometryGivesTheSameTurn) {
    const CycleCase& c = GetParam();
    EXPECT_EQ(LayerTurnTargets(c.order, *FaceFromLetter(c.face), c.layer),
              TargetsOfCycles(c.order, c.cycles));
}

INSTANTIATE_TEST_SUITE_P(Cube, PublishedCycles, testing::ValuesIn(kPublished),
                         [](const auto& info) {
                             return std::to_string(info.param.order) + "_" + info.param.face +
                                    "_layer" + std::to_string(info.param.layer);
                         });

// Second derivation, from the net alone: a quarter turn rotates the turned
// face clockwise as drawn and carries four strips of side facelets round the
// face, each strip keeping its order along the ring.
struct Cell {
    Face face;
    int row, col;
};

std::array<Cell, 4> RingStrip(int n, Face face, int k, int i) {
    const int j = k - 1, far = n - k, back = n - 1 - i;
    switch (face) {
        case Face::U:
            return {{{Face::L, j, i}, {Face::B, j, i}, {Face::R, j, i}, {Face::F, j, i}}};
        case Face::D:
            return {{{Face::L, far, i}, {Face::F, far, i}, {Face::R, far, i}, {Face::B, far, i}}};
        case Face::L:
            return {
                {{Face::U, i, j}, {Face::F, i, j}, {Face::D, i, j}, {Face::B, back, n - 1 - j}}};
        case Face::R:
            return {{{Face::U, i, far},
                     {Face::B, back, n - 1 - far},
                     {Face::D, i, far},
                     {Face::F, i, far}}};
        case Face::F:
            return {{{Face::U, far, i}, {Face::R, i, j}, {Face::D, j, back}, {Face::L, back, far}}};
        case Face::B:
            return {{{Face::U, j, i}, {Face::L, back, j}, {Face::D, far, back}, {Face::R, i, far}}};
    }
    return {};
}

std::vector<int> NetWalkTargets(int n, Face face, int layer) {
    std::vector<int> to(6 * n * n);
    std::iota(to.begin(), to.end(), 1);
    auto number = [n](const Cell& c) { return FaceletNumber(n, c.face, c.row, c.col); };
    for (int i = 0; i < n; ++i) {
        const auto strip = RingStrip(n, face, layer, i);
        for (int s = 0; s < 4; ++s) to[number(strip[s]) - 1] = number(strip[(s + 1) % 4]);
    }
    if (layer == 1)
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) to[number({face, r, c}) - 1] = number({face, c, n - 1 - r});
    return to;
}

TEST(CubeNetWalk, AgreesWithGeometryForEveryLayerOfEveryOrder) {
    for (int n = 2; n <= 5; ++n)
        for (int f = 0; f < 6; ++f)
            for (int layer = 1; layer <= n / 2; ++layer) {
                const Face face = static_cast<Face>(f);
                EXPECT_EQ(LayerTurnTargets(n, face, layer), NetWalkTargets(n, face, layer))
                    << "order " << n << " face " << LetterOf(face) << " layer " << layer;
            }
}

TEST(CubeNetWalk, MiddleLayerOfTheOddCubesMovesItsWholeRing) {
    for (int n : {3, 5})
        for (int f = 0; f < 6; ++f) {
            const Face face = static_cast<Face>(f);
            const auto targets = LayerTurnTargets(n, face, (n + 1) / 2);
            EXPECT_EQ(targets, NetWalkTargets(n, face, (n + 1) / 2));
            int moved = 0;
            for (size_t k = 0; k < targets.size(); ++k) moved += targets[k] != int(k) + 1;
            EXPECT_EQ(moved, 4 * n);
        }
}

}  // namespace
}  // namespace murvo
