// The Fewest page in the main window: import, move buttons, undo, clear, the
// check, the save through the report dialog, and the texts kept on disk.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "WindowRig.h"
#include "cube/Notation.h"
#include "jscc/JsccReport.h"
#include "jscc/ui/FewestController.h"
#include "jscc/ui/Tojscc.h"
#include "model/FaceletState.h"
#include "storage/IniFile.h"
#include "support/MainWindowAccess.h"
#include "support/ModalGuard.h"
#include "support/RecordFiles.h"

using namespace murvo;
using namespace murvo::testing;

namespace {

FaceletState Net(const std::string& moves) {
    FaceletState net(3);
    ApplyScramble(net, moves, SliceRule::Ignore);
    return net;
}

// The record data as the next start finds it (the journal folded in).
QString FileValue(const WindowRig& rig, const char* key) {
    MainWindowAccess::SettleWrites(*rig.form);
    IniFile ini;
    ini.Parse(testing::FoldedRecordFile(rig.ExePath() + ".adf"));
    return QString::fromStdString(ini.ReadString("FEWEST", key, "<none>"));
}

void Press(WindowRig& rig, const char* button) { rig.Find<QAbstractButton>(button)->click(); }

void Import(WindowRig& rig, const std::optional<std::string>& text) {
    rig.dialogs.texts.push_back(text);
    Press(rig, "Btn91x91");
}

const char* const kMoveButtons[] = {"SBtn91U",  "SBtn91D",  "SBtn91L",  "SBtn91R",
                                    "SBtn91F",  "SBtn91B",  "SBtn91Ud", "SBtn91Dd",
                                    "SBtn91Ld", "SBtn91Rd", "SBtn91Fd", "SBtn91Bd"};

QStringList DisabledMoves(const WindowRig& rig) {
    QStringList off;
    for (const char* b : kMoveButtons)
        if (!rig.Enabled(b)) off << b;
    return off;
}

}  // namespace

class FewestWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void importShowsTheScramble();
    void importWithoutMoveLineChangesNothing_data();
    void importWithoutMoveLineChangesNothing();
    void buttonsBuildTheSolution_data();
    void buttonsBuildTheSolution();
    void clearAndCheck();
    void checkFollowsTheFullCubeNotTheNet();
    void theHourCountsDownSignalsAndMarksALateSave();
    void newImportAsksBeforeClearingTheSolution();
    void saveShowsTheFewestReport();
    void textsSurviveARestart();
    void resetEmptiesThePage_data();
    void resetEmptiesThePage();
};

void FewestWindowTest::importShowsTheScramble() {
    WindowRig rig;
    rig.ShowTab(TFewest);
    QVERIFY(rig.Enabled("Btn91x91"));
    QVERIFY(!rig.Enabled("BtnScr91x91"));
    Import(rig, std::string("FMC round 1\r\nR U F (3)\r\nL\r\n"));
    QCOMPARE(rig.dialogs.textCaptions, std::vector<std::string>{"Fewest取込用"});
    QCOMPARE(rig.Text("Memo91x91"), QString("R U F "));
    QCOMPARE(rig.Text("Edit91x91Name"), QString("JSCC"));
    QCOMPARE(rig.Page(PuzzleKind::Fewest).Facelets, Net("R U F"));
    QVERIFY(!rig.Enabled("Btn91x91"));
    QVERIFY(rig.Enabled("BtnScr91x91"));
    QCOMPARE(rig.Text("LblFewestCheck"), QString("未完成"));
    QCOMPARE(FileValue(rig, "SCRAMBLE"), QString("R U F"));  // on disk at once
}

void FewestWindowTest::importWithoutMoveLineChangesNothing_data() {
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("told");
    QTest::newRow("cancelled") << true << QString() << false;
    QTest::newRow("blank") << false << QString(" \n") << false;
    QTest::newRow("no move line") << false << QString("Hello") << true;
}

void FewestWindowTest::importWithoutMoveLineChangesNothing() {
    QFETCH(bool, cancelled);
    QFETCH(QString, text);
    QFETCH(bool, told);
    WindowRig rig;
    rig.ShowTab(TFewest);
    Import(rig, std::string("R U F"));
    OnNextModal([](QWidget*) {});
    Press(rig, "BtnScr91x91");  // the import comes back when the save dialog closes
    Import(rig, cancelled ? std::nullopt : std::optional(text.toStdString()));
    QCOMPARE(rig.Text("Memo91x91"), QString("R U F "));
    QCOMPARE(rig.Page(PuzzleKind::Fewest).Facelets, Net("R U F"));
    QCOMPARE(rig.dialogs.messages.size(), size_t(told ? 1 : 0));
    QVERIFY(rig.Enabled("Btn91x91"));
}

