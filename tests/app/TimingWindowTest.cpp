// Timing a solve in the main window: real key events with their native
// keysyms, a settable tick counter and a sound double.
#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <set>

#include "app/Main.h"
#include "platform/KeyGate.h"
#include "platform/QtPorts.h"
#include "storage/IniFile.h"
#include "support/FakePorts.h"
#include "support/MainWindowAccess.h"
#include "support/NativeKeys.h"
#include "support/RecordFiles.h"
#include "timer/ui/Lamp.h"

using namespace murvo;
using namespace murvo::testing;

namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kNavy(0, 0, 128);

// Records what is played and notes a play of a file not loaded beforehand.
class PreloadingSound : public RecordingSound, public SoundPreloader {
  public:
    void Preload(const std::string& path) override {
        if (!path.empty()) loaded.insert(path);
    }
    void PlayWave(const std::string& path) override {
        if (!loaded.count(path)) unloaded.push_back(path);
        RecordingSound::PlayWave(path);
    }
    std::set<std::string> loaded;
    std::vector<std::string> unloaded;
};

// Counts the key events a control receives.
class KeySpy : public QObject {
  public:
    explicit KeySpy(QObject* target) { target->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) ++count;
        return false;
    }
    int count = 0;
};

enum Page { P3 = 0, P2 = 1, P4 = 2, P5 = 3, PJscc = 4, PFewest = 5 };  // tab indices

// A main window in a folder of its own, past its splash, on the 3x3x3 page.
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
        KeyGate::Instance().Forget();  // the fake key times start again at every rig
    }

    template <class W = QWidget>
    W* W_(const char* name) const {
        return form->findChild<W*>(name);
    }
    QString Text(const char* name) const {
        QObject* o = form->findChild<QObject*>(name);
        if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
        if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
        if (auto* m = qobject_cast<QPlainTextEdit*>(o)) return m->toPlainText();
        if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
        if (auto* a = qobject_cast<QAction*>(o)) return a->text();
        return "<no " + QString(name) + ">";
    }
    QAction* Act(int n) const {
        return form->findChild<QAction*>(QStringLiteral("Action%1").arg(n));
    }
    QColor Upper() const { return form->findChild<Lamp*>("Shape1")->colour(); }
    QColor Lower() const { return form->findChild<Lamp*>("Shape2")->colour(); }
    QColor Dark() const { return form->findChild<Lamp*>("Shape1")->darkColour(); }
    QTimer* Timer(const char* name) const { return W_<QTimer>(name); }
    TimerState State() const { return form->State().Status.State; }
    void ShowPage(Page p) { W_<QTabWidget>("PageControl1")->setCurrentIndex(p); }

    void Key(QEvent::Type type, NativeKey k, bool autoRepeat = false) {
        bool* slot = k.keysym == kShiftL.keysym   ? &shiftL
                     : k.keysym == kShiftR.keysym ? &shiftR
                     : k.keysym == kCtrlL.keysym  ? &ctrlL
                     : k.keysym == kCtrlR.keysym  ? &ctrlR
                                                  : nullptr;
        if (slot) *slot = type == QEvent::KeyPress;
        Qt::KeyboardModifiers mods;
        if (type == QEvent::KeyPress) {  // X reports nothing on releases
            if (shiftL || shiftR) mods |= Qt::ShiftModifier;
            if (ctrlL || ctrlR) mods |= Qt::ControlModifier;
        }
        const QString text = k.key == Qt::Key_Space ? " " : k.key == Qt::Key_Return ? "\r" : "";
        QKeyEvent ev(type, k.key, mods, k.scanCode, k.keysym, 0, text, autoRepeat);
        ev.setTimestamp(keyTime += 20);  // X stamps every event; repeats share one
        QCoreApplication::sendEvent(form->windowHandle(), &ev);
    }
    ulong keyTime = 1000;
    void Press(NativeKey k, bool autoRepeat = false) { Key(QEvent::KeyPress, k, autoRepeat); }
    void Release(NativeKey k) { Key(QEvent::KeyRelease, k); }
    void Tap(NativeKey k) {
        Press(k);
        Release(k);
    }

    // One tick of a running interval timer, as its timeout would deliver it.
    bool Fire(const char* name) {
        QTimer* t = Timer(name);
        if (!t || !t->isActive()) return false;
        return QMetaObject::invokeMethod(t, "timeout");
    }
    // Both Shift keys held for the hold time and released at `tick`.
    bool StartByKeys(uint32_t tick) {
        Press(kShiftL);
        Press(kShiftR);
        if (!Fire("HoldTimer")) return false;
        ticks.now = tick;
        Release(kShiftR);
        Release(kShiftL);
        return State() == TimerState::Running;
    }
    // Space pressed on the focused start/stop button at `tick`, then let go.
    void StopBySpace(uint32_t tick) {
        ticks.now = tick;
        Press(kSpace);
        ticks.now = tick + 250;  // a slow release must not count
        Release(kSpace);
    }
    // A whole solve of `ms` milliseconds on the page on show, stopped but not recorded.
    bool Solve(uint32_t ms) {
        const uint32_t t0 = ticks.now + 5000;
        if (!StartByKeys(t0)) return false;
        StopBySpace(t0 + ms);
        return State() == TimerState::Stopped;
    }
    QWidget* Focus() const { return form->focusWidget(); }
    QString SettingsValue(const char* section, const char* key) const {
        IniFile ini;
        ini.Load(dir.filePath("murvo.ini").toStdString());
        return QString::fromStdString(ini.ReadString(section, key, "<none>"));
    }

    QTemporaryDir dir;
    FakeTicks ticks;
    PreloadingSound sound;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
    bool shiftL = false, shiftR = false, ctrlL = false, ctrlR = false;
};

}  // namespace

class TimingWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void stackKeysArm_data();
    void stackKeysArm();
    void earlyReleaseReturnsToIdle();
    void holdAndReleaseStartsTheClock();
    void stackKeysDuringARunDoNothing();
    void stopTakesTheTimeAtThePress_data();
    void stopTakesTheTimeAtThePress();
    void hourLimitStopsTheDisplay();
    void pagesWithoutPendingTime_data();
    void pagesWithoutPendingTime();
    void plusTwoThreeTimes();
    void lapsOnTheClockPage();
    void dnfActsOnlyOnTheJsccPageDuringAContest();
    void cancelDropsTheStoppedTime();
    void recordShowsEveryStatisticAndSavesAtOnce();
    void refusedSaveKeepsTheSolve();
    void targetQuestion_data();
    void targetQuestion();
    void resetAndAllClear_data();
    void resetAndAllClear();
    void inspectionCount_data();
    void inspectionCount();
    void stackKeysStartDuringInspection();
    void spaceBarDrivesASeries();
    void soundsAreLoadedBeforeTheyPlay();
    void enterRecordsOnThePress();
    void keyboardLostWhileKeysAreDown_data();
    void keyboardLostWhileKeysAreDown();
    void startAfterAResetDuringARunCanBeStopped_data();
    void startAfterAResetDuringARunCanBeStopped();
    void spaceHeldOnTheButtonAsTheClockStarts_data();
    void spaceHeldOnTheButtonAsTheClockStarts();
    void heldShortcutsActOnce_data();
    void heldShortcutsActOnce();
    void resetAtOddMoments_data();
    void resetAtOddMoments();
};

void TimingWindowTest::stackKeysArm_data() {
    QTest::addColumn<int>("stackKey");
    QTest::addColumn<bool>("shifts");  // else the two Ctrl keys
    QTest::addColumn<bool>("both");
    QTest::addColumn<bool>("arms");
    QTest::newRow("shift pair, mode 1") << 1 << true << true << true;
    QTest::newRow("ctrl pair, mode 2") << 2 << false << true << true;
    QTest::newRow("one shift, mode 1") << 1 << true << false << false;
    QTest::newRow("one ctrl, mode 2") << 2 << false << false << false;
    QTest::newRow("ctrl pair, mode 1") << 1 << false << true << false;
    QTest::newRow("shift pair, mode 2") << 2 << true << true << false;
    QTest::newRow("shift pair, mode 3") << 3 << true << true << false;
}

void TimingWindowTest::stackKeysArm() {
    QFETCH(int, stackKey);
    QFETCH(bool, shifts);
    QFETCH(bool, both);
    QFETCH(bool, arms);
    Rig rig(QByteArray("[TIMER]\nSTACKMODE=") + QByteArray::number(stackKey) + "\n");
    rig.Press(shifts ? kShiftL : kCtrlL);
    if (both) rig.Press(shifts ? kShiftR : kCtrlR);
    QCOMPARE(rig.State(), arms ? TimerState::Holding : TimerState::Idle);
    QCOMPARE(rig.Timer("HoldTimer")->isActive(), arms);
    QCOMPARE(rig.Upper(), arms ? kRed : rig.Dark());
    QCOMPARE(rig.Lower(), rig.Dark());
    QCOMPARE(rig.Text("StatusPanel1"), arms ? QString("擬似ｽﾀｯｸｽﾀｲﾏｰ") : QString());
    if (!arms) return;
    QVERIFY(rig.Fire("HoldTimer"));
    QCOMPARE(rig.State(), TimerState::Ready);
    QCOMPARE(rig.Upper(), kRed);
    QCOMPARE(rig.Lower(), kGreen);
    // Key repeat while held changes nothing.
    rig.Press(shifts ? kShiftR : kCtrlR);
    QCOMPARE(rig.State(), TimerState::Ready);
}

void TimingWindowTest::earlyReleaseReturnsToIdle() {
    Rig rig;
    rig.Press(kShiftL);
    rig.Press(kShiftR);
    QCOMPARE(rig.State(), TimerState::Holding);
    rig.Release(kShiftL);  // half a second in: before the hold tick
    QCOMPARE(rig.State(), TimerState::Idle);
    QVERIFY(!rig.Timer("HoldTimer")->isActive());
    QCOMPARE(rig.Upper(), rig.Dark());
    QCOMPARE(rig.Lower(), rig.Dark());
    QCOMPARE(rig.Text("StatusPanel1"), QString());
    QCOMPARE(rig.Text("LabelStW"), QString("Ready..."));
    QVERIFY(rig.sound.waves.empty());
}

void TimingWindowTest::holdAndReleaseStartsTheClock() {
    Rig rig;
    QVERIFY(rig.StartByKeys(70000));
    QCOMPARE(rig.form->State().Status.StartTick, 70000u);
    QCOMPARE(rig.Text("LabelStW"), QString("00:00.00"));
    QVERIFY(rig.W_("LabelStW")->isVisible());
    QVERIFY(!rig.W_("LabelIns")->isVisible());
    QCOMPARE(rig.Upper(), rig.Dark());
    QCOMPARE(rig.Lower(), kGreen);
    QCOMPARE(rig.sound.waves, std::vector<std::string>{"Sample.wav"});
    QVERIFY(rig.Timer("Timer1")->isActive());
    QCOMPARE(rig.Timer("Timer1")->interval(), 10);
    QVERIFY(!rig.Timer("HoldTimer")->isActive());
    QCOMPARE(rig.Text("Action1"), QString("ストップ"));
    QCOMPARE(rig.Focus(), rig.W_("Button1"));
    QVERIFY(!rig.Act(3)->isEnabled());
    QVERIFY(!rig.W_("Button2")->isEnabled());
    // The display follows the tick counter, whatever the number of ticks; the
    // lamps swap every ten ticks.
    struct Step {
        int tick;
        uint32_t now;
        const char* shown;
    } const steps[] = {{1, 70010, "00:00.01"},
                       {9, 70093, "00:00.09"},
                       {10, 70107, "00:00.10"},
                       {19, 70999, "00:00.99"},
                       {20, 71234, "00:01.23"}};
    int fired = 0;
    for (const Step& s : steps) {
        while (fired < s.tick) {
            rig.ticks.now = s.now;
            QVERIFY(rig.Fire("Timer1"));
            ++fired;
        }
        const bool swapped = (s.tick / 10) % 2 == 1;
        QCOMPARE(rig.Text("LabelStW"), QString(s.shown));
        QCOMPARE(rig.Upper(), swapped ? kRed : rig.Dark());
        QCOMPARE(rig.Lower(), swapped ? rig.Dark() : kGreen);
    }
}

