#include <gtest/gtest.h>

#include <string>

#include "CubeTestSupport.h"
#include "cube/CubieCube.h"
#include "cube/Notation.h"
#include "cube/Random.h"
#include "cube/RandomState.h"
#include "cube/Turns.h"

namespace murvo {
namespace {

FaceletState Net(int order, const std::string& scramble) {
    FaceletState net(order);
    ApplyScramble(net, scramble);
    return net;
}

TEST(CubieCube, EveryMoveTurnsAsTheNetsDo) {
    for (int m = 0; m < kMoveCount; ++m) {
        SCOPED_TRACE(MoveName(m));
        EXPECT_EQ(ToFacelets(FaceMove(m), 3), Net(3, MoveName(m)));
        EXPECT_EQ(ToFacelets(FaceMove(m), 2), Net(2, MoveName(m)));
        EXPECT_EQ(FaceMove(m).Then(FaceMove(InverseMove(m))), CubieCube::Solved());
    }
}

TEST(CubieCube, ProductsFollowTheTurnsInOrder) {
    CubieCube c = CubieCube::Solved();
    const std::string text = "R U R' U' F2 D L' B";
    for (int m : {MoveOf(kRight, 0), MoveOf(kUp, 0), MoveOf(kRight, 2), MoveOf(kUp, 2),
                  MoveOf(kFront, 1), MoveOf(kDown, 0), MoveOf(kLeft, 2), MoveOf(kBack, 0)})
        c = c.Then(FaceMove(m));
    EXPECT_EQ(ToFacelets(c, 3), Net(3, text));
    EXPECT_EQ(FromFacelets(Net(3, text)), c);
    EXPECT_EQ(c.Then(c.Inverse()), CubieCube::Solved());
    EXPECT_EQ(c.Inverse().Then(c), CubieCube::Solved());
}

TEST(CubieCube, FaceletsAndPiecesRoundTrip) {
    RandomSource random(11);
    for (int i = 0; i < 200; ++i) {
        const CubieCube c = DrawRandomState(3, random);
        ASSERT_TRUE(c.IsReachable());
        EXPECT_EQ(FromFacelets(ToFacelets(c, 3)), c);
    }
    EXPECT_EQ(FromFacelets(FaceletState(3)), CubieCube::Solved());
    EXPECT_EQ(FromFacelets(FaceletState(2)), CubieCube::Solved());
}

TEST(CubieCube, ColoursThatMakeNoPiecesAreRefused) {
    EXPECT_FALSE(FromFacelets(test::MixedState(3)));
    EXPECT_FALSE(FromFacelets(test::MixedState(2)));
    EXPECT_FALSE(FromFacelets(FaceletState(4)));
}

struct Unreachable {
    const char* name;
    CubieCube cube;
};

CubieCube Changed(void (*change)(CubieCube&)) {
    CubieCube c = CubieCube::Solved();
    change(c);
    return c;
}

TEST(CubieCube, OnlyStatesTheTurnsReachAreReachable) {
    const Unreachable cases[] = {
        {"TwistedCorner", Changed([](CubieCube& c) { c.co[0] = 1; })},
        {"FlippedEdge", Changed([](CubieCube& c) { c.eo[3] = 1; })},
        {"SwappedCorners", Changed([](CubieCube& c) { std::swap(c.cp[0], c.cp[1]); })},
        {"SwappedEdges", Changed([](CubieCube& c) { std::swap(c.ep[0], c.ep[1]); })},
        {"TwoAlike", Changed([](CubieCube& c) { c.ep[0] = 1; })},
    };
    for (const Unreachable& u : cases) EXPECT_FALSE(u.cube.IsReachable()) << u.name;
    EXPECT_TRUE(Changed([](CubieCube& c) {
                    std::swap(c.cp[0], c.cp[1]);
                    std::swap(c.ep[0], c.ep[1]);
                    c.co[0] = 1;
                    c.co[1] = 2;
                    c.eo[4] = c.eo[5] = 1;
                }).IsReachable());
}

TEST(CubieCube, MoveNamesAndInverses) {
    EXPECT_EQ(MoveName(MoveOf(kUp, 0)), "U");
    EXPECT_EQ(MoveName(MoveOf(kRight, 1)), "R2");
    EXPECT_EQ(MoveName(MoveOf(kBack, 2)), "B'");
    EXPECT_EQ(InverseMove(MoveOf(kFront, 0)), MoveOf(kFront, 2));
    EXPECT_EQ(InverseMove(MoveOf(kFront, 1)), MoveOf(kFront, 1));
    EXPECT_EQ(InverseMove(MoveOf(kFront, 2)), MoveOf(kFront, 0));
}

// Layers of any depth: identities of the whole cube's turns and the slices.
TEST(TurnLayers, OuterLayerIsTheFaceTurn) {
    for (int order = 2; order <= 5; ++order)
        for (const char* face : {"U", "L", "F", "R", "B", "D"}) {
            FaceletState a = test::MixedState(order), b = a;
            TurnLayers(a, *FaceFromLetter(face[0]), 1, 1, 1);
            ApplyTurn(b, face);
            EXPECT_EQ(a, b) << order << face;
        }
}

TEST(TurnLayers, TheWholeCubeIsTheFaceTheMiddleAndTheOppositeBackwards) {
    FaceletState whole = test::MixedState(3), parts = whole;
    TurnLayers(whole, Face::R, 1, 3, 1);
    ApplyTurn(parts, "R");
    TurnLayers(parts, Face::R, 2, 2, 1);
    ApplyTurn(parts, "L'");
    EXPECT_EQ(whole, parts);
}

TEST(TurnLayers, FourQuartersAreNothingAndMinusOneIsThree) {
    for (int order = 2; order <= 5; ++order)
        for (int first = 1; first <= order; ++first) {
            FaceletState a = test::MixedState(order), b = a;
            TurnLayers(a, Face::F, first, order, 4);
            EXPECT_EQ(a, test::MixedState(order));
            TurnLayers(a, Face::F, first, order, -1);
            TurnLayers(b, Face::F, first, order, 3);
            EXPECT_EQ(a, b);
            EXPECT_NE(a, test::MixedState(order));
        }
}

TEST(TurnLayers, WholeCubeTurnKeepsASolvedCubeOneColourAFace) {
    FaceletState cube(3);
    TurnLayers(cube, Face::U, 1, 3, 1);
    EXPECT_FALSE(cube.IsSolved());
    for (int face = 0; face < 6; ++face)
        for (int k = 1; k < 9; ++k) EXPECT_EQ(cube.At(face * 9 + 1 + k), cube.At(face * 9 + 1));
}

}  // namespace
}  // namespace murvo
