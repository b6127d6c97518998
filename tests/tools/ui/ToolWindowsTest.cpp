// The side tools' windows with a settable tick, recorded sounds and a tool
// settings file in a fresh folder; and how the main window opens them.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/Main.h"
#include "storage/SettingsFile.h"
#include "support/FakePorts.h"
#include "support/ModalGuard.h"
#include "support/TextFit.h"
#include "tools/ui/KitchinT.h"
#include "tools/ui/Xsec.h"

using namespace murvo;
using murvo::testing::FakeTicks;
using murvo::testing::RecordingSound;
using murvo::testing::ScriptedDialogs;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const QByteArray kWave = QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) + QByteArray(24, '\0');

struct Rig {
    Rig() {
        WriteFile(dir.filePath("fanfare.wav"), kWave);
        WriteFile(dir.filePath("go.wav"), kWave);
        context.sounds.TimerStartSound = "go.wav";
        context.sounds.InspectionStartSound = "";
        context.sounds.TargetSound = "fanfare.wav";
        ticks.now = 0xFFFFF000u;  // the counter wraps during the runs
    }
    std::string Wave(const char* name) const { return dir.filePath(name).toStdString(); }

    QTemporaryDir dir;
    FakeTicks ticks;
    RecordingSound sound;
    ScriptedDialogs dialogs;
    ToolContext context{ticks,
                        sound,
                        dialogs,
                        dir.filePath("murvo. ini").toStdString(),
                        dir.path().toStdString(),
                        TimerSettings{}};
};

template <class W = QWidget>
W* Get(QWidget* form, const char* name) {
    W* w = form->findChild<W*>(name);
    if (!w) qWarning("no control %s", name);
    return w;
}

void SendKey(QWidget* to, QEvent::Type type, int key, bool autoRepeat) {
    QKeyEvent e(type, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "", autoRepeat);
    QApplication::sendEvent(to, &e);
}

}  // namespace

class ToolWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void kitchenControlsAndSettings();
    void kitchenCountsDownWithSignals();
    void kitchenPauseHoldsTheTimeLeft();
    void kitchenHeldKeyActsOnce();
    void stadiumStopShowsTimeAndJudges_data();
    void stadiumStopShowsTimeAndJudges();
    void stadiumFlickerAndReset();
    void mainWindowShowsToolsInDevModeOnly();
    void mainWindowHidesWhileAToolIsOpen();
    void everyTextFits();
};

void ToolWindowsTest::kitchenControlsAndSettings() {
    Rig rig;
    WriteFile(rig.dir.filePath("murvo. ini"),
              "[KITCHEN]\nMINUTES=12\nSECOND=34\nPROGRESS=1:00 0:30\n[XSEC]\nSECOND=7\n");
    {
        TForm7 form(rig.context);
        form.show();
        QCOMPARE(form.windowTitle(), QString("キッチンタイマー"));
        QCOMPARE(form.size(), QSize(160, 148));
        QCOMPARE(Get<QLabel>(&form, "Label1")->text(), QString("99:99"));
        QCOMPARE(Get<QSpinBox>(&form, "UpDown1")->value(), 12);
        QCOMPARE(Get<QLineEdit>(&form, "Edit2")->text(), QString("12"));
        QCOMPARE(Get<QSpinBox>(&form, "UpDown2")->value(), 34);
        QCOMPARE(Get<QLineEdit>(&form, "Edit3")->text(), QString("34"));
        QCOMPARE(Get<QLineEdit>(&form, "Edit1")->text(), QString("1:00 0:30"));
        QCOMPARE(Get<QLabel>(&form, "Label4")->text(), QString("途中経過"));
        QCOMPARE(Get<QPushButton>(&form, "Button1")->text(), QString("スタート"));
        QCOMPARE(Get<QPushButton>(&form, "Button2")->text(), QString("リセット"));
        Get<QSpinBox>(&form, "UpDown1")->setValue(2);
        Get<QLineEdit>(&form, "Edit1")->setText("00:05");
        form.Button1Click();  // closing stops a running countdown and keeps the values
        form.close();
        QVERIFY(!Get<QTimer>(&form, "Timer1")->isActive());
    }
    const ToolSettings saved = ReadToolSettings(rig.context.toolSettingsPath);
    QCOMPARE(saved.KitchenMinutes, 2);
    QCOMPARE(saved.KitchenSeconds, 34);
    QCOMPARE(saved.KitchenProgress, std::string("00:05"));
    QCOMPARE(saved.XsecSeconds, 7);  // the other tool's key stays
}

