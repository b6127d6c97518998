// Random-state scrambles and their solvers. Every test of this binary shares
// the tables, built once: ctest runs the binary as one test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "cube/CubieCube.h"
#include "cube/Notation.h"
#include "cube/PocketCube.h"
#include "cube/Random.h"
#include "cube/RandomState.h"
#include "cube/TurnGeometry.h"
#include "cube/TwoPhaseSolver.h"

namespace murvo {
namespace {

// Scrambles made by the tests below; the 3x3x3's, each a search, take a few
// seconds under the sanitizers.
constexpr int kScrambles3 = 64;
constexpr int kScrambles2 = 2100;

std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t space = std::min(text.find(' ', start), text.size());
        tokens.push_back(text.substr(start, space - start));
        start = space + 1;
    }
    return tokens;
}

int AxisOf(char face) { return static_cast<int>(std::string_view("UDRLFB").find(face)) / 2; }

// The first redundancy of a written sequence: a face turned twice in a row,
// or turned again after only its opposite face. Empty when there is none.
std::string Redundancy(const std::vector<std::string>& t) {
    for (size_t i = 1; i < t.size(); ++i) {
        if (t[i][0] == t[i - 1][0]) return "same face twice at " + std::to_string(i);
        if (i >= 2 && t[i][0] == t[i - 2][0] && AxisOf(t[i][0]) == AxisOf(t[i - 1][0]))
            return "a face again after its opposite at " + std::to_string(i);
    }
    return "";
}

// The state a text makes from solved on the project's nets, read as pieces.
CubieCube Scrambled(int order, const std::string& text) {
    FaceletState net(order);
    ApplyScramble(net, text);
    return FromFacelets(net).value();
}

bool IsMoveName(const std::string& token) {
    for (int m = 0; m < kMoveCount; ++m)
        if (MoveName(m) == token) return true;
    return false;
}

std::string Written(const std::vector<int>& moves) {
    std::string text;
    for (int m : moves) {
        if (!text.empty()) text += ' ';
        text += MoveName(m);
    }
    return text;
}

// --- Every scramble makes the drawn state ----------------------------------

// The 3x3x3 scrambles the tests look at, made once, by two threads at once:
// the first use builds the tables while the other thread waits for them.
const std::vector<RandomStateScramble>& Scrambles3() {
    static const auto made = [] {
        std::vector<RandomStateScramble> first, second;
        const auto make = [](std::vector<RandomStateScramble>& into, uint64_t seed) {
            RandomSource random(seed);
            for (int i = 0; i < kScrambles3 / 2; ++i)
                into.push_back(MakeRandomStateScramble(3, random));
        };
        std::thread other(make, std::ref(second), 302);
        make(first, 301);
        other.join();
        first.insert(first.end(), second.begin(), second.end());
        return first;
    }();
    return made;
}

TEST(RandomState3, EveryScrambleMakesTheDrawnStateInAtMost21TurnsWithoutRedundancy) {
    ASSERT_EQ(Scrambles3().size(), static_cast<size_t>(kScrambles3));
    for (const RandomStateScramble& s : Scrambles3()) {
        SCOPED_TRACE(s.Text);
        FaceletState net(3);
        ApplyScramble(net, s.Text);
        ASSERT_EQ(net, ToFacelets(s.Drawn, 3));
        const auto tokens = Tokens(s.Text);
        EXPECT_LE(tokens.size(), 21u);
        EXPECT_EQ(Redundancy(tokens), "");
        for (const std::string& t : tokens) EXPECT_TRUE(IsMoveName(t)) << t;
        // No state two turns from solved is kept.
        EXPECT_FALSE(SolveTwoPhase(s.Drawn, 2));
    }
}

TEST(RandomState2, EveryScrambleIsElevenTurnsOfURFMakingTheDrawnState) {
    RandomSource random(202);
    for (int i = 0; i < kScrambles2 / 10; ++i) {
        const RandomStateScramble s = MakeRandomStateScramble(2, random);
        SCOPED_TRACE(s.Text);
        FaceletState net(2);
        ApplyScramble(net, s.Text);
        ASSERT_EQ(net, ToFacelets(s.Drawn, 2));
        const auto tokens = Tokens(s.Text);
        EXPECT_EQ(tokens.size(), 11u);
        for (const std::string& t : tokens)
            EXPECT_NE(std::string("URF").find(t[0]), std::string::npos);
        EXPECT_EQ(Redundancy(tokens), "");
        EXPECT_GE(PocketDistance(s.Drawn), 4);
    }
}

