#include <gtest/gtest.h>

#include <string>

#include "jscc/FewestJudge.h"

namespace murvo {
namespace {

std::string Times(int n, const std::string& text) {
    std::string all;
    for (int i = 0; i < n; ++i) all += text;
    return all;
}

// The sexy move six times over is the solved cube: 24 face turns.
const std::string kSexy24 = Times(6, "R U R' U' ");

struct JudgeCase {
    const char* name;
    std::string scramble, solution;
    int count, withRotations;
    bool solves, overLimit;
    std::string unknown = "";
    bool unknownInScramble = false;
};

void PrintTo(const JudgeCase& c, std::ostream* os) { *os << c.name; }

const JudgeCase kCases[] = {
    // Face turns: one each, a half turn too.
    {"FaceTurns", "R U F", "F' U' R'", 3, 3, true, false},
    {"HalfTurns", "R2 U2", "U2 R2", 2, 2, true, false},
    {"HalfTurnWrittenPrime", "R2 U2", "U2' R2'", 2, 2, true, false},
    {"NotSolved", "R U F", "F' U'", 2, 2, false, false},
    // Wide turns count one, in either writing.
    {"WideTurns", "Rw U", "U' Rw'", 2, 2, true, false},
    {"LowerCaseWide", "Rw U", "U' r'", 2, 2, true, false},
    {"WideIsFaceAndRotation", "R", "x' Lw'", 1, 2, true, false},
    // Rotations count nothing, and the cube may end in any orientation.
    {"NeedsARotation", "F", "x U'", 1, 2, true, false},
    {"RotationsAlone", "", "x y2 z'", 0, 3, true, false},
    {"RotationThenWrongFace", "F", "x F'", 1, 2, false, false},
    // Slices count two and turn the middle layer, in the scramble too.
    {"SliceSolution", "M", "M'", 2, 2, true, false},
    {"SlicesInTheScramble", "M2 E S'", "S E' M2", 6, 6, true, false},
    {"SliceUndoneByTheOuterLayers", "M", "L R'", 2, 2, true, false},
    {"SliceNotUndoneByTheOuterLayersTurnedBack", "M", "L' R", 2, 2, false, false},
    {"SliceAsFacesAndRotation", "M", "L R' x", 2, 3, true, false},
    {"MixedKinds", "R U' F2 M E' S", "S' E M' F2 U R'", 9, 9, true, false},
    // Any characters of code 32 or less separate moves.
    {"TabsAndLineBreaks", "R U F", "F'\tU'\nR'  ", 3, 3, true, false},
    // 80 moves counting rotations at most.
    {"EightyWithRotations", "", Times(3, kSexy24) + "R R' U U' x x' y y'", 76, 80, true, false},
    {"OverEightyWithRotations", "", Times(3, kSexy24) + "R R' U U' x x' y y' z z'", 76, 82, true,
     true},
    {"EightyFaceTurns", "", Times(3, kSexy24) + Times(8, "F2 "), 80, 80, true, false},
    {"EightyOneFaceTurns", "", Times(3, kSexy24) + Times(9, "F2 "), 81, 81, false, true},
    // A token that is no move leaves the solution unjudged.
    {"UnknownInTheSolution", "R", "R' Q", 1, 1, false, false, "Q"},
    {"UnknownInTheScramble", "R (1)", "R'", 1, 1, false, false, "(1)", true},
    {"WideNeedsItsOwnLetter", "", "Mw", 0, 0, false, false, "Mw"},
    {"Empty", "", "", 0, 0, true, false},
};

class Judge : public testing::TestWithParam<JudgeCase> {};

TEST_P(Judge, CountsAndChecksOnTheFullCube) {
    const JudgeCase& c = GetParam();
    const FewestVerdict v = JudgeFewest(c.scramble, c.solution);
    EXPECT_EQ(v.count, c.count);
    EXPECT_EQ(v.withRotations, c.withRotations);
    EXPECT_EQ(v.solves, c.solves);
    EXPECT_EQ(v.overLimit, c.overLimit);
    EXPECT_EQ(v.unknown, c.unknown);
    EXPECT_EQ(v.unknownInScramble, c.unknownInScramble);
}

INSTANTIATE_TEST_SUITE_P(Solutions, Judge, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Judge, EveryMoveTurnedFourTimesIsNothingAndOnceIsSomething) {
    for (const char* m : {"U", "D", "L", "R", "F", "B", "Uw", "r", "M", "E", "S", "x", "y", "z"}) {
        const std::string once = std::string(m) + " ";
        const FewestVerdict v = JudgeFewest("R U", Times(4, once) + "U' R'");
        EXPECT_TRUE(v.solves) << m;
        EXPECT_FALSE(JudgeFewest("R U", once + "U' R'").solves) << m;
    }
}

TEST(Judge, PrimeAndTwoAreThreeAndTwoQuarters) {
    for (const char* m : {"F", "Bw", "l", "E", "y"}) {
        const std::string q = std::string(m) + " ";
        EXPECT_TRUE(JudgeFewest("R " + std::string(m) + "'", q + "R'").solves) << m;
        EXPECT_FALSE(JudgeFewest("R " + std::string(m) + "'", q + q + "R'").solves) << m;
        EXPECT_TRUE(JudgeFewest("R " + std::string(m) + "2", q + q + "R'").solves) << m;
        EXPECT_FALSE(JudgeFewest("R " + std::string(m) + "2", q + "R'").solves) << m;
    }
}

}  // namespace
}  // namespace murvo
