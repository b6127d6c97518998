#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cube/Notation.h"
#include "jscc/Fewest.h"

namespace murvo {
namespace {

// A row of presses: a move caption, or "undo".
struct SolutionCase {
    const char* name;
    std::vector<std::string> presses;
    std::string solution;
    std::set<std::string> disabled;  // move buttons off afterwards
    std::string turned;              // the moves the net has turned, in order
};

void PrintTo(const SolutionCase& c, std::ostream* os) { *os << c.name; }

const SolutionCase kSolutionCases[] = {
    {"FirstMove", {"R"}, "R ", {"SBtn91Rd"}, "R"},
    {"EqualQuartersMerge", {"R", "U", "U"}, "R U2 ", {"SBtn91U", "SBtn91Ud"}, "R U U"},
    {"EqualPrimesMerge", {"U'", "U'"}, "U2 ", {"SBtn91U", "SBtn91Ud"}, "U' U'"},
    {"PrimeDisablesItsInverse", {"F", "B'"}, "F B' ", {"SBtn91B"}, "F B'"},
    {"HalfTurnThenOtherFace", {"L", "L", "D"}, "L2 D ", {"SBtn91Dd"}, "L L D"},
    {"UndoHalfTurn", {"R", "U", "U", "undo"}, "R ", {"SBtn91Rd"}, "R U U U2"},
    {"UndoQuarter", {"R", "F'", "undo"}, "R ", {"SBtn91Rd"}, "R F' F"},
    {"UndoOnlyMove", {"R'", "undo"}, "", {}, "R' R"},
    {"UndoOnEmpty", {"undo"}, "", {}, ""},
};

class SolutionTest : public ::testing::TestWithParam<SolutionCase> {};

TEST_P(SolutionTest, MergesUndoesAndSetsTheButtons) {
    const SolutionCase& c = GetParam();
    std::string solution;
    std::string turned;
    for (const std::string& press : c.presses) {
        std::string move = press;
        if (press == "undo") {
            const FewestUndo undo = UndoFewestMove(solution);
            move = undo.Inverse;
            if (!move.empty()) solution = undo.Solution;
        } else {
            solution = PressFewestMove(solution, press);
        }
        if (!move.empty()) turned += (turned.empty() ? "" : " ") + move;
    }
    EXPECT_EQ(solution, c.solution);
    EXPECT_EQ(turned, c.turned);

    const FewestButtons b = FewestButtonRules(solution);
    const bool any = !solution.empty();
    EXPECT_EQ(b.save, any);
    EXPECT_EQ(b.undo, any);
    EXPECT_EQ(b.clear, any);
    ASSERT_EQ(b.moves.size(), 12u);
    std::set<std::string> off;
    for (const auto& [name, on] : b.moves)
        if (!on) off.insert(name);
    EXPECT_EQ(off, c.disabled);

    // The net follows the presses: solution and turns lead to the same cube.
    FaceletState pressed(3), written(3);
    ApplyScramble(pressed, turned, SliceRule::Ignore);
    ApplyScramble(written, solution, SliceRule::Ignore);
    EXPECT_EQ(pressed, written);
    EXPECT_EQ(FewestNet("", solution), written);
}

INSTANTIATE_TEST_SUITE_P(Presses, SolutionTest, ::testing::ValuesIn(kSolutionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SolutionTest, MoveCountCountsTokens) {
    EXPECT_EQ(SolutionMoveCount(""), 0);
    EXPECT_EQ(SolutionMoveCount("R U2 F' "), 3);
    EXPECT_EQ(SolutionMoveCount("R  U"), 2);
    EXPECT_EQ(SolutionMoveCount(" R\tU\nF "), 3);
}

struct CheckCase {
    const char* name;
    std::string scramble;
    std::string solution;
    bool solves;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

const CheckCase kCheckCases[] = {
    {"InverseSequence", "R U F ", "F' U' R' ", true},
    {"HalfTurns", "R2 U2 ", "U2 R2 ", true},
    {"SexyMoveSixTimes", "", "R U R' U' R U R' U' R U R' U' R U R' U' R U R' U' R U R' U' ", true},
    {"SliceInTheScrambleTurnsTheMiddle", "M R ", "R' ", false},
    {"SliceUndoneBySlice", "M R ", "R' M' ", true},
    {"WrongOrder", "R U ", "R' U' ", false},
    {"NotYetDone", "R U F ", "F' U' ", false},
    {"NothingAtAll", "", "", true},
    {"SuperflipNeedsMore", "U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2 ", "", false},
};

class CheckerTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckerTest, TellsWhetherTheSolutionSolves) {
    EXPECT_EQ(SolutionSolves(GetParam().scramble, GetParam().solution), GetParam().solves);
}

INSTANTIATE_TEST_SUITE_P(Solutions, CheckerTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A known solution of a known scramble: the superflip in 20 moves is its own inverse.
TEST(CheckerTest, SuperflipUndoesItself) {
    const std::string superflip = "U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2 ";
    EXPECT_FALSE(SolutionSolves("", superflip));
    EXPECT_TRUE(SolutionSolves(superflip, superflip));
}

}  // namespace
}  // namespace murvo
