#include "cube/TurnGeometry.h"

#include <array>
#include <map>

namespace murvo {
namespace {

using Point = std::array<int, 3>;  // x towards R, y towards U, z towards F

// Centre of a facelet in half cubie edges, origin at the cube's centre.
Point CentreOf(int order, Face face, int r, int c) {
    const int m = order - 1;
    switch (face) {
        case Face::U:
            return {-m + 2 * c, m + 1, -m + 2 * r};
        case Face::L:
            return {-(m + 1), m - 2 * r, -m + 2 * c};
        case Face::F:
            return {-m + 2 * c, m - 2 * r, m + 1};
        case Face::R:
            return {m + 1, m - 2 * r, m - 2 * c};
        case Face::B:
            return {m - 2 * c, m - 2 * r, -(m + 1)};
        case Face::D:
            return {-m + 2 * c, -(m + 1), m - 2 * r};
    }
    return {};
}

// Coordinate along the face's outward direction.
int Depth(Face face, const Point& p) {
    switch (face) {
        case Face::U:
            return p[1];
        case Face::D:
            return -p[1];
        case Face::R:
            return p[0];
        case Face::L:
            return -p[0];
        case Face::F:
            return p[2];
        case Face::B:
            return -p[2];
    }
    return 0;
}

// Clockwise quarter turn about the face's axis, seen from outside that face.
Point Rotate(Face face, const Point& p) {
    const auto [x, y, z] = p;
    switch (face) {
        case Face::U:
            return {-z, y, x};
        case Face::D:
            return {z, y, -x};
        case Face::R:
            return {x, z, -y};
        case Face::L:
            return {x, -z, y};
        case Face::F:
            return {y, -x, z};
        case Face::B:
            return {-y, x, z};
    }
    return p;
}

constexpr std::array<Face, 6> kFaces = {Face::U, Face::L, Face::F, Face::R, Face::B, Face::D};

}  // namespace

std::optional<Face> FaceFromLetter(char letter) {
    for (Face f : kFaces)
        if (LetterOf(f) == letter) return f;
    return std::nullopt;
}

char LetterOf(Face face) { return "ULFRBD"[static_cast<int>(face)]; }

int FaceletNumber(int order, Face face, int row, int col) {
    return static_cast<int>(face) * order * order + row * order + col + 1;
}

std::vector<int> LayerTurnTargets(int order, Face face, int layer) {
    const int m = order - 1;
    std::map<Point, int> numberAt;
    std::vector<Point> centres;
    for (Face f : kFaces)
        for (int r = 0; r < order; ++r)
            for (int c = 0; c < order; ++c) {
                centres.push_back(CentreOf(order, f, r, c));
                numberAt[centres.back()] = FaceletNumber(order, f, r, c);
            }
    std::vector<int> targets(centres.size());
    for (size_t i = 0; i < centres.size(); ++i) {
        const bool inLayer = std::min(Depth(face, centres[i]), m) == m - 2 * (layer - 1);
        targets[i] = inLayer ? numberAt.at(Rotate(face, centres[i])) : static_cast<int>(i) + 1;
    }
    return targets;
}

}  // namespace murvo
