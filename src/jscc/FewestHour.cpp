#include "jscc/FewestHour.h"

#include <cstdio>

namespace murvo {

void FewestHour::Start(uint32_t tick) {
    running_ = true;
    start_ = tick;
    warned_ = ended_ = false;
}

void FewestHour::Stop() { running_ = false; }

bool FewestHour::OverTime(uint32_t tick) const {
    return running_ && tick - start_ >= kFewestHourMs;
}

HourReading FewestHour::At(uint32_t tick) {
    HourReading r;
    if (!running_) return r;
    const uint32_t elapsed = tick - start_;
    r.running = true;
    r.overTime = elapsed >= kFewestHourMs;
    r.remainingMs = r.overTime ? 0 : kFewestHourMs - elapsed;
    if (r.overTime && !ended_) {
        r.signal = HourSignal::TimeUp;
        ended_ = warned_ = true;
    } else if (elapsed >= kFewestWarningMs && !warned_) {
        r.signal = HourSignal::FiveMinutesLeft;
        warned_ = true;
    }
    r.text = r.overTime ? "時間切れ" : "残り " + HourClock(r.remainingMs);
    return r;
}

std::string HourClock(uint32_t remainingMs) {
    const uint32_t seconds = (remainingMs + 999) / 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u", seconds / 60, seconds % 60);
    return text;
}

}  // namespace murvo
