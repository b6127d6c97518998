// Measures, in the main window with a real start sound preloaded, the time
// from the key release that starts the clock entering the program to the tick
// counter being read for StartTick, and to the release's handling being done.
// Prints the figures; it is a measurement, not a test.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/Main.h"
#include "platform/QtPorts.h"
#include "support/FakePorts.h"

using namespace murvo;
using Clock = std::chrono::steady_clock;

namespace {

// The real counter, noting when it was first read after being armed.
class StampingTicks : public TickSource {
  public:
    uint32_t Now() const override {
        if (armed && !stamp) stamp = Clock::now();
        return real.Now();
    }
    QtTickSource real;
    mutable bool armed = false;
    mutable std::optional<Clock::time_point> stamp;
};

void Send(QWindow* w, QEvent::Type type, quint32 scan, quint32 keysym) {
    QKeyEvent ev(type, Qt::Key_Shift, type == QEvent::KeyPress ? Qt::ShiftModifier : Qt::NoModifier,
                 scan, keysym, 0);
    QCoreApplication::sendEvent(w, &ev);
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    QTemporaryDir dir;
    const QString wav = argc > 2 ? QString(argv[2]) : QString();
    if (!wav.isEmpty()) QFile::copy(wav, dir.filePath("Sample.wav"));

    StampingTicks ticks;
    QtSoundSink sound(dir.path());
    testing::ScriptedDialogs dialogs;
    TForm1 form(AppPorts{ticks, sound, dialogs}, dir.filePath("murvo").toStdString());
    form.show();
    while (!form.SplashTick()) {
    }
    QTest::qWait(300);  // the preloaded sound finishes loading

    auto* hold = form.findChild<QTimer*>("HoldTimer");
    std::vector<double> toTick, toDone;
    for (int i = 0; i < runs; ++i) {
        Send(form.windowHandle(), QEvent::KeyPress, 50, 0xffe1);
        Send(form.windowHandle(), QEvent::KeyPress, 62, 0xffe2);
        QMetaObject::invokeMethod(hold, "timeout");
        ticks.armed = true;
        ticks.stamp.reset();
        const Clock::time_point t0 = Clock::now();
        Send(form.windowHandle(), QEvent::KeyRelease, 62, 0xffe2);
        const Clock::time_point t1 = Clock::now();
        ticks.armed = false;
        if (form.State().Status.State != TimerState::Running || !ticks.stamp) {
            std::fprintf(stderr, "run %d: the clock did not start\n", i);
            return 1;
        }
        toTick.push_back(Micros(*ticks.stamp - t0));
        toDone.push_back(Micros(t1 - t0));
        Send(form.windowHandle(), QEvent::KeyRelease, 50, 0xffe1);
        form.Act(ActionId::StartStop)->trigger();  // stop
        form.Act(ActionId::Cancel)->trigger();     // cancel: idle again, next scramble
        QCoreApplication::processEvents();
    }
    auto report = [](const char* what, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        std::printf("%-44s median %8.1f us   max %8.1f us\n", what, v[v.size() / 2], v.back());
    };
    std::printf("start sound: %s (%d runs)\n", wav.isEmpty() ? "none found" : qPrintable(wav),
                runs);
    report("key release -> StartTick read", toTick);
    report("key release -> handling done (incl. sound)", toDone);
    return 0;
}
