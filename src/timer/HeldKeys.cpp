#include "timer/HeldKeys.h"

namespace murvo {

namespace {

// Qt's codes for Space, Escape, Tab, Backtab, Return and Enter.
constexpr int kSpace = 0x20;
constexpr int kEscape = 0x01000000;
constexpr int kTab = 0x01000001;
constexpr int kBacktab = 0x01000002;
constexpr int kReturn = 0x01000004;
constexpr int kEnter = 0x01000005;
// Home, End, the arrows, Page Up and Page Down.
constexpr int kFirstMoving = 0x01000010;
constexpr int kLastMoving = 0x01000017;

}  // namespace

bool HeldKeys::Moves(int key) { return key >= kFirstMoving && key <= kLastMoving; }

bool HeldKeys::Acts(int key) {
    return key == kSpace || key == kEscape || key == kTab || key == kBacktab || key == kReturn ||
           key == kEnter;
}

bool HeldKeys::IsRepeat(const Key& k, const Press& e) const {
    if (e.flaggedRepeat) return true;
    return e.time != 0 && k.released && e.time >= k.releasedAt &&
           e.time - k.releasedAt <= kRepeatGapMs;
}

bool HeldKeys::WouldPass(const Press& e) const {
    if (e.modifier) return true;
    const auto it = keys_.find(e.key);
    const Key k = it == keys_.end() ? Key{} : it->second;
    if (!IsRepeat(k, e)) return true;
    return !k.muted && (Moves(e.key) || (e.editsText && !Acts(e.key)));
}

bool HeldKeys::OnPress(const Press& e) {
    const bool pass = WouldPass(e);
    if (e.modifier) return true;
    Key& k = keys_[e.key];
    // A new press ends a mute.
    if (!IsRepeat(k, e)) k.muted = false;
    k.down = true;
    return pass;
}

bool HeldKeys::OnRelease(const Release& e) {
    if (e.modifier) return true;
    Key& k = keys_[e.key];
    // A flagged release belongs to a repeat: the key is still down.
    if (e.flaggedRepeat) return false;
    k.down = false;
    k.released = true;
    k.releasedAt = e.time;
    return !k.muted;
}

void HeldKeys::Acted(int key) {
    auto it = keys_.find(key);
    if (it != keys_.end() && it->second.down) it->second.muted = true;
}

void HeldKeys::MuteHeld() {
    for (auto& [key, k] : keys_)
        if (k.down) k.muted = true;
}

bool HeldKeys::Down(int key) const {
    const auto it = keys_.find(key);
    return it != keys_.end() && it->second.down;
}

bool HeldKeys::Muted(int key) const {
    const auto it = keys_.find(key);
    return it != keys_.end() && it->second.muted;
}

}  // namespace murvo
