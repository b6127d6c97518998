// Time text as read from files and lists: every conversion and comparison.
#include "FuzzSupport.h"
#include "timer/TimeText.h"

using namespace murvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [a, b] = fuzz::SplitAtNul(fuzz::Text(data, size));
    for (std::string_view t : {a, b}) {
        (void)ToSecondsForm(t);
        (void)ToClockForm(t);
        (void)ToPageForm(t, TimeForm::Seconds);
        (void)ToPageForm(t, TimeForm::Clock);
        (void)TimeToMs(t);
        (void)AddTwoSeconds(t);
        (void)IntOrZero(t);
    }
    // Comparison is a strict weak order: antisymmetric on any pair.
    const auto ab = CompareTimes(a, b);
    const auto ba = CompareTimes(b, a);
    if ((ab < 0) != (ba > 0) || (ab == 0) != (ba == 0))
        fuzz::Fail("CompareTimes not antisymmetric");
    if (CompareTimes(a, a) != 0) fuzz::Fail("CompareTimes not reflexive");
    return 0;
}