void FewestWindowTest::buttonsBuildTheSolution_data() {
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QString>("solution");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<QString>("turned");
    QTest::newRow("R U U") << QStringList{"SBtn91R", "SBtn91U", "SBtn91U"} << "R U2 "
                           << QStringList{"SBtn91U", "SBtn91Ud"} << "R U U";
    QTest::newRow("U' U'") << QStringList{"SBtn91Ud", "SBtn91Ud"} << "U2 "
                           << QStringList{"SBtn91U", "SBtn91Ud"} << "U' U'";
    QTest::newRow("undo of a half turn")
        << QStringList{"SBtn91R", "SBtn91U", "SBtn91U", "SBtn91Undo"} << "R "
        << QStringList{"SBtn91Rd"} << "R";
    QTest::newRow("undo of the only move")
        << QStringList{"SBtn91F", "SBtn91Undo"} << "" << QStringList{} << "";
}

void FewestWindowTest::buttonsBuildTheSolution() {
    QFETCH(QStringList, presses);
    QFETCH(QString, solution);
    QFETCH(QStringList, disabled);
    QFETCH(QString, turned);
    WindowRig rig;
    rig.ShowTab(TFewest);
    Import(rig, std::string("D B2 L' F"));
    for (const QString& b : presses) Press(rig, qPrintable(b));
    QCOMPARE(rig.Text("Edit91x91"), solution);
    QCOMPARE(DisabledMoves(rig), disabled);
    QCOMPARE(rig.Page(PuzzleKind::Fewest).Facelets, Net("D B2 L' F " + turned.toStdString()));
    const bool any = !solution.isEmpty();
    QCOMPARE(rig.Enabled("BtnScr91x91"), any);
    QCOMPARE(rig.Enabled("SBtn91Undo"), any);
    QCOMPARE(rig.Enabled("SBtn91Clear"), any);
    QCOMPARE(FileValue(rig, "MEASURED"), solution.trimmed());
}

// The net turns nothing for a slice; the check and the count turn it.
void FewestWindowTest::checkFollowsTheFullCubeNotTheNet() {
    WindowRig rig;
    rig.ShowTab(TFewest);
    Import(rig, std::string("R U M2"));
    for (const char* b : {"SBtn91Ud", "SBtn91Rd"}) Press(rig, b);
    QVERIFY(rig.Page(PuzzleKind::Fewest).Facelets.IsSolved());
    QCOMPARE(rig.Text("LblFewestCheck"), QString("未完成"));
    QCOMPARE(rig.Text("LblFewestMoves"), QString("2 手"));
}

// "60分スタート": the label counts down with the ticks, a beep at 55 minutes
// and another at the end, and a save after it carries the over-time comment.
void FewestWindowTest::theHourCountsDownSignalsAndMarksALateSave() {
    WindowRig rig;
    rig.ShowTab(TFewest);
    auto* controller = rig.form->findChild<FewestController*>();
    QVERIFY(controller);
    QCOMPARE(rig.Text("LblFewestHour"), QString());
    rig.ticks.now = 1000;
    Press(rig, "BtnHour91x91");
    QCOMPARE(rig.Text("LblFewestHour"), QString("残り 60:00"));
    rig.ticks.now = 1000 + 55 * 60000;
    controller->HourTick();
    QCOMPARE(rig.Text("LblFewestHour"), QString("残り 05:00"));
    QCOMPARE(rig.sound.beeps, std::vector<Beep>{Beep::Information});
    controller->HourTick();
    QCOMPARE(rig.sound.beeps.size(), size_t(1));
    rig.ticks.now = 1000 + 60 * 60000;
    controller->HourTick();
    QCOMPARE(rig.Text("LblFewestHour"), QString("時間切れ"));
    QCOMPARE(rig.sound.beeps, (std::vector<Beep>{Beep::Information, Beep::Warning}));

    Import(rig, std::string("R U F"));
    Press(rig, "SBtn91Fd");
    QString comment;
    OnNextModal([&](QWidget* w) {
        auto* d = qobject_cast<TForm5*>(w);
        QVERIFY(d);
        comment = d->findChild<QLineEdit*>("LabeledEdit4")->text();
        d->findChild<QPushButton*>("Button2")->click();
    });
    Press(rig, "BtnScr91x91");
    QCOMPARE(comment, QString::fromUtf8(kFewestOverTimeComment));
}

void FewestWindowTest::clearAndCheck() {
    WindowRig rig;
    rig.ShowTab(TFewest);
    Import(rig, std::string("R U F"));
    for (const char* b : {"SBtn91Fd", "SBtn91Ud"}) Press(rig, b);
    QCOMPARE(rig.Text("LblFewestCheck"), QString("未完成"));
    QCOMPARE(rig.Text("LblFewestMoves"), QString("2 手"));
    Press(rig, "SBtn91Rd");
    QCOMPARE(rig.Text("LblFewestCheck"), QString("完成"));
    QCOMPARE(rig.Text("LblFewestMoves"), QString("3 手"));
    QVERIFY(rig.Page(PuzzleKind::Fewest).Facelets.IsSolved());
    QVERIFY(rig.Enabled("BtnCopy91x91"));
    Press(rig, "BtnCopy91x91");
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("F' U' R'"));

    Press(rig, "SBtn91Clear");
    QCOMPARE(rig.Text("Edit91x91"), QString());
    QCOMPARE(rig.Page(PuzzleKind::Fewest).Facelets, Net("R U F"));
    QVERIFY(!rig.Enabled("SBtn91Undo"));
    QVERIFY(!rig.Enabled("BtnCopy91x91"));
    QVERIFY(DisabledMoves(rig).isEmpty());
    QCOMPARE(FileValue(rig, "MEASURED"), QString());
}

