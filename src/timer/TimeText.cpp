#include "timer/TimeText.h"

#include <algorithm>
#include <cstdio>

namespace murvo {

namespace {

constexpr uint64_t kOneHourMs = 3'600'000;

std::string TwoDigits(uint64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02llu", static_cast<unsigned long long>(v));
    return buf;
}

uint64_t RoundToHundredth(uint64_t ms) {
    const uint64_t r = ms % 10;
    return r <= 4 ? ms - r : ms + (10 - r);
}

std::string FormatUnsigned(uint64_t ms, bool toHundredths) {
    if (toHundredths) ms = RoundToHundredth(ms);
    return TwoDigits(ms / 60000) + ":" + TwoDigits((ms / 1000) % 60) + "." +
           TwoDigits((ms / 10) % 100);
}

// (before, after) the first c; without c the whole text is the head.
struct Split {
    std::string_view head, tail;
    bool found;
};

Split SplitAt(std::string_view text, char c) {
    const auto pos = text.find(c);
    if (pos == std::string_view::npos) return {text, {}, false};
    return {text.substr(0, pos), text.substr(pos + 1), true};
}

}  // namespace

int64_t IntOrZero(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 18) return 0;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return negative ? -v : v;
}

ElapsedText FormatElapsed(uint32_t start, uint32_t end, bool toHundredths) {
    const uint32_t ms = end - start;  // unsigned: modulo 2^32
    ElapsedText out;
    out.Text = FormatUnsigned(ms, toHundredths);
    // Measured on the value shown, so 59:59.995 rounded up to 60:00.00 counts too.
    out.LimitReached = (toHundredths ? RoundToHundredth(ms) : ms) >= kOneHourMs;
    return out;
}

std::string FormatMs(int64_t ms, bool toHundredths) {
    return FormatUnsigned(ms < 0 ? 0 : static_cast<uint64_t>(ms), toHundredths);
}

std::string FormatInForm(int64_t ms, TimeForm form) {
    if (form == TimeForm::Clock) return FormatMs(ms, false);
    const uint64_t v = ms < 0 ? 0 : static_cast<uint64_t>(ms);
    return std::to_string(v / 1000) + "." + TwoDigits((v / 10) % 100);
}

int64_t RoundToHundredths(int64_t ms) {
    return ms < 0 ? 0 : static_cast<int64_t>(RoundToHundredth(static_cast<uint64_t>(ms)));
}

namespace {

// A field of a time read from a file can hold up to 18 digits; held to a
// trillion, minutes * 60000 and the sums below cannot overflow.
int64_t TimeField(std::string_view text) {
    constexpr int64_t kLimit = 1'000'000'000'000;
    return std::clamp<int64_t>(IntOrZero(text), -kLimit, kLimit);
}

}  // namespace

std::string ToSecondsForm(std::string_view text) {
    const Split colon = SplitAt(text, ':');
    const int64_t minutes = colon.found ? TimeField(colon.head) : 0;
    const std::string_view rest = colon.found ? colon.tail : text;
    const auto dot = rest.find('.');
    const int64_t seconds = TimeField(rest.substr(0, dot));
    const std::string_view tail =
        dot == std::string_view::npos ? std::string_view{} : rest.substr(dot);
    return std::to_string(minutes * 60 + seconds) + std::string(tail);
}

int64_t TimeToMs(std::string_view text) {
    const Split colon = SplitAt(text, ':');
    const int64_t minutes = colon.found ? TimeField(colon.head) : 0;
    const Split dot = SplitAt(colon.found ? colon.tail : text, '.');
    const int64_t seconds = TimeField(dot.head);
    const int64_t hundredths = dot.found ? TimeField(dot.tail) : 0;
    return minutes * 60000 + seconds * 1000 + hundredths * 10;
}

std::string ToClockForm(std::string_view text) { return FormatMs(TimeToMs(text), false); }

std::string ToPageForm(std::string_view text, TimeForm form) {
    return form == TimeForm::Seconds ? ToSecondsForm(text) : ToClockForm(text);
}

std::strong_ordering CompareTimes(std::string_view a, std::string_view b) {
    return TimeToMs(a) <=> TimeToMs(b);
}

std::string AddTwoSeconds(std::string_view clockText) {
    // Fields are taken between the separators rather than at fixed columns, so a
    // time past 99 minutes keeps its minutes; for two-digit minutes it is the same.
    const Split colon = SplitAt(clockText, ':');
    const Split dot = SplitAt(colon.found ? colon.tail : clockText, '.');
    int64_t minutes = colon.found ? IntOrZero(colon.head) : 0;
    int64_t seconds = IntOrZero(dot.head);
    if (seconds == 58 || seconds == 59) {
        seconds -= 58;
        ++minutes;
    } else {
        seconds += 2;
    }
    return TwoDigits(static_cast<uint64_t>(minutes < 0 ? 0 : minutes)) + ":" +
           TwoDigits(static_cast<uint64_t>(seconds < 0 ? 0 : seconds)) + "." +
           std::string(dot.tail);
}

}  // namespace murvo