TEST(RandomState, TheScrambleIsOfTheStateDrawnFromTheSameDraws) {
    for (int order : {2, 3})
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            RandomSource a(seed), b(seed);
            EXPECT_EQ(DrawRandomState(order, a), MakeRandomStateScramble(order, b).Drawn);
        }
}

TEST(RandomState, OtherOrdersHaveNone) {
    RandomSource random(1);
    EXPECT_FALSE(HasRandomState(4));
    EXPECT_EQ(MakeRandomStateScramble(5, random).Text, "");
    EXPECT_TRUE(HasRandomState(2));
    EXPECT_TRUE(HasRandomState(3));
}

// --- Uniformity -------------------------------------------------------------

// Pearson's statistic of counts against equal shares.
double ChiSquare(const std::vector<int>& counts) {
    double total = 0;
    for (int c : counts) total += c;
    const double expected = total / static_cast<double>(counts.size());
    double chi = 0;
    for (int c : counts) chi += (c - expected) * (c - expected) / expected;
    return chi;
}

// Upper 0.1 % points of the chi-square distribution by degrees of freedom.
double Bound(size_t cells) {
    switch (cells - 1) {
        case 1:
            return 10.83;
        case 2:
            return 13.82;
        case 7:
            return 24.32;
        case 20:
            return 45.31;
        case 23:
            return 49.73;
    }
    ADD_FAILURE() << "no bound for " << cells << " cells";
    return 0;
}

// Where the URF corner is and how it is twisted: 8 slots (7 on the 2x2x2,
// whose DBL stays) times 3 twists.
int CornerCell(const CubieCube& c, int order) {
    int slot = 0;
    while (c.cp[slot] != 0) ++slot;
    const int place = order == 2 && slot == 7 ? 6 : slot;
    return place * 3 + c.co[slot];
}

// Where the UF edge is and whether it is flipped: 12 slots times 2.
int EdgeCell(const CubieCube& c) {
    int slot = 0;
    while (c.ep[slot] != 1) ++slot;
    return slot * 2 + c.eo[slot];
}

struct Features {
    std::vector<int> corner, edge, parity;
    explicit Features(int order) : corner(order == 2 ? 21 : 24, 0), edge(24, 0), parity(2, 0) {}
    void Add(const CubieCube& c, int order) {
        ++corner[CornerCell(c, order)];
        ++edge[EdgeCell(c)];
        ++parity[order == 2 ? c.CornerParity() : c.EdgeParity()];
    }
};

TEST(Uniformity, StatesOfThe2x2x2ScramblesAreEquallyLikely) {
    RandomSource random(2024);
    Features f(2);
    for (int i = 0; i < kScrambles2; ++i)
        f.Add(Scrambled(2, MakeRandomStateScramble(2, random).Text), 2);
    EXPECT_LT(ChiSquare(f.corner), Bound(f.corner.size()));
    EXPECT_LT(ChiSquare(f.parity), Bound(f.parity.size()));
}

TEST(Uniformity, StatesOfThe3x3x3ScramblesAreEquallyLikely) {
    // The scrambles themselves, not many because each is a search: where the
    // URF corner went, its twist, the edges' parity.
    std::vector<int> slot(8), twist(3), parity(2);
    for (const RandomStateScramble& s : Scrambles3()) {
        const CubieCube c = Scrambled(3, s.Text);
        const int at = static_cast<int>(std::find(c.cp.begin(), c.cp.end(), 0) - c.cp.begin());
        ++slot[at];
        ++twist[c.co[at]];
        ++parity[c.EdgeParity()];
    }
    EXPECT_LT(ChiSquare(slot), Bound(slot.size()));
    EXPECT_LT(ChiSquare(twist), Bound(twist.size()));
    EXPECT_LT(ChiSquare(parity), Bound(parity.size()));

    // Then the states drawn for them (the same function, which the tests
    // above show to be what the scrambles turn to), in numbers that tell
    // small biases.
    RandomSource random(2025);
    Features drawn(3);
    for (int i = 0; i < 24000; ++i) drawn.Add(DrawRandomState(3, random), 3);
    EXPECT_LT(ChiSquare(drawn.corner), Bound(drawn.corner.size()));
    EXPECT_LT(ChiSquare(drawn.edge), Bound(drawn.edge.size()));
    EXPECT_LT(ChiSquare(drawn.parity), Bound(drawn.parity.size()));
}