void TimingWindowTest::stackKeysDuringARunDoNothing() {
    Rig rig;
    QVERIFY(rig.StartByKeys(1000));
    rig.Press(kShiftL);
    rig.Press(kShiftR);
    QVERIFY(!rig.Timer("HoldTimer")->isActive());
    rig.Release(kShiftL);
    rig.Release(kShiftR);
    QCOMPARE(rig.State(), TimerState::Running);
    QCOMPARE(rig.Text("Action1"), QString("ストップ"));
    rig.StopBySpace(3000);
    QCOMPARE(rig.State(), TimerState::Stopped);
}

void TimingWindowTest::stopTakesTheTimeAtThePress_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("pendingBox");
    QTest::addColumn<QString>("pending");
    QTest::newRow("3x3x3") << int(P3) << "EditK3x3"
                           << "12.35 ";
    QTest::newRow("2x2x2") << int(P2) << "EditK2x2"
                           << "12.35 ";
    QTest::newRow("4x4x4") << int(P4) << "EditK4x4"
                           << "00:12.35 ";
    QTest::newRow("5x5x5") << int(P5) << "EditK5x5"
                           << "00:12.35 ";
}

void TimingWindowTest::stopTakesTheTimeAtThePress() {
    QFETCH(int, page);
    QFETCH(QString, pendingBox);
    QFETCH(QString, pending);
    Rig rig;
    rig.ShowPage(Page(page));
    QVERIFY(rig.StartByKeys(4294960000u));  // the counter wraps during the solve
    rig.ticks.now = 4294960000u + 12344;
    QVERIFY(rig.Fire("Timer1"));
    QCOMPARE(rig.Text("LabelStW"), QString("00:12.34"));
    QSignalSpy clicks(rig.W_<QPushButton>("Button1"), &QPushButton::clicked);
    KeySpy onStart(rig.W_("Button1")), onRecord(rig.W_("Button4"));
    const uint32_t press = 4294960000u + 12345;
    rig.ticks.now = press;
    rig.Press(kSpace);
    QCOMPARE(rig.Text("LabelStW"), QString("00:12.35"));
    rig.Press(kSpace, true);  // held: repeats are kept from the record button
    rig.ticks.now = press + 400;
    rig.Release(kSpace);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(onStart.count, 0);  // neither the press nor its repeats and release
    QCOMPARE(onRecord.count, 0);
    QCOMPARE(rig.Text("LabelStW"), QString("00:12.35"));
    QCOMPARE(rig.Text(pendingBox.toLatin1()), pending);
    QCOMPARE(rig.State(), TimerState::Stopped);
    QVERIFY(!rig.Timer("Timer1")->isActive());
    QCOMPARE(rig.Upper(), kRed);
    QCOMPARE(rig.Lower(), rig.Dark());
    QCOMPARE(rig.Text("Action1"), QString("スタート"));
    QVERIFY(!rig.Act(1)->isEnabled());
    QVERIFY(rig.Act(4)->isEnabled());
    QVERIFY(rig.Act(5)->isEnabled());
    QVERIFY(rig.W_("Button2")->isEnabled());
    QCOMPARE(rig.Focus(), rig.W_("Button4"));
    QCOMPARE(rig.form->State().Pages.Page(PuzzleKind::Cube3).SolveCount,
             0);  // nothing recorded yet
}

void TimingWindowTest::hourLimitStopsTheDisplay() {
    Rig rig;
    QVERIFY(rig.StartByKeys(0));
    rig.ticks.now = 3600000;
    QVERIFY(rig.Fire("Timer1"));
    QVERIFY(!rig.Timer("Timer1")->isActive());
    QCOMPARE(rig.dialogs.messages, std::vector<std::string>{"タイマーの限界です"});
    const QString shown = rig.Text("LabelStW");
    rig.ticks.now = 3700000;
    rig.Act(1)->trigger();  // stopping later records what the display shows
    QCOMPARE(rig.Text("LabelStW"), shown);
    QCOMPARE(rig.Text("EditK3x3"), QString("3600.00 "));
}

void TimingWindowTest::pagesWithoutPendingTime_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("kind");
    QTest::newRow("Fewest") << int(PFewest) << int(PuzzleKind::Fewest);
    QTest::newRow("JSCC outside a contest") << int(PJscc) << int(PuzzleKind::Jscc);
}

void TimingWindowTest::pagesWithoutPendingTime() {
    QFETCH(int, page);
    QFETCH(int, kind);
    Rig rig;
    rig.ShowPage(Page(page));
    QVERIFY(rig.Solve(12345));  // the clock runs and stops there too
    QCOMPARE(rig.Text("LabelStW"), QString("00:12.35"));
    const PuzzlePage& p = rig.form->State().Pages.Page(PuzzleKind(kind));
    QCOMPARE(p.PendingTime, std::string());
    QVERIFY(rig.Act(4)->isEnabled());
    rig.Act(4)->trigger();  // records nothing, then cancels
    QCOMPARE(p.SolveCount, 0);
    QCOMPARE(p.MeasuredList, std::string());
    QCOMPARE(rig.State(), TimerState::Idle);
    QCOMPARE(rig.Text("LabelStW"), QString("Ready..."));
    QVERIFY(!QFile::exists(rig.dir.filePath("murvo.adf")));
}

void TimingWindowTest::plusTwoThreeTimes() {
    Rig rig;
    QVERIFY(rig.Solve(37120));
    auto* button2 = rig.W_<QPushButton>("Button2");
    for (int i = 0; i < 3; ++i) {
        QVERIFY(button2->isEnabled());
        button2->click();
    }
    QVERIFY(!button2->isEnabled());
    QCOMPARE(rig.form->State().Status.PenaltyCount, 3);
    QCOMPARE(rig.Text("EditK3x3"), QString("37.12 P+2 P+2 P+2 "));
    const std::string scramble = rig.form->State().Pages.Page(PuzzleKind::Cube3).ScrambleText;
    rig.Act(4)->trigger();
    const PuzzlePage& p = rig.form->State().Pages.Page(PuzzleKind::Cube3);
    QCOMPARE(p.SolveLog.size(), size_t(1));
    QCOMPARE(p.SolveLog[0], "43.12 : " + scramble + ": P P P");
    QCOMPARE(rig.Text("Edit3x3"), QString("BW43.12 "));
    QCOMPARE(rig.Text("Lbl3Best"), QString("43.12"));
    // The next start clears the count and disables +2 again.
    QVERIFY(rig.StartByKeys(rig.ticks.now + 1000));
    QCOMPARE(rig.form->State().Status.PenaltyCount, 0);
    QVERIFY(!button2->isEnabled());
}

