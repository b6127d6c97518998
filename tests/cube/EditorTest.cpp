#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cube/EditorButtons.h"
#include "cube/EditorText.h"

namespace murvo {
namespace {

constexpr const char* kAllMoves = "*moves";  // stands for every move button of the page

struct EditorCase {
    const char* name;
    int order;
    std::string text;
    std::string press;  // a move, "Undo", "Clear", or empty for the rules alone
    std::string expectedText;
    std::string expectedTurn;  // what the net turns by
    std::set<std::string> disabled;
};

void PrintTo(const EditorCase& c, std::ostream* os) { *os << c.name; }

const std::set<std::string> kEmptyState = {"SBtnUndo", "SBtnClear", "Action10",
                                           "Action13", "BtnSam3x3", "BtnScr3x3"};
const std::set<std::string> kLocked3 = {kAllMoves,  "SBtnUndo",  "Action10",
                                        "Action13", "BtnSam3x3", "BtnScr3x3"};

const EditorCase kCases[] = {
    {"FirstPress", 3, "", "U", "U ", "U", {"SBtnUd"}},
    {"SecondPressMerges", 3, "U ", "U", "U2 ", "U", {"SBtnU", "SBtnUd"}},
    {"PrimePressMerges", 3, "R U' ", "U'", "R U2 ", "U'", {"SBtnU", "SBtnUd"}},
    {"OtherMoveAppends", 3, "R U ", "F'", "R U F' ", "F'", {"SBtnF"}},
    {"OneTokenWithoutSpace", 3, "U", "R", "U R ", "R", {"SBtnRd"}},
    {"AfterPairWithTrailingSpace", 3, "F U' D ", "D", "F U' D2 ", "D", {"SBtnD", "SBtnDd"}},
    {"AfterPairWithTwoSpaces", 3, "F U  D'", "D'", "F U  D2 ", "D'", {"SBtnD", "SBtnDd"}},
    {"PairEndStateOnly", 3, "F U' D ", "", "F U' D ", "", {"SBtnDd"}},
    {"WideMerges4", 4, "R Uw ", "Uw", "R Uw2 ", "Uw", {"SBtn4Uw", "SBtn4Uwd"}},
    {"WidePrimeMerges5", 5, "Uw' ", "Uw'", "Uw2 ", "Uw'", {"SBtn5Uw", "SBtn5Uwd"}},
    {"WideAfterOuter4", 4, "U ", "Uw", "U Uw ", "Uw", {"SBtn4Uwd"}},
    {"FirstPress2", 2, "", "B'", "B' ", "B'", {"SBtn2B"}},
    {"UndoDouble", 3, "U2 ", "Undo", "", "U2", kEmptyState},
    {"UndoPairSecondHalf", 3, "B U  D'", "Undo", "B U  ", "D", {"SBtnUd"}},
    {"UndoAfterPairHalf", 3, "B U  ", "Undo", "B ", "U'", {"SBtnBd"}},
    {"UndoPrime", 3, "L R' ", "Undo", "L ", "R", {"SBtnLd"}},
    {"UndoWidePrime4",
     4,
     "Rw' ",
     "Undo",
     "",
     "Rw",
     {"SBtn4Undo", "SBtn4Clear", "Action10", "Action13", "BtnSam4x4", "BtnScr4x4"}},
    {"UndoEmpty", 3, "", "Undo", "", "", kEmptyState},
    {"SliceLocks3", 3, "R M U", "", "R M U", "", kLocked3},
    {"ClearSlice3", 3, "R M U", "Clear", "", "", kEmptyState},
    {"LetterELocks4",
     4,
     "R E U",
     "",
     "R E U",
     "",
     {kAllMoves, "SBtn4Undo", "Action10", "Action13", "BtnSam4x4", "BtnScr4x4"}},
    {"LetterSLocks5",
     5,
     "S' R",
     "",
     "S' R",
     "",
     {kAllMoves, "SBtn5Undo", "Action10", "Action13", "BtnSam5x5", "BtnScr5x5"}},
    {"LettersDoNotLock2", 2, "R E S U", "", "R E S U", "", {"SBtn2Ud"}},
    {"RotationLastDisablesNothing", 3, "R x", "", "R x", "", {}},
    {"DoublePrimeLastDisablesNothing", 3, "R U2'", "", "R U2'", "", {}},
    {"WideDoubleLast5", 5, "R Fw2", "", "R Fw2", "", {"SBtn5Fw", "SBtn5Fwd"}},
};

std::vector<std::string> GovernedNames(int order) {
    const std::string infix = std::to_string(order) + "x" + std::to_string(order);
    std::vector<std::string> names = {"Action10", "Action13", "BtnSam" + infix, "BtnScr" + infix};
    for (const EditorButton& b : EditorButtons(order)) names.push_back(b.name);
    return names;
}

bool IsMoveButton(int order, const std::string& name) {
    const std::string prefix = EditorPrefix(order);
    return name != prefix + "Undo" && name != prefix + "Clear" && name.starts_with(prefix);
}

class EditorRules : public testing::TestWithParam<EditorCase> {};

TEST_P(EditorRules, PressGivesTextTurnAndButtonStates) {
    const EditorCase& c = GetParam();
    std::string text = c.text, turn;
    if (c.press == "Undo") {
        if (const auto step = UndoOf(text)) {
            turn = step->turn;
            text = step->text;
        }
    } else if (c.press == "Clear") {
        text.clear();
    } else if (!c.press.empty()) {
        text = TextAfterPress(text, c.press);
        turn = c.press;
    }
    EXPECT_EQ(text, c.expectedText);
    EXPECT_EQ(turn, c.expectedTurn);

    const EditorState state = ChangeRules(text, c.order);
    EXPECT_EQ(state.cleared, text.empty());
    for (const std::string& name : GovernedNames(c.order)) {
        const bool disabled =
            c.disabled.count(name) || (c.disabled.count(kAllMoves) && IsMoveButton(c.order, name));
        EXPECT_EQ(state.Enabled(name), !disabled) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cube, EditorRules, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CubeEditorText, InverseTokens) {
    const std::pair<const char*, const char*> cases[] = {
        {"U", "U'"},   {"U'", "U"},    {"U2", "U2"}, {"Uw", "Uw'"},
        {"Uw'", "Uw"}, {"R2'", "R2'"}, {"x", "x'"},  {"", "'"}};
    for (const auto& [token, inverse] : cases) EXPECT_EQ(InverseToken(token), inverse) << token;
}

TEST(CubeEditorText, LastTokenAndHeadComeFromTheTrimmedText) {
    EXPECT_EQ(LastToken("U  D' "), "D'");
    EXPECT_EQ(TextHead("U  D' "), "U  ");
    EXPECT_EQ(LastToken("R\n"), "R");
    EXPECT_EQ(TextHead("R\n"), "");
    EXPECT_EQ(LastToken(""), "");
}

TEST(CubeEditorButtons, PanelsHoldTheirMovesInColumnsAndRows) {
    struct Expect {
        int order;
        size_t count;
        const char* name;
        const char* caption;
        int left, top;
    };
    const Expect cases[] = {
        {3, 14, "SBtnU", "U", 6, 4},
        {3, 14, "SBtnBd", "B'", 134, 29},
        {2, 14, "SBtn2Ld", "L'", 58, 29},
        {4, 26, "SBtn4Uw", "Uw", 6, 19},
        {4, 26, "SBtn4Fwd", "Fw'", 110, 52},
        {5, 26, "SBtn5D", "D", 30, 3},
        {5, 26, "SBtn5Rd", "R'", 82, 36},
        {3, 14, "SBtnClear", "Clear", 123, 77},
        {4, 26, "SBtn4Clear", "Clear", 123, 75},
        {2, 14, "SBtn2Undo", "Undo", 6, 75},
    };
    for (const Expect& e : cases) {
        const auto buttons = EditorButtons(e.order);
        EXPECT_EQ(buttons.size(), e.count);
        const auto it = std::find_if(buttons.begin(), buttons.end(),
                                     [&](const EditorButton& b) { return b.name == e.name; });
        ASSERT_NE(it, buttons.end()) << e.name;
        EXPECT_EQ(it->caption, e.caption);
        EXPECT_EQ(it->left, e.left) << e.name;
        EXPECT_EQ(it->top, e.top) << e.name;
    }
}

TEST(CubeEditorButtons, EveryMoveButtonIsNamedAfterItsCaption) {
    for (int order = 2; order <= 5; ++order)
        for (const EditorButton& b : EditorButtons(order)) {
            if (!IsMoveButton(order, b.name)) continue;
            EXPECT_EQ(b.name, MoveButtonName(order, b.caption));
            EXPECT_EQ(b.hint, b.caption);
            EXPECT_EQ(b.width, 24);
        }
}

}  // namespace
}  // namespace murvo
