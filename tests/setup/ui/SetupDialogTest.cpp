// The settings dialog, alone and opened from the main window's menu, with
// scripted answers and the program's files in a fresh folder.
#include <QAction>
#include <QApplication>
#include <QAudioDevice>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "app/Main.h"
#include "cube/Notation.h"
#include "setup/ui/Setup.h"
#include "storage/SettingsFile.h"
#include "support/FakePorts.h"
#include "support/ModalGuard.h"
#include "support/TextFit.h"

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

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

const QByteArray kWave = QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) + QByteArray(24, '\0');

const QString kQuestion = QString(
    "データ削除の確認|記録回数の変更は、過去のデータをすべて削除します。\n"
    "よろしいですか？");

// Five solves on the 3x3x3 page and two on the 4x4x4 page, both with a rolling record.
const QByteArray kRecords =
    "[3x3]\nRAAVERAGEOF=13.10\nRAMCOUNT=5\nMEASURED=12.00 13.00\n"
    "0=12.00 : R \n1=13.00 : U \n2=14.00 : F \n3=12.50 : L \n4=13.50 : B \n"
    "[4x4]\nRAAVERAGEOF=01:00.00\nRAMCOUNT=5\nMEASURED=01:00.00\nFASTEST=00:50.00\n"
    "0=01:00.00 : R \n1=00:50.00 : U \n";

template <class W = QWidget>
W* Get(QWidget* form, const QString& name) {
    W* w = form->findChild<W*>(name);
    if (!w) qWarning("no control %s", qPrintable(name));
    return w;
}

// The program's folder with its main window started.
struct Rig {
    explicit Rig(const QByteArray& settings = {}, const QByteArray& records = kRecords) {
        if (!settings.isEmpty()) WriteFile(dir.filePath("murvo.ini"), settings);
        if (!records.isEmpty()) WriteFile(dir.filePath("murvo.adf"), records);
        form = std::make_unique<TForm1>(AppPorts{ticks, sound, dialogs}, Exe());
        form->show();
        while (!form->SplashTick()) {
        }
        QCoreApplication::processEvents();
    }
    std::string Exe() const { return dir.filePath("murvo").toStdString(); }
    QString Path(const char* name) const { return dir.filePath(name); }
    QString Text(const QString& name) const {
        QObject* o = form->findChild<QObject*>(name);
        if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
        if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
        if (auto* m = qobject_cast<QPlainTextEdit*>(o)) return m->toPlainText();
        return "<no " + name + ">";
    }
    // Opens the dialog from the menu; `act` works it while it is open. A
    // dialog still open afterwards is closed as by its title bar.
    void Settings(std::function<void(TForm2*)> act) {
        bool opened = false;
        murvo::testing::OnNextModal([&](QWidget* box) {
            auto* dialog = qobject_cast<TForm2*>(box);
            opened = dialog != nullptr;
            if (dialog) act(dialog);
        });
        form->findChild<QAction*>("N4")->trigger();
        QCoreApplication::processEvents();  // the guard's clean-up, before the next box
        QVERIFY(opened);
    }

    QTemporaryDir dir;
    FakeTicks ticks;
    RecordingSound sound;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

void ClickOk(TForm2* d) { QTest::mouseClick(Get<QPushButton>(d, "Button1"), Qt::LeftButton); }

void SetX(TForm2* d, const char* infix, int x) {
    Get<QSpinBox>(d, QString("UpDownR") + infix)->setValue(x);
}

}  // namespace

class SetupDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void everyControlIsNamedAndLoaded();
    void everyTextFits();
    void okWithoutEditsKeepsTheValues();
    void okWritesTheDialogsOrder();
    void onlyAColourChanged();
    void confirmedXClearsOnlyThatPage();
    void randomStateIsChosenPerPage();
    void xChangedAndBackAsksNothing();
    void refusedQuestionKeepsDialogAndFile();
    void refusedWriteClearsNothing();
    void handEditedXClearsNothingUnconfirmed();
    void cancelAndTitleBarWriteNothing();
    void confirmedXReachesTheRecordsBeforeTheSettings();
    void aStartUnderAnotherXCountsTheStatisticsAgain();
    void inspectionLimitsTheCount();
    void soundTestsBeepForBrokenFiles();
    void choosers();
    void countdownGroupFollowsItsCheckBox();
    void heldReturnDoesNotConfirm();
    void stackmatInputIsChosenFromTheSystemsInputs();
};

