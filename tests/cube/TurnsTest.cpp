#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CubeTestSupport.h"
#include "cube/TurnGeometry.h"
#include "cube/Turns.h"

namespace murvo {
namespace {

using test::AllTurnTokens;
using test::MixedState;

std::string InverseOf(const std::string& token) {
    return token.back() == '\'' ? token.substr(0, token.size() - 1) : token + "'";
}

void ApplyTargets(FaceletState& s, const std::vector<int>& targets) {
    const FaceletState before = s;
    for (int k = 1; k <= s.Count(); ++k) s.Set(targets[k - 1], before.At(k));
}

class EveryOrder : public testing::TestWithParam<int> {};

TEST_P(EveryOrder, EachTurnMovesFaceletsAndItsInverseUndoesIt) {
    const int n = GetParam();
    for (const std::string& token : AllTurnTokens(n)) {
        FaceletState s = MixedState(n);
        ApplyTurn(s, token);
        EXPECT_NE(s, MixedState(n)) << token;
        ApplyTurn(s, InverseOf(token));
        EXPECT_EQ(s, MixedState(n)) << token;
    }
}

TEST_P(EveryOrder, FourEqualQuarterTurnsGiveBackTheStateAndThreeDoNot) {
    const int n = GetParam();
    for (const std::string& token : AllTurnTokens(n)) {
        FaceletState s = MixedState(n);
        for (int i = 0; i < 3; ++i) ApplyTurn(s, token);
        EXPECT_NE(s, MixedState(n)) << token;
        ApplyTurn(s, token);
        EXPECT_EQ(s, MixedState(n)) << token;
    }
}

TEST_P(EveryOrder, SexyMoveHasOrderSix) {
    const int n = GetParam();
    FaceletState s = MixedState(n);
    for (int i = 1; i <= 6; ++i) {
        for (const char* t : {"R", "U", "R'", "U'"}) ApplyTurn(s, t);
        if (i < 6) {
            EXPECT_NE(s, MixedState(n)) << "after " << i;
        }
    }
    EXPECT_EQ(s, MixedState(n));
}

TEST_P(EveryOrder, ColourCountsStayAfterEveryTurn) {
    const int n = GetParam();
    FaceletState s(n);
    for (int round = 0; round < 3; ++round)
        for (const std::string& token : AllTurnTokens(n)) {
            ApplyTurn(s, token);
            ApplyTurn(s, "R");
            const auto counts = test::ColourCounts(s);
            for (int c = 1; c <= 6; ++c) ASSERT_EQ(counts[c], n * n) << token;
        }
    EXPECT_FALSE(s.IsSolved());
}

TEST_P(EveryOrder, TokensOutsideTheOrdersListTurnNothing) {
    const int n = GetParam();
    std::vector<std::string> others = {"",  "u", "x",  "U2",  "U'2", "M",  "E",
                                       "S", "(", "U ", "U''", "Uw2", "UW", "3Uw"};
    if (n < 4) others.insert(others.end(), {"Uw", "Rw'", "Bw"});
    for (const std::string& token : others) {
        FaceletState s = MixedState(n);
        ApplyTurn(s, token);
        EXPECT_EQ(s, MixedState(n)) << '"' << token << '"';
        EXPECT_FALSE(IsTurnToken(n, token)) << '"' << token << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(Cube, EveryOrder, testing::Values(2, 3, 4, 5),
                         [](const auto& info) { return "order" + std::to_string(info.param); });

class BigCube : public testing::TestWithParam<int> {};

TEST_P(BigCube, WideTurnIsOuterTurnPlusSecondLayer) {
    const int n = GetParam();
    for (const char* face : {"U", "D", "L", "R", "F", "B"}) {
        FaceletState wide = MixedState(n), layered = MixedState(n);
        ApplyTurn(wide, std::string(face) + "w");
        ApplyTurn(layered, face);
        ApplyTargets(layered, LayerTurnTargets(n, *FaceFromLetter(face[0]), 2));
        EXPECT_EQ(wide, layered) << face;
        EXPECT_NE(wide, MixedState(n)) << face;
    }
}

INSTANTIATE_TEST_SUITE_P(Cube, BigCube, testing::Values(4, 5),
                         [](const auto& info) { return "order" + std::to_string(info.param); });

TEST(CubeTurnedFacelets, NumberMovedPerTurnMatchesTheLayerSizes) {
    // order, face-turn count, wide-turn count
    const int cases[][3] = {{2, 12, 0}, {3, 20, 0}, {4, 32, 48}, {5, 44, 64}};
    for (const auto& [n, face, wide] : cases) {
        auto moved = [n = n](const std::string& token) {
            FaceletState s(n);
            for (int k = 1; k <= s.Count(); ++k) s.Set(k, static_cast<uint8_t>(k % 250));
            const FaceletState before = s;
            ApplyTurn(s, token);
            int count = 0;
            for (int k = 1; k <= s.Count(); ++k) count += s.At(k) != before.At(k);
            return count;
        };
        EXPECT_EQ(moved("F"), face) << n;
        EXPECT_EQ(moved("B'"), face) << n;
        if (n >= 4) {
            EXPECT_EQ(moved("Lw"), wide) << n;
        }
    }
}

}  // namespace
}  // namespace murvo
