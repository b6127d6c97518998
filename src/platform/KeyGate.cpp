#include "platform/KeyGate.h"

#include <QKeyEvent>
#include <QWidget>

namespace murvo {

namespace {

// Modifiers never repeat and act only with another key; their state must
// stay right for the stack-timer keys, so they are never muted.
bool IsModifier(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

bool OpensModalWindow(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    const auto* w = static_cast<QWidget*>(watched);
    return w->isWindow() && w->isModal();
}

}  // namespace

void KeyGate::Mute(int key) {
    if (IsModifier(key)) return;
    Key& k = keys_[key];
    k.muted = true;
    k.released = false;
}

void KeyGate::MuteHeld() {
    for (auto& [key, k] : keys_)
        if (k.down) Mute(key);
}

bool KeyGate::Muted(int key) const {
    auto it = keys_.find(key);
    return it != keys_.end() && it->second.muted;
}

bool KeyGate::Down(int key) const {
    auto it = keys_.find(key);
    return it != keys_.end() && it->second.down;
}

bool KeyGate::Filter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (OpensModalWindow(watched, event)) {
        MuteHeld();
        return false;
    }
    if (type == QEvent::ApplicationDeactivate) {
        // Releases made in another program never arrive: forget every key.
        keys_.clear();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;

    auto* ke = static_cast<QKeyEvent*>(event);
    Key& k = keys_[ke->key()];
    const bool press = type != QEvent::KeyRelease;
    // A new press ends the mute, even when its release went to another
    // program. The press that was muted travels on to the widgets with its
    // own time stamp; the shortcut override comes before a press and
    // carries the stamp of that press.
    // Events made by the program itself carry no time stamp (0): only their
    // repeat flag tells.
    const ulong t = ke->timestamp();
    const bool stamped = t != 0;
    const bool repeat =
        ke->isAutoRepeat() ||
        (stamped && (t == k.pressedAt || (k.released && t - k.releasedAt <= kRepeatGapMs)));
    if (press && k.muted && !repeat) k.muted = false;
    // A key event reaches the window first, then its widgets: the state
    // changes once, at the window.
    if (watched->isWindowType() && type == QEvent::KeyPress) {
        k.released = false;
        k.down = true;
        k.pressedAt = t;
    } else if (watched->isWindowType() && type == QEvent::KeyRelease && !ke->isAutoRepeat()) {
        k.down = false;
        if (k.muted) {
            k.released = true;
            k.releasedAt = t;
        }
    }
    if (!k.muted) return false;
    // Accepting the override keeps the key from any shortcut; the press that
    // follows is then eaten.
    if (type == QEvent::ShortcutOverride) event->accept();
    return true;
}

}  // namespace murvo