void SetupDialogTest::everyControlIsNamedAndLoaded() {
    QTemporaryDir dir;
    WriteFile(dir.filePath("murvo.ini"),
              "[TIMER]\nSCRAMBLE=0\nSTARTSOUND=go.wav\nSTACKMODE=2\n"
              "[3x3]\nSCRAMBLE=20\nRECORD=12\nTARGETTIME=00:45.50\nT=1\nB=6\n"
              "[2x2]\nRECORD=3\n[4x4]\nRECORD=7\n[5x5]\nRECORD=150\nSCRAMBLE=60\n"
              "[INSPECTION]\nSECOND=8\nSTARTSOUND=ins.wav\nAUTOSTART=1\nCOUNTDOWN=1\n"
              "COUNTSOUND=count.wav\nCOUNTREPEAT=5\n"
              "[DATA]\nNAME=\x8E\x52\x93\x63\nENGLISH=1\nTARGETSOUND=fanfare.wav\nSAVEDIR=/home/"
              "u\n");  // 山田 in CP932
    ScriptedDialogs dialogs;
    RecordingSound sound;
    FakeTicks ticks;
    TForm2 d(AppPorts{ticks, sound, dialogs}, dir.filePath("murvo").toStdString(), {12, 3, 7, 99});
    QCOMPARE(d.windowTitle(), QString("Murvo 設定"));
    QCOMPARE(d.size(), QSize(357, 503));  // a row more for the StackMat input
    const struct {
        const char* name;
        QString text;
    } fields[] = {
        {"LabeledEdit7", "山田"},        {"LabeledEdit1", "/home/u"},
        {"LabeledEdit5", "go.wav"},      {"LabeledEdit6", "fanfare.wav"},
        {"LabeledEdit2", "8"},           {"LabeledEdit8", "ins.wav"},
        {"LabeledEdit3", "count.wav"},   {"LabeledEdit4", "5"},
        {"LabeledEditS3x3", "20"},       {"LabeledEditR3x3", "12"},
        {"LabeledEditT3x3", "00:45.50"}, {"LabeledEditR2x2", "3"},
        {"LabeledEditR4x4", "7"},        {"LabeledEditR5x5", "99"},
        {"LabeledEditS5x5", "60"},       {"LabeledEditT4x4", "04:00.00"},
    };
    for (const auto& f : fields) QCOMPARE(Get<QLineEdit>(&d, f.name)->text(), f.text);
    QCOMPARE(Get<QComboBox>(&d, "ComboBox1")->currentIndex(), 1);
    QVERIFY(Get<QCheckBox>(&d, "CheckBox4")->isChecked());
    QVERIFY(!Get<QCheckBox>(&d, "CheckBox3")->isChecked());
    QVERIFY(Get<QCheckBox>(&d, "CheckBox1")->isChecked());
    QVERIFY(Get<QCheckBox>(&d, "CheckBox2")->isChecked());
    QCOMPARE(Get<QCheckBox>(&d, "CheckBox2")->text(), QString("カウントダウンを使う"));
    QCOMPARE(Get<QLabel>(&d, "Label2")->text(), QString("※59:59.99"));
    QVERIFY(!Get<QLineEdit>(&d, "LabeledEditA3x3")->isVisibleTo(&d));
    auto* tabs = Get<QTabWidget>(&d, "PageControl1");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i) + "=" + tabs->widget(i)->objectName();
    QCOMPARE(captions, (QStringList{"3x3x3=TabSheet3x3", "2x2x2=TabSheet2x2", "4x4x4=TabSheet4x4",
                                    "5x5x5=TabSheet5x5"}));
    for (const char* name : {"BitBtn1", "BitBtn2",    "BitBtn3",    "BitBtn4", "BitBtn5", "UpDown2",
                             "UpDown3", "GroupBox1",  "Pan3x3",     "PanT",    "PanW",    "PanS",
                             "PanE",    "PanN",       "PanB",       "Pan2x2",  "Pan2T",   "Pan4B",
                             "Pan5N",   "UpDownS3x3", "UpDownR2x2", "Label1"})
        QVERIFY2(d.findChild<QWidget*>(name), name);
    for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4"})
        QCOMPARE(Get<QToolButton>(&d, name)->text(), QString("テスト"));
    // The colour squares show the file's colours (0x00BBGGRR) and the defaults.
    QCOMPARE(Get<QFrame>(&d, "PanT")->palette().color(QPalette::Window), QColor(1, 0, 0));
    QCOMPARE(Get<QFrame>(&d, "PanB")->palette().color(QPalette::Window), QColor(6, 0, 0));
    QCOMPARE(Get<QFrame>(&d, "Pan2W")->palette().color(QPalette::Window), QColor(255, 128, 0));
}

