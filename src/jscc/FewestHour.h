#pragma once

#include <cstdint>
#include <string>

// The fewest-moves hour: 60 minutes counted down from the start, with a
// signal when 5 minutes are left and one at the end. After the end the
// solution can still be saved, marked as over time. Times are the port's
// wrapping millisecond ticks, so a test moves the clock by setting them.
//
//   FewestHour hour;
//   hour.Start(tick);
//   auto now = hour.At(tick + 55 * 60000);   // now.signal == HourSignal::FiveMinutesLeft
namespace murvo {

inline constexpr uint32_t kFewestHourMs = 60u * 60 * 1000;
inline constexpr uint32_t kFewestWarningMs = 55u * 60 * 1000;

enum class HourSignal { None, FiveMinutesLeft, TimeUp };

struct HourReading {
    bool running = false;  // started and not stopped
    uint32_t remainingMs = 0;
    bool overTime = false;                 // the hour has run out
    HourSignal signal = HourSignal::None;  // due since the last reading, each once
    std::string text;  // "残り 60:00" ... "残り 00:01", "時間切れ"; empty when idle
};

class FewestHour {
  public:
    void Start(uint32_t tick);
    void Stop();
    // The hour at a tick. A reading that passes both signal times at once
    // (the program slept) gives the end's signal alone.
    HourReading At(uint32_t tick);
    // Whether a solution saved now is over time: the hour ran out.
    bool OverTime(uint32_t tick) const;

  private:
    bool running_ = false;
    uint32_t start_ = 0;
    bool warned_ = false, ended_ = false;
};

// "58:07": minutes and seconds, a started second counting whole.
std::string HourClock(uint32_t remainingMs);

}  // namespace murvo
