// The real platform ports of the timer: key filter, session signals, sound
// sink and tick source.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/KeyGate.h"
#include "platform/QtPorts.h"
#include "platform/SessionSignals.h"
#include "platform/StackKeyFilter.h"
#include "support/NativeKeys.h"

using namespace murvo;
using namespace murvo::testing;

namespace {

void Send(QWidget* w, QEvent::Type type, NativeKey k, Qt::KeyboardModifiers mods = {},
          bool autoRepeat = false) {
    QKeyEvent ev(type, k.key, mods, k.scanCode, k.keysym, 0, k.key == Qt::Key_Space ? " " : "",
                 autoRepeat);
    static ulong time = 1000;
    ev.setTimestamp(time += 20);  // X stamps every event; repeats share one
    QCoreApplication::sendEvent(w->windowHandle(), &ev);
}

// A WAVE file of a few silent samples: 16-bit mono at 8 kHz.
QByteArray TinyWave() {
    QByteArray data(64, '\0');
    auto le = [](quint32 v, int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i) b.append(char((v >> (8 * i)) & 0xff));
        return b;
    };
    return "RIFF" + le(36 + data.size(), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
           le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2) + "data" + le(data.size(), 4) + data;
}

class Recorder : public KeyListener {
  public:
    bool KeyDown(const KeyStroke& s) override {
        downs.push_back(s);
        return swallow;
    }
    bool KeyUp(const KeyStroke& s) override {
        ups.push_back(s);
        return swallow;
    }
    std::vector<KeyStroke> downs, ups;
    bool swallow = false;
};

// A shown top-level window with a focused button, as the main window has.
struct Window {
    Window() {
        auto* lay = new QVBoxLayout(&w);
        button = new QPushButton("b", &w);
        lay->addWidget(button);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        button->setFocus();
        KeyGate::Instance().Forget();  // no key left down by an earlier case
    }
    QWidget w;
    QPushButton* button;
};

}  // namespace

class PlatformPortsTest : public QObject {
    Q_OBJECT

  private slots:
    void filterTellsLeftAndRightApart_data();
    void filterTellsLeftAndRightApart();
    void filterCountsEachKeyOnceAndSkipsRepeatedReleases();
    void swallowedKeysNeverReachTheFocusedButton();
    void heldKeyActsAgainOnlyAfterItsRelease();
    void keyHeldWhenAModalOpensCannotAnswerIt();
    void plainKeyWithoutModifiersClearsMissedReleases();
    void keysOfOtherWindowsAreIgnored();
    void sessionSignalClosesTheWindow_data();
    void sessionSignalClosesTheWindow();
    void sessionSignalAnswersAnOpenQuestionFirst();
    void soundPathsResolveBesideTheExecutable();
    void emptyOrMissingSoundPlaysNothing();
    void tickSourceCountsMilliseconds();
};

void PlatformPortsTest::filterTellsLeftAndRightApart_data() {
    QTest::addColumn<QList<int>>("pressed");  // indices into the key table, pressed in order
    QTest::addColumn<QList<int>>("released");
    QTest::addColumn<QList<bool>>("down");  // shiftL, shiftR, ctrlL, ctrlR afterwards
    QTest::newRow("shiftL") << QList<int>{0} << QList<int>{} << QList<bool>{1, 0, 0, 0};
    QTest::newRow("shiftR") << QList<int>{1} << QList<int>{} << QList<bool>{0, 1, 0, 0};
    QTest::newRow("both shifts") << QList<int>{0, 1} << QList<int>{} << QList<bool>{1, 1, 0, 0};
    QTest::newRow("both ctrls") << QList<int>{2, 3} << QList<int>{} << QList<bool>{0, 0, 1, 1};
    QTest::newRow("shiftR ctrlL") << QList<int>{1, 2} << QList<int>{} << QList<bool>{0, 1, 1, 0};
    QTest::newRow("both shifts, left let go")
        << QList<int>{0, 1} << QList<int>{0} << QList<bool>{0, 1, 0, 0};
    QTest::newRow("all four, ctrlR let go")
        << QList<int>{0, 1, 2, 3} << QList<int>{3} << QList<bool>{1, 1, 1, 0};
}

