#include "cube/FaceColours.h"

namespace murvo {

std::string ColourSectionOf(int kind) {
    if (kind == 2 || kind == 4 || kind == 5) {
        const std::string n = std::to_string(kind);
        return n + "x" + n;
    }
    return "3x3";
}

}  // namespace murvo
