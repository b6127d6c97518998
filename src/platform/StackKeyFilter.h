#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>

class QWidget;

namespace murvo {

// X11 keysyms of the four modifier keys, as reported by nativeVirtualKey().
inline constexpr uint32_t kKeysymShiftL = 0xffe1;
inline constexpr uint32_t kKeysymShiftR = 0xffe2;
inline constexpr uint32_t kKeysymControlL = 0xffe3;
inline constexpr uint32_t kKeysymControlR = 0xffe4;

// Up/down state of the left and right Shift and Ctrl keys.
struct ModifierKeysDown {
    bool shiftL = false;
    bool shiftR = false;
    bool ctrlL = false;
    bool ctrlR = false;
    bool operator==(const ModifierKeysDown&) const = default;
};

// One physical key event of the watched window.
struct KeyStroke {
    int key = 0;                    // Qt::Key
    uint32_t nativeVirtualKey = 0;  // keysym, 0 when unknown
    bool autoRepeat = false;
    ModifierKeysDown down;  // state after this event
};

class KeyListener {
  public:
    virtual ~KeyListener() = default;
    // Return true to keep the event from the focused control.
    virtual bool KeyDown(const KeyStroke& stroke) = 0;
    virtual bool KeyUp(const KeyStroke& stroke) = 0;
    // The window lost the keyboard: releases made elsewhere will not arrive.
    virtual void KeysLost() {}
};

// Sees the keys of one top-level window before its focused control, as a
// watcher of the application's key gate (platform/KeyGate.h): only the keys
// the held-key rule lets through reach it. Qt hands a key on several times
// (window, focus widget, parents, shortcut override); it is counted once, at
// the window itself. Left and right modifiers are told apart by their keysym,
// since modifiers() cannot and reports nothing on releases.
class StackKeyFilter : public QObject {
    Q_OBJECT

  public:
    StackKeyFilter(QWidget* window, KeyListener* listener, QObject* parent = nullptr);
    ~StackKeyFilter() override;

    const ModifierKeysDown& Down() const { return down_; }
    // Forget every held key (the window lost the keyboard, so releases may be missed).
    void Clear() { down_ = {}; }

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool IsWatchedWindow(QObject* watched) const;

    QPointer<QWidget> window_;
    KeyListener* listener_;
    ModifierKeysDown down_;
};

}  // namespace murvo