void ToolWindowsTest::kitchenCountsDownWithSignals() {
    Rig rig;
    TForm7 form(rig.context);
    Get<QSpinBox>(&form, "UpDown1")->setValue(0);
    Get<QSpinBox>(&form, "UpDown2")->setValue(3);
    Get<QLineEdit>(&form, "Edit1")->setText("00:02");
    auto* display = Get<QLabel>(&form, "Label1");
    auto* button = Get<QPushButton>(&form, "Button1");
    const uint32_t t0 = rig.ticks.now;
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(display->text(), QString("00:03"));
    QCOMPARE(button->text(), QString("ストップ"));
    QVERIFY(Get<QTimer>(&form, "Timer1")->isActive());
    QCOMPARE(rig.sound.waves, std::vector<std::string>{rig.Wave("go.wav")});
    rig.ticks.now = t0 + 1100;
    form.Timer1Timer();
    QCOMPARE(display->text(), QString("00:02"));
    // No progress sound set: the warning beep.
    QCOMPARE(rig.sound.beeps, std::vector<Beep>{Beep::Warning});
    rig.ticks.now = t0 + 3100;
    form.Timer1Timer();
    QCOMPARE(display->text(), QString("00:00"));
    QCOMPARE(button->text(), QString("スタート"));
    QVERIFY(!Get<QTimer>(&form, "Timer1")->isActive());
    QCOMPARE(rig.sound.waves,
             (std::vector<std::string>{rig.Wave("go.wav"), rig.Wave("fanfare.wav")}));
    QTest::mouseClick(Get<QPushButton>(&form, "Button2"), Qt::LeftButton);
    QCOMPARE(display->text(), QString("59:59"));
}

void ToolWindowsTest::kitchenPauseHoldsTheTimeLeft() {
    Rig rig;
    rig.context.sounds.TargetSound = "broken.wav";  // not there: the end still beeps
    TForm7 form(rig.context);
    Get<QSpinBox>(&form, "UpDown1")->setValue(0);
    Get<QSpinBox>(&form, "UpDown2")->setValue(3);
    auto* display = Get<QLabel>(&form, "Label1");
    auto* button = Get<QPushButton>(&form, "Button1");
    const uint32_t t0 = rig.ticks.now;
    form.Button1Click();
    rig.ticks.now = t0 + 2100;
    form.Timer1Timer();
    form.Button1Click();
    QCOMPARE(display->text(), QString("00:01"));
    QCOMPARE(button->text(), QString("再スタート"));
    QVERIFY(!Get<QTimer>(&form, "Timer1")->isActive());
    rig.ticks.now = t0 + 3600000;  // an hour's pause
    form.Button1Click();
    QCOMPARE(button->text(), QString("ストップ"));
    form.Timer1Timer();
    QCOMPARE(display->text(), QString("00:01"));
    rig.ticks.now += 1000;
    form.Timer1Timer();
    QCOMPARE(display->text(), QString("00:00"));
    QCOMPARE(rig.sound.beeps, std::vector<Beep>{Beep::Default});
}

void ToolWindowsTest::kitchenHeldKeyActsOnce() {
    Rig rig;
    TForm7 form(rig.context);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* button = Get<QPushButton>(&form, "Button1");
    button->setFocus();
    // Return clicks the focused button at its press. Held since before the
    // window opened: only its repeats and its release arrive.
    for (int i = 0; i < 5; ++i) {
        SendKey(button, QEvent::KeyRelease, Qt::Key_Return, true);
        SendKey(button, QEvent::KeyPress, Qt::Key_Return, true);
    }
    SendKey(button, QEvent::KeyRelease, Qt::Key_Return, false);
    QCOMPARE(form.Timer().Current(), KitchenTimer::State::Idle);
    // A fresh press starts; held on, its five repeats do nothing.
    SendKey(button, QEvent::KeyPress, Qt::Key_Return, false);
    QCOMPARE(form.Timer().Current(), KitchenTimer::State::Running);
    for (int i = 0; i < 5; ++i) {
        SendKey(button, QEvent::KeyRelease, Qt::Key_Return, true);
        SendKey(button, QEvent::KeyPress, Qt::Key_Return, true);
    }
    SendKey(button, QEvent::KeyRelease, Qt::Key_Return, false);
    QCOMPARE(form.Timer().Current(), KitchenTimer::State::Running);
    SendKey(button, QEvent::KeyPress, Qt::Key_Return, false);
    SendKey(button, QEvent::KeyRelease, Qt::Key_Return, false);
    QCOMPARE(form.Timer().Current(), KitchenTimer::State::Paused);
    form.close();
}

void ToolWindowsTest::stadiumStopShowsTimeAndJudges_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("hit");
    QTest::newRow("hit at 5.03") << 5 << 5039 << "   00:05.03" << true;
    QTest::newRow("hit at 0.10 past") << 5 << 5100 << "   00:05.10" << true;
    QTest::newRow("miss at 0.11 short") << 5 << 4890 << "   00:04.89" << false;
    QTest::newRow("minutes") << 60 << 62500 << "   01:02.50" << false;
}