void SetupDialogTest::okWithoutEditsKeepsTheValues() {
    const QByteArray file =
        "[DATA]\nSAVEDIR=/x\nENGLISH=1\nNAME=Ann\nTARGETSOUND=f.wav\n"
        "[TIMER]\nSCRAMBLE=0\n"
        "[3x3]\nSCRAMBLE=20\nRECORD=12\nTARGETTIME=abc\nT=1\nB=6\nW=2\nS=3\nE=4\nN=5\n";
    Rig rig(file);
    rig.Settings(ClickOk);
    const Settings s = ReadSettings(rig.Path("murvo.ini").toStdString());
    QCOMPARE(s.SaveDir, std::string("/x"));
    QCOMPARE(s.Display.UserName, std::string("Ann"));
    QCOMPARE(s.Timer.TargetSound, std::string("f.wav"));
    QVERIFY(!s.Timer.AutoScramble);
    QCOMPARE(s.Cube(PuzzleKind::Cube3).TargetTime, std::string("abc"));
    QCOMPARE(s.Cube(PuzzleKind::Cube3).AverageCount, 12);
    QCOMPARE(s.Cube(PuzzleKind::Cube3).Colours.Colours,
             (std::array<uint32_t, 6>{1, 2, 3, 4, 5, 6}));
    QVERIFY(rig.dialogs.questions.empty());
}

void SetupDialogTest::okWritesTheDialogsOrder() {
    Rig rig("[KORVEDAN]\nDEV=0\n");
    rig.Settings(ClickOk);
    const QByteArray bytes = ReadFile(rig.Path("murvo.ini"));
    QStringList order;
    for (const QByteArray& line : bytes.split('\n'))
        if (line.startsWith('[')) order << QString::fromLatin1(line.trimmed());
    QCOMPARE(order, (QStringList{"[KORVEDAN]", "[DATA]", "[TIMER]", "[3x3]", "[4x4]", "[5x5]",
                                 "[2x2]", "[INSPECTION]"}));
    const QByteArray data = bytes.mid(bytes.indexOf("[DATA]"));
    QVERIFY(data.startsWith("[DATA]\r\nSAVEDIR=") || data.startsWith("[DATA]\nSAVEDIR="));
    const QByteArray cube = bytes.mid(bytes.indexOf("[3x3]"));
    QVERIFY(cube.indexOf("SCRAMBLE=") < cube.indexOf("RECORD="));
    QVERIFY(cube.indexOf("TARGETTIME=") < cube.indexOf("T="));
    QVERIFY(cube.indexOf("\nT=") < cube.indexOf("\nB=") &&
            cube.indexOf("\nB=") < cube.indexOf("\nW="));
}

void SetupDialogTest::onlyAColourChanged() {
    Rig rig;
    rig.dialogs.colours = {0x00FF00FFu};
    rig.Settings([](TForm2* d) {
        QTest::mouseClick(Get<QFrame>(d, "Pan4S"), Qt::LeftButton);
        ClickOk(d);
    });
    QVERIFY(rig.dialogs.questions.empty());
    QCOMPARE(ReadSettings(rig.Path("murvo.ini").toStdString())
                 .Cube(PuzzleKind::Cube4)
                 .Colours.Colours[2],
             0x00FF00FFu);
    QCOMPARE(rig.Text("Lbl3Num"), QString("5"));
    QCOMPARE(rig.Text("Lbl4RAAver"), QString("01:00.00"));
}