void FewestWindowTest::newImportAsksBeforeClearingTheSolution() {
    WindowRig rig;
    rig.ShowTab(TFewest);
    Import(rig, std::string("R U F"));
    Press(rig, "SBtn91Fd");
    OnNextModal([](QWidget*) {});
    Press(rig, "BtnScr91x91");
    QVERIFY(rig.Enabled("Btn91x91"));

    rig.dialogs.answers.push_back(Answer::Cancel);
    Import(rig, std::string("L D B"));
    QCOMPARE(rig.dialogs.questions.size(), size_t(1));
    QCOMPARE(rig.Text("Memo91x91"), QString("R U F "));
    QCOMPARE(rig.Text("Edit91x91"), QString("F' "));

    rig.dialogs.answers.push_back(Answer::Ok);
    Import(rig, std::string("L D B"));
    QCOMPARE(rig.Text("Memo91x91"), QString("L D B "));
    QCOMPARE(rig.Text("Edit91x91"), QString());
    QCOMPARE(rig.Page(PuzzleKind::Fewest).Facelets, Net("L D B"));
}

void FewestWindowTest::saveShowsTheFewestReport() {
    WindowRig rig;
    rig.ShowTab(TFewest);
    Import(rig, std::string("R F D"));
    for (const char* b : {"SBtn91R", "SBtn91U", "SBtn91U", "SBtn91Fd"}) Press(rig, b);
    const QString file = rig.Path("fewest.txt");
    rig.dialogs.paths.push_back(file.toStdString());
    bool seen = false;
    OnNextModal([&](QWidget* w) {
        auto* d = qobject_cast<TForm5*>(w);
        QVERIFY(d);
        seen = true;
        QCOMPARE(d->windowTitle(), QString("JSCC報告 最小手数選手権"));
        QCOMPARE(d->findChild<QLabel*>("LabeledEdit2Label")->text(), QString("手数"));
        QCOMPARE(d->findChild<QLabel*>("LabeledEdit3Label")->text(), QString("手順"));
        QCOMPARE(d->findChild<QLineEdit*>("LabeledEdit2")->text(), QString("3"));
        QCOMPARE(d->findChild<QLineEdit*>("LabeledEdit3")->text(), QString("R U2 F' "));
        d->findChild<QPushButton*>("Button1")->click();
    });
    Press(rig, "BtnScr91x91");
    QVERIFY(seen);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("NoName\r\n3\r\nR U2 F' \r\n\r\n"));
    QVERIFY(rig.Enabled("Btn91x91"));
    QVERIFY(!rig.Enabled("BtnScr91x91"));
}

void FewestWindowTest::textsSurviveARestart() {
    WindowRig rig;
    rig.ShowTab(TFewest);
    Import(rig, std::string("R U F"));
    for (const char* b : {"SBtn91Fd", "SBtn91Ud"}) Press(rig, b);
    rig.form->close();
    rig.form.reset();
    rig.Open();
    QCOMPARE(rig.Text("Memo91x91"), QString("R U F"));
    QCOMPARE(rig.Text("Edit91x91"), QString("F' U' "));
    // The net shows scramble and solution from the start, not a solved cube.
    QCOMPARE(rig.Page(PuzzleKind::Fewest).Facelets, Net("R U F F' U'"));
    QCOMPARE(rig.Text("LblFewestCheck"), QString("未完成"));
    rig.ShowTab(TFewest);
    QCOMPARE(rig.Page(PuzzleKind::Fewest).Facelets, Net("R U F F' U'"));
    QCOMPARE(DisabledMoves(rig), QStringList{"SBtn91U"});  // the last move is U'
    QVERIFY(rig.Enabled("SBtn91Undo"));
}

void FewestWindowTest::resetEmptiesThePage_data() {
    QTest::addColumn<int>("action");
    QTest::newRow("reset") << 6;
    QTest::newRow("all-clear") << 8;
}

void FewestWindowTest::resetEmptiesThePage() {
    QFETCH(int, action);
    WindowRig rig;
    rig.ShowTab(TFewest);
    Import(rig, std::string("R U F"));
    for (const char* b : {"SBtn91Fd", "SBtn91Ud"}) Press(rig, b);
    rig.Act(action)->trigger();
    QCOMPARE(rig.Text("Memo91x91"), QString());
    QCOMPARE(rig.Text("Edit91x91"), QString());
    QVERIFY(rig.Page(PuzzleKind::Fewest).Facelets.IsSolved());
    QVERIFY(rig.Enabled("Btn91x91"));
    QVERIFY(!rig.Enabled("BtnScr91x91"));
    QVERIFY(!rig.Enabled("SBtn91Undo"));
    QVERIFY(DisabledMoves(rig).isEmpty());
    QCOMPARE(rig.Text("LblFewestCheck"), QString());
}

QTEST_MAIN(FewestWindowTest)
#include "FewestWindowTest.moc"
