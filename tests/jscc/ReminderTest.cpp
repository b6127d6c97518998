#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "jscc/Reminder.h"

namespace murvo {
namespace {

using Scrambles = std::vector<std::string>;

struct MoveStartCase {
    const char* name;
    std::string line;
    int expected;
};

void PrintTo(const MoveStartCase& c, std::ostream* os) { *os << c.name; }

const MoveStartCase kMoveStartCases[] = {
    {"PlainScramble", "R U F2 B'", 1},
    {"NumberedEqualsLine", "1= R U F2 B' (4)", 4},
    {"PrimeMovesOn", "R' U", 2},
    {"DoubleMovesOn", "R2 U", 2},
    {"FirstLetterInRludOrderWins", "U R2 F", 4},
    {"FOnlyThroughD", "F2 D B", 4},
    {"TitleLetterFollowedByNoFace", "Round 1 Results", 0},
    {"LetterAtByte19", std::string(18, 'x') + "R U", 19},
    {"LetterAtByte20", std::string(19, 'x') + "R U", 0},
    {"LineTooShort", "R", 0},
    {"PrimeAtTheEnd", "R'", 0},
    {"LowerCaseIsNoMove", "r u f", 0},
    {"Empty", "", 0},
    // Positions count Shift_JIS bytes: each kanji two, half-width kana one.
    {"KanjiCountTwoBytes", "松山 R U", 6},
    {"HalfWidthKanaCountOne", "ｽｸﾗﾝﾌﾞﾙ R U", 9},
    {"KanjiPushesPastTheReach", "第一回松山記念大会スクランブル R U", 0},
    // 山 is 8E 52 and 記 8B 4C: their second bytes are no "R" or "L".
    {"SecondByteIsNoLetter", "山 U", 0},
    {"SecondByteIsNoFace", "R山", 0},
    {"JapaneseTitleLine", "第3回 松山記念大会 スクランブル", 0},
};

class FindMoveStartTest : public ::testing::TestWithParam<MoveStartCase> {};

TEST_P(FindMoveStartTest, FindsTheStartInShiftJisBytes) {
    EXPECT_EQ(FindMoveStart(GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, FindMoveStartTest, ::testing::ValuesIn(kMoveStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReminderCase {
    const char* name;
    std::string text;
    Scrambles expected;
};

void PrintTo(const ReminderCase& c, std::ostream* os) { *os << c.name; }

const ReminderCase kReminderCases[] = {
    {"EqualsLinesEndedByEmptyLine",
     "1= R U F2 B' (4)\n2= D L2 U' R\n\nEnd",
     {"R U F2 B' ", "D L2 U' R "}},
    {"EqualsLineContinued", "3x3x3 = R U F\nL D B\n\n", {"R U F L D B "}},
    {"TwoMoveLines", "R U R' U'\nF2 D B\n\n", {"R U R' U' ", "F2 D B "}},
    {"EveryLineOfAMoveBlockIsTaken", "R U R' U'\nGood luck\n\nEnd", {"R U R' U' ", "Good luck "}},
    {"TitleAndDateSkipped", "Round 1 Results\n2026/12/15\nR U\n", {"R U "}},
    {"CutAtParenthesisByNextLine", "R U (2) F\nL D\n", {"R U ", "L D "}},
    {"CutAtParenthesisByEmptyLine", "R U (2) F\n\nEnd", {"R U "}},
    {"CutAtParenthesisByEnd", "R U (2) F", {"R U "}},
    {"LastScrambleWithoutEmptyLine", "1= R U\n2= F B", {"R U ", "F B "}},
    {"SecondBlock", "1= R U\n\nremark\n2= F B\n", {"R U ", "F B "}},
    {"JapaneseTitleSkipped",
     "第3回 松山記念大会 スクランブル\n1= R U\n2= F B\n\n",
     {"R U ", "F B "}},
    {"JapaneseRemarksContinueEquals", "1= R U\n記念\n", {"R U 記念 "}},
    {"BlankLinesEndBlocks", "R U\n   \nF2 D B\n\t\nEnd", {"R U ", "F2 D B "}},
    {"IdeographicSpaceLineIsBlank", "1= R U\n\u3000\nL F B\n", {"R U ", "L F B "}},
    {"ScrambleTrimmingToNothingDropped", "1= \n2= F\n", {"F "}},
    {"OnlyRemarkAfterEquals", "1=  (3)\n", {}},
    {"InnerSpacesKept", "1=  R  U\t\n", {"R  U "}},
    {"CrLfLines", "1= R U\r\n2= F B\r\n\r\nEnd\r\n", {"R U ", "F B "}},
    {"LoneCrLines", "1= R U\r2= F B\r\rEnd", {"R U ", "F B "}},
    {"FullWidthEqualsIsNoEquals", "1\uFF1D R U", {"1\uFF1D R U "}},
    {"FullWidthParenthesisIsNoCut", "R U \uFF082\uFF09", {"R U \uFF082\uFF09 "}},
    {"NothingFound", "Hello\nWorld\n", {}},
    {"EmptyText", "", {}},
};

class ParseReminderTest : public ::testing::TestWithParam<ReminderCase> {};

TEST_P(ParseReminderTest, TakesTheScramblesInOrder) {
    EXPECT_EQ(ParseReminderText(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseReminderTest, ::testing::ValuesIn(kReminderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplitLinesTest, EveryLineEndEndsALine) {
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (Scrambles{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\n\nb\n"), (Scrambles{"a", "", "b"}));
    EXPECT_EQ(SplitLines(""), Scrambles{});
}

TEST(ParseReminderTest, LargeTextsEndQuickly) {
    std::string many;
    for (int i = 1; i <= 1000; ++i) many += std::to_string(i) + "= R U F2 B' (4)\n";
    const Scrambles thousand = ParseReminderText(many);
    ASSERT_EQ(thousand.size(), 1000u);
    EXPECT_EQ(thousand.back(), "R U F2 B' ");

    // Ten megabytes in one scramble, and as one long line of kanji.
    std::string block = "1= ";
    while (block.size() < 10'000'000) block += "R U F2 B' ";
    const Scrambles one = ParseReminderText(block);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].size(), block.size() - 3);

    std::string kanji;
    while (kanji.size() < 10'000'000) kanji += "松山記念";
    EXPECT_TRUE(ParseReminderText(kanji + "\n1= R U\n").size() == 1);
}

// Whatever the text, every scramble taken is fit to show: something before
// exactly one closing space, no line break, nothing from a "(" on.
TEST(ParseReminderTest, EveryScrambleTakenIsWellFormed) {
    const char* const pieces[] = {"R", "U",  "D",  "L",  "F",    "'",      "2",
                                  " ", "  ", "\t", "\n", "\r\n", "\r",     "=",
                                  "(", ")",  "x",  "山", "記",   "\u3000", "1"};
    std::mt19937 random(20261215);
    int taken = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
        for (const std::string& s : ParseReminderText(text)) {
            ++taken;
            ASSERT_GE(s.size(), 2u) << text;
            EXPECT_EQ(s.back(), ' ') << text;
            EXPECT_GT(static_cast<unsigned char>(s[s.size() - 2]), 32) << text;
            EXPECT_GT(static_cast<unsigned char>(s.front()), 32) << text;
            EXPECT_EQ(s.find_first_of("\r\n("), std::string::npos) << text;
        }
    }
    EXPECT_GT(taken, 100);  // the texts did hold scrambles
}

struct FewestCase {
    const char* name;
    std::string text;
    std::string expected;
};

void PrintTo(const FewestCase& c, std::ostream* os) { *os << c.name; }

const FewestCase kFewestCases[] = {
    {"FirstMoveLineTrimmedAndCut", "Fewest moves\n R U F (3)\nL D B\n", "R U F "},
    {"NoEqualsFormHere", "1= X Y\nR U\n", "R U "},
    {"CrLf", "R U\r\nF\r\n", "R U "},
    {"NoMoveLine", "Hello\n", ""},
    {"Empty", "", ""},
    {"SingleLineWithoutLineEnd", "R U", "R U "},
};

class FewestScrambleTest : public ::testing::TestWithParam<FewestCase> {};

TEST_P(FewestScrambleTest, TakesTheFirstMoveLine) {
    EXPECT_EQ(ParseFewestScramble(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, FewestScrambleTest, ::testing::ValuesIn(kFewestCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace murvo
