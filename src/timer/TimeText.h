#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/PageState.h"

// Times are text: the clock form "mm:ss.cc" or the seconds form "83.45".
// Everything here is integer arithmetic; text that is not a number reads as 0.
namespace murvo {

// Shown when the running display reaches one hour.
inline constexpr const char* kTimerLimitMessage = "タイマーの限界です";

struct ElapsedText {
    std::string Text;  // clock form
    // One hour or more: a caller running the display must stop it and show
    // kTimerLimitMessage. The text is valid either way.
    bool LimitReached = false;
};

// end - start modulo 2^32, so a wrap of the tick counter between the two
// readings does no harm. toHundredths rounds to the nearest hundredth (5 ms up);
// otherwise the milliseconds are cut off.
ElapsedText FormatElapsed(uint32_t start, uint32_t end, bool toHundredths);

// Clock text of a millisecond count, without the one-hour check (negative counts as 0).
std::string FormatMs(int64_t ms, bool toHundredths);

// Clock or seconds text to the seconds form; seconds text comes back unchanged,
// anything after the hundredths (a trailing space) is kept.
std::string ToSecondsForm(std::string_view text);

// A millisecond count in a page's form: the clock form, or the seconds form
// (total seconds and hundredths, "83.45"); the milliseconds are cut off, and
// a negative count is 0. The same text as FormatMs followed by ToPageForm.
std::string FormatInForm(int64_t ms, TimeForm form);

// To the nearest hundredth, 5 ms up.
int64_t RoundToHundredths(int64_t ms);

// Either form to the clock form "mm:ss.cc".
std::string ToClockForm(std::string_view text);

// A time in the given page form.
std::string ToPageForm(std::string_view text, TimeForm form);

// Either form to milliseconds; "N/A" and other non-numbers read as 0.
int64_t TimeToMs(std::string_view text);

// By value, so 9.99 comes before 10.00 and 01:00.00 equals 60.00.
std::strong_ordering CompareTimes(std::string_view a, std::string_view b);

// The +2 penalty on clock text: 00:58.76 -> 01:00.76, 59:59.00 -> 60:01.00.
// The hundredths are copied as they stand.
std::string AddTwoSeconds(std::string_view clockText);

// Whole string as a decimal integer (optional sign, surrounding spaces allowed), else 0.
int64_t IntOrZero(std::string_view text);

}  // namespace murvo
