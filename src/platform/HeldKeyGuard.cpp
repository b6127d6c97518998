#include "platform/HeldKeyGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace murvo {

namespace {

// Keys that press buttons or answer the window.
bool Acts(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space ||
           key == Qt::Key_Escape;
}

}  // namespace

HeldKeyGuard::HeldKeyGuard(QWidget* window, Repeats repeats)
    : QObject(window), window_(window), repeats_(repeats) {
    qApp->installEventFilter(this);
}

HeldKeyGuard::~HeldKeyGuard() {
    if (qApp) qApp->removeEventFilter(this);
}

bool HeldKeyGuard::InWindow(QObject* watched) const {
    if (!window_) return false;
    if (auto* w = qobject_cast<QWidget*>(watched)) return w == window_ || w->window() == window_;
    if (auto* win = qobject_cast<QWindow*>(watched)) return win == window_->windowHandle();
    return false;
}

bool HeldKeyGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    if (!InWindow(watched)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    bool drop = key->isAutoRepeat() && (repeats_ == Repeats::None || Acts(key->key()) ||
                                        !pressedHere_.contains(key->key()));
    if (!drop && type == QEvent::KeyPress) pressedHere_.insert(key->key());
    // A release of a key never pressed here ends a press made before the
    // window opened. (Keys are remembered for good: Qt shows one event to
    // several receivers, so forgetting at the first sight would drop the rest.)
    if (!drop && type == QEvent::KeyRelease && key->key() != 0)
        drop = !pressedHere_.contains(key->key());
    if (!drop) return false;
    // An accepted override keeps the shortcuts from taking the key as well.
    if (type == QEvent::ShortcutOverride) key->accept();
    return true;
}

}  // namespace murvo
