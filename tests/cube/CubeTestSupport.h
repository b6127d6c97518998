#pragma once

#include <string>
#include <vector>

#include "model/FaceletState.h"

namespace murvo::test {

// Every turn token of a cube of this order: 12 face turns, plus 12 wide
// turns on the 4x4x4 and 5x5x5.
inline std::vector<std::string> AllTurnTokens(int order) {
    std::vector<std::string> tokens;
    for (const char* face : {"U", "D", "L", "R", "F", "B"})
        for (const char* wide : {"", "w"})
            for (const char* prime : {"", "'"})
                if (*wide == '\0' || order >= 4) tokens.push_back(std::string(face) + wide + prime);
    return tokens;
}

// A state far from solved, so that identities are not checked on the
// solved cube alone.
inline FaceletState MixedState(int order) {
    FaceletState s(order);
    for (int k = 1; k <= s.Count(); ++k) s.Set(k, static_cast<uint8_t>(1 + (k * 7 + k / 5) % 6));
    return s;
}

inline std::vector<int> ColourCounts(const FaceletState& s) {
    std::vector<int> counts(7);
    for (uint8_t c : s.Cells()) ++counts.at(c);
    return counts;
}

}  // namespace murvo::test
