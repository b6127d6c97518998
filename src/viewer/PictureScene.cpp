#include "viewer/PictureScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "viewer/ViewerSteps.h"

namespace murvo {
namespace {

struct Vec3 {
    double x = 0, y = 0, z = 0;
    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
};
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(double k, Vec3 a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 Normalised(Vec3 a) { return (1.0 / std::sqrt(Dot(a, a))) * a; }
Vec3 Unit(int axis, double sign = 1) {
    Vec3 v;
    v[axis] = sign;
    return v;
}

// The face's axis (0 x, 1 y, 2 z) and the sign of its outward direction.
int AxisOf(Face f) {
    return f == Face::R || f == Face::L ? 0 : f == Face::U || f == Face::D ? 1 : 2;
}
double SignOf(Face f) { return f == Face::U || f == Face::R || f == Face::F ? 1 : -1; }
Vec3 NormalOf(Face f) { return Unit(AxisOf(f), SignOf(f)); }

// The camera: one eye for every picture, fitted so that a turned layer of
// any picture stays inside the square and clear of the angle text.
const Vec3 kEye = {3.2, 4.6, 6.2};

struct Camera {
    Vec3 forward, right, up;
    double scale = 1, offsetX = 0, offsetY = 0;

    Camera() {
        forward = Normalised(-1.0 * kEye);
        right = Normalised(Cross(forward, {0, 1, 0}));
        up = Cross(right, forward);
        // The corners of a cube large enough to hold any turned layer.
        const double r = 1.3;
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (double x : {-r, r})
            for (double y : {-r, r})
                for (double z : {-r, r}) {
                    const Point2 p = Raw({x, y, z});
                    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
                }
        // The box the cube is fitted into (pixels): the top right is the angle's.
        const double boxLeft = 1, boxRight = 93, boxTop = 9, boxBottom = 99;
        scale =
            std::min((boxRight - boxLeft) / (maxX - minX), (boxBottom - boxTop) / (maxY - minY));
        offsetX = (boxLeft + boxRight) / 2 - scale * (minX + maxX) / 2;
        offsetY = (boxTop + boxBottom) / 2 - scale * (minY + maxY) / 2;
    }
    Point2 Raw(Vec3 p) const {
        const Vec3 q = p - kEye;
        const double depth = Dot(q, forward);
        return {Dot(q, right) / depth, -Dot(q, up) / depth};
    }
    Point2 Project(Vec3 p) const {
        const Point2 r = Raw(p);
        return {offsetX + scale * r.x, offsetY + scale * r.y};
    }
};

const Camera& TheCamera() {
    static const Camera camera;
    return camera;
}

// A turn of the moving layers about an axis through the centre.
struct Rotation {
    Vec3 axis;
    double angle = 0;  // radians, anticlockwise seen from the axis's tip
    Vec3 operator()(Vec3 p) const {
        const double c = std::cos(angle), s = std::sin(angle);
        return c * p + s * Cross(axis, p) + (Dot(axis, p) * (1 - c)) * axis;
    }
};

// A box of the cube's layers, possibly turned.
struct Block {
    Vec3 lo, hi;
    Rotation rotation;
};

class SceneBuilder {
  public:
    SceneBuilder(int order, PictureScene& scene) : order_(order), scene_(scene) {}

    void AddBlock(const Block& b) {
        for (int axis = 0; axis < 3; ++axis)
            for (double side : {-1.0, 1.0}) AddFace(b, axis, side);
    }

    // An arrow along the direction d from origin + u0 d to origin + u1 d,
    // turned with the moving layers. Its width is fixed on the screen, so
    // that a strip seen at a slant still carries a clear arrow.
    void AddArrow(const Rotation& rot, Vec3 origin, Vec3 d, double u0, double u1) {
        const Point2 tail = Project(rot(origin + u0 * d));
        const Point2 tip = Project(rot(origin + u1 * d));
        const double dx = tip.x - tail.x, dy = tip.y - tail.y;
        const double length = std::hypot(dx, dy);
        const double ux = dx / length, uy = dy / length;  // along
        const double px = -uy, py = ux;                   // across
        const double shaft = 2.2, head = 6, headLength = std::min(9.0, length * 0.6);
        const std::array<std::array<double, 2>, 7> outline = {{{0, -shaft},
                                                               {length - headLength, -shaft},
                                                               {length - headLength, -head},
                                                               {length, 0},
                                                               {length - headLength, head},
                                                               {length - headLength, shaft},
                                                               {0, shaft}}};
        ScenePolygon polygon{ScenePaint::Arrow, {}};
        for (const auto& [a, b] : outline)
            polygon.points.push_back({tail.x + a * ux + b * px, tail.y + a * uy + b * py});
        scene_.polygons.push_back(std::move(polygon));
        scene_.arrows.push_back({tail, tip});
    }

  private:
    static Point2 Project(Vec3 p) { return TheCamera().Project(p); }

    void AddFace(const Block& b, int axis, double side) {
        const int j = (axis + 1) % 3, l = (axis + 2) % 3;
        const double plane = side > 0 ? b.hi[axis] : b.lo[axis];
        const Vec3 normal = b.rotation(Unit(axis, side));
        Vec3 centre;
        centre[axis] = plane;
        centre[j] = (b.lo[j] + b.hi[j]) / 2;
        centre[l] = (b.lo[l] + b.hi[l]) / 2;
        if (Dot(normal, kEye - b.rotation(centre)) <= 1e-9) return;  // faces away

        auto corner = [&](double cj, double cl) {
            Vec3 p;
            p[axis] = plane;
            p[j] = cj;
            p[l] = cl;
            return Project(b.rotation(p));
        };
        auto quad = [&](ScenePaint paint, double j0, double j1, double l0, double l1) {
            scene_.polygons.push_back(
                {paint, {corner(j0, l0), corner(j1, l0), corner(j1, l1), corner(j0, l1)}});
        };
        quad(ScenePaint::Body, b.lo[j], b.hi[j], b.lo[l], b.hi[l]);

        // Only the cube's own faces carry stickers; a cut between layers is body.
        if (std::abs(std::abs(plane) - 1) > 1e-9) return;
        const ScenePaint sticker = axis == 2 ? ScenePaint::GreySticker : ScenePaint::LightSticker;
        const double cell = 2.0 / order_, gap = 0.09 * cell;
        for (int cj = 0; cj < order_; ++cj)
            for (int cl = 0; cl < order_; ++cl) {
                const double j0 = -1 + cj * cell, l0 = -1 + cl * cell;
                if (j0 < b.lo[j] - 1e-9 || j0 + cell > b.hi[j] + 1e-9) continue;
                if (l0 < b.lo[l] - 1e-9 || l0 + cell > b.hi[l] + 1e-9) continue;
                quad(sticker, j0 + gap, j0 + cell - gap, l0 + gap, l0 + cell - gap);
            }
    }

    int order_;
    PictureScene& scene_;
};

}  // namespace

std::optional<PictureTurn> TurnOfPicture(int order, int index) {
    const std::string token = PictureToken(order, index);
    if (token.empty()) return std::nullopt;
    PictureTurn turn{*FaceFromLetter(token[0]), 1, token.find('w') != std::string::npos};
    if (token.back() == '\'') turn.quarters = -1;
    if (token.back() == '2') turn.quarters = 2;
    return turn;
}

std::string AngleText(const PictureTurn& turn) {
    return std::string(turn.wide ? "W" : "") + (turn.quarters == 2 ? "180" : "90") + "\u00B0";
}

Point2 ProjectPoint(double x, double y, double z) { return TheCamera().Project({x, y, z}); }

PictureScene DescribePicture(int order, int index, double shiftDegrees) {
    PictureScene scene;
    const auto turn = TurnOfPicture(order, index);
    if (!turn) return scene;
    scene.angle = AngleText(*turn);

    const int axis = AxisOf(turn->face);
    const double sign = SignOf(turn->face);
    const Vec3 normal = NormalOf(turn->face);
    const int layers = turn->wide ? 2 : 1;
    const double depth = layers * 2.0 / order;
    // The way the layer turns: clockwise seen from outside the face is a
    // negative angle about its outward normal.
    const double way = turn->quarters == -1 ? 1 : -1;
    const Rotation still{normal, 0};
    const Rotation moved{normal, way * shiftDegrees * std::numbers::pi / 180};

    Block moving{{-1, -1, -1}, {1, 1, 1}, moved};
    Block rest{{-1, -1, -1}, {1, 1, 1}, still};
    const double cut = sign * (1 - depth);
    if (sign > 0) {
        moving.lo[axis] = cut;
        rest.hi[axis] = cut;
    } else {
        moving.hi[axis] = cut;
        rest.lo[axis] = cut;
    }

    // The block nearer the eye is painted last.
    SceneBuilder builder(order, scene);
    const bool movingNearer = sign * kEye[axis] > sign * cut;
    builder.AddBlock(movingNearer ? rest : moving);
    builder.AddBlock(movingNearer ? moving : rest);

    // The arrows run along the middle of the moving strip of the front face,
    // or of the top face for the front and back layers.
    const Vec3 strip = axis == 2 ? Unit(1) : Unit(2);
    const Vec3 d = Cross(way * normal, strip);  // how the strip's stickers move
    const Vec3 origin = 1.02 * strip + (sign * (1 - depth / 2)) * Unit(axis);
    if (turn->quarters == 2) {
        builder.AddArrow(moved, origin, d, -0.95, -0.05);
        builder.AddArrow(moved, origin, d, 0.05, 0.95);
    } else {
        builder.AddArrow(moved, origin, d, -0.45, 0.45);
    }
    return scene;
}

}  // namespace murvo
