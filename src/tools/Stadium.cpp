#include "tools/Stadium.h"

#include "timer/TimeText.h"

namespace murvo {

StadiumStop JudgeStadium(uint32_t elapsedMs, int targetSeconds) {
    const int64_t shownMs = int64_t(elapsedMs) / 10 * 10;
    const int64_t off = shownMs - int64_t(targetSeconds) * 1000;
    return {"   " + FormatMs(shownMs, false),
            off >= -kStadiumHitWindowMs && off <= kStadiumHitWindowMs};
}

void Stadium::Start(uint32_t now) {
    start_ = now;
    running_ = true;
    captionStop_ = true;
}

StadiumStop Stadium::Stop(uint32_t now, int targetSeconds) {
    running_ = false;
    stopped_ = true;
    return JudgeStadium(now - start_, targetSeconds);
}

void Stadium::Reset() {
    stopped_ = false;
    captionStop_ = false;
}

}  // namespace murvo
