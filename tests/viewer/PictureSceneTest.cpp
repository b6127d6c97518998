#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cube/Turns.h"
#include "model/FaceletState.h"
#include "viewer/PictureScene.h"
#include "viewer/ViewerSteps.h"

namespace {

using namespace murvo;

double Dot(Point2 a, Point2 b) { return a.x * b.x + a.y * b.y; }
Point2 Minus(Point2 a, Point2 b) { return {a.x - b.x, a.y - b.y}; }

Point2 FaceCentre(Face f) {
    switch (f) {
        case Face::U:
            return ProjectPoint(0, 1, 0);
        case Face::D:
            return ProjectPoint(0, -1, 0);
        case Face::R:
            return ProjectPoint(1, 0, 0);
        case Face::L:
            return ProjectPoint(-1, 0, 0);
        case Face::F:
            return ProjectPoint(0, 0, 1);
        case Face::B:
            return ProjectPoint(0, 0, -1);
    }
    return {};
}

Face Opposite(Face f) {
    const Face opposite[] = {Face::D, Face::R, Face::B, Face::L, Face::F, Face::U};
    return opposite[static_cast<int>(f)];
}

// Calls f(order, index, token) for each of the 108 pictures.
template <class F>
void ForEachPicture(F f) {
    for (int order : {2, 3, 4, 5})
        for (int i = 0; i < PictureCount(order); ++i) f(order, i, PictureToken(order, i));
}

TEST(PictureScene, AngleTextAndArrowsOfEveryPicture) {
    ForEachPicture([](int order, int index, const std::string& token) {
        const PictureScene s = DescribePicture(order, index);
        const bool half = token.back() == '2';
        const bool wide = token.find('w') != std::string::npos;
        const std::string angle = std::string(wide ? "W" : "") + (half ? "180" : "90") + "\u00B0";
        EXPECT_EQ(s.angle, angle) << order << " " << token;
        EXPECT_EQ(s.arrows.size(), half ? 2u : 1u) << order << " " << token;
        ASSERT_FALSE(s.polygons.empty());
        EXPECT_EQ(s.polygons.back().paint, ScenePaint::Arrow);  // arrows on top
    });
}

TEST(PictureScene, EverythingLiesInsideThePicture) {
    ForEachPicture([](int order, int index, const std::string& token) {
        for (const ScenePolygon& p : DescribePicture(order, index).polygons)
            for (const Point2& pt : p.points) {
                EXPECT_GE(pt.x, 0) << order << " " << token;
                EXPECT_LE(pt.x, kPictureSize) << order << " " << token;
                EXPECT_GE(pt.y, 0) << order << " " << token;
                EXPECT_LE(pt.y, kPictureSize) << order << " " << token;
            }
    });
}

TEST(PictureScene, NoSceneOutsideTheSets) {
    EXPECT_TRUE(DescribePicture(3, 18).polygons.empty());
    EXPECT_TRUE(DescribePicture(4, 36).polygons.empty());
    EXPECT_TRUE(DescribePicture(6, 0).polygons.empty());
    EXPECT_TRUE(DescribePicture(3, -1).angle.empty());
}

// The arrows point the way the turn, as the facelet model applies it, carries
// the stickers of the strip they lie on: towards the face those stickers
// reach next, which is opposite the face whose colour they take.
TEST(PictureScene, ArrowsPointTheWayTheFaceletModelTurns) {
    ForEachPicture([](int order, int index, const std::string& token) {
        const PictureTurn turn = *TurnOfPicture(order, index);
        // A half turn moves the stickers the way of its quarter turn.
        std::string quarter = token;
        if (turn.quarters == 2) quarter.pop_back();
        FaceletState cube(order);
        ApplyTurn(cube, quarter);

        const bool frontOrBack = turn.face == Face::F || turn.face == Face::B;
        const Face strip = frontOrBack ? Face::U : Face::F;
        const int first = static_cast<int>(strip) * order * order + 1;
        int from = 0;
        for (int k = first; k < first + order * order; ++k)
            if (cube.At(k) != static_cast<int>(strip) + 1) {
                ASSERT_TRUE(from == 0 || from == cube.At(k)) << token;
                from = cube.At(k);
            }
        ASSERT_NE(from, 0) << order << " " << token << ": the strip does not move";
        const Face towards = Opposite(static_cast<Face>(from - 1));
        const Point2 way = Minus(FaceCentre(towards), FaceCentre(strip));
        for (const SceneArrow& a : DescribePicture(order, index).arrows)
            EXPECT_GT(Dot(Minus(a.tip, a.tail), way), 0) << order << " " << token;
    });
}

// The drawn layer is turned the way its arrows point.
TEST(PictureScene, LayerIsShiftedTheWayOfTheArrows) {
    ForEachPicture([](int order, int index, const std::string& token) {
        const PictureScene still = DescribePicture(order, index, 0);
        const PictureScene moved = DescribePicture(order, index);
        ASSERT_EQ(still.arrows.size(), moved.arrows.size());
        for (size_t i = 0; i < moved.arrows.size(); ++i) {
            const Point2 shift = Minus(moved.arrows[i].tail, still.arrows[i].tail);
            const Point2 way = Minus(still.arrows[i].tip, still.arrows[i].tail);
            EXPECT_GT(Dot(shift, way), 0) << order << " " << token;
        }
    });
}

int MovedPolygons(int order, int index) {
    const PictureScene still = DescribePicture(order, index, 0);
    const PictureScene moved = DescribePicture(order, index);
    int count = 0;
    for (const ScenePolygon& p : moved.polygons) {
        if (p.paint != ScenePaint::LightSticker && p.paint != ScenePaint::GreySticker) continue;
        bool found = false;
        for (const ScenePolygon& q : still.polygons) {
            bool same = p.points.size() == q.points.size();
            for (size_t k = 0; same && k < p.points.size(); ++k)
                same = std::abs(p.points[k].x - q.points[k].x) < 1e-9 &&
                       std::abs(p.points[k].y - q.points[k].y) < 1e-9;
            found = found || same;
        }
        count += found ? 0 : 1;
    }
    return count;
}

// A wide turn moves two layers' stickers, a plain one a single layer's.
TEST(PictureScene, WideTurnsMoveTwoLayers) {
    for (int order : {4, 5})
        for (const char* face : {"U", "L", "F", "R", "B", "D"}) {
            const int plain = MovedPolygons(order, *PictureIndex(order, face));
            const int wide = MovedPolygons(order, *PictureIndex(order, std::string(face) + "w"));
            EXPECT_GT(plain, 0) << order << face;
            EXPECT_GT(wide, plain) << order << face;
        }
}

}  // namespace
