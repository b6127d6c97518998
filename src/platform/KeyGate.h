#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "timer/HeldKeys.h"

class QEvent;
class QKeyEvent;

namespace murvo {

// The held-key rule (timer/HeldKeys.h) for the whole application, in one
// event filter installed once: it sees every event before any window, drops
// the key events the rule holds back, and hands the others to its watchers
// (the main window's stack-timer keys) before their receivers get them.
//
// Qt shows one physical key to several receivers: the shortcut check first
// (a ShortcutOverride of its own), then the window, the focused control and
// its parents, all with the same event. The rule is asked once per physical
// event and its answer kept for the other receivers; the shortcut check only
// looks. Every window's opening mutes the keys then down, before the window
// can take them.
class KeyGate : public QObject {
    Q_OBJECT

  public:
    // The application's gate, made and installed on first use.
    static KeyGate& Instance();

    // The key acted at its press (a stop, a button pressed by Enter).
    void Acted(int key) { keys_.Acted(key); }
    // Every key now down (the clock stopped).
    void MuteHeld() { keys_.MuteHeld(); }
    bool Down(int key) const { return keys_.Down(key); }
    // The keyboard went elsewhere: no key is known to be down.
    void Forget();

    // The watcher's eventFilter sees every event that passes, in order; it
    // returns true to take the event from its receiver.
    void Watch(QObject* watcher);
    void Unwatch(QObject* watcher);

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit KeyGate(QObject* parent);
    bool Passes(QObject* watched, QKeyEvent* event);
    bool ToWatchers(QObject* watched, QEvent* event);

    HeldKeys keys_;
    // The last physical key event and the rule's answer for it.
    struct Seen {
        const QEvent* event = nullptr;
        int type = 0;
        int key = 0;
        unsigned long time = 0;
        bool flagged = false;
        bool pass = true;
    } last_;
    QList<QPointer<QObject>> watchers_;
};

}  // namespace murvo