void ToolWindowsTest::stadiumStopShowsTimeAndJudges() {
    QFETCH(int, x);
    QFETCH(int, elapsed);
    QFETCH(QString, shown);
    QFETCH(bool, hit);
    Rig rig;
    TForm6 form(rig.context);
    form.show();
    QCOMPARE(form.windowTitle(), QString("X秒スタジアム"));
    QCOMPARE(form.size(), QSize(160, 122));
    QCOMPARE(Get<QSpinBox>(&form, "UpDown1")->value(), 5);  // the default X
    Get<QSpinBox>(&form, "UpDown1")->setValue(x);
    auto* button = Get<QPushButton>(&form, "Button1");
    auto* label = Get<QLabel>(&form, "Label1");
    const uint32_t t0 = rig.ticks.now;
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), QString("ストップ"));
    QVERIFY(Get<QTimer>(&form, "Timer1")->isActive());
    rig.ticks.now = t0 + uint32_t(elapsed);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(label->text(), shown);
    QVERIFY(label->isVisibleTo(&form));
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->text(), QString("ストップ"));
    QVERIFY(!Get<QTimer>(&form, "Timer1")->isActive());
    QCOMPARE(rig.sound.waves,
             hit ? std::vector<std::string>{rig.Wave("fanfare.wav")} : std::vector<std::string>{});
    QVERIFY(rig.sound.beeps.empty());
    form.close();
    QCOMPARE(ReadToolSettings(rig.context.toolSettingsPath).XsecSeconds, x);
}

void ToolWindowsTest::stadiumFlickerAndReset() {
    Rig rig;
    rig.context.sounds.TargetSound = " ";
    TForm6 form(rig.context);
    auto* button = Get<QPushButton>(&form, "Button1");
    auto* label = Get<QLabel>(&form, "Label1");
    QVERIFY(!label->isVisibleTo(&form));
    form.Button1Click();
    int shown = 0;
    for (int i = 0; i < 200; ++i) {
        form.Timer1Timer();
        shown += label->isVisibleTo(&form) ? 1 : 0;
        QCOMPARE(label->text(), QString("X秒スタジアム"));
    }
    QVERIFY2(shown > 40 && shown < 160, qPrintable(QString::number(shown)));
    rig.ticks.now += 5000;
    form.Button1Click();
    QCOMPARE(rig.sound.beeps, std::vector<Beep>{Beep::Information});  // a hit without a file
    QTest::mouseClick(Get<QPushButton>(&form, "Button2"), Qt::LeftButton);
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QString("スタート"));
    QVERIFY(!label->isVisibleTo(&form));
    QCOMPARE(label->text(), QString("X秒スタジアム"));
}

namespace {

struct MainRig {
    explicit MainRig(const QByteArray& settings) {
        WriteFile(dir.filePath("murvo.ini"), settings);
        form = std::make_unique<TForm1>(AppPorts{ticks, sound, dialogs},
                                        dir.filePath("murvo").toStdString());
        form->show();
        while (!form->SplashTick()) {
        }
    }
    QTemporaryDir dir;
    FakeTicks ticks;
    RecordingSound sound;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

}  // namespace

void ToolWindowsTest::mainWindowShowsToolsInDevModeOnly() {
    for (bool dev : {false, true}) {
        MainRig rig(dev ? "[KORVEDAN]\nDEV=1\n" : "");
        for (const char* name : {"Action18", "Action19"})
            QCOMPARE(Get<QAction>(rig.form.get(), name)->isVisible(), dev);
    }
}

void ToolWindowsTest::mainWindowHidesWhileAToolIsOpen() {
    const struct {
        const char* action;
        const char* form;
        const char* caption;
    } rows[] = {{"Action18", "Form6", "X秒スタジアム"}, {"Action19", "Form7", "キッチンタイマー"}};
    for (const auto& r : rows) {
        MainRig rig("[KORVEDAN]\nDEV=1\n");
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        bool mainHidden = false;
        QString seen;
        murvo::testing::OnNextModal([&](QWidget* tool) {
            seen = tool->objectName() + " " + tool->windowTitle();
            mainHidden = !rig.form->isVisible();
            tool->close();
        });
        Get<QAction>(rig.form.get(), r.action)->trigger();
        QCoreApplication::processEvents();  // the guard's clean-up, before the next box
        QCOMPARE(seen, QString(r.form) + " " + r.caption);
        QVERIFY(mainHidden);
        QVERIFY(rig.form->isVisible());
        QCOMPARE(lastClosed.count(), 0);
        QVERIFY(QFile::exists(rig.dir.filePath("murvo. ini")));
    }
}

QTEST_MAIN(ToolWindowsTest)
// Both tools in each state that changes a text: the stadium's flickering
// title on, the kitchen timer running and paused.
void ToolWindowsTest::everyTextFits() {
    InstallFontSubstitutes();
    Rig rig;
    TForm6 stadium(rig.context);
    stadium.show();
    stadium.Button1Click();
    for (int i = 0; i < 20; ++i) {
        stadium.Timer1Timer();
        const QStringList cut = murvo::testing::CutTexts(&stadium);
        QVERIFY2(cut.isEmpty(), qPrintable("stadium: " + cut.join("; ")));
    }
    TForm7 kitchen(rig.context);
    kitchen.show();
    for (int step = 0; step < 3; ++step) {
        const QStringList cut = murvo::testing::CutTexts(&kitchen);
        QVERIFY2(cut.isEmpty(),
                 qPrintable("kitchen " + QString::number(step) + ": " + cut.join("; ")));
        Get<QPushButton>(&kitchen, "Button1")->click();
    }
}

#include "ToolWindowsTest.moc"