TEST(Uniformity, TheStatisticTellsShortRandomMoveScramblesFromRandomStates) {
    // Four random turns leave most pieces near home: the same test must fail.
    RandomSource random(7);
    Features f(3);
    for (int i = 0; i < 2400; ++i) {
        CubieCube c = CubieCube::Solved();
        for (int k = 0; k < 4; ++k) c = c.Then(FaceMove(random.Below(kMoveCount)));
        f.Add(c, 3);
    }
    EXPECT_GT(ChiSquare(f.corner), 10 * Bound(f.corner.size()));
}

// --- The solvers -----------------------------------------------------------

struct KnownState {
    const char* name;
    const char* scramble;
    int optimal;  // turns of its shortest solution
};

void PrintTo(const KnownState& k, std::ostream* os) { *os << k.name; }

const KnownState kKnownStates[] = {
    {"Superflip", "U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2", 20},
    {"Checkerboard", "U2 D2 F2 B2 L2 R2", 6},
    {"SixSpot", "U D' R L' F B' U D'", 8},
    {"OneTurn", "R'", 1},
    {"Solved", "", 0},
};

class KnownStates : public testing::TestWithParam<KnownState> {};

TEST_P(KnownStates, TheSolverSolvesThemInAtMost21Turns) {
    const KnownState& k = GetParam();
    FaceletState net(3);
    ApplyScramble(net, k.scramble);
    const auto solution = SolveTwoPhase(FromFacelets(net).value(), 21);
    ASSERT_TRUE(solution);
    EXPECT_LE(solution->size(), 21u);
    EXPECT_GE(solution->size(), static_cast<size_t>(k.optimal));
    EXPECT_EQ(Redundancy(Tokens(Written(*solution))), "");
    ApplyScramble(net, Written(*solution));
    EXPECT_TRUE(net.IsSolved()) << Written(*solution);
}

INSTANTIATE_TEST_SUITE_P(TwoPhase, KnownStates, testing::ValuesIn(kKnownStates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TwoPhase, UnreachableStatesHaveNoSolution) {
    CubieCube twisted = CubieCube::Solved();
    twisted.co[0] = 1;
    EXPECT_FALSE(SolveTwoPhase(twisted, 21));
    EXPECT_FALSE(SolveTwoPhase(FaceMove(MoveOf(kRight, 0)), 0));
    EXPECT_TRUE(SolveTwoPhase(FaceMove(MoveOf(kRight, 0)), 1));
}

TEST(Pocket, DistancesAreTheKnownCountsOfEachDepth) {
    // The 2x2x2 in face turns: 3 674 160 states, at most 11 turns from solved.
    const std::array<int, 12> known = {1,     9,      54,     321,     1847,   9992,
                                       50136, 227536, 870072, 1887748, 623800, 2644};
    EXPECT_EQ(PocketDistanceCounts(), known);
}

TEST(Pocket, PathsOfExactLengthSolve) {
    RandomSource random(5);
    const CubieCube r = FaceMove(MoveOf(kRight, 0));
    EXPECT_EQ(PocketDistance(r), 1);
    EXPECT_FALSE(PocketPathOfLength(CubieCube::Solved(), 1, random));
    EXPECT_FALSE(PocketPathOfLength(r, 0, random));
    EXPECT_FALSE(PocketPathOfLength(FaceMove(MoveOf(kDown, 0)), 11, random));  // DBL moved
    // No two to five turns without a face twice in a row undo one turn.
    for (int length = 2; length <= 5; ++length) EXPECT_FALSE(PocketPathOfLength(r, length, random));
    for (int length : {1, 6, 11}) {
        const auto path = PocketPathOfLength(r, length, random);
        ASSERT_TRUE(path) << length;
        EXPECT_EQ(path->size(), static_cast<size_t>(length));
        FaceletState net = ToFacelets(r, 2);
        ApplyScramble(net, Written(*path));
        EXPECT_TRUE(net.IsSolved()) << Written(*path);
    }
}

}  // namespace
}  // namespace murvo
