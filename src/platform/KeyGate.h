#pragma once

#include <QtGlobal>
#include <map>

class QEvent;
class QObject;

namespace murvo {

// Keeps a key that is held down from acting again until it is let go.
//
// A held Space or Enter repeats: its repeats would click whatever button gets
// the focus next, or answer a question box as soon as it opens. Once muted, a
// key's presses, releases and shortcut overrides are eaten on every window,
// repeats included, until it is pressed anew. The rule applies
// to a key that an action has just used at its press (Mute), to every key
// held when the clock stops (MuteHeld), and to every key held when a modal
// window opens (done here, on its Show event).
//
// X may report a repeat as a release and a press; the two share one server
// time stamp, so a release followed by a press of the same key within
// kRepeatGapMs is a repeat and the key stays muted. Modifier keys are never
// muted: they act only with another key, and the stack-timer keys need their
// real state.
class KeyGate {
  public:
    static constexpr ulong kRepeatGapMs = 5;

    // True when the event must go no further. Call for every event of the
    // application, before anything else looks at keys.
    bool Filter(QObject* watched, QEvent* event);

    void Mute(int key);
    void MuteHeld();
    bool Muted(int key) const;
    bool Down(int key) const;

  private:
    struct Key {
        bool down = false;
        bool muted = false;
        bool released = false;  // muted, and a real release has been seen
        ulong pressedAt = 0;
        ulong releasedAt = 0;
    };
    std::map<int, Key> keys_;
};

}  // namespace murvo
