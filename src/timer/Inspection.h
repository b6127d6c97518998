#pragma once

#include <string>

#include "model/PageState.h"

// The inspection count that runs down before a solve. Inspection is an idle
// activity: the timer stays Idle, so the stack keys can start at any moment.
namespace murvo {

enum class CountColour { Navy, WindowText, Red };

struct InspectionCount {
    int Remaining = 0;
    CountColour Colour = CountColour::WindowText;
    bool Sounds = false;  // this second plays the count sound
    bool Over = false;    // reached 0: the inspection timer stops here
};

// The count as inspection begins: the full length, navy when counting down.
InspectionCount BeginInspection(const TimerSettings& settings);

// One second later. The colour turns red once the last CountRepeat seconds are
// reached and then stays red; the sound plays on those seconds except at 0.
InspectionCount NextInspectionSecond(const InspectionCount& now, const TimerSettings& settings);

// The count as shown: plain decimal, "15", "9", "0".
std::string CountText(const InspectionCount& count);

}  // namespace murvo
