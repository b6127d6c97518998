#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/ViewerSteps.h"

namespace {

using namespace murvo;

// The sets as listed for the user, index by index.
const std::vector<std::string> kSmallSet = {"U", "U'", "U2", "L", "L'", "L2", "F", "F'", "F2",
                                            "R", "R'", "R2", "B", "B'", "B2", "D", "D'", "D2"};
const std::vector<std::string> kBigSet = {
    "U", "U'", "U2", "Uw", "Uw'", "Uw2", "L", "L'", "L2", "Lw", "Lw'", "Lw2",
    "F", "F'", "F2", "Fw", "Fw'", "Fw2", "R", "R'", "R2", "Rw", "Rw'", "Rw2",
    "B", "B'", "B2", "Bw", "Bw'", "Bw2", "D", "D'", "D2", "Dw", "Dw'", "Dw2"};

TEST(PictureIndex, EveryPictureOfEverySet) {
    int total = 0;
    for (int order : {2, 3, 4, 5}) {
        const auto& set = order <= 3 ? kSmallSet : kBigSet;
        ASSERT_EQ(PictureCount(order), static_cast<int>(set.size()));
        for (int i = 0; i < static_cast<int>(set.size()); ++i) {
            EXPECT_EQ(PictureIndex(order, set[i]), i) << order << " " << set[i];
            EXPECT_EQ(PictureToken(order, i), set[i]) << order << " " << i;
        }
        total += PictureCount(order);
    }
    EXPECT_EQ(total, 108);
}

TEST(PictureIndex, NamedExamples) {
    struct Case {
        int order;
        const char* token;
        int index;
    } cases[] = {{3, "R", 9},   {3, "U2", 2},   {3, "F'", 7},  {2, "D2", 17},
                 {4, "U", 0},   {4, "Uw2", 5},  {5, "L", 6},   {4, "Rw", 21},
                 {5, "D2", 32}, {5, "Dw2", 35}, {4, "Rw'", 22}};
    for (const Case& c : cases) EXPECT_EQ(PictureIndex(c.order, c.token), c.index) << c.token;
}

TEST(PictureIndex, TokensWithoutPicture) {
    struct Case {
        int order;
        const char* token;
    } cases[] = {
        {3, "Rw"},   {2, "Uw2"}, {3, "M"},  {3, "x"},  {4, "(25)"}, {3, "R2'"},
        {5, "Rw2'"}, {3, ""},    {3, "r"},  {4, "u"},  {3, "R3"},   {4, "2R"},
        {5, "M'"},   {4, "E2"},  {3, "RU"}, {3, "R "}, {1, "U"},    {6, "U"},
        {0, "R"},    {4, "Uw3"}, {5, "w"},  {3, "'"},  {3, ":"},    {3, "Ｒ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureIndex(c.order, c.token), std::nullopt) << c.order << " " << c.token;
    EXPECT_EQ(PictureToken(3, 18), "");
    EXPECT_EQ(PictureToken(3, -1), "");
    EXPECT_EQ(PictureToken(6, 0), "");
}

TEST(ViewerOrder, ByPage) {
    EXPECT_EQ(ViewerOrderFor(PuzzleKind::Cube3), 3);
    EXPECT_EQ(ViewerOrderFor(PuzzleKind::Cube2), 2);
    EXPECT_EQ(ViewerOrderFor(PuzzleKind::Cube4), 4);
    EXPECT_EQ(ViewerOrderFor(PuzzleKind::Cube5), 5);
    EXPECT_EQ(ViewerOrderFor(PuzzleKind::Jscc), 3);
    EXPECT_EQ(ViewerOrderFor(PuzzleKind::Fewest), std::nullopt);
}

struct StepsCase {
    const char* name;
    const char* text;
    std::vector<std::string> steps;
};

class Steps : public testing::TestWithParam<StepsCase> {};

TEST_P(Steps, Tokens) { EXPECT_EQ(ScrambleSteps(GetParam().text), GetParam().steps); }

INSTANTIATE_TEST_SUITE_P(
    ViewerSteps, Steps,
    testing::Values(StepsCase{"ThreeMoves", "R U2 F'", {"R", "U2", "F'"}},
                    StepsCase{"TwoSpacesGiveNoEmptyStep", "R  U", {"R", "U"}},
                    StepsCase{"TabsAndLineBreaksSeparate",
                              "  R\tU\r\nF\x01"
                              "D ",
                              {"R", "U", "F", "D"}},
                    StepsCase{"Empty", "", {}}, StepsCase{"OnlyBlanks", " \t\r\n ", {}},
                    StepsCase{"ClosingMarkIsNoStep", "R U :", {"R", "U"}},
                    StepsCase{"ClosingMarkAlone", " :", {}},
                    StepsCase{"ColonAloneIsAStep", ":", {":"}},
                    StepsCase{"ColonInsideIsAStep", "R : U", {"R", ":", "U"}},
                    StepsCase{"NonMovesAreSteps", "x (25) M R2'", {"x", "(25)", "M", "R2'"}},
                    StepsCase{"JapaneseTextIsOneToken", "R 右手 U", {"R", "右手", "U"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewerSteps, WalksTheScrambleWithItsPictures) {
    ViewerSteps s(3, "R U2 F'");
    EXPECT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Current(), 1);
    EXPECT_EQ(s.Token(), "R");
    EXPECT_EQ(s.Picture(), 9);
    EXPECT_TRUE(s.Apply(StepCommand::Next));
    EXPECT_EQ(s.Token(), "U2");
    EXPECT_EQ(s.Picture(), 2);
    EXPECT_TRUE(s.Apply(StepCommand::Next));
    EXPECT_EQ(s.Token(), "F'");
    EXPECT_EQ(s.Picture(), 7);
    EXPECT_FALSE(s.Apply(StepCommand::Next));
    EXPECT_EQ(s.Current(), 3);
    EXPECT_TRUE(s.Apply(StepCommand::First));
    EXPECT_EQ(s.Token(), "R");
}

TEST(ViewerSteps, PictureFollowsTheSetOfTheOrder) {
    ViewerSteps big(4, "Rw'");
    EXPECT_EQ(big.Picture(), 22);
    ViewerSteps small(3, "Rw'");
    EXPECT_EQ(small.Token(), "Rw'");  // shown as text, on a white picture
    EXPECT_EQ(small.Picture(), std::nullopt);
    ViewerSteps other(3, "x (25)");
    EXPECT_EQ(other.Count(), 2);
    EXPECT_EQ(other.Picture(), std::nullopt);
}

struct CommandCase {
    const char* name;
    const char* text;
    int from;
    StepCommand command;
    int to;
    bool changed;
};

class Commands : public testing::TestWithParam<CommandCase> {};

TEST_P(Commands, MoveTheStep) {
    const CommandCase& c = GetParam();
    ViewerSteps s(3, c.text);
    s.ShowStep(c.from);
    ASSERT_EQ(s.Current(), c.from);
    EXPECT_EQ(s.Apply(c.command), c.changed);
    EXPECT_EQ(s.Current(), c.to);
    if (c.to > 0) EXPECT_EQ(s.Token(), s.Moves()[c.to - 1]);
}

constexpr const char* kThree = "R U2 F'";

INSTANTIATE_TEST_SUITE_P(
    ViewerSteps, Commands,
    testing::Values(CommandCase{"NextFromFirst", kThree, 1, StepCommand::Next, 2, true},
                    CommandCase{"NextOnLastStays", kThree, 3, StepCommand::Next, 3, false},
                    CommandCase{"PreviousFromLast", kThree, 3, StepCommand::Previous, 2, true},
                    CommandCase{"PreviousOnFirstStays", kThree, 1, StepCommand::Previous, 1, false},
                    CommandCase{"FirstFromLast", kThree, 3, StepCommand::First, 1, true},
                    CommandCase{"FirstOnFirstStays", kThree, 1, StepCommand::First, 1, false},
                    CommandCase{"LastFromMiddle", kThree, 2, StepCommand::Last, 3, true},
                    CommandCase{"LastOnLastStays", kThree, 3, StepCommand::Last, 3, false},
                    CommandCase{"SingleStepLast", "R", 1, StepCommand::Last, 1, false},
                    CommandCase{"SingleStepNext", "R", 1, StepCommand::Next, 1, false},
                    CommandCase{"EmptyFirst", "", 0, StepCommand::First, 0, false},
                    CommandCase{"EmptyPrevious", "", 0, StepCommand::Previous, 0, false},
                    CommandCase{"EmptyNext", "", 0, StepCommand::Next, 0, false},
                    CommandCase{"EmptyLast", " ", 0, StepCommand::Last, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewerSteps, EmptyTextShowsNothing) {
    ViewerSteps s(3, "  ");
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.Current(), 0);
    EXPECT_EQ(s.Token(), "");
    EXPECT_EQ(s.Picture(), std::nullopt);
    EXPECT_FALSE(s.ShowStep(1));
    EXPECT_FALSE(s.ShowStep(-1));
}

TEST(ViewerSteps, FiveHundredSteps) {
    std::string text;
    for (int i = 0; i < 500; ++i) text += i % 2 ? "R " : "U2\n";
    ViewerSteps s(3, text);
    EXPECT_EQ(s.Count(), 500);
    EXPECT_TRUE(s.Apply(StepCommand::Last));
    EXPECT_EQ(s.Current(), 500);
    EXPECT_EQ(s.Token(), "R");
    EXPECT_FALSE(s.ShowStep(501));
    EXPECT_EQ(s.Current(), 500);
}

}  // namespace