void SetupDialogTest::confirmedXClearsOnlyThatPage() {
    Rig rig("[4x4]\nSCRAMBLE=30\n");
    const QByteArray adfBefore = ReadFile(rig.Path("murvo.adf"));
    rig.dialogs.answers = {Answer::Ok};
    rig.Settings([](TForm2* d) {
        SetX(d, "4x4", 12);
        Get<QSpinBox>(d, "UpDownS4x4")->setValue(10);
        ClickOk(d);
    });
    QCOMPARE(rig.dialogs.questions, std::vector<std::string>{kQuestion.toStdString()});
    QCOMPARE(rig.Text("Lbl4Num"), QString("0"));
    QCOMPARE(rig.Text("Lbl4Best"), QString("99:99.99"));
    QCOMPARE(rig.Text("Lbl4RAAver"), QString("N/A"));
    QVERIFY(rig.Text("Edit4x4").isEmpty());
    QVERIFY(!rig.form->findChild<QPushButton*>("Btn4RASave")->isEnabled());
    QCOMPARE(rig.Text("Lbl4AverageOf"), QString("Average of 12"));
    // A new scramble of the length in force when the dialog opened.
    QCOMPARE(rig.Text("Memo4x4").split(' ', Qt::SkipEmptyParts).size(), 30);
    QCOMPARE(rig.form->State().Pages.Page(PuzzleKind::Cube4).ScrambleLength, 10);
    // The other pages keep everything.
    QCOMPARE(rig.Text("Lbl3Num"), QString("5"));
    QCOMPARE(rig.Text("Lbl3RAAver"), QString("13.10"));
    // The cleared page reached the disk at once.
    const QByteArray adf = ReadFile(rig.Path("murvo.adf"));
    QVERIFY(adf != adfBefore);
    QVERIFY(!adf.contains("00:50.00"));
    QVERIFY(adf.contains("13.10"));
}

// The 3x3x3 and 2x2x2 tabs choose between random-move scrambles and
// random-state ones; the choice is the page's RANDOMSTATE key and the
// scramble button follows it.
void SetupDialogTest::randomStateIsChosenPerPage() {
    Rig rig("[2x2]\nRANDOMSTATE=1\n");
    rig.Settings([](TForm2* d) {
        QCOMPARE(Get<QComboBox>(d, "ComboScrambleKind2x2")->currentIndex(), 1);
        QCOMPARE(Get<QComboBox>(d, "ComboScrambleKind3x3")->currentIndex(), 0);
        QVERIFY(!d->findChild<QComboBox*>("ComboScrambleKind4x4"));
        QVERIFY(!d->findChild<QComboBox*>("ComboScrambleKind5x5"));
        Get<QComboBox>(d, "ComboScrambleKind3x3")->setCurrentIndex(1);
        Get<QComboBox>(d, "ComboScrambleKind2x2")->setCurrentIndex(0);
        ClickOk(d);
    });
    const Settings s = ReadSettings(rig.Path("murvo.ini").toStdString());
    QVERIFY(s.Cube(PuzzleKind::Cube3).RandomState);
    QVERIFY(!s.Cube(PuzzleKind::Cube2).RandomState);

    // The 3x3x3 page now scrambles from random states: at most 21 turns,
    // where its random-move scrambles have 25.
    rig.form->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(0);
    rig.form->findChild<QPushButton*>("Btn3x3")->click();
    const QStringList turns = rig.Text("Memo3x3").split(' ', Qt::SkipEmptyParts);
    QVERIFY2(turns.size() <= 21, qPrintable(rig.Text("Memo3x3")));
    QCOMPARE(rig.form->State().Pages.Page(PuzzleKind::Cube3).Facelets, [&] {
        FaceletState net(3);
        ApplyScramble(net, rig.Text("Memo3x3").toStdString());
        return net;
    }());
}

