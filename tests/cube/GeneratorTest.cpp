#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cube/Notation.h"
#include "cube/Random.h"
#include "cube/ScrambleGenerator.h"

namespace murvo {
namespace {

// One written move of a generated scramble, read back from its text.
struct Written {
    bool pair = false;
    char face = 0;      // first face letter
    bool wide = false;  // depth of a single move
    std::string text;
};

constexpr std::string_view kFaces = "UDLRFB";

char OppositeOf(char face) { return kFaces[kFaces.find(face) ^ 1]; }

int AxisOf(char face) { return static_cast<int>(kFaces.find(face)) / 2; }

std::set<std::string> PairForms(int order) {
    std::set<std::string> forms;
    const std::string w = order == 5 ? "w" : "";
    for (std::string axis : {"UD", "LR", "FB"}) {
        const std::string a = axis.substr(0, 1) + w, b = axis.substr(1) + w;
        forms.insert({a + "  " + b + "'", a + "' " + b + " ", a + "2 " + b + "2"});
    }
    return forms;
}

std::set<std::string> SingleForms(int order) {
    std::set<std::string> forms;
    for (char f : std::string("UDLRFB"))
        for (std::string depth : {"", "w"})
            for (std::string m : {"", "'", "2"})
                if (depth.empty() || order >= 4) forms.insert(std::string(1, f) + depth + m);
    return forms;
}

Written Read(int order, const std::string& move) {
    Written w;
    w.text = move;
    w.face = move.empty() ? 0 : move[0];
    // Built once per order: the many-scrambles test reads some 300 000 moves.
    static const std::map<int, std::set<std::string>> pairs = [] {
        std::map<int, std::set<std::string>> all;
        for (int o = 2; o <= 5; ++o) all[o] = PairForms(o);
        return all;
    }();
    w.pair = pairs.at(order).count(move) > 0;
    w.wide = !w.pair && move.size() > 1 && move[1] == 'w';
    return w;
}

int CountOf(const std::vector<Written>& moves) {
    int count = 0;
    for (const auto& m : moves) count += m.pair ? 2 : 1;
    return count;
}

// The first rule a generated scramble breaks, checked on its written moves
// alone; empty when it keeps every rule of its order.
std::string Violation(int order, const std::vector<Written>& m) {
    const auto singles = SingleForms(order);
    for (size_t i = 0; i < m.size(); ++i) {
        const auto at = [&] { return " at move " + std::to_string(i) + " \"" + m[i].text + "\""; };
        if (!m[i].pair && !singles.count(m[i].text)) return "unknown form" + at();
        if (i == 0) {
            if (m[i].pair) return "starts with a pair" + at();
            continue;
        }
        const Written &a = m[i - 1], &b = m[i];
        const bool sameAxis = AxisOf(a.face) == AxisOf(b.face);
        if (b.pair) {
            if (a.pair) return "two pairs in a row" + at();
            if (order == 3 && sameAxis) return "pair after a move on its axis" + at();
            continue;
        }
        if (a.pair) {
            if ((order == 3 || (order == 5 && b.wide)) && sameAxis) return "after its pair" + at();
            continue;
        }
        if (order == 2 && sameAxis) return "same axis twice" + at();
        if (order == 3 && a.face == b.face) return "same face twice" + at();
        if (order >= 4 && a.face == b.face && a.wide == b.wide) return "same kind twice" + at();
        if (order >= 3 && i >= 2 && !m[i - 2].pair) {
            const Written& x = m[i - 2];
            if (x.face == b.face && x.wide == b.wide && a.face == OppositeOf(b.face))
                return "X O X" + at();
        }
    }
    return "";
}

class Generator : public testing::TestWithParam<int> {};

TEST_P(Generator, ManyScramblesKeepEveryRuleAndTheExactCount) {
    const int order = GetParam();
    std::map<std::string, int> seen;
    for (uint32_t seed = 1; seed <= 1500; ++seed) {
        const int length = static_cast<int>(seed % 100);
        SeedRandom(seed);
        const auto raw = GenerateMoves(order, length);
        std::vector<Written> moves;
        for (const auto& r : raw) moves.push_back(Read(order, r));
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_EQ(CountOf(moves), length);
        EXPECT_EQ(Violation(order, moves), "");
        const bool everyMoveCountsOne = order == 2 || order == 4;
        EXPECT_TRUE(!everyMoveCountsOne || moves.size() == static_cast<size_t>(length));
        for (const auto& w : moves) ++seen[w.text];
    }
    // Every single form and, on the 3x3x3 and 5x5x5, every pair form occurs.
    auto expected = SingleForms(order);
    if (order == 3 || order == 5) expected.merge(PairForms(order));
    std::set<std::string> forms;
    for (const auto& [text, n] : seen) forms.insert(text);
    EXPECT_EQ(forms, expected);
}

TEST_P(Generator, TextIsTheMovesJoinedBySingleSpaces) {
    const int order = GetParam();
    for (uint32_t seed = 7; seed < 57; ++seed) {
        SeedRandom(seed);
        const auto moves = GenerateMoves(order, 40);
        SeedRandom(seed);
        const std::string text = GenerateScramble(order, 40);
        std::string joined;
        for (const auto& m : moves) joined += (joined.empty() ? "" : " ") + m;
        ASSERT_EQ(text, joined);
        EXPECT_NE(text.front(), ' ');
    }
}

TEST_P(Generator, LengthZeroGivesAnEmptyText) {
    EXPECT_EQ(GenerateScramble(GetParam(), 0), "");
    EXPECT_EQ(GenerateScramble(GetParam(), -3), "");
}

TEST_P(Generator, GeneratedTextTurnsEveryWrittenMove) {
    const int order = GetParam();
    SeedRandom(99);
    const std::string text = GenerateScramble(order, 60);
    // Every move turns exactly the layers it names; doubles and pairs split.
    int expected = 0;
    for (const auto& m : (SeedRandom(99), GenerateMoves(order, 60))) {
        const Written w = Read(order, m);
        const int layers = w.pair ? 2 : 1;
        expected += layers * (m.find('2') != std::string::npos ? 2 : 1);
    }
    EXPECT_EQ(ScrambleTurns(order, text).size(), static_cast<size_t>(expected));
}

INSTANTIATE_TEST_SUITE_P(Cube, Generator, testing::Values(2, 3, 4, 5),
                         [](const auto& info) { return "order" + std::to_string(info.param); });

TEST(CubeGenerator3x3, ShortScramblesHaveNoPairAndLengthThreeMayEndInOne) {
    int endsInPair = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        SeedRandom(seed);
        for (int length : {1, 2}) {
            const auto moves = GenerateMoves(3, length);
            EXPECT_EQ(moves.size(), static_cast<size_t>(length));
            for (const auto& m : moves) EXPECT_EQ(m.find(' '), std::string::npos) << m;
        }
        const auto three = GenerateMoves(3, 3);
        endsInPair += three.size() == 2;
    }
    EXPECT_GT(endsInPair, 0);
}

TEST(CubeGenerator, TwoScramblesInARowDiffer) {
    SeedRandom(5);
    for (int order = 2; order <= 5; ++order) {
        const std::string a = GenerateScramble(order, 25), b = GenerateScramble(order, 25);
        EXPECT_NE(a, b) << order;
    }
}

TEST(CubeGenerator, OrdersOutsideTheCubesGiveNothing) {
    EXPECT_EQ(GenerateScramble(1, 25), "");
    EXPECT_EQ(GenerateScramble(6, 25), "");
}

TEST(CubeRandom, StaysBelowTheBoundAndReachesEveryValue) {
    SeedRandom(11);
    for (int n : {1, 2, 3, 9, 15}) {
        std::set<int> values;
        for (int i = 0; i < 2000; ++i) {
            const int v = RandomBelow(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
            values.insert(v);
        }
        EXPECT_EQ(values.size(), static_cast<size_t>(n));
    }
    EXPECT_EQ(RandomBelow(0), 0);
    EXPECT_EQ(RandomBelow(-4), 0);
}

TEST(CubeRandom, SameSeedSameSequenceAndClockSeedingKeepsIt) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(RandomBelow(1000000));
        return v;
    };
    SeedRandom(42);
    const auto first = draw();
    SeedRandom(42);
    const auto firstHalf = std::vector<int>(first.begin(), first.begin() + 10);
    std::vector<int> again;
    for (int i = 0; i < 10; ++i) again.push_back(RandomBelow(1000000));
    SeedRandomFromClock();  // already seeded: the sequence goes on
    for (int i = 0; i < 10; ++i) again.push_back(RandomBelow(1000000));
    EXPECT_EQ(again, first);
    SeedRandom(43);
    EXPECT_NE(draw(), first);
}

}  // namespace
}  // namespace murvo