void TimingWindowTest::lapsOnTheClockPage() {
    Rig rig("[KORVEDAN]\nDEV=1\n");
    rig.ShowPage(P4);
    QVERIFY(rig.Act(14)->isVisible());
    QVERIFY(!rig.Act(14)->isEnabled());
    QVERIFY(rig.StartByKeys(10000));
    QVERIFY(rig.Act(14)->isEnabled());
    for (uint32_t at : {10000u + 12344, 10000u + 25008}) {
        rig.ticks.now = at;
        rig.W_<QPushButton>("Button10")->click();
    }
    rig.StopBySpace(10000 + 62000);
    QCOMPARE(rig.Text("EditK4x4"), QString("L12.34 L25.00 01:02.00 "));
    QVERIFY(!rig.Act(14)->isEnabled());
    rig.Act(4)->trigger();
    const PuzzlePage& p = rig.form->State().Pages.Page(PuzzleKind::Cube4);
    QVERIFY(QString::fromStdString(std::string(p.SolveLog.at(0))).startsWith("01:02.00 : "));
    QVERIFY(QString::fromStdString(std::string(p.SolveLog.at(0))).endsWith(": 12.34  25.00 "));
}

void TimingWindowTest::dnfActsOnlyOnTheJsccPageDuringAContest() {
    Rig rig;
    // Ctrl+D's action on a cube page changes nothing while the clock runs.
    QVERIFY(rig.StartByKeys(1000));
    rig.Act(15)->trigger();
    QCOMPARE(rig.State(), TimerState::Running);
    QVERIFY(rig.Timer("Timer1")->isActive());
    rig.StopBySpace(2000);
    rig.Act(5)->trigger();

    rig.ShowPage(PJscc);
    QVERIFY(rig.Act(15)->isVisible());
    JsccContest& c = MainWindowAccess::State(*rig.form).Contest;
    c.InProgress = true;
    c.Scrambles = {"R U", "F D"};
    MainWindowAccess::State(*rig.form).Pages.Page(PuzzleKind::Jscc).ScrambleText = "R U";
    QVERIFY(rig.StartByKeys(50000));
    QVERIFY(rig.Act(15)->isEnabled());
    rig.ticks.now = 60000;
    rig.W_<QPushButton>("Button12")->click();
    QVERIFY(!rig.Timer("Timer1")->isActive());
    const PuzzlePage& j = rig.form->State().Pages.Page(PuzzleKind::Jscc);
    QCOMPARE(j.SolveCount, 1);
    QCOMPARE(rig.Text("Edit90x90"), QString("BWDNF "));
    QCOMPARE(rig.Text("Lbl90Worst"), QString("DNF"));
    QCOMPARE(rig.Text("Action1"), QString("スタート"));
    QCOMPARE(rig.State(), TimerState::Idle);
    QVERIFY(!rig.Act(15)->isEnabled());
    QVERIFY(rig.W_("Button2")->isEnabled());  // +2 may still correct the recorded solve
}

void TimingWindowTest::cancelDropsTheStoppedTime() {
    Rig rig;
    const std::string before = rig.form->State().Pages.Page(PuzzleKind::Cube3).ScrambleText;
    QVERIFY(!before.empty());
    QVERIFY(rig.Solve(21000));
    rig.W_<QPushButton>("Button5")->click();
    QCOMPARE(rig.Text("LabelStW"), QString("Ready..."));
    QCOMPARE(rig.Text("EditK3x3"), QString());
    QCOMPARE(rig.Text("Lbl3Num"), QString("0"));
    QCOMPARE(rig.Text("Edit3x3"), QString());
    QCOMPARE(rig.State(), TimerState::Idle);
    QCOMPARE(rig.Upper(), rig.Dark());
    QCOMPARE(rig.Lower(), rig.Dark());
    for (int a : {4, 5, 15}) QVERIFY2(!rig.Act(a)->isEnabled(), qPrintable(QString::number(a)));
    QVERIFY(!rig.W_("Button2")->isEnabled());
    QVERIFY(rig.Act(1)->isEnabled());
    QVERIFY(rig.Act(3)->isEnabled());
    QVERIFY(rig.form->State().Pages.Page(PuzzleKind::Cube3).ScrambleText != before);
    QCOMPARE(rig.Focus(), rig.W_("Button3"));
}