void SetupDialogTest::xChangedAndBackAsksNothing() {
    Rig rig;
    rig.Settings([](TForm2* d) {
        SetX(d, "3x3", 9);
        SetX(d, "3x3", 5);
        ClickOk(d);
    });
    QVERIFY(rig.dialogs.questions.empty());
    QCOMPARE(rig.Text("Lbl3Num"), QString("5"));
}

void SetupDialogTest::refusedQuestionKeepsDialogAndFile() {
    const QByteArray file = "[3x3]\nRECORD=5\n; mine\n";
    Rig rig(file);
    bool stillOpen = false;
    QString xShown;
    rig.dialogs.answers = {Answer::Cancel};
    rig.Settings([&](TForm2* d) {
        SetX(d, "3x3", 7);
        ClickOk(d);
        stillOpen = d->isVisible();
        xShown = Get<QLineEdit>(d, "LabeledEditR3x3")->text();
    });
    QCOMPARE(rig.dialogs.questions.size(), std::size_t(1));
    QVERIFY(stillOpen);
    QCOMPARE(xShown, QString("7"));
    QCOMPARE(ReadFile(rig.Path("murvo.ini")), file);
    QCOMPARE(rig.Text("Lbl3Num"), QString("5"));
    QCOMPARE(rig.Text("Lbl3AverageOf"), QString("Average of 5"));
}

void SetupDialogTest::refusedWriteClearsNothing() {
    Rig rig;
    // A folder where the settings file should be: every write is refused.
    QVERIFY(QDir(rig.dir.path()).mkdir("murvo.ini"));
    bool stillOpen = false;
    rig.dialogs.answers = {Answer::Ok};
    rig.Settings([&](TForm2* d) {
        SetX(d, "3x3", 7);
        ClickOk(d);
        stillOpen = d->isVisible();
    });
    QVERIFY(stillOpen);
    QCOMPARE(rig.dialogs.messages.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(rig.dialogs.messages[0]).contains(rig.Path("murvo.ini")));
    QCOMPARE(rig.Text("Lbl3Num"), QString("5"));
    QCOMPARE(rig.Text("Lbl3RAAver"), QString("13.10"));
}

void SetupDialogTest::handEditedXClearsNothingUnconfirmed() {
    // RECORD of the 3x3x3 page edited by hand while the program runs.
    for (Answer answer : {Answer::Cancel, Answer::Ok}) {
        Rig rig;
        WriteFile(rig.Path("murvo.ini"), "[3x3]\nRECORD=12\n");
        // The menu item, closed at once by its title bar: nothing is cleared.
        rig.Settings([](TForm2* d) { d->close(); });
        QCOMPARE(rig.Text("Lbl3Num"), QString("5"));
        QCOMPARE(rig.Text("Lbl3RAAver"), QString("13.10"));
        QVERIFY(rig.dialogs.questions.empty());

        // OK without edits: the dialog's 12 differs from the page's count, so it asks.
        Rig again;
        WriteFile(again.Path("murvo.ini"), "[3x3]\nRECORD=12\n");
        again.dialogs.answers = {answer};
        again.Settings(ClickOk);
        QCOMPARE(again.dialogs.questions.size(), std::size_t(1));
        QCOMPARE(again.Text("Lbl3Num"), QString(answer == Answer::Ok ? "0" : "5"));
    }
}

void SetupDialogTest::cancelAndTitleBarWriteNothing() {
    const QByteArray file = "[DATA]\nNAME=Ann\n";
    for (bool titleBar : {false, true}) {
        Rig rig(file);
        rig.Settings([&](TForm2* d) {
            Get<QLineEdit>(d, "LabeledEdit7")->setText("Bob");
            SetX(d, "2x2", 20);
            if (titleBar)
                d->close();
            else
                QTest::mouseClick(Get<QPushButton>(d, "Button2"), Qt::LeftButton);
        });
        QCOMPARE(ReadFile(rig.Path("murvo.ini")), file);
        QVERIFY(rig.dialogs.questions.empty());
        QCOMPARE(rig.Text("Lbl3Num"), QString("5"));
    }
}

