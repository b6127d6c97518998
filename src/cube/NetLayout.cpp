#include "cube/NetLayout.h"

#include <array>

namespace murvo {
namespace {

// Face blocks in facelet order U, L, F, R, B, D.
constexpr std::array<int, 6> kBlockLeft = {37, 5, 37, 69, 101, 37};
constexpr std::array<int, 6> kBlockTop = {5, 37, 37, 37, 37, 69};

int CellSide(int order) {
    switch (order) {
        case 2:
            return 15;
        case 4:
            return 7;
        case 5:
            return 6;
        default:
            return 10;
    }
}

}  // namespace

int NetOrder(PuzzleKind kind) { return CubeOrder(kind); }

std::string NetPanelName(PuzzleKind kind) { return "Pan" + NameInfix(kind); }

std::string FaceletPanelName(PuzzleKind kind, int number) {
    return "Pan" + LabelPrefix(kind) + "C" + std::to_string(number);
}

PanelPlace FaceletPanelPlace(PuzzleKind kind, int number) {
    const int n = NetOrder(kind), s = CellSide(n);
    const int index = number - 1, face = index / (n * n), row = index % (n * n) / n,
              col = index % n;
    return {kBlockLeft[face] + col * s, kBlockTop[face] + row * s, s};
}

std::optional<uint32_t> FaceletColour(const FaceColours& scheme, int index) {
    if (index < 1 || index > 6) return std::nullopt;
    return scheme.Of(index);
}

}  // namespace murvo