void PlatformPortsTest::filterTellsLeftAndRightApart() {
    QFETCH(QList<int>, pressed);
    QFETCH(QList<int>, released);
    QFETCH(QList<bool>, down);
    const NativeKey keys[] = {kShiftL, kShiftR, kCtrlL, kCtrlR};
    Window win;
    Recorder rec;
    StackKeyFilter filter(&win.w, &rec);
    Qt::KeyboardModifiers mods;
    for (int i : pressed) {
        mods |= keys[i].key == Qt::Key_Shift ? Qt::ShiftModifier : Qt::ControlModifier;
        Send(&win.w, QEvent::KeyPress, keys[i], mods);
    }
    for (int i : released) Send(&win.w, QEvent::KeyRelease, keys[i]);
    const ModifierKeysDown expected{down[0], down[1], down[2], down[3]};
    QCOMPARE(filter.Down(), expected);
    QCOMPARE(int(rec.downs.size()), int(pressed.size()));
    QCOMPARE(int(rec.ups.size()), int(released.size()));
    if (!rec.ups.empty()) QCOMPARE(rec.ups.back().down, expected);
}

void PlatformPortsTest::filterCountsEachKeyOnceAndSkipsRepeatedReleases() {
    Window win;
    Recorder rec;
    StackKeyFilter filter(&win.w, &rec);
    // The event travels window -> focus widget -> parents; it counts once.
    // The held key's repeats are held back by the application's key gate.
    Send(&win.w, QEvent::KeyPress, kSpace);
    Send(&win.w, QEvent::KeyRelease, kSpace, {}, true);  // auto-repeat pair
    Send(&win.w, QEvent::KeyPress, kSpace, {}, true);
    Send(&win.w, QEvent::KeyRelease, kSpace);
    QCOMPARE(int(rec.downs.size()), 1);
    QVERIFY(!rec.downs[0].autoRepeat);
    QCOMPARE(int(rec.ups.size()), 1);
    QCOMPARE(rec.ups[0].key, int(Qt::Key_Space));
    QCOMPARE(rec.downs[0].nativeVirtualKey, 0x20u);
}

void PlatformPortsTest::swallowedKeysNeverReachTheFocusedButton() {
    Window win;
    QSignalSpy clicked(win.button, &QPushButton::clicked);
    Recorder rec;
    StackKeyFilter filter(&win.w, &rec);
    Send(&win.w, QEvent::KeyPress, kSpace);
    Send(&win.w, QEvent::KeyRelease, kSpace);
    QCOMPARE(clicked.count(), 1);  // not swallowed: the button clicks on release
    rec.swallow = true;
    Send(&win.w, QEvent::KeyPress, kSpace);
    Send(&win.w, QEvent::KeyRelease, kSpace);
    QCOMPARE(clicked.count(), 1);
}