// The settings file takes the new X only once the cleared page is on the
// disk: records that cannot be written leave the settings as they were, and
// the dialog open.
void SetupDialogTest::confirmedXReachesTheRecordsBeforeTheSettings() {
    Rig rig;
    const QByteArray settingsBefore = ReadFile(rig.Path("murvo.ini"));
    // Nothing can take the place of the record file now.
    QFile::remove(rig.Path("murvo.adf"));
    QVERIFY(QDir(rig.dir.path()).mkdir("murvo.adf"));
    rig.dialogs.answers = {Answer::Ok};
    bool stillOpen = false;
    rig.Settings([&](TForm2* d) {
        SetX(d, "3x3", 7);
        ClickOk(d);
        stillOpen = d->isVisible();
    });
    QVERIFY(stillOpen);
    QCOMPARE(ReadFile(rig.Path("murvo.ini")), settingsBefore);
    QVERIFY(!rig.dialogs.messages.empty());
    QVERIFY(QString::fromStdString(rig.dialogs.messages.back()).contains(rig.Path("murvo.adf")));
}

// Records counted with X = 5 under settings that say 12 (a change of X whose
// clearing never reached the records): the start counts them again.
void SetupDialogTest::aStartUnderAnotherXCountsTheStatisticsAgain() {
    QByteArray records = "[3x3]\nRECORD=5\nMEASURED=10.00 11.00 12.00 13.00 14.00\n";
    for (int i = 0; i < 14; ++i)
        records += QByteArray::number(i) + "=" + QByteArray::number(10 + i) + ".00 : R \n";
    Rig rig("[3x3]\nRECORD=12\n", records);
    QCOMPARE(rig.Text("Lbl3Num"), QString("14"));
    QCOMPARE(rig.Text("Lbl3AverageOf"), QString("Average of 12"));
    QCOMPARE(rig.Text("Edit3x3").split(' ', Qt::SkipEmptyParts).size(), 12);
    QCOMPARE(rig.Text("Lbl3Best"), QString("12.00"));
    QCOMPARE(rig.Text("Lbl3Worst"), QString("23.00"));
    QCOMPARE(rig.Text("Lbl3Aver"), QString("17.50"));  // 13 .. 22
}

void SetupDialogTest::inspectionLimitsTheCount() {
    QTemporaryDir dir;
    WriteFile(dir.filePath("murvo.ini"), "[INSPECTION]\nSECOND=15\nCOUNTREPEAT=3\n");
    ScriptedDialogs dialogs;
    RecordingSound sound;
    FakeTicks ticks;
    TForm2 d(AppPorts{ticks, sound, dialogs}, dir.filePath("murvo").toStdString(), {5, 5, 5, 5});
    auto* count = Get<QSpinBox>(&d, "UpDown3");
    QCOMPARE(count->value(), 3);
    QCOMPARE(count->maximum(), 15);
    Get<QSpinBox>(&d, "UpDown2")->setValue(2);
    QCOMPARE(count->value(), 2);
    QCOMPARE(count->maximum(), 2);
    Get<QSpinBox>(&d, "UpDown2")->setValue(10);
    QCOMPARE(count->maximum(), 10);
    QCOMPARE(count->value(), 2);
}

void SetupDialogTest::soundTestsBeepForBrokenFiles() {
    QTemporaryDir dir;
    WriteFile(dir.filePath("ok.wav"), kWave);
    WriteFile(dir.filePath("text.wav"), "hello");
    ScriptedDialogs dialogs;
    FakeTicks ticks;
    RecordingSound sound;
    TForm2 d(AppPorts{ticks, sound, dialogs}, dir.filePath("murvo").toStdString(), {5, 5, 5, 5});
    const struct {
        const char* field;
        const char* test;
        QString value;
        bool plays;
    } rows[] = {
        {"LabeledEdit5", "SpeedButton2", "ok.wav", true},
        {"LabeledEdit6", "SpeedButton3", "text.wav", false},
        {"LabeledEdit8", "SpeedButton4", "", false},
        {"LabeledEdit3", "SpeedButton1", dir.filePath("gone.wav"), false},
    };
    for (const auto& r : rows) {
        sound.waves.clear();
        sound.beeps.clear();
        Get<QLineEdit>(&d, r.field)->setText(r.value);
        Get<QWidget>(&d, "GroupBox1")->setEnabled(true);
        QTest::mouseClick(Get<QToolButton>(&d, r.test), Qt::LeftButton);
        QCOMPARE(sound.waves.size(), std::size_t(r.plays ? 1 : 0));
        QCOMPARE(sound.beeps, r.plays ? std::vector<Beep>{} : std::vector<Beep>{Beep::Default});
    }
}

