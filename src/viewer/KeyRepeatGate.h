#pragma once

#include <cstdint>
#include <map>

namespace murvo {

// Tells a key's first press from the presses of the same key held down, so
// that a held Enter steps the viewer once.
//
// The window system's flag for a repeated press cannot be trusted alone: under
// X11 the repeats of a held key may come as release/press pairs that are not
// flagged, but whose release and press carry the same time stamp. A press acts
// when it is not flagged, its key is not down already, and it does not share
// the instant of that key's last release. Time stamps are milliseconds.
class KeyRepeatGate {
  public:
    // True when the press acts.
    bool Press(int key, uint64_t time, bool flaggedRepeat);
    void Release(int key, uint64_t time, bool flaggedRepeat);

  private:
    struct KeyState {
        bool down = false;
        bool released = false;
        uint64_t releasedAt = 0;
    };
    std::map<int, KeyState> keys_;
};

}  // namespace murvo
