#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// The kitchen timer's countdown, without a window: the window passes the
// tick of each press and each 100 ms tick and shows Display() and Caption().
//
// The time left is computed signed from the reference tick, so a late tick
// (a long pause, a suspend) ends the countdown at 00:00 instead of wrapping.
// A pause holds the time left; the resume goes on from it.
namespace murvo {

// Progress points as written ("1:5 10 5" -> "01:05", "00:10", "00:05"), in
// order; a token the display can never show (two spaces give "00:0") stays
// in the list and blocks the points after it.
std::vector<std::string> ParseProgress(std::string_view text);

// Time left as the display shows it: whole minutes (at least two digits),
// seconds, the part of a second cut off; nothing left reads 00:00.
std::string KitchenDisplay(int64_t remainingMs);

enum class KitchenSignal { None, Start, Progress, End };

class KitchenTimer {
  public:
    enum class State { Idle, Running, Paused };

    // The start/stop button: a fresh start from Idle (with the spinners and
    // the progress box as they stand), a stop while running, a resume when
    // paused. A fresh start returns Start.
    KitchenSignal Press(uint32_t now, int minutes, int seconds, std::string_view progress);
    // Every 100 ms while running: Progress when the display reaches the first
    // point still waiting, End (and back to Idle) when it reaches 00:00.
    KitchenSignal Tick(uint32_t now);
    void Reset();

    State Current() const { return state_; }
    bool Running() const { return state_ == State::Running; }
    const std::string& Display() const { return display_; }
    const char* Caption() const;

  private:
    int64_t Remaining(uint32_t now) const;

    State state_ = State::Idle;
    std::string display_ = "99:99";
    uint32_t start_ = 0;       // tick of the fresh start plus one second
    int64_t countdownMs_ = 0;  // the set time
    int64_t heldMs_ = 0;       // time left at the pause
    std::deque<std::string> points_;
};

}  // namespace murvo
