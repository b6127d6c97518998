#pragma once

#include <Qt>
#include <QtGlobal>

// X11 keys as the xcb platform reports them: scan code and keysym, so that
// tests can tell left from right as the real keyboard does.
namespace murvo::testing {

struct NativeKey {
    Qt::Key key;
    quint32 scanCode;
    quint32 keysym;
};
inline constexpr NativeKey kShiftL{Qt::Key_Shift, 50, 0xffe1};
inline constexpr NativeKey kShiftR{Qt::Key_Shift, 62, 0xffe2};
inline constexpr NativeKey kCtrlL{Qt::Key_Control, 37, 0xffe3};
inline constexpr NativeKey kCtrlR{Qt::Key_Control, 105, 0xffe4};
inline constexpr NativeKey kSpace{Qt::Key_Space, 65, 0x20};
inline constexpr NativeKey kEnter{Qt::Key_Return, 36, 0xff0d};
inline constexpr NativeKey kLetterA{Qt::Key_A, 38, 0x61};
inline constexpr NativeKey kLetterG{Qt::Key_G, 42, 0x67};
inline constexpr NativeKey kLetterL{Qt::Key_L, 46, 0x6c};

}  // namespace murvo::testing
