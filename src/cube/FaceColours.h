#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace murvo {

// A net's colour scheme: one colour (0x00BBGGRR) per colour index 1..6.
struct FaceColours {
    // Settings keys of indices 1..6, in order.
    static constexpr std::array<const char*, 6> kKeys = {"T", "W", "S", "E", "N", "B"};
    static constexpr std::array<uint32_t, 6> kDefaults = {16777215, 33023, 32768,
                                                          255,      65535, 16711680};

    std::array<uint32_t, 6> Colours = kDefaults;

    // Colour of colour index 1..6.
    uint32_t Of(int index) const { return Colours[index - 1]; }
};

// Settings section holding the scheme of a page's net: "2x2", "4x4", "5x5",
// and "3x3" for every other page kind (the JSCC and Fewest nets included).
std::string ColourSectionOf(int kind);

}  // namespace murvo