void TimingWindowTest::recordShowsEveryStatisticAndSavesAtOnce() {
    Rig rig;
    struct Row {
        uint32_t ms;
        const char *num, *list, *all, *aver, *best, *worst, *raAver, *raBest, *raWorst;
        bool raSave;
    } const rows[] = {
        {12350, "1", "BW12.35 ", "12.35", "N/A", "12.35", "12.35", "N/A", "99:99.99", "00:00.00",
         false},
        {10000, "2", "W12.35 B10.00 ", "11.18", "N/A", "10.00", "12.35", "N/A", "99:99.99",
         "00:00.00", false},
        {15000, "3", "12.35 B10.00 W15.00 ", "12.45", "N/A", "10.00", "15.00", "N/A", "99:99.99",
         "00:00.00", false},
        {11000, "4", "12.35 B10.00 W15.00 11.00 ", "12.09", "N/A", "10.00", "15.00", "N/A",
         "99:99.99", "00:00.00", false},
        {13000, "5", "12.35 B10.00 W15.00 11.00 13.00 ", "12.27", "12.12", "10.00", "15.00",
         "12.12", "10.00", "15.00", true},
        {9000, "6", "10.00 W15.00 11.00 13.00 B9.00 ", "11.73", "11.33", "9.00", "15.00", "11.33",
         "9.00", "15.00", true},
    };
    const QString adf = rig.dir.filePath("murvo.adf");
    int n = 0;
    for (const Row& r : rows) {
        QVERIFY(rig.Solve(r.ms));
        rig.Act(4)->trigger();
        ++n;
        QCOMPARE(rig.Text("Lbl3Num"), QString(r.num));
        QCOMPARE(rig.Text("Edit3x3"), QString(r.list));
        QCOMPARE(rig.Text("Lbl3AllAver"), QString(r.all));
        QCOMPARE(rig.Text("Lbl3Aver"), QString(r.aver));
        QCOMPARE(rig.Text("Lbl3Best"), QString(r.best));
        QCOMPARE(rig.Text("Lbl3Worst"), QString(r.worst));
        QCOMPARE(rig.Text("Lbl3RAAver"), QString(r.raAver));
        QCOMPARE(rig.Text("Lbl3RABest"), QString(r.raBest));
        QCOMPARE(rig.Text("Lbl3RAWorst"), QString(r.raWorst));
        QCOMPARE(rig.W_("Btn3RASave")->isEnabled(), r.raSave);
        QVERIFY(rig.W_("Btn3DSave")->isEnabled());
        QCOMPARE(rig.Text("LabelStW"), QString("Ready..."));
        QCOMPARE(rig.State(), TimerState::Idle);
        // Written at once, not only at close (the journal, folded in at the next start).
        MainWindowAccess::SettleWrites(*rig.form);
        IniFile ini;
        ini.Parse(FoldedRecordFile(adf.toStdString()));
        int logLines = 0;
        for (const std::string& key : ini.Keys("3x3"))
            logLines += key.find_first_not_of("0123456789") == std::string::npos;
        QCOMPARE(logLines, n);
        QCOMPARE(QString::fromStdString(ini.ReadString("3x3", "MEASURED", "")),
                 QString(r.list).trimmed());
    }
    QVERIFY(rig.dialogs.messages.empty());
}

void TimingWindowTest::refusedSaveKeepsTheSolve() {
    Rig rig;
    // Folders where the file and its journal should be: every write is refused.
    QVERIFY(QDir(rig.dir.path()).mkdir("murvo.adf"));
    QVERIFY(QDir(rig.dir.path()).mkdir("murvo.adf-journal"));
    QVERIFY(rig.Solve(15000));
    rig.Act(4)->trigger();
    MainWindowAccess::SettleWrites(*rig.form);
    QCOMPARE(rig.dialogs.messages.size(), size_t(1));
    QVERIFY(QString::fromStdString(rig.dialogs.messages[0]).contains("murvo.adf"));
    QCOMPARE(rig.Text("Lbl3Num"), QString("1"));
    QCOMPARE(rig.form->State().Pages.Page(PuzzleKind::Cube3).SolveLog.size(), size_t(1));
    QCOMPARE(rig.State(), TimerState::Idle);
}

void TimingWindowTest::targetQuestion_data() {
    QTest::addColumn<int>("ms");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("stored");
    QTest::newRow("beaten, yes") << 179990 << true << true << "179.99"
                                 << "02:59.99";
    QTest::newRow("beaten, no") << 179990 << false << true << "180.00"
                                << "<none>";
    QTest::newRow("equal") << 180000 << true << false << "180.00"
                           << "<none>";
}

void TimingWindowTest::targetQuestion() {
    QFETCH(int, ms);
    QFETCH(bool, yes);
    QFETCH(bool, asked);
    QFETCH(QString, label);
    QFETCH(QString, stored);
    Rig rig("[DATA]\nTARGETSOUND=fanfare.wav\n");
    QCOMPARE(rig.Text("Lbl3TargetTime"), QString("180.00"));
    rig.dialogs.answers.push_back(yes ? Answer::Yes : Answer::No);
    QVERIFY(rig.Solve(uint32_t(ms)));
    rig.sound.waves.clear();
    rig.Act(4)->trigger();
    QCOMPARE(rig.dialogs.questions.size(), size_t(asked ? 1 : 0));
    if (asked) {
        QCOMPARE(QString::fromStdString(rig.dialogs.questions[0]),
                 QString("目標タイム達成|おめでとうございます！\n目標タイムを達成しました。\n\n"
                         "目標タイムを書き換えますか？"));
        QCOMPARE(rig.sound.waves, std::vector<std::string>{"fanfare.wav"});
    }
    QCOMPARE(rig.Text("Lbl3TargetTime"), label);
    QCOMPARE(rig.SettingsValue("3x3", "TARGETTIME"), stored);
    QCOMPARE(rig.Text("Lbl3Num"), QString("1"));
}

void TimingWindowTest::resetAndAllClear_data() {
    QTest::addColumn<bool>("all");
    QTest::newRow("reset") << false;
    QTest::newRow("all-clear") << true;
}

void TimingWindowTest::resetAndAllClear() {
    QFETCH(bool, all);
    Rig rig;
    for (uint32_t ms : {11000u, 12000u, 13000u, 14000u, 15000u}) {
        QVERIFY(rig.Solve(ms));
        rig.Act(4)->trigger();
    }
    rig.ShowPage(P2);
    QVERIFY(rig.Solve(9000));
    rig.Act(4)->trigger();
    rig.ShowPage(P3);
    QCOMPARE(rig.Text("Lbl3RAAver"), QString("13.00"));
    QVERIFY(rig.W_("Btn3RASave")->isEnabled());
    const std::string scramble = rig.form->State().Pages.Page(PuzzleKind::Cube3).ScrambleText;

    QVERIFY(rig.StartByKeys(rig.ticks.now + 100));  // during a run
    rig.Act(all ? 8 : 6)->trigger();
    QVERIFY(!rig.Timer("Timer1")->isActive());
    QCOMPARE(rig.Text("LabelStW"), QString("Ready..."));
    QCOMPARE(rig.State(), TimerState::Idle);
    QCOMPARE(rig.Upper(), rig.Dark());
    QCOMPARE(rig.Text("Lbl3Num"), QString("0"));
    QCOMPARE(rig.Text("Edit3x3"), QString());
    QCOMPARE(rig.Text("Lbl3Aver"), QString("N/A"));
    QCOMPARE(rig.Text("Lbl3AllAver"), QString("N/A"));
    QCOMPARE(rig.Text("Lbl3Best"), QString("99:99.99"));
    QCOMPARE(rig.Text("Lbl3Worst"), QString("00:00.00"));
    QCOMPARE(rig.Text("Lbl3RAAver"), all ? QString("N/A") : QString("13.00"));
    QCOMPARE(rig.W_("Btn3RASave")->isEnabled(), !all);
    QCOMPARE(rig.Text("Lbl2Num"), all ? QString("0") : QString("1"));
    QVERIFY(rig.form->State().Pages.Page(PuzzleKind::Cube3).ScrambleText != scramble);
    QVERIFY(!rig.form->State().Pages.Page(PuzzleKind::Cube3).ScrambleText.empty());
    // The start/stop action still reads "stop"; using it only turns it back.
    QCOMPARE(rig.Text("Action1"), QString("ストップ"));
    rig.Act(1)->trigger();
    QCOMPARE(rig.Text("Action1"), QString("スタート"));
    QVERIFY(!rig.Act(1)->isEnabled());
    QVERIFY(rig.Act(3)->isEnabled());
    QCOMPARE(rig.State(), TimerState::Idle);
    QCOMPARE(rig.Text("Lbl3Num"), QString("0"));
}

