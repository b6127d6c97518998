// The main window following a StackMat timer: what it hears is handed in as
// the audio listener would hand it; the tick counter is set by the test.
#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/Main.h"
#include "support/FakePorts.h"
#include "support/MainWindowAccess.h"
#include "support/NativeKeys.h"
#include "timer/ui/Lamp.h"

using namespace murvo;
using namespace murvo::testing;

namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);

constexpr StackmatReading Pad(StackmatStatus s, uint32_t ms = 0) { return {true, s, ms}; }

class Rig {
  public:
    explicit Rig(const QByteArray& settings = {}) {
        if (!settings.isEmpty()) {
            QFile f(dir.filePath("murvo.ini"));
            f.open(QIODevice::WriteOnly);
            f.write(settings);
        }
        form = std::make_unique<TForm1>(AppPorts{ticks, sound, dialogs},
                                        dir.filePath("murvo").toStdString());
        form->show();
        while (!form->SplashTick()) {
        }
        QCoreApplication::processEvents();
        form->activateWindow();
        sound.waves.clear();
    }
    void Hear(const StackmatReading& r, uint32_t tick) {
        ticks.now = tick;
        MainWindowAccess::HearPad(*form, r);
    }
    QString Text(const char* name) const {
        QObject* o = form->findChild<QObject*>(name);
        if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
        if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
        if (auto* m = qobject_cast<QPlainTextEdit*>(o)) return m->toPlainText();
        return "<no " + QString(name) + ">";
    }
    QColor Upper() const { return form->findChild<Lamp*>("Shape1")->colour(); }
    QColor Lower() const { return form->findChild<Lamp*>("Shape2")->colour(); }
    QColor Dark() const { return form->findChild<Lamp*>("Shape1")->darkColour(); }
    QString Panel() const { return Text("StatusPanel1"); }
    TimerState State() const { return form->State().Status.State; }
    QTimer* Timer1() const { return form->findChild<QTimer*>("Timer1"); }
    QWidget* Focused(const char* name) const { return form->findChild<QWidget*>(name); }
    void Key(QEvent::Type type, NativeKey k) {
        QKeyEvent ev(type, k.key, Qt::NoModifier, k.scanCode, k.keysym, 0,
                     k.key == Qt::Key_Space ? " " : "");
        QCoreApplication::sendEvent(form->windowHandle(), &ev);
    }

    QTemporaryDir dir;
    FakeTicks ticks;
    RecordingSound sound;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

}  // namespace

class StackmatWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void wholeSolveRecordsTheTimersTime();
    void unpluggedMidSolveRunsOnAndSpaceStops();
    void nothingListensUnlessTheSettingNamesAnInput();
};

void StackmatWindowTest::wholeSolveRecordsTheTimersTime() {
    Rig rig;
    rig.Hear(Pad(StackmatStatus::Idle), 1000);
    QCOMPARE(rig.Panel(), QString(kPadConnectedText));
    QCOMPARE(rig.Upper(), rig.Dark());
    rig.Hear(Pad(StackmatStatus::Left), 1100);
    QCOMPARE(rig.Upper(), kRed);
    QCOMPARE(rig.Lower(), rig.Dark());
    rig.Hear(Pad(StackmatStatus::Both), 1200);
    QCOMPARE(rig.Lower(), kRed);
    rig.Hear(Pad(StackmatStatus::Ready), 1800);
    QCOMPARE(rig.Upper(), kGreen);
    QCOMPARE(rig.Lower(), kGreen);
    QCOMPARE(rig.State(), TimerState::Idle);

    rig.Hear(Pad(StackmatStatus::Running, 0), 2000);
    QCOMPARE(rig.State(), TimerState::Running);
    QVERIFY(rig.Timer1()->isActive());
    QCOMPARE(rig.Text("LabelStW"), QString("00:00.00"));
    QCOMPARE(rig.sound.waves, std::vector<std::string>{"Sample.wav"});
    QCOMPARE(rig.form->focusWidget(), rig.Focused("Button1"));
    // The display follows the timer, which is 60 ms ahead of the program.
    rig.Hear(Pad(StackmatStatus::Running, 5060), 7000);
    rig.ticks.now = 7500;
    QMetaObject::invokeMethod(rig.Timer1(), "timeout");
    QCOMPARE(rig.Text("LabelStW"), QString("00:05.56"));

    rig.Hear(Pad(StackmatStatus::Stopped, 12345), 14500);
    QCOMPARE(rig.State(), TimerState::Stopped);
    QVERIFY(!rig.Timer1()->isActive());
    QCOMPARE(rig.Text("LabelStW"), QString("00:12.35"));
    QCOMPARE(rig.Text("EditK3x3"), QString("12.35 "));
    QCOMPARE(rig.form->focusWidget(), rig.Focused("Button4"));
    // Space on the record button records it, as after a keyboard solve.
    rig.Key(QEvent::KeyPress, kSpace);
    rig.Key(QEvent::KeyRelease, kSpace);
    QCOMPARE(rig.Text("Edit3x3"), QString("BW12.35 "));
    QCOMPARE(rig.State(), TimerState::Idle);
    QCOMPARE(rig.Panel(), QString(kPadConnectedText));
}

void StackmatWindowTest::unpluggedMidSolveRunsOnAndSpaceStops() {
    Rig rig;
    rig.Hear(Pad(StackmatStatus::Ready), 1000);
    rig.Hear(Pad(StackmatStatus::Running, 0), 2000);
    rig.Hear(Pad(StackmatStatus::Running, 1000), 3000);
    rig.Hear(StackmatReading{}, 4000);
    QCOMPARE(rig.Panel(), QString(kPadLostText));
    QCOMPARE(rig.State(), TimerState::Running);
    QVERIFY(rig.Timer1()->isActive());
    rig.ticks.now = 9000;
    rig.Key(QEvent::KeyPress, kSpace);
    rig.ticks.now = 9300;  // the release does not count
    rig.Key(QEvent::KeyRelease, kSpace);
    QCOMPARE(rig.State(), TimerState::Stopped);
    QCOMPARE(rig.Text("EditK3x3"), QString("7.00 "));
}

void StackmatWindowTest::nothingListensUnlessTheSettingNamesAnInput() {
    {
        Rig rig;
        QVERIFY(!MainWindowAccess::Listening(*rig.form));
    }
    // An input that is not there: nothing is heard, and the keyboard keeps
    // working; the next close of the settings dialog looks for it again.
    Rig rig("[STACKMAT]\r\nINPUT=murvo-test-no-such-input\r\n");
    QVERIFY(MainWindowAccess::Listening(*rig.form));
    QTest::qWait(200);
    QCOMPARE(rig.Panel(), QString());
    // The bar names the setting that finds no input, and keeps naming it
    // over a hint shown meanwhile.
    auto* hints = rig.form->findChild<QLabel*>("StatusPanel0");
    QCOMPARE(
        hints->text(),
        QString("StackMat "
                "の入力「murvo-test-no-such-input」が見つかりません。設定を確かめてください。"));
    hints->setText("計測スタート");
    QTRY_VERIFY(hints->text().contains("murvo-test-no-such-input"));
    rig.Key(QEvent::KeyPress, kShiftL);
    rig.Key(QEvent::KeyPress, kShiftR);
    QCOMPARE(rig.State(), TimerState::Holding);
}

QTEST_MAIN(StackmatWindowTest)
#include "StackmatWindowTest.moc"