void SetupDialogTest::choosers() {
    QTemporaryDir dir;
    WriteFile(dir.filePath("ok.wav"), kWave);
    ScriptedDialogs dialogs;
    RecordingSound sound;
    FakeTicks ticks;
    TForm2 d(AppPorts{ticks, sound, dialogs}, dir.filePath("murvo").toStdString(), {5, 5, 5, 5});
    // Sound picker: an empty field starts beside the program.
    Get<QLineEdit>(&d, "LabeledEdit6")->clear();
    dialogs.paths = {dir.filePath("ok.wav").toStdString()};
    QTest::mouseClick(Get<QPushButton>(&d, "BitBtn4"), Qt::LeftButton);
    QCOMPARE(Get<QLineEdit>(&d, "LabeledEdit6")->text(), dir.filePath("ok.wav"));
    QCOMPARE(dialogs.fileDialogs.back().Title, std::string("サウンドを指定"));
    QCOMPARE(dialogs.fileDialogs.back().StartDir, dir.path().toStdString());
    QCOMPARE(dialogs.fileDialogs.back().Filter,
             std::string("WAVEファイル (*.wav)|*.wav|全てのファイル (*.*)|*.*"));
    // A cancelled picker leaves the field; the next starts at the file.
    QTest::mouseClick(Get<QPushButton>(&d, "BitBtn4"), Qt::LeftButton);
    QCOMPARE(dialogs.fileDialogs.back().StartDir, dir.filePath("ok.wav").toStdString());
    QCOMPARE(Get<QLineEdit>(&d, "LabeledEdit6")->text(), dir.filePath("ok.wav"));
    // Folder chooser: a Windows path starts beside the program.
    Get<QLineEdit>(&d, "LabeledEdit1")->setText("C:\\Data");
    dialogs.paths = {"/srv/cube"};
    QTest::mouseClick(Get<QPushButton>(&d, "BitBtn3"), Qt::LeftButton);
    QCOMPARE(dialogs.fileDialogs.back().Title, std::string("フォルダを選択してください"));
    QCOMPARE(dialogs.fileDialogs.back().StartDir, dir.path().toStdString());
    QCOMPARE(Get<QLineEdit>(&d, "LabeledEdit1")->text(), QString("/srv/cube"));
    // Colour squares: a cancelled chooser leaves the square.
    auto* square = Get<QFrame>(&d, "Pan5E");
    const QColor before = square->palette().color(QPalette::Window);
    QTest::mouseClick(square, Qt::LeftButton);
    QCOMPARE(square->palette().color(QPalette::Window), before);
    dialogs.colours = {0x000080u};
    QTest::mouseClick(square, Qt::LeftButton);
    QCOMPARE(square->palette().color(QPalette::Window), QColor(0x80, 0, 0));
}

void SetupDialogTest::countdownGroupFollowsItsCheckBox() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingSound sound;
    FakeTicks ticks;
    TForm2 d(AppPorts{ticks, sound, dialogs}, dir.filePath("murvo").toStdString(), {5, 5, 5, 5});
    auto* box = Get<QCheckBox>(&d, "CheckBox2");
    QVERIFY(!box->isChecked());
    QVERIFY(!Get<QGroupBox>(&d, "GroupBox1")->isEnabled());
    box->setChecked(true);
    QVERIFY(Get<QGroupBox>(&d, "GroupBox1")->isEnabled());
}