void TimingWindowTest::inspectionCount_data() {
    QTest::addColumn<QByteArray>("settings");
    // Per second from the start: count text, colour (n navy, t window text,
    // r red) and whether the count sound plays.
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<bool>("autoStart");
    const QByteArray sounds = "STARTSOUND=look.wav\nCOUNTSOUND=beep.wav\n";
    QTest::newRow("countdown 15/3")
        << "[INSPECTION]\nCOUNTDOWN=1\nCOUNTREPEAT=3\n" + sounds
        << QStringList{"15n-", "14n-", "13n-", "12n-", "11n-", "10n-", "9n-", "8n-",
                       "7n-",  "6n-",  "5n-",  "4n-",  "3rs",  "2rs",  "1rs", "0r-"}
        << false;
    QTest::newRow("no countdown") << "[INSPECTION]\nSECOND=4\nCOUNTDOWN=0\n" + sounds
                                  << QStringList{"4t-", "3t-", "2t-", "1t-", "0t-"} << false;
    QTest::newRow("repeat beyond length")
        << "[INSPECTION]\nSECOND=5\nCOUNTDOWN=1\nCOUNTREPEAT=20\n" + sounds
        << QStringList{"5n-", "4rs", "3rs", "2rs", "1rs", "0r-"} << false;
    QTest::newRow("auto start")
        << "[INSPECTION]\nSECOND=3\nCOUNTDOWN=1\nCOUNTREPEAT=3\nAUTOSTART=1\n" + sounds
        << QStringList{"3n-", "2rs", "1rs", "0r-"} << true;
}

void TimingWindowTest::inspectionCount() {
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, counts);
    QFETCH(bool, autoStart);
    Rig rig(settings);
    QCOMPARE(rig.W_("LblAutoStart")->isVisible(), autoStart);
    const QColor windowText = QApplication::palette(rig.W_("LabelIns")).color(QPalette::WindowText);
    rig.ticks.now = 100000;
    rig.W_<QPushButton>("Button3")->click();
    QCOMPARE(rig.sound.waves, std::vector<std::string>{"look.wav"});
    QVERIFY(!rig.Act(3)->isEnabled());
    QCOMPARE(rig.Focus(), rig.W_("Button1"));
    QVERIFY(rig.W_("LabelIns")->isVisible());
    QVERIFY(!rig.W_("LabelStW")->isVisible());
    for (int i = 0; i < counts.size(); ++i) {
        const QString& c = counts[i];
        rig.sound.waves.clear();
        if (i > 0) {
            rig.ticks.now = 100000 + 1000 * i;
            QVERIFY(rig.Fire("InspectionTimer"));
        }
        const QString text = c.left(c.size() - 2);
        const QColor colour = c[c.size() - 2] == 'n'   ? kNavy
                              : c[c.size() - 2] == 'r' ? kRed
                                                       : windowText;
        const bool last = i == counts.size() - 1;
        if (last && autoStart) break;
        QCOMPARE(rig.Text("LabelIns"), text);
        QCOMPARE(rig.W_("LabelIns")->palette().color(QPalette::WindowText), colour);
        if (i > 0)
            QCOMPARE(rig.sound.waves, c.endsWith('s') ? std::vector<std::string>{"beep.wav"}
                                                      : std::vector<std::string>{});
    }
    QVERIFY(!rig.Timer("InspectionTimer")->isActive());
    if (autoStart) {
        QCOMPARE(rig.State(), TimerState::Running);
        QCOMPARE(rig.form->State().Status.StartTick, uint32_t(100000 + 1000 * (counts.size() - 1)));
        QCOMPARE(rig.Text("LabelStW"), QString("00:00.00"));
        QVERIFY(rig.W_("LabelStW")->isVisible());
        QVERIFY(!rig.W_("LabelIns")->isVisible());
        QCOMPARE(rig.sound.waves, std::vector<std::string>{"Sample.wav"});
    } else {
        QCOMPARE(rig.State(), TimerState::Idle);
        QCOMPARE(rig.Text("LabelIns"), QString("0"));
        QCOMPARE(rig.Upper(), kRed);
        QCOMPARE(rig.Lower(), rig.Dark());
        QVERIFY(!rig.Timer("Timer1")->isActive());
    }
}

void TimingWindowTest::stackKeysStartDuringInspection() {
    Rig rig;
    rig.Act(3)->trigger();
    rig.ticks.now = 1000;
    QVERIFY(rig.Fire("InspectionTimer"));
    QCOMPARE(rig.Text("LabelIns"), QString("14"));
    QVERIFY(rig.StartByKeys(5000));
    QVERIFY(!rig.Timer("InspectionTimer")->isActive());
    QVERIFY(!rig.W_("LabelIns")->isVisible());
    QVERIFY(rig.W_("LabelStW")->isVisible());
    QCOMPARE(rig.Text("LabelStW"), QString("00:00.00"));
}

