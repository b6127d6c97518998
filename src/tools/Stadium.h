#pragma once

#include <cstdint>
#include <string>

// The X-second stadium without a window: start, stop and judge an attempt.
// The window shows Caption(), ButtonEnabled() and the label text, and draws
// the flicker from RandomBelow(4).
namespace murvo {

// A stop hits when the time shown (hundredths cut off) lies within this many
// milliseconds of X seconds, either side.
inline constexpr int64_t kStadiumHitWindowMs = 100;

inline constexpr const char* kStadiumTitle = "X秒スタジアム";

struct StadiumStop {
    std::string Text;  // three spaces and the elapsed time, "   00:05.03"
    bool Hit = false;
};

class Stadium {
  public:
    // The start/stop button starts when no attempt runs and stops otherwise
    // (a reset during an attempt leaves it running).
    bool Running() const { return running_; }
    bool ButtonEnabled() const { return !stopped_; }
    const char* Caption() const { return captionStop_ ? "ストップ" : "スタート"; }

    void Start(uint32_t now);
    StadiumStop Stop(uint32_t now, int targetSeconds);
    // Back to ready for the next attempt; an attempt still running goes on.
    void Reset();

    // Whether the big title shows on a flicker tick, given RandomBelow(4).
    static bool TitleShows(int randomBelow4) { return randomBelow4 % 2 == 1; }

  private:
    bool running_ = false;
    bool stopped_ = false;
    bool captionStop_ = false;
    uint32_t start_ = 0;
};

// The shown text of an elapsed time, and whether it hits X seconds.
StadiumStop JudgeStadium(uint32_t elapsedMs, int targetSeconds);

}  // namespace murvo
