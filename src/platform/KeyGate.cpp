#include "platform/KeyGate.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace murvo {

namespace {

bool IsModifier(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

// Where held editing keys type on: a field the user may write in.
bool EditsText(const QWidget* w) {
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w)) return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QTextEdit*>(w)) return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QAbstractSpinBox*>(w)) return !e->isReadOnly();
    return false;
}

bool OpensWindow(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    const auto* w = static_cast<QWidget*>(watched);
    return w->isWindow() && w->windowType() != Qt::ToolTip;
}

HeldKeys::Press PressOf(const QKeyEvent* e) {
    return {e->key(), e->timestamp(), e->isAutoRepeat(), IsModifier(e->key()),
            EditsText(QApplication::focusWidget())};
}

}  // namespace

KeyGate& KeyGate::Instance() {
    static QPointer<KeyGate> gate;
    if (!gate) {
        gate = new KeyGate(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(gate);
    }
    return *gate;
}

KeyGate::KeyGate(QObject* parent) : QObject(parent) {}

void KeyGate::Watch(QObject* watcher) {
    if (!watchers_.contains(watcher)) watchers_.append(watcher);
}

void KeyGate::Unwatch(QObject* watcher) { watchers_.removeAll(watcher); }

void KeyGate::Forget() {
    keys_.Forget();
    last_ = {};
}

bool KeyGate::Passes(QObject*, QKeyEvent* e) {
    const QEvent::Type type = e->type();
    if (type == QEvent::ShortcutOverride) return keys_.WouldPass(PressOf(e));
    const bool flagged = e->isAutoRepeat();
    const bool same = last_.event == e && last_.type == type && last_.key == e->key() &&
                      last_.time == e->timestamp() && last_.flagged == flagged;
    if (same) return last_.pass;
    const bool pass =
        type == QEvent::KeyPress
            ? keys_.OnPress(PressOf(e))
            : keys_.OnRelease({e->key(), e->timestamp(), flagged, IsModifier(e->key())});
    last_ = {e, type, e->key(), e->timestamp(), flagged, pass};
    return pass;
}

bool KeyGate::ToWatchers(QObject* watched, QEvent* event) {
    watchers_.removeAll(nullptr);
    for (const QPointer<QObject>& w : QList<QPointer<QObject>>(watchers_))
        if (w && w->eventFilter(watched, event)) return true;
    return false;
}

bool KeyGate::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (OpensWindow(watched, event)) {
        keys_.MuteHeld();
    } else if (type == QEvent::ApplicationDeactivate) {
        // Releases made in another program never arrive.
        Forget();
    } else if (type == QEvent::KeyPress || type == QEvent::KeyRelease ||
               type == QEvent::ShortcutOverride) {
        if (!Passes(watched, static_cast<QKeyEvent*>(event))) {
            // An accepted override keeps the key from the shortcuts too.
            if (type == QEvent::ShortcutOverride) event->accept();
            return true;
        }
    }
    return ToWatchers(watched, event);
}

}  // namespace murvo