void TimingWindowTest::spaceBarDrivesASeries() {
    Rig rig;
    QCOMPARE(rig.Focus(), rig.W_("Button3"));
    for (int solve = 1; solve <= 2; ++solve) {
        rig.Tap(kSpace);  // inspection
        QVERIFY(rig.Timer("InspectionTimer")->isActive());
        QCOMPARE(rig.Focus(), rig.W_("Button1"));
        const uint32_t t0 = 1000000 * solve;
        rig.ticks.now = t0;
        rig.Tap(kSpace);  // start: the button clicks on release
        QCOMPARE(rig.State(), TimerState::Running);
        QCOMPARE(rig.form->State().Status.StartTick, t0);
        rig.StopBySpace(t0 + 8765);  // stop at the press
        QCOMPARE(rig.Text("EditK3x3"), QString("8.77 "));
        QCOMPARE(rig.Focus(), rig.W_("Button4"));
        rig.Tap(kSpace);  // record
        QCOMPARE(rig.Text("Lbl3Num"), QString::number(solve));
        QCOMPARE(rig.Focus(), rig.W_("Button3"));
    }
    QCOMPARE(rig.Text("Edit3x3"), QString("BW8.77 8.77 "));
}

void TimingWindowTest::soundsAreLoadedBeforeTheyPlay() {
    Rig rig("[TIMER]\nSTARTSOUND=go.wav\n[INSPECTION]\nSTARTSOUND=look.wav\n");
    QVERIFY(rig.sound.loaded.count("go.wav"));
    QVERIFY(rig.sound.loaded.count("look.wav"));
    QVERIFY(rig.StartByKeys(1000));
    QCOMPARE(rig.sound.waves, std::vector<std::string>{"go.wav"});
    rig.StopBySpace(2000);
    rig.Act(5)->trigger();
    // A sound changed behind the window's back is loaded while the keys are held.
    MainWindowAccess::State(*rig.form).Timer.TimerStartSound = "other.wav";
    QVERIFY(!rig.sound.loaded.count("other.wav"));
    QVERIFY(rig.StartByKeys(9000));
    QCOMPARE(rig.sound.waves, (std::vector<std::string>{"go.wav", "other.wav"}));
    QCOMPARE(rig.sound.unloaded, std::vector<std::string>{});
}

void TimingWindowTest::enterRecordsOnThePress() {
    Rig rig;
    QVERIFY(rig.StartByKeys(1000));
    rig.ticks.now = 4560;
    rig.Press(kEnter);
    QCOMPARE(rig.Text("EditK3x3"), QString("3.56 "));
    rig.Release(kEnter);
    QCOMPARE(rig.Text("Lbl3Num"), QString("0"));  // the release did not record
    rig.Press(kEnter);
    QCOMPARE(rig.Text("Lbl3Num"), QString("1"));
    rig.Release(kEnter);
    QCOMPARE(rig.Focus(), rig.W_("Button3"));
    QVERIFY(!rig.Timer("InspectionTimer")->isActive());  // the release pressed nothing
    rig.Tap(kEnter);
    QVERIFY(rig.Timer("InspectionTimer")->isActive());
    QCOMPARE(rig.Focus(), rig.W_("Button1"));
    rig.ticks.now = 20000;
    rig.Press(kEnter);  // starts at the press as well
    QCOMPARE(rig.State(), TimerState::Running);
    QCOMPARE(rig.form->State().Status.StartTick, 20000u);
    rig.Release(kEnter);
    QCOMPARE(rig.State(), TimerState::Running);
}

void TimingWindowTest::keyboardLostWhileKeysAreDown_data() {
    QTest::addColumn<bool>("deactivate");  // else the window handle loses the focus
    QTest::newRow("window deactivated") << true;
    QTest::newRow("focus out") << false;
}

