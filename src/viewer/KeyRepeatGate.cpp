#include "viewer/KeyRepeatGate.h"

namespace murvo {

bool KeyRepeatGate::Press(int key, uint64_t time, bool flaggedRepeat) {
    KeyState& k = keys_[key];
    const bool pairedWithRelease = k.released && time == k.releasedAt;
    const bool acts = !flaggedRepeat && !k.down && !pairedWithRelease;
    k.down = true;
    return acts;
}

void KeyRepeatGate::Release(int key, uint64_t time, bool flaggedRepeat) {
    KeyState& k = keys_[key];
    // A flagged release belongs to a repeat: the key is still held.
    if (!flaggedRepeat) k.down = false;
    k.released = true;
    k.releasedAt = time;
}

}  // namespace murvo