void SetupDialogTest::heldReturnDoesNotConfirm() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingSound sound;
    FakeTicks ticks;
    TForm2 d(AppPorts{ticks, sound, dialogs}, dir.filePath("murvo").toStdString(), {5, 5, 5, 5});
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* name = Get<QLineEdit>(&d, "LabeledEdit7");
    name->setFocus();
    name->setText("abc");
    auto send = [name](QEvent::Type type, int key, bool repeat) {
        QKeyEvent e(type, key, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(name, &e);
    };
    // Return held since before the dialog opened: its repeats do not press OK.
    for (int i = 0; i < 3; ++i) {
        send(QEvent::KeyRelease, Qt::Key_Return, true);
        send(QEvent::KeyPress, Qt::Key_Return, true);
    }
    QVERIFY(d.isVisible());
    QVERIFY(!QFile::exists(dir.filePath("murvo.ini")));
    // A Backspace held in the field repeats as usual.
    send(QEvent::KeyPress, Qt::Key_Backspace, false);
    send(QEvent::KeyPress, Qt::Key_Backspace, true);
    send(QEvent::KeyPress, Qt::Key_Backspace, true);
    QCOMPARE(name->text(), QString());
    d.reject();
}

// "なし" first, then the inputs the system offers by their descriptions; an
// input set before but missing now stays listed so that OK keeps it; the
// choice is written to [STACKMAT] INPUT.
void SetupDialogTest::stackmatInputIsChosenFromTheSystemsInputs() {
    Rig rig("[STACKMAT]\nINPUT=alsa_input.unplugged\n");
    const auto input = [&rig] {
        return ReadSettings(rig.Path("murvo.ini").toStdString()).StackmatInput;
    };
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    rig.Settings([&](TForm2* d) {
        auto* box = Get<QComboBox>(d, "ComboBoxStackmat");
        QVERIFY(box);
        QCOMPARE(box->count(), int(inputs.size()) + 2);
        QCOMPARE(box->itemText(0), QString("なし"));
        QVERIFY(box->itemData(0).toString().isEmpty());
        for (int i = 0; i < int(inputs.size()); ++i) {
            QCOMPARE(box->itemText(i + 1), inputs[i].description());
            QCOMPARE(box->itemData(i + 1).toString(), QString::fromUtf8(inputs[i].id()));
        }
        QCOMPARE(box->currentData().toString(), QString("alsa_input.unplugged"));
        QVERIFY(box->currentText().contains("alsa_input.unplugged"));
        ClickOk(d);
    });
    QCOMPARE(input(), std::string("alsa_input.unplugged"));
    rig.Settings([&](TForm2* d) {
        Get<QComboBox>(d, "ComboBoxStackmat")->setCurrentIndex(0);
        ClickOk(d);
    });
    QCOMPARE(input(), std::string());
    rig.Settings([&](TForm2* d) {
        auto* box = Get<QComboBox>(d, "ComboBoxStackmat");
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(box->count(), int(inputs.size()) + 1);  // the missing input is gone
        ClickOk(d);
    });
    QCOMPARE(input(), std::string());
}

QTEST_MAIN(SetupDialogTest)
void SetupDialogTest::everyTextFits() {
    InstallFontSubstitutes();
    QTemporaryDir dir;
    // The longest values each field is made for: a target of minutes, the
    // sound files the program ships and names.
    QByteArray ini =
        "[INSPECTION]\nSTARTSOUND=Sample.wav\nCOUNTSOUND=Sample.wav\n"
        "[TIMER]\nSTARTSOUND=Sample.wav\n[DATA]\nTARGETSOUND=Sample.wav\n";
    for (const char* page : {"3x3", "2x2", "4x4", "5x5"})
        ini += QByteArray("[") + page + "]\nTARGETTIME=59:59.99\nTARGETAVERAGE=59:59.99\n";
    WriteFile(dir.filePath("murvo.ini"), ini);
    ScriptedDialogs dialogs;
    RecordingSound sound;
    FakeTicks ticks;
    TForm2 d(AppPorts{ticks, sound, dialogs}, dir.filePath("murvo").toStdString(), {5, 5, 5, 5});
    d.show();
    auto* tabs = d.findChild<QTabWidget*>();
    for (int i = 0; i < (tabs ? tabs->count() : 1); ++i) {
        if (tabs) tabs->setCurrentIndex(i);
        const QStringList cut = murvo::testing::CutTexts(&d);
        QVERIFY2(cut.isEmpty(), qPrintable(QString::number(i) + ": " + cut.join("; ")));
    }
}

#include "SetupDialogTest.moc"
