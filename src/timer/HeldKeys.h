#pragma once

#include <cstdint>
#include <map>

// The one rule for keys held down, for every window of the program: a key
// acts once per press. Its repeated presses reach nothing, but for the keys
// that only move (arrows, pages, Home, End) and the editing keys of a text
// field; a release does not press anything, so it passes.
// A key that acted at its press, or was down when the clock stopped or when
// a window or question opened, does nothing more, release included, until
// it is let go and pressed anew.
//
// The window system's repeat flag cannot be trusted alone: under X11 the
// repeats of a held key often come as a release and a press that share one
// time stamp and carry no flag. A press is a repeat when it is flagged, or
// when it follows that key's release within kRepeatGapMs (no finger lets go
// and presses again that fast). A press of a key still down is a new press:
// its release went to another program. Time stamps are milliseconds; 0 means
// unknown (an event made by the program itself), and such a press is a
// repeat only by its flag.
//
// Modifier keys are never held back: they act only with another key, and
// the stack-timer keys need their true state. Feed each physical event once.
namespace murvo {

class HeldKeys {
  public:
    static constexpr uint64_t kRepeatGapMs = 5;

    struct Press {
        int key = 0;
        uint64_t time = 0;
        bool flaggedRepeat = false;
        bool modifier = false;
        bool editsText = false;  // the key goes to a text field, where held keys type on
    };
    struct Release {
        int key = 0;
        uint64_t time = 0;
        bool flaggedRepeat = false;
        bool modifier = false;
    };

    // True when the event may act. Changes the key's state.
    bool OnPress(const Press& e);
    bool OnRelease(const Release& e);
    // What OnPress would answer, without changing anything (for the shortcut
    // check that comes before a press).
    bool WouldPass(const Press& e) const;

    // The key acted at its press (a stop, a button pressed by Enter).
    void Acted(int key);
    // Every key down now (the clock stopped, a window opened).
    void MuteHeld();
    // The keyboard went to another program: its releases will not arrive.
    void Forget() { keys_.clear(); }

    bool Down(int key) const;
    bool Muted(int key) const;

    // Keys that press buttons or answer windows: never repeated, not even
    // into a text field. Values are Qt's key codes.
    static bool Acts(int key);
    // Keys that only move a cursor or a selection: their repeats pass.
    static bool Moves(int key);

  private:
    struct Key {
        bool down = false;
        bool muted = false;
        bool released = false;  // a release has been seen, at releasedAt
        uint64_t releasedAt = 0;
    };
    bool IsRepeat(const Key& k, const Press& e) const;

    std::map<int, Key> keys_;
};

}  // namespace murvo
