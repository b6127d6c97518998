#include "platform/StackKeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "platform/KeyGate.h"

namespace murvo {

StackKeyFilter::StackKeyFilter(QWidget* window, KeyListener* listener, QObject* parent)
    : QObject(parent), window_(window), listener_(listener) {
    KeyGate::Instance().Watch(this);
}

StackKeyFilter::~StackKeyFilter() {
    if (QCoreApplication::instance()) KeyGate::Instance().Unwatch(this);
}

bool StackKeyFilter::IsWatchedWindow(QObject* watched) const {
    if (!window_ || !watched->isWindowType()) return false;
    return static_cast<QWindow*>(watched) == window_->windowHandle();
}

namespace {

bool* SlotFor(ModifierKeysDown& d, uint32_t keysym) {
    switch (keysym) {
        case kKeysymShiftL:
            return &d.shiftL;
        case kKeysymShiftR:
            return &d.shiftR;
        case kKeysymControlL:
            return &d.ctrlL;
        case kKeysymControlR:
            return &d.ctrlR;
        default:
            return nullptr;
    }
}

}  // namespace

bool StackKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowDeactivate || type == QEvent::FocusOut) {
        // Releases made while another window has the keyboard never reach us.
        if (type == QEvent::FocusOut ? IsWatchedWindow(watched) : watched == window_) {
            Clear();
            if (listener_) listener_->KeysLost();
        }
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    if (!IsWatchedWindow(watched)) return false;

    auto* ke = static_cast<QKeyEvent*>(event);
    const bool press = type == QEvent::KeyPress;
    // Held keys repeat as press/release pairs; only the first press and the
    // real release count.
    if (!press && ke->isAutoRepeat()) return false;

    const uint32_t keysym = ke->nativeVirtualKey();
    if (bool* slot = SlotFor(down_, keysym)) {
        *slot = press;
    } else if (press) {
        // A plain key carries the modifier state: a pair released elsewhere
        // is up even if we missed its release.
        const Qt::KeyboardModifiers m = ke->modifiers();
        if (!(m & Qt::ShiftModifier)) down_.shiftL = down_.shiftR = false;
        if (!(m & Qt::ControlModifier)) down_.ctrlL = down_.ctrlR = false;
    }
    if (!listener_) return false;
    KeyStroke stroke{ke->key(), keysym, ke->isAutoRepeat(), down_};
    return press ? listener_->KeyDown(stroke) : listener_->KeyUp(stroke);
}

}  // namespace murvo
