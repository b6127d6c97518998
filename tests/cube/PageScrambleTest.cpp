#include <gtest/gtest.h>

#include <string>

#include "CubeTestSupport.h"
#include "cube/Notation.h"
#include "cube/PageScramble.h"
#include "cube/Random.h"

namespace murvo {
namespace {

// The net a page must show: its text applied to the solved cube.
FaceletState NetOfText(const PuzzlePage& page) {
    FaceletState s(page.Facelets.Order());
    ApplyScramble(s, page.ScrambleText);
    return s;
}

class CubePage : public testing::TestWithParam<PuzzleKind> {};

TEST_P(CubePage, NetFollowsTheTextThroughPressesAndUndos) {
    PuzzlePage page(GetParam());
    const auto moves = test::AllTurnTokens(page.Facelets.Order());
    SeedRandom(3);
    for (int step = 0; step < 300; ++step) {
        const int pick = RandomBelow(static_cast<int>(moves.size()) + 3);
        if (pick < static_cast<int>(moves.size())) {
            PressMove(page, moves[pick]);
        } else {
            PressUndo(page);
        }
        ScrambleTextChanged(page, "Taro");
        ASSERT_EQ(page.Facelets, NetOfText(page)) << "after \"" << page.ScrambleText << '"';
    }
    while (!page.ScrambleText.empty()) {
        PressUndo(page);
        ScrambleTextChanged(page, "Taro");
    }
    EXPECT_TRUE(page.Facelets.IsSolved());
}

TEST_P(CubePage, NewScrambleResetsThenTurnsByTheWholeText) {
    PuzzlePage page(GetParam());
    PressMove(page, "R");
    SeedRandom(8);
    NewScramble(page);
    EXPECT_FALSE(page.ScrambleText.empty());
    EXPECT_EQ(page.Facelets, NetOfText(page));
    page.ScrambleLength = 0;
    NewScramble(page);
    EXPECT_EQ(page.ScrambleText, "");
    EXPECT_TRUE(page.Facelets.IsSolved());
    EXPECT_TRUE(ScrambleTextChanged(page, "Taro").cleared);
}

INSTANTIATE_TEST_SUITE_P(Cube, CubePage,
                         testing::Values(PuzzleKind::Cube2, PuzzleKind::Cube3, PuzzleKind::Cube4,
                                         PuzzleKind::Cube5),
                         [](const auto& info) {
                             return "order" + std::to_string(CubeOrder(info.param));
                         });

TEST(CubePageScramble, TwoPressesThenUndoEmptyTheTextAndResetTheNet) {
    PuzzlePage page(PuzzleKind::Cube3);
    page.ScramblerName = "Someone";
    PressMove(page, "U");
    EXPECT_EQ(page.ScrambleText, "U ");
    PressMove(page, "U");
    EXPECT_EQ(page.ScrambleText, "U2 ");
    FaceletState u2(3);
    ApplyScramble(u2, "U2");
    EXPECT_EQ(page.Facelets, u2);
    EditorState state = ScrambleTextChanged(page, "Taro");
    EXPECT_FALSE(state.Enabled("SBtnU"));
    EXPECT_FALSE(state.Enabled("SBtnUd"));
    EXPECT_EQ(page.ScramblerName, "Someone");

    PressUndo(page);
    EXPECT_EQ(page.ScrambleText, "");
    EXPECT_TRUE(page.Facelets.IsSolved());
    state = ScrambleTextChanged(page, "Taro");
    EXPECT_TRUE(state.cleared);
    EXPECT_FALSE(state.undo);
    EXPECT_FALSE(state.clear);
    EXPECT_EQ(page.ScramblerName, "Taro");
}

TEST(CubePageScramble, ClearOfALockedTextResetsTheNet) {
    PuzzlePage page(PuzzleKind::Cube3);
    page.ScrambleText = "R M U";
    ApplyScramble(page.Facelets, page.ScrambleText);
    EXPECT_TRUE(ScrambleTextChanged(page, "Taro").clear);
    EXPECT_FALSE(page.Facelets.IsSolved());
    PressClear(page);
    EXPECT_TRUE(ScrambleTextChanged(page, "Taro").cleared);
    EXPECT_TRUE(page.Facelets.IsSolved());
}

}  // namespace
}  // namespace murvo
