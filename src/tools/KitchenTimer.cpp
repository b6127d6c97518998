#include "tools/KitchenTimer.h"

namespace murvo {

namespace {

std::string TwoDigits(int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string Entry(std::string_view token) {
    const auto colon = token.find(':');
    if (colon == std::string_view::npos)
        return (token.size() > 1 ? "00:" : "00:0") + std::string(token);
    std::string minutes(token.substr(0, colon));
    std::string seconds(token.substr(colon + 1));
    if (minutes.empty())
        minutes = "00";
    else if (minutes.size() == 1)
        minutes = "0" + minutes;
    if (seconds.size() < 2) seconds = "0" + seconds;
    return minutes + ":" + seconds;
}

}  // namespace

std::vector<std::string> ParseProgress(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    std::string t = std::string(text) + " ";
    std::vector<std::string> entries;
    while (!t.empty()) {
        const auto space = t.find(' ');
        entries.push_back(Entry(std::string_view(t).substr(0, space)));
        t.erase(0, space + 1);
    }
    return entries;
}

std::string KitchenDisplay(int64_t remainingMs) {
    const int64_t seconds = remainingMs <= 0 ? 0 : remainingMs / 1000;
    return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

int64_t KitchenTimer::Remaining(uint32_t now) const {
    // Signed: during the first second after a start `now` lies before start_.
    return countdownMs_ - int64_t(int32_t(now - start_));
}

KitchenSignal KitchenTimer::Press(uint32_t now, int minutes, int seconds,
                                  std::string_view progress) {
    switch (state_) {
        case State::Running:
            heldMs_ = Remaining(now);
            display_ = KitchenDisplay(heldMs_);
            state_ = State::Paused;
            return KitchenSignal::None;
        case State::Paused:
            start_ = now - uint32_t(int32_t(countdownMs_ - heldMs_));
            state_ = State::Running;
            return KitchenSignal::None;
        case State::Idle:
            break;
    }
    Reset();
    display_ = TwoDigits(minutes) + ":" + TwoDigits(seconds);
    countdownMs_ = int64_t(minutes) * 60000 + int64_t(seconds) * 1000;
    const std::vector<std::string> points = ParseProgress(progress);
    points_.assign(points.begin(), points.end());
    start_ = now + 1000;
    state_ = State::Running;
    return KitchenSignal::Start;
}

KitchenSignal KitchenTimer::Tick(uint32_t now) {
    if (state_ != State::Running) return KitchenSignal::None;
    display_ = KitchenDisplay(Remaining(now));
    if (display_ == "00:00") {
        state_ = State::Idle;
        return KitchenSignal::End;
    }
    if (!points_.empty() && points_.front() == display_) {
        points_.pop_front();
        return KitchenSignal::Progress;
    }
    return KitchenSignal::None;
}

void KitchenTimer::Reset() {
    state_ = State::Idle;
    display_ = "59:59";
    start_ = 0;
    countdownMs_ = 0;
    heldMs_ = 0;
    points_.clear();
}

const char* KitchenTimer::Caption() const {
    switch (state_) {
        case State::Running:
            return "ストップ";
        case State::Paused:
            return "再スタート";
        case State::Idle:
            break;
    }
    return "スタート";
}

}  // namespace murvo
