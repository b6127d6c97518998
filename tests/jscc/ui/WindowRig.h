#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "app/Main.h"
#include "support/FakePorts.h"
#include "support/MainWindowAccess.h"
#include "support/NativeKeys.h"

// A main window in a folder of its own, past its splash, with scripted
// dialogs, a settable tick counter and real key events.
namespace murvo::testing {

enum Tab { T3 = 0, TJscc = 4, TFewest = 5 };

class WindowRig {
  public:
    explicit WindowRig(const QByteArray& settings = {}, const QByteArray& records = {}) {
        auto write = [this](const char* name, const QByteArray& bytes) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        };
        if (!settings.isEmpty()) write("murvo.ini", settings);
        if (!records.isEmpty()) write("murvo.adf", records);
        Open();
    }
    void Open() {
        form = std::make_unique<TForm1>(AppPorts{ticks, sound, dialogs}, ExePath());
        form->show();
        while (!form->SplashTick()) {
        }
        QCoreApplication::processEvents();
        form->activateWindow();
    }
    std::string ExePath() const { return dir.filePath("murvo").toStdString(); }
    QString Path(const char* name) const { return dir.filePath(name); }

    template <class W = QWidget>
    W* Find(const char* name) const {
        return form->findChild<W*>(name);
    }
    QString Text(const char* name) const {
        QObject* o = form->findChild<QObject*>(name);
        if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
        if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
        if (auto* m = qobject_cast<QPlainTextEdit*>(o)) return m->toPlainText();
        if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
        return "<no " + QString(name) + ">";
    }
    bool Enabled(const char* name) const {
        auto* w = Find(name);
        return w && w->isEnabled();
    }
    QAction* Act(int n) const {
        return form->findChild<QAction*>(QStringLiteral("Action%1").arg(n));
    }
    void ShowTab(Tab t) { Find<QTabWidget>("PageControl1")->setCurrentIndex(t); }
    const PuzzlePage& Page(PuzzleKind kind) const { return form->State().Pages.Page(kind); }
    QWidget* Focus() const { return form->focusWidget(); }

    void Key(QEvent::Type type, NativeKey k) {
        bool* slot = k.keysym == kShiftL.keysym   ? &shiftL
                     : k.keysym == kShiftR.keysym ? &shiftR
                                                  : nullptr;
        if (slot) *slot = type == QEvent::KeyPress;
        Qt::KeyboardModifiers mods;
        if (type == QEvent::KeyPress && (shiftL || shiftR)) mods |= Qt::ShiftModifier;
        const QString text = k.key == Qt::Key_Space ? " " : "";
        QKeyEvent ev(type, k.key, mods, k.scanCode, k.keysym, 0, text, false);
        QCoreApplication::sendEvent(form->windowHandle(), &ev);
    }
    bool Fire(const char* timer) {
        auto* t = Find<QTimer>(timer);
        return t && t->isActive() && QMetaObject::invokeMethod(t, "timeout");
    }
    // Both Shift keys held a second, let go at `start`; Space at `start + ms`.
    bool TimedSolve(uint32_t ms) {
        const uint32_t start = ticks.now + 5000;
        Key(QEvent::KeyPress, kShiftL);
        Key(QEvent::KeyPress, kShiftR);
        if (!Fire("HoldTimer")) return false;
        ticks.now = start;
        Key(QEvent::KeyRelease, kShiftR);
        Key(QEvent::KeyRelease, kShiftL);
        if (form->State().Status.State != TimerState::Running) return false;
        ticks.now = start + ms;
        Key(QEvent::KeyPress, kSpace);
        ticks.now += 300;
        Key(QEvent::KeyRelease, kSpace);
        return true;
    }

    QTemporaryDir dir;
    FakeTicks ticks;
    RecordingSound sound;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
    bool shiftL = false, shiftR = false;
};

}  // namespace murvo::testing
