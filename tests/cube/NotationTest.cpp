#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CubeTestSupport.h"
#include "cube/Notation.h"
#include "cube/Turns.h"

namespace murvo {
namespace {

using Turns = std::vector<std::string>;

struct ParseCase {
    const char* name;
    int order;
    std::string text;
    Turns expected;
    SliceRule slices = SliceRule::Expand;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name << " on order " << c.order; }

const ParseCase kParseCases[] = {
    {"Empty2", 2, "", {}},
    {"Empty5", 5, "", {}},
    {"OnlySpaces", 3, "   ", {}},
    {"EmptyTokenBetweenSpaces", 3, "U  D'", {"U", "D'"}},
    {"WithoutTerminator", 3, "R U", {"R", "U"}},
    {"WithTerminator", 3, "R U :", {"R", "U"}},
    {"ColonTokenInside", 3, "R : U", {"R", "U"}},
    {"ColonAlone", 3, ":", {}},
    {"TrailingSpaceAndTerminator", 4, "Rw U  :", {"Rw", "U"}},
    {"DoublePrimeOrder2", 2, "U2'", {"U", "U"}},
    {"DoublePrimeOrder3", 3, "U2'", {"U", "U"}},
    {"DoublePrimeOrder4", 4, "U2'", {"U", "U"}},
    {"DoublePrimeOrder5", 5, "U2'", {"U", "U"}},
    {"PrimeDoubleSmallCube", 3, "R'2", {"R", "R"}},
    {"PrimeDoubleBigCube", 4, "R'2", {"R'", "R'"}},
    {"WideDoubleOrder4", 4, "Rw2", {"Rw", "Rw"}},
    {"WideDoubleOrder3", 3, "Rw2", {"R", "R"}},
    {"WideDoubleOrder2", 2, "Uw2", {"U", "U"}},
    {"WideOnSmallCube", 3, "Uw", {}},
    {"WideOn2", 2, "Uw Rw'", {}},
    {"SliceMOrder3", 3, "M", {"L'", "R"}},
    {"SliceMOrder2", 2, "M", {}},
    {"SliceMOrder4", 4, "M", {}},
    {"SliceMPrimeOrder3", 3, "M'", {"L", "R'"}},
    {"SliceMPrimeOrder5", 5, "M'", {"Lw", "Rw'"}},
    {"SliceM2Order5", 5, "M2", {"Lw", "Lw", "Rw", "Rw"}},
    {"SliceM2Order3", 3, "M2", {"L", "L", "R", "R"}},
    {"SliceEPrimeOrder3", 3, "E'", {"U'", "D"}},
    {"SliceSOrder5", 5, "S", {"Fw'", "Bw"}},
    {"SlicesInContext", 3, "R E2 S' U", {"R", "U", "U", "D", "D", "F", "B'", "U"}},
    {"SlicesIgnored", 3, "R M E' S2 U", {"R", "U"}, SliceRule::Ignore},
    {"DoubleKeptWithoutSlices", 3, "R2 M2", {"R", "R"}, SliceRule::Ignore},
    {"LowerCaseAndRotations", 3, "u x y z r", {}},
    {"OtherCharacters", 4, "U3 ( ) 1 U'' U''", {}},
    {"LeadingTwo", 3, "2 2R 22 R", {"R"}},
    {"LeadingTwoBigCube", 5, "2 2Rw 22 Rw", {"Rw"}},
    {"TwoAlone", 2, "2", {}},
    {"TrailingLineBreak", 3, "R U\n", {"R", "U"}},
    {"LeadingAndTrailingControls", 3, "\r\n\t R U \r\n", {"R", "U"}},
    {"LineBreakJoinsTokens", 3, "R\nU", {}},
    {"LineBreakAfterDouble", 3, "R2\nU", {"R", "R"}},
    {"TabInsideToken", 3, "R\tU F", {"F"}},
    {"CaseSensitive", 4, "uw UW Uw", {"Uw"}},
};

class ScrambleParsing : public testing::TestWithParam<ParseCase> {};

TEST_P(ScrambleParsing, GivesTheTurnsInOrder) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(ScrambleTurns(c.order, c.text, c.slices), c.expected);
}

TEST_P(ScrambleParsing, ApplyingTheTextEqualsApplyingItsTurns) {
    const ParseCase& c = GetParam();
    FaceletState byText = test::MixedState(c.order), byTurns = test::MixedState(c.order);
    ApplyScramble(byText, c.text, c.slices);
    for (const std::string& t : c.expected) ApplyTurn(byTurns, t);
    EXPECT_EQ(byText, byTurns);
}

INSTANTIATE_TEST_SUITE_P(Cube, ScrambleParsing, testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CubeApplyScramble, DoesNotResetAndContinuesFromTheCurrentState) {
    FaceletState s(3);
    ApplyScramble(s, "R U");
    EXPECT_FALSE(s.IsSolved());
    ApplyScramble(s, "U' R'");
    EXPECT_TRUE(s.IsSolved());
}

TEST(CubeApplyScramble, SexyMoveTextSixTimesOnEveryOrder) {
    for (int n = 2; n <= 5; ++n) {
        FaceletState s(n);
        std::string text;
        for (int i = 0; i < 6; ++i) text += "R U R' U' ";
        ApplyScramble(s, text);
        EXPECT_TRUE(s.IsSolved()) << n;
        ApplyScramble(s, "R U R' U'");
        EXPECT_FALSE(s.IsSolved()) << n;
    }
}

TEST(CubeTrimmedText, DropsControlsAndSpacesAtBothEndsOnly) {
    EXPECT_EQ(TrimmedText(" \t\r\nR U\n\x01"), "R U");
    EXPECT_EQ(TrimmedText("R \n U"), "R \n U");
    EXPECT_EQ(TrimmedText(" \n "), "");
    EXPECT_EQ(TrimmedText("\xE3\x80\x80R"), "\xE3\x80\x80R");  // full-width space is kept
}

struct NetCase {
    const char* name;
    int order;
    const char* text;
    std::vector<std::array<int, 3>> ranges;  // first facelet, last facelet, colour index
};

void PrintTo(const NetCase& c, std::ostream* os) { *os << c.name; }

const NetCase kNetCases[] = {
    {"U3x3", 3, "U", {{19, 21, 4}, {10, 12, 3}, {37, 39, 2}, {28, 30, 5}, {1, 9, 1}, {22, 27, 3}}},
    {"RDPrime2x2", 2, "R D'", {{21, 22, 5}, {23, 24, 6}}},
    {"RD2x2", 2, "R D", {{21, 22, 6}, {23, 24, 5}}},
    {"U4x4", 4, "U", {{33, 36, 4}, {37, 40, 3}, {1, 16, 1}}},
    {"Uw4x4", 4, "Uw", {{33, 40, 4}, {41, 48, 3}}},
    {"UwDwPrime5x5", 5, "Uw Dw'", {{51, 60, 4}, {61, 65, 3}, {66, 75, 4}}},
    {"M5x5", 5, "M", {{53, 53, 3}, {58, 58, 3}, {63, 63, 3}, {68, 68, 3}, {73, 73, 3}, {51, 52, 6},
                      {54, 57, 6}, {59, 62, 6}, {64, 67, 6}, {69, 72, 6}, {74, 75, 6}, {1, 2, 3},
                      {4, 7, 3},   {9, 12, 3},  {14, 17, 3}, {19, 22, 3}, {24, 25, 3}, {3, 3, 1},
                      {8, 8, 1},   {13, 13, 1}, {18, 18, 1}, {23, 23, 1}}},
    {"M3x3", 3, "M", {{19, 19, 6}, {20, 20, 3}, {21, 21, 6}, {2, 2, 1}, {1, 1, 3}}},
};

class NetAfterScramble : public testing::TestWithParam<NetCase> {};

TEST_P(NetAfterScramble, ShowsTheExpectedColours) {
    const NetCase& c = GetParam();
    FaceletState s(c.order);
    ApplyScramble(s, c.text);
    for (const auto& [first, last, colour] : c.ranges)
        for (int k = first; k <= last; ++k) EXPECT_EQ(s.At(k), colour) << "facelet " << k;
    const auto counts = test::ColourCounts(s);
    for (int colour = 1; colour <= 6; ++colour) EXPECT_EQ(counts[colour], c.order * c.order);
}

INSTANTIATE_TEST_SUITE_P(Cube, NetAfterScramble, testing::ValuesIn(kNetCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace murvo