// Another window takes the keyboard while keys are down; their releases go
// there. The timer must not wait for them.
void TimingWindowTest::keyboardLostWhileKeysAreDown() {
    QFETCH(bool, deactivate);
    Rig rig;
    auto loseKeyboard = [&] {
        if (deactivate) {
            QEvent ev(QEvent::WindowDeactivate);
            QCoreApplication::sendEvent(rig.form.get(), &ev);
        } else {
            QFocusEvent ev(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(rig.form->windowHandle(), &ev);
        }
        rig.shiftL = rig.shiftR = false;
    };

    // Space stops the clock and is let go elsewhere: the next press records.
    QVERIFY(rig.StartByKeys(1000));
    rig.ticks.now = 3000;
    rig.Press(kSpace);
    QCOMPARE(rig.State(), TimerState::Stopped);
    loseKeyboard();
    rig.Tap(kSpace);
    QCOMPARE(rig.Text("Lbl3Num"), QString("1"));
    QCOMPARE(rig.Focus(), rig.W_("Button3"));

    // Both Shifts held past the hold time and let go elsewhere: disarmed, so
    // the next key starts inspection as asked, not the clock.
    rig.Press(kShiftL);
    rig.Press(kShiftR);
    QVERIFY(rig.Fire("HoldTimer"));
    QCOMPARE(rig.State(), TimerState::Ready);
    loseKeyboard();
    QCOMPARE(rig.State(), TimerState::Idle);
    QVERIFY(!rig.Timer("HoldTimer")->isActive());
    QCOMPARE(rig.Upper(), rig.Dark());
    QCOMPARE(rig.Lower(), rig.Dark());
    QCOMPARE(rig.Text("StatusPanel1"), QString());
    rig.Tap(kSpace);
    QCOMPARE(rig.State(), TimerState::Idle);
    QVERIFY(!rig.Timer("Timer1")->isActive());
    QVERIFY(rig.Timer("InspectionTimer")->isActive());
}

void TimingWindowTest::startAfterAResetDuringARunCanBeStopped_data() {
    QTest::addColumn<bool>("byKeys");  // how the action still reading "stop" is used
    QTest::newRow("turned back by the action") << false;
    QTest::newRow("turned back by the stack keys") << true;
}

void TimingWindowTest::startAfterAResetDuringARunCanBeStopped() {
    QFETCH(bool, byKeys);
    Rig rig;
    QVERIFY(rig.StartByKeys(1000));
    rig.Act(6)->trigger();
    QCOMPARE(rig.Text("Action1"), QString("ストップ"));
    if (byKeys)
        QVERIFY(!rig.StartByKeys(2000));
    else
        rig.Act(1)->trigger();
    QCOMPARE(rig.Text("Action1"), QString("スタート"));
    QCOMPARE(rig.State(), TimerState::Idle);
    rig.Tap(kLetterA);  // any other key let go starts nothing
    QCOMPARE(rig.State(), TimerState::Idle);
    QVERIFY(!rig.Timer("Timer1")->isActive());

    // A fresh hold starts the clock, and Space on its button stops it.
    QVERIFY(rig.Solve(12345));
    QCOMPARE(rig.Text("EditK3x3"), QString("12.35 "));
}

void TimingWindowTest::spaceHeldOnTheButtonAsTheClockStarts_data() {
    QTest::addColumn<bool>("byKeys");  // else AutoStart at the end of inspection
    QTest::newRow("inspection auto start") << false;
    QTest::newRow("stack keys") << true;
}

// Space goes down on the start/stop button during inspection, and the clock
// starts by other means before it is let go: the release must not stop it.
void TimingWindowTest::spaceHeldOnTheButtonAsTheClockStarts() {
    QFETCH(bool, byKeys);
    Rig rig("[INSPECTION]\nSECOND=2\nAUTOSTART=1\n");
    rig.Act(3)->trigger();
    QCOMPARE(rig.Focus(), rig.W_("Button1"));
    rig.Press(kSpace);
    if (byKeys) {
        QVERIFY(rig.StartByKeys(1000));
    } else {
        rig.ticks.now = 1000;
        QVERIFY(rig.Fire("InspectionTimer"));
        QVERIFY(rig.Fire("InspectionTimer"));
    }
    QCOMPARE(rig.State(), TimerState::Running);
    rig.ticks.now = 1400;
    rig.Release(kSpace);
    QCOMPARE(rig.State(), TimerState::Running);
    QVERIFY(rig.Timer("Timer1")->isActive());
    QCOMPARE(rig.Text("Action1"), QString("ストップ"));
    rig.StopBySpace(13345);
    QCOMPARE(rig.Text("EditK3x3"), QString("12.35 "));
}

void TimingWindowTest::heldShortcutsActOnce_data() {
    QTest::addColumn<bool>("running");  // else idle
    QTest::newRow("Ctrl+G held to start") << false;
    QTest::newRow("Ctrl+L held for a lap") << true;
}

// A shortcut key held past the repeat delay repeats; the clock's actions must
// act once per press all the same.
void TimingWindowTest::heldShortcutsActOnce() {
    QFETCH(bool, running);
    Rig rig("[KORVEDAN]\nDEV=1\n");
    if (running) QVERIFY(rig.StartByKeys(1000));
    const NativeKey key = running ? kLetterL : kLetterG;
    rig.ticks.now = 2000;
    rig.Press(kCtrlL);
    rig.Press(key);
    QCOMPARE(rig.State(), TimerState::Running);
    QCOMPARE(rig.form->State().Status.StartTick, running ? 1000u : 2000u);
    rig.ticks.now = 2700;
    for (int i = 0; i < 3; ++i) rig.Press(key, true);
    rig.Release(key);
    rig.Release(kCtrlL);
    QCOMPARE(rig.State(), TimerState::Running);
    QCOMPARE(rig.Text("EditK3x3"), running ? QString("L1.00 ") : QString());
}

void TimingWindowTest::resetAtOddMoments_data() {
    QTest::addColumn<QString>("moment");
    QTest::addColumn<int>("action");
    for (const char* m : {"inspection", "holding", "ready", "stopped"})
        for (int a : {6, 8})
            QTest::newRow(qPrintable(QString("%1, Action%2").arg(m).arg(a))) << QString(m) << a;
}

// Reset and all-clear leave a clean idle timer whatever was under way.
void TimingWindowTest::resetAtOddMoments() {
    QFETCH(QString, moment);
    QFETCH(int, action);
    Rig rig;
    const bool keysHeld = moment == "holding" || moment == "ready";
    if (moment == "inspection") {
        rig.Act(3)->trigger();
        rig.ticks.now = 1000;
        QVERIFY(rig.Fire("InspectionTimer"));
    } else if (keysHeld) {
        rig.Press(kShiftL);
        rig.Press(kShiftR);
        if (moment == "ready") QVERIFY(rig.Fire("HoldTimer"));
    } else {
        QVERIFY(rig.Solve(9000));
        rig.W_<QPushButton>("Button2")->click();
    }
    rig.Act(action)->trigger();
    if (keysHeld) {  // the keys are let go after the reset
        rig.ticks.now = 50000;
        rig.Release(kShiftR);
        rig.Release(kShiftL);
    }
    QCOMPARE(rig.State(), TimerState::Idle);
    for (const char* t : {"Timer1", "HoldTimer", "InspectionTimer"})
        QVERIFY2(!rig.Timer(t)->isActive(), t);
    QCOMPARE(rig.Text("LabelStW"), QString("Ready..."));
    QVERIFY(rig.W_("LabelStW")->isVisible());
    QVERIFY(!rig.W_("LabelIns")->isVisible());
    QCOMPARE(rig.Upper(), rig.Dark());
    QCOMPARE(rig.Lower(), rig.Dark());
    QCOMPARE(rig.Text("StatusPanel1"), QString());
    QCOMPARE(rig.Text("EditK3x3"), QString());
    QCOMPARE(rig.Text("Action1"), QString("スタート"));
    QVERIFY(rig.Act(1)->isEnabled());
    QVERIFY(rig.Act(3)->isEnabled());
    for (int a : {4, 5, 14, 15, 20})
        QVERIFY2(!rig.Act(a)->isEnabled(), qPrintable(QString::number(a)));
    QCOMPARE(rig.Focus(), rig.W_("Button3"));
    // The next solve runs as usual.
    QVERIFY(rig.Solve(12345));
    QCOMPARE(rig.Text("EditK3x3"), QString("12.35 "));
}

QTEST_MAIN(TimingWindowTest)
#include "TimingWindowTest.moc"
