#include "timer/Inspection.h"

namespace murvo {

InspectionCount BeginInspection(const TimerSettings& settings) {
    InspectionCount count;
    count.Remaining = settings.InspectionSeconds;
    count.Colour = settings.CountdownOn ? CountColour::Navy : CountColour::WindowText;
    return count;
}

InspectionCount NextInspectionSecond(const InspectionCount& now, const TimerSettings& settings) {
    InspectionCount next = now;
    next.Remaining = now.Remaining - 1;
    next.Sounds = false;
    if (settings.CountdownOn && settings.CountRepeat >= next.Remaining) {
        next.Colour = CountColour::Red;
        next.Sounds = next.Remaining > 0;
    }
    next.Over = next.Remaining <= 0;
    return next;
}

std::string CountText(const InspectionCount& count) { return std::to_string(count.Remaining); }

}  // namespace murvo
