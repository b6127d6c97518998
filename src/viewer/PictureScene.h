#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cube/TurnGeometry.h"

namespace murvo {

// What a picture of the viewer shows, as polygons for a painter: a cube of
// the set's order in perspective from above, in front and to the right, with
// a black body, white stickers on the top and right faces (and their
// opposites), grey stickers on the front and back. The turning layer (two
// layers for a wide turn) is drawn turned a little the way it moves; red
// arrows lie on the moving strip of a visible face (the front face for U, D,
// R and L, the top face for F and B) and point the way it moves: one for a
// quarter turn, two in a row for a half turn. The angle ("90°", "180°",
// "W90°", "W180°") stands at the top right.
//
//   PictureScene s = DescribePicture(3, 9);   // R: right layer, one arrow up

inline constexpr int kPictureSize = 100;          // pixels, square
inline constexpr double kLayerShiftDegrees = 20;  // how far the layer is drawn turned

struct Point2 {
    double x = 0;
    double y = 0;  // downwards, as on a screen
};

enum class ScenePaint { Body, LightSticker, GreySticker, Arrow };

struct ScenePolygon {
    ScenePaint paint;
    std::vector<Point2> points;
};

struct SceneArrow {
    Point2 tail;
    Point2 tip;
};

struct PictureScene {
    std::vector<ScenePolygon> polygons;  // in painting order, arrows last
    std::vector<SceneArrow> arrows;      // the arrows' axes, first to last
    std::string angle;                   // the angle text for the top right
};

// The turn of a picture of the order's set: quarters 1 (clockwise), -1
// (anticlockwise) or 2; wide for the Xw pictures of the big cubes.
struct PictureTurn {
    Face face;
    int quarters;
    bool wide;
};
std::optional<PictureTurn> TurnOfPicture(int order, int index);
std::string AngleText(const PictureTurn& turn);

// The picture of an index of the order's set; an empty scene when the set
// has no such picture. shiftDegrees is how far the layer is drawn turned.
PictureScene DescribePicture(int order, int index, double shiftDegrees = kLayerShiftDegrees);

// Where a point of the cube (x towards R, y towards U, z towards F, the cube
// spanning -1..1) lies in every picture.
Point2 ProjectPoint(double x, double y, double z);

}  // namespace murvo
