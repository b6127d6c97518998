#include "cube/RandomState.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "cube/PocketCube.h"
#include "cube/Random.h"
#include "cube/TwoPhaseSolver.h"

namespace murvo {
namespace {

// 2x2x2 states closer than this to solved are drawn again (3x3x3: WithinTwo).
constexpr int kLeastDistance2 = 4;

// Every order of the items equally likely (Fisher and Yates).
void Shuffle(uint8_t* items, int count, RandomSource& random) {
    for (int i = count - 1; i > 0; --i) std::swap(items[i], items[random.Below(i + 1)]);
}

// Twists of `count` slots drawn, the last one making the sum a multiple of `mod`.
template <size_t N>
void DrawTwists(std::array<uint8_t, N>& twists, const std::vector<int>& slots, int mod,
                RandomSource& random) {
    int sum = 0;
    for (size_t i = 0; i + 1 < slots.size(); ++i) {
        twists[slots[i]] = static_cast<uint8_t>(random.Below(mod));
        sum += twists[slots[i]];
    }
    twists[slots.back()] = static_cast<uint8_t>((mod - sum % mod) % mod);
}

CubieCube Draw3(RandomSource& random) {
    CubieCube c = CubieCube::Solved();
    Shuffle(c.cp.data(), 8, random);
    Shuffle(c.ep.data(), 12, random);
    // Swapping two edges pairs each permutation of odd parity with one of
    // even parity, so the states that remain stay equally likely.
    if (c.CornerParity() != c.EdgeParity()) std::swap(c.ep[0], c.ep[1]);
    DrawTwists(c.co, {0, 1, 2, 3, 4, 5, 6, 7}, 3, random);
    DrawTwists(c.eo, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 2, random);
    return c;
}

// Whether a state is solved by at most two turns.
bool WithinTwo(const CubieCube& c) {
    // Two turns move at most eight edges; few drawn states keep four home.
    int home = 0;
    for (int i = 0; i < 12; ++i) home += c.ep[i] == i && c.eo[i] == 0 ? 1 : 0;
    if (home < 4) return false;
    static const auto near = [] {
        std::vector<CubieCube> states{CubieCube::Solved()};
        for (int a = 0; a < kMoveCount; ++a) {
            states.push_back(FaceMove(a));
            for (int b = 0; b < kMoveCount; ++b) states.push_back(FaceMove(a).Then(FaceMove(b)));
        }
        return states;
    }();
    return std::find(near.begin(), near.end(), c) != near.end();
}

CubieCube Draw2(RandomSource& random) {
    // The seven corners other than DBL (slot 6) move.
    CubieCube c = CubieCube::Solved();
    std::array<uint8_t, 7> pieces = {0, 1, 2, 3, 4, 5, 7};
    Shuffle(pieces.data(), 7, random);
    for (int i = 0; i < 7; ++i) c.cp[i < 6 ? i : 7] = pieces[i];
    DrawTwists(c.co, {0, 1, 2, 3, 4, 5, 7}, 3, random);
    return c;
}

std::string Written(const std::vector<int>& moves) {
    std::string text;
    for (int m : moves) {
        if (!text.empty()) text += ' ';
        text += MoveName(m);
    }
    return text;
}

// The turns that make a state from solved: a solution's inverse.
std::vector<int> Undone(const std::vector<int>& solution) {
    std::vector<int> inverse;
    for (auto it = solution.rbegin(); it != solution.rend(); ++it)
        inverse.push_back(InverseMove(*it));
    return inverse;
}

}  // namespace

bool HasRandomState(int order) { return order == 2 || order == 3; }

CubieCube DrawRandomState(int order, RandomSource& random) {
    for (;;) {
        if (order == 3) {
            const CubieCube c = Draw3(random);
            if (!WithinTwo(c)) return c;
        } else if (order == 2) {
            const CubieCube c = Draw2(random);
            if (PocketDistance(c) >= kLeastDistance2) return c;
        } else {
            return CubieCube::Solved();
        }
    }
}

RandomStateScramble MakeRandomStateScramble(int order, RandomSource& random) {
    if (!HasRandomState(order)) return {"", CubieCube::Solved()};
    const CubieCube drawn = DrawRandomState(order, random);
    // Every 3x3x3 state has a solution of 20 turns and every 2x2x2 state
    // one of 11 (PocketDistance), so both searches succeed.
    const auto solution = order == 3 ? SolveTwoPhase(drawn, kMaxRandomStateLength3)
                                     : PocketPathOfLength(drawn, kRandomStateLength2, random);
    return {Written(Undone(solution.value())), drawn};
}

void PrepareRandomState(int order) {
    if (order == 3) PrepareTwoPhaseTables();
    if (order == 2) PreparePocketTable();
}

std::size_t RandomStateTableBytes(int order) {
    return order == 3 ? TwoPhaseTableBytes() : order == 2 ? PocketTableBytes() : 0;
}

}  // namespace murvo