void PlatformPortsTest::heldKeyActsAgainOnlyAfterItsRelease() {
    Window win;
    QSignalSpy clicked(win.button, &QPushButton::clicked);
    Recorder rec;
    StackKeyFilter filter(&win.w, &rec);
    auto send = [&](QEvent::Type type, bool autoRepeat, ulong time) {
        QKeyEvent ev(type, kSpace.key, {}, kSpace.scanCode, kSpace.keysym, 0, " ", autoRepeat);
        ev.setTimestamp(time);
        QCoreApplication::sendEvent(win.w.windowHandle(), &ev);
    };
    send(QEvent::KeyPress, false, 100'000);
    KeyGate::Instance().MuteHeld();  // the clock stopped with the key down
    // Repeats as Qt flags them, then as a release and press that share a time.
    send(QEvent::KeyRelease, true, 100'500);
    send(QEvent::KeyPress, true, 100'500);
    send(QEvent::KeyRelease, false, 100'530);
    send(QEvent::KeyPress, false, 100'530);
    send(QEvent::KeyRelease, false, 101'500);  // let go at last
    QCOMPARE(clicked.count(), 0);
    QVERIFY(rec.downs.size() <= 1);  // only the press before the stop
    // A new press acts again.
    send(QEvent::KeyPress, false, 102'000);
    send(QEvent::KeyRelease, false, 102'100);
    QCOMPARE(clicked.count(), 1);
}

void PlatformPortsTest::keyHeldWhenAModalOpensCannotAnswerIt() {
    Window win;
    Recorder rec;
    StackKeyFilter filter(&win.w, &rec);
    Send(&win.w, QEvent::KeyPress, kSpace);
    QDialog box(&win.w);
    auto* ok = new QPushButton("OK", &box);
    ok->setDefault(true);
    QSignalSpy answered(ok, &QPushButton::clicked);
    box.open();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    ok->setFocus();
    for (int i = 0; i < 5; ++i) {
        Send(&box, QEvent::KeyPress, kSpace, {}, true);
        Send(&box, QEvent::KeyRelease, kSpace, {}, true);
    }
    Send(&box, QEvent::KeyRelease, kSpace);
    QCOMPARE(answered.count(), 0);
    Send(&box, QEvent::KeyPress, kSpace);
    Send(&box, QEvent::KeyRelease, kSpace);
    QCOMPARE(answered.count(), 1);
}

void PlatformPortsTest::plainKeyWithoutModifiersClearsMissedReleases() {
    Window win;
    Recorder rec;
    StackKeyFilter filter(&win.w, &rec);
    Send(&win.w, QEvent::KeyPress, kShiftL, Qt::ShiftModifier);
    Send(&win.w, QEvent::KeyPress, kCtrlR, Qt::ShiftModifier | Qt::ControlModifier);
    // Shift still reported down: nothing changes.
    Send(&win.w, QEvent::KeyPress, kSpace, Qt::ShiftModifier);
    QCOMPARE(filter.Down(), (ModifierKeysDown{true, false, false, false}));
    // The releases happened elsewhere: a plain key without modifiers clears both.
    Send(&win.w, QEvent::KeyRelease, kSpace);
    Send(&win.w, QEvent::KeyPress, kSpace);
    QCOMPARE(filter.Down(), ModifierKeysDown{});
}

void PlatformPortsTest::keysOfOtherWindowsAreIgnored() {
    Window win, other;
    Recorder rec;
    StackKeyFilter filter(&win.w, &rec);
    Send(&other.w, QEvent::KeyPress, kShiftL, Qt::ShiftModifier);
    Send(&other.w, QEvent::KeyPress, kShiftR, Qt::ShiftModifier);
    QVERIFY(rec.downs.empty());
    QCOMPARE(filter.Down(), ModifierKeysDown{});
}

void PlatformPortsTest::sessionSignalClosesTheWindow_data() {
    QTest::addColumn<int>("signo");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

void PlatformPortsTest::sessionSignalClosesTheWindow() {
    QFETCH(int, signo);
    QApplication::setQuitOnLastWindowClosed(false);
    QWidget w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(InstallSessionSignals(&w));
    QVERIFY(w.isVisible());
    ::raise(signo);  // still alive: the handler replaced the default action
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 2000);
}

void PlatformPortsTest::sessionSignalAnswersAnOpenQuestionFirst() {
    QApplication::setQuitOnLastWindowClosed(false);
    QWidget w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(InstallSessionSignals(&w));
    QTimer::singleShot(50, [] { ::raise(SIGTERM); });
    // Should the signal leave the box open, answer it here rather than hang.
    bool leftOpen = false;
    QTimer rescue;
    rescue.setSingleShot(true);
    connect(&rescue, &QTimer::timeout, [&leftOpen] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            leftOpen = true;
            m->close();
        }
    });
    rescue.start(3000);
    const auto answer = QMessageBox::question(&w, "q", "?", QMessageBox::Yes | QMessageBox::No);
    QVERIFY(!leftOpen);
    QCOMPARE(answer, QMessageBox::No);
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 2000);
}

void PlatformPortsTest::soundPathsResolveBesideTheExecutable() {
    QtSoundSink sink("/opt/murvo");
    QCOMPARE(sink.Resolve("Sample.wav"), QString("/opt/murvo/Sample.wav"));
    QCOMPARE(sink.Resolve("sounds/../go.wav"), QString("/opt/murvo/go.wav"));
    QCOMPARE(sink.Resolve("/tmp/x.wav"), QString("/tmp/x.wav"));
    // A folder named in Shift_JIS bytes is reached all the same.
    QTemporaryDir dir;
    const std::string sjis = QFile::encodeName(dir.path()).toStdString() + "/\x83\x65\x83\x58";
    QVERIFY(mkdir(sjis.c_str(), 0700) == 0);
    const int fd = ::open((sjis + "/Sample.wav").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    ::close(fd);
    QtSoundSink odd(FolderForQt(sjis));
    QVERIFY(QFile::exists(odd.Resolve("Sample.wav")));
    QCOMPARE(FolderForQt(dir.path().toStdString()), dir.path());
    QtSoundSink beside;
    QCOMPARE(beside.Resolve("a.wav"),
             QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("a.wav"));
    // Preloading loads the effect from the resolved file before any play,
    // through the descriptor the sink opened and checked.
    QFile wav(dir.filePath("Sample.wav"));
    QVERIFY(wav.open(QIODevice::WriteOnly));
    wav.write(TinyWave());
    wav.close();
    QtSoundSink here(dir.path());
    here.Preload("Sample.wav");
    QSoundEffect* e = here.EffectFor("Sample.wav");
    QVERIFY(e);
    QVERIFY(e->source().toLocalFile().startsWith("/proc/self/fd/"));
    QTRY_COMPARE_WITH_TIMEOUT(e->status(), QSoundEffect::Ready, 3000);
    here.Preload("Sample.wav");
    QCOMPARE(here.EffectFor("Sample.wav"), e);  // loaded once
}

// Missing files, folders and named pipes never reach Qt, whose loader would
// wait on a pipe for ever and keep the program from ending.
void PlatformPortsTest::emptyOrMissingSoundPlaysNothing() {
    QTemporaryDir dir;
    QVERIFY(mkfifo(QFile::encodeName(dir.filePath("pipe.wav")).constData(), 0600) == 0);
    QVERIFY(QDir(dir.path()).mkdir("folder.wav"));
    QtSoundSink sink(dir.path());
    for (const char* path : {"", "missing.wav", "pipe.wav", "folder.wav"}) {
        sink.PlayWave(path);
        QVERIFY2(!sink.EffectFor(path), path);
    }
    // A file that turns up later is taken then.
    QFile wav(dir.filePath("missing.wav"));
    QVERIFY(wav.open(QIODevice::WriteOnly));
    wav.write(TinyWave());
    wav.close();
    sink.PlayWave("missing.wav");
    QVERIFY(sink.EffectFor("missing.wav"));
}

void PlatformPortsTest::tickSourceCountsMilliseconds() {
    QtTickSource ticks;
    const auto t0 = std::chrono::steady_clock::now();
    const uint32_t a = ticks.Now();
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    const uint32_t b = ticks.Now();
    const auto real =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
            .count();
    const uint32_t diff = b - a;
    QVERIFY2(diff >= 120 && diff <= uint32_t(real) + 1, qPrintable(QString::number(diff)));
}

QTEST_MAIN(PlatformPortsTest)
#include "PlatformPortsTest.moc"
