#include <gtest/gtest.h>

#include <vector>

#include "cube/NetLayout.h"

namespace murvo {
namespace {

struct PlaceCase {
    PuzzleKind kind;
    int number;
    int left, top, size;
};

TEST(CubeNetLayout, FaceletPanelsSitInTheirFaceBlocks) {
    const PlaceCase cases[] = {
        {PuzzleKind::Cube3, 1, 37, 5, 10},   {PuzzleKind::Cube3, 9, 57, 25, 10},
        {PuzzleKind::Cube3, 10, 5, 37, 10},  {PuzzleKind::Cube3, 19, 37, 37, 10},
        {PuzzleKind::Cube3, 30, 89, 37, 10}, {PuzzleKind::Cube3, 43, 101, 57, 10},
        {PuzzleKind::Cube3, 54, 57, 89, 10}, {PuzzleKind::Cube2, 1, 37, 5, 15},
        {PuzzleKind::Cube2, 4, 52, 20, 15},  {PuzzleKind::Cube2, 24, 52, 84, 15},
        {PuzzleKind::Cube4, 96, 58, 90, 7},  {PuzzleKind::Cube4, 17, 5, 37, 7},
        {PuzzleKind::Cube5, 150, 61, 93, 6}, {PuzzleKind::Cube5, 113, 113, 49, 6},
        {PuzzleKind::Jscc, 54, 57, 89, 10},  {PuzzleKind::Fewest, 28, 69, 37, 10},
    };
    for (const PlaceCase& c : cases) {
        const PanelPlace p = FaceletPanelPlace(c.kind, c.number);
        EXPECT_EQ(p.left, c.left) << FaceletPanelName(c.kind, c.number);
        EXPECT_EQ(p.top, c.top) << FaceletPanelName(c.kind, c.number);
        EXPECT_EQ(p.size, c.size) << FaceletPanelName(c.kind, c.number);
    }
}

TEST(CubeNetLayout, PanelsOfEveryNetFitTheContainerWithoutOverlapping) {
    for (PuzzleKind kind : kAllKinds) {
        const int n = NetOrder(kind);
        std::vector<std::vector<int>> owner(kNetHeight, std::vector<int>(kNetWidth, 0));
        for (int k = 1; k <= 6 * n * n; ++k) {
            const PanelPlace p = FaceletPanelPlace(kind, k);
            ASSERT_GE(p.left, 0);
            ASSERT_GE(p.top, 0);
            ASSERT_LE(p.left + p.size, kNetWidth) << k;
            ASSERT_LE(p.top + p.size, kNetHeight) << k;
            for (int y = p.top; y < p.top + p.size; ++y)
                for (int x = p.left; x < p.left + p.size; ++x) {
                    ASSERT_EQ(owner[y][x], 0) << FaceletPanelName(kind, k) << " overlaps";
                    owner[y][x] = k;
                }
        }
    }
}

TEST(CubeNetLayout, NamesCarryThePageNumber) {
    EXPECT_EQ(NetPanelName(PuzzleKind::Cube4), "Pan4x4");
    EXPECT_EQ(NetPanelName(PuzzleKind::Fewest), "Pan91x91");
    EXPECT_EQ(FaceletPanelName(PuzzleKind::Cube3, 17), "Pan3C17");
    EXPECT_EQ(FaceletPanelName(PuzzleKind::Jscc, 54), "Pan90C54");
    EXPECT_EQ(NetOrder(PuzzleKind::Jscc), 3);
    EXPECT_EQ(NetOrder(PuzzleKind::Cube5), 5);
}

TEST(CubeNetLayout, ColourOfAnIndexOutsideTheSchemeIsNone) {
    FaceColours scheme;
    scheme.Colours[3] = 0x123456;
    EXPECT_EQ(FaceletColour(scheme, 1), 16777215u);
    EXPECT_EQ(FaceletColour(scheme, 4), 0x123456u);
    EXPECT_EQ(FaceletColour(scheme, 6), 16711680u);
    EXPECT_FALSE(FaceletColour(scheme, 0).has_value());
    EXPECT_FALSE(FaceletColour(scheme, 7).has_value());
}

}  // namespace
}  // namespace murvo
