// The contest run in the main window: import, solves with real keys, +2,
// the page lock, reset during a run, and the report dialog.
#include <QDir>
#include <QTest>

#include "WindowRig.h"
#include "cube/Notation.h"
#include "jscc/ui/Tojscc.h"
#include "model/FaceletState.h"
#include "support/ModalGuard.h"
#include "support/TextFit.h"

using namespace murvo;
using namespace murvo::testing;

namespace {

const char* const kReminder =
    "第3回 松山記念大会\r\n1= R U F2 B' M (4)\r\n2= D L2 U' R\r\n3= F R U2\r\n\r\nEnd\r\n";

FaceletState NoSliceNet(const std::string& scramble) {
    FaceletState net(3);
    ApplyScramble(net, scramble, SliceRule::Ignore);
    return net;
}

// Imports the reminder on the JSCC page.
void Import(WindowRig& rig, const char* text = kReminder) {
    rig.ShowTab(TJscc);
    rig.dialogs.texts.push_back(std::string(text));
    rig.Act(7)->trigger();
}

}  // namespace

class ContestWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void importStartsTheRun();
    void importFromAnotherPageShowsTheJsccPage();
    void emptyOrCancelledImportStartsNothing_data();
    void emptyOrCancelledImportStartsNothing();
    void solvesRunToTheEnd();
    void plusTwoAfterTheLastSolveUpdatesTheFigures();
    void theLastSolveLeavesTheFocusWhereSpaceIsHarmless();
    void importAfterAStopOnTheJsccPageStartsFromIdle();
    void importWaitsForASolveInHand();
    void pageLockAndResetDuringARun();
    void importOverEarlierResultsAsksFirst();
    void reportShowsThePage();
    void menuItemsFollowTheActions();
    void contestTextsFit();
};

void ContestWindowTest::importStartsTheRun() {
    WindowRig rig;
    QVERIFY(rig.Act(7)->isEnabled());
    QVERIFY(!rig.Act(17)->isEnabled());
    Import(rig);
    QCOMPARE(rig.dialogs.textCaptions, std::vector<std::string>{"JSCC取込用"});
    QCOMPARE(rig.Text("LblJSCCAverageOf"), QString("Average of 3"));
    QCOMPARE(rig.Text("StatusPanel3"), QString("JSCC計測中"));
    QCOMPARE(rig.Text("Memo90x90"), QString("R U F2 B' M "));
    QCOMPARE(rig.Text("EditJSCCName"), QString("JSCC"));
    QCOMPARE(rig.Page(PuzzleKind::Jscc).Facelets, NoSliceNet("R U F2 B' M "));
    QCOMPARE(rig.Focus(), rig.Find("Button3"));
    QCOMPARE(rig.form->State().Timer.InspectionSeconds, 15);
    for (int a : {1, 3, 6, 10}) QVERIFY2(rig.Act(a)->isEnabled(), qPrintable(QString::number(a)));
    for (int a : {4, 5, 7, 14, 17})
        QVERIFY2(!rig.Act(a)->isEnabled(), qPrintable(QString::number(a)));
    QVERIFY(rig.Enabled("BtnSam90x90"));
}

void ContestWindowTest::importFromAnotherPageShowsTheJsccPage() {
    WindowRig rig;
    rig.ShowTab(T3);
    rig.dialogs.texts.push_back(std::string(kReminder));
    rig.Act(7)->trigger();
    QCOMPARE(rig.form->ActiveKind(), std::optional(PuzzleKind::Jscc));
    QVERIFY(rig.dialogs.messages.empty());
    QVERIFY(rig.TimedSolve(12340));
    QCOMPARE(rig.Text("Edit90x90"), QString("BW12.34 "));
}

void ContestWindowTest::emptyOrCancelledImportStartsNothing_data() {
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("text");
    QTest::newRow("cancelled") << true << QString();
    QTest::newRow("empty text") << false << QString();
    QTest::newRow("no scramble") << false << QString("Hello\nWorld\n");
}

void ContestWindowTest::emptyOrCancelledImportStartsNothing() {
    QFETCH(bool, cancelled);
    QFETCH(QString, text);
    WindowRig rig;
    rig.ShowTab(TJscc);
    if (cancelled)
        rig.dialogs.texts.push_back(std::nullopt);
    else
        rig.dialogs.texts.push_back(text.toStdString());
    rig.Act(7)->trigger();
    QCOMPARE(rig.Text("LblJSCCAverageOf"), QString("Average of 0"));
    QVERIFY(!rig.form->State().Contest.InProgress);
    QCOMPARE(rig.Text("StatusPanel3"), QString());
    QCOMPARE(rig.Text("Memo90x90"), QString());
    QVERIFY(rig.Act(7)->isEnabled());
    QVERIFY(rig.Page(PuzzleKind::Jscc).Facelets.IsSolved());
}

void ContestWindowTest::solvesRunToTheEnd() {
    WindowRig rig;
    Import(rig);
    // Inspection of 15 seconds, then the clock by the keys, stopped by Space.
    rig.Act(3)->trigger();
    QCOMPARE(rig.Text("LabelIns"), QString("15"));
    QVERIFY(rig.TimedSolve(12340));
    QCOMPARE(rig.Text("Edit90x90"), QString("BW12.34 "));
    QCOMPARE(rig.Text("Lbl90Num"), QString("1"));
    QCOMPARE(rig.Text("Memo90x90"), QString("D L2 U' R "));
    QCOMPARE(rig.Page(PuzzleKind::Jscc).Facelets, NoSliceNet("D L2 U' R "));
    QCOMPARE(rig.Text("EditK90x90"), QString());
    QVERIFY(rig.Act(17)->isEnabled());  // a report of the solves so far
    QVERIFY(rig.Enabled("Button2"));    // +2 may still correct it
    QCOMPARE(rig.Focus(), rig.Find("Button3"));
    QVERIFY(rig.dialogs.messages.empty());

    QVERIFY(rig.TimedSolve(65430));  // over a minute: seconds form
    QCOMPARE(rig.Text("Edit90x90"), QString("B12.34 W65.43 "));
    QVERIFY(rig.TimedSolve(20000));
    QCOMPARE(rig.dialogs.messages, std::vector<std::string>{"計測の終了です。"});
    QCOMPARE(rig.Text("Edit90x90"), QString("B12.34 W65.43 20.00 "));
    QCOMPARE(rig.Text("Lbl90Num"), QString("3"));
    QCOMPARE(rig.Text("Lbl90Aver"), QString("N/A"));
    QCOMPARE(rig.Text("Memo90x90"), QString());
    QCOMPARE(rig.Text("StatusPanel3"), QString());
    QVERIFY(rig.Page(PuzzleKind::Jscc).Facelets.IsSolved());
    QVERIFY(!rig.form->State().Contest.InProgress);
    for (int a : {1, 3, 7, 10}) QVERIFY2(!rig.Act(a)->isEnabled(), qPrintable(QString::number(a)));
    QVERIFY(rig.Act(17)->isEnabled());
    QVERIFY(!rig.Enabled("BtnSam90x90"));
    // The run is over: the page may be left.
    rig.ShowTab(T3);
    QCOMPARE(rig.form->ActiveKind(), std::optional(PuzzleKind::Cube3));
}

void ContestWindowTest::plusTwoAfterTheLastSolveUpdatesTheFigures() {
    WindowRig rig;
    std::string twelve;
    for (int i = 1; i <= 12; ++i) twelve += std::to_string(i) + "= R U\n";
    Import(rig, twelve.c_str());
    QCOMPARE(rig.Text("LblJSCCAverageOf"), QString("Average of 12"));
    for (int i = 0; i < 12; ++i) QVERIFY(rig.TimedSolve(i == 11 ? 9000 : 10000 + 1000 * i));
    QCOMPARE(rig.dialogs.messages, std::vector<std::string>{"計測の終了です。"});
    QCOMPARE(rig.Text("Lbl90Best"), QString("9.00"));
    QCOMPARE(rig.Text("Lbl90Aver"), QString("14.50"));  // 10..19 and 20: 145.00 / 10
    // +2 on the last (fastest) result: it is no longer the fastest.
    rig.Find<QPushButton>("Button2")->click();
    QCOMPARE(rig.Text("Lbl90Best"), QString("10.00"));
    QVERIFY(rig.Text("Edit90x90").startsWith("B10.00 "));
    QVERIFY(rig.Text("Edit90x90").endsWith(" 11.00 "));
    QCOMPARE(rig.Text("Lbl90Aver"), QString("14.60"));  // 11..20 and 11: 146.00 / 10
}

// The run's end disables start and inspection; the focus must not fall on
// +2 (one Space would add 2 s to the last result), and +2 never reaches the
// next solve of another page.
void ContestWindowTest::theLastSolveLeavesTheFocusWhereSpaceIsHarmless() {
    WindowRig rig("[3x3]\nTARGETTIME=00:00.01\n");
    Import(rig, "1= R U\n");
    QVERIFY(rig.TimedSolve(12340));
    QCOMPARE(rig.dialogs.messages, std::vector<std::string>{"計測の終了です。"});
    QVERIFY(rig.Enabled("Button2"));  // +2 may still correct the last result
    QWidget* focus = rig.Focus();
    QVERIFY(focus);
    QVERIFY2(!qobject_cast<QAbstractButton*>(focus), qPrintable(focus->objectName()));
    rig.Key(QEvent::KeyPress, kSpace);
    rig.Key(QEvent::KeyRelease, kSpace);
    QCOMPARE(rig.Text("Edit90x90"), QString("BW12.34 "));

    rig.ShowTab(T3);
    QVERIFY(!rig.Enabled("Button2"));
    QVERIFY(!rig.Act(20)->isEnabled());
    rig.Act(20)->trigger();  // even if asked: no solve of this page waits
    QCOMPARE(rig.Text("EditK3x3"), QString());
    QVERIFY(rig.TimedSolve(11110));
    QCOMPARE(rig.Text("EditK3x3"), QString("11.11 "));
    rig.Act(4)->trigger();
    QCOMPARE(rig.Text("Edit3x3"), QString("BW11.11 "));
}

// A solve stopped on the JSCC page outside a run holds nothing; the run
// that an import starts must answer the stack keys at once.
void ContestWindowTest::importAfterAStopOnTheJsccPageStartsFromIdle() {
    WindowRig rig;
    rig.ShowTab(TJscc);
    QVERIFY(rig.TimedSolve(5000));
    QCOMPARE(rig.form->State().Status.State, TimerState::Stopped);
    Import(rig);
    QVERIFY(rig.dialogs.messages.empty());
    QCOMPARE(rig.form->State().Status.State, TimerState::Idle);
    QVERIFY(rig.TimedSolve(12340));
    QCOMPARE(rig.Text("Edit90x90"), QString("BW12.34 "));
}

void ContestWindowTest::importWaitsForASolveInHand() {
    WindowRig rig;
    rig.ShowTab(T3);
    QVERIFY(rig.TimedSolve(12340));
    rig.dialogs.texts.push_back(std::string(kReminder));
    rig.Act(7)->trigger();
    QCOMPARE(rig.dialogs.messages.size(), size_t(1));
    QVERIFY(rig.dialogs.textCaptions.empty());  // asked for nothing
    QVERIFY(!rig.form->State().Contest.InProgress);
    QCOMPARE(rig.Text("EditK3x3"), QString("12.34 "));
    rig.Act(4)->trigger();
    QCOMPARE(rig.Text("Edit3x3"), QString("BW12.34 "));
}

void ContestWindowTest::pageLockAndResetDuringARun() {
    WindowRig rig;
    Import(rig);
    QVERIFY(rig.TimedSolve(12000));
    rig.ShowTab(T3);
    QCOMPARE(rig.dialogs.messages, std::vector<std::string>{"JSCC計測中です。"});
    QCOMPARE(rig.form->ActiveKind(), std::optional(PuzzleKind::Jscc));
    QVERIFY(rig.Act(15)->isVisible());

    rig.Act(6)->trigger();  // reset ends the run and clears the page on show
    QVERIFY(!rig.form->State().Contest.InProgress);
    QCOMPARE(rig.Text("StatusPanel3"), QString());
    QCOMPARE(rig.Text("Edit90x90"), QString());
    QCOMPARE(rig.Text("Memo90x90"), QString());
    QVERIFY(rig.Act(7)->isEnabled());
    QVERIFY(!rig.Act(17)->isEnabled());
    rig.ShowTab(T3);
    QCOMPARE(rig.form->ActiveKind(), std::optional(PuzzleKind::Cube3));
}

void ContestWindowTest::importOverEarlierResultsAsksFirst() {
    WindowRig rig;
    Import(rig, "1= R U\n");
    QVERIFY(rig.TimedSolve(12000));
    QCOMPARE(rig.Text("Edit90x90"), QString("BW12.00 "));
    // A reset on another page enables the import and leaves the results.
    rig.ShowTab(T3);
    rig.Act(6)->trigger();
    rig.ShowTab(TJscc);
    QVERIFY(rig.Act(7)->isEnabled());

    rig.dialogs.answers.push_back(Answer::Cancel);
    Import(rig, "1= F B\n2= L R\n");
    QCOMPARE(rig.dialogs.questions.size(), size_t(1));
    QCOMPARE(rig.Text("Edit90x90"), QString("BW12.00 "));
    QVERIFY(!rig.form->State().Contest.InProgress);

    rig.dialogs.answers.push_back(Answer::Ok);
    Import(rig, "1= F B\n2= L R\n");
    QCOMPARE(rig.dialogs.questions.size(), size_t(2));
    // The results are kept as a report text in the backup folder, named in the question.
    const QDir backups(rig.Path("murvo-backups"));
    const QStringList kept = backups.entryList({"murvo-*-jscc.txt"}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QVERIFY2(
        rig.dialogs.questions[1].find(backups.filePath(kept[0]).toStdString()) != std::string::npos,
        rig.dialogs.questions[1].c_str());
    QFile results(backups.filePath(kept[0]));
    QVERIFY(results.open(QIODevice::ReadOnly));
    QCOMPARE(results.readAll(), QByteArray("NoName\r\nN/A\r\n((12.00)) \r\n\r\n"));
    QCOMPARE(rig.Text("Edit90x90"), QString());
    QCOMPARE(rig.Text("Lbl90Num"), QString("0"));
    QCOMPARE(rig.Text("Memo90x90"), QString("F B "));
    QVERIFY(rig.form->State().Contest.InProgress);
}

void ContestWindowTest::reportShowsThePage() {
    WindowRig rig("[DATA]\nNAME=\x91\xBE\x98\x59\nSAVEDIR=/usr/share\n");
    Import(rig, "1= R U\n2= F B\n");
    QVERIFY(rig.TimedSolve(13450));
    QVERIFY(rig.TimedSolve(12040));
    const QString file = rig.Path("report.txt");
    rig.dialogs.paths.push_back(file.toStdString());
    bool seen = false;
    OnNextModal([&](QWidget* w) {
        auto* d = qobject_cast<TForm5*>(w);
        QVERIFY(d);
        seen = true;
        QCOMPARE(d->windowTitle(), QString("JSCC報告 スピードキュービング選手権"));
        QCOMPARE(d->pos(), rig.form->pos() + QPoint(24, 24));
        QCOMPARE(d->findChild<QLineEdit*>("LabeledEdit1")->text(), QString("太郎"));
        QCOMPARE(d->findChild<QLineEdit*>("LabeledEdit2")->text(), QString("N/A"));
        QCOMPARE(d->findChild<QLineEdit*>("LabeledEdit3")->text(), QString("(13.45) (12.04) "));
        d->findChild<QPushButton*>("Button1")->click();
        QVERIFY(d->isVisible());  // saving leaves it open
    });
    rig.Find<QPushButton>("Button34")->click();
    QVERIFY(seen);
    QCOMPARE(rig.dialogs.fileDialogs.at(0).StartDir, std::string("/usr/share"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("\x91\xBE\x98\x59\r\nN/A\r\n(13.45) (12.04) \r\n\r\n"));
}

void ContestWindowTest::menuItemsFollowTheActions() {
    WindowRig rig;
    auto* importItem = rig.form->findChild<QAction*>("Action7Menu");
    auto* reportItem = rig.form->findChild<QAction*>("Action17Menu");
    QVERIFY(importItem && reportItem);
    QVERIFY(!reportItem->isEnabled());
    rig.ShowTab(TJscc);
    rig.dialogs.texts.push_back(std::string("1= R U\n"));
    importItem->trigger();
    QVERIFY(rig.form->State().Contest.InProgress);
    QVERIFY(!importItem->isEnabled());
    QVERIFY(rig.TimedSolve(10000));
    QVERIFY(reportItem->isEnabled());
}

QTEST_MAIN(ContestWindowTest)
#include "ContestWindowTest.moc"

void ContestWindowTest::contestTextsFit() {
    InstallFontSubstitutes();
    for (int count : {12, 49, 1000}) {
        WindowRig rig;
        std::string reminder = "第3回 松山記念大会\r\n";
        for (int i = 1; i <= count; ++i) reminder += std::to_string(i) + "= R U F2 B' D L2\r\n";
        Import(rig, (reminder + "\r\nEnd\r\n").c_str());
        QCOMPARE(rig.Text("StatusPanel3"), QString("JSCC計測中"));
        const QStringList cut = CutTexts(rig.form.get(), {"EditJSCC"});
        QVERIFY2(cut.isEmpty(), qPrintable(QString::number(count) + ": " + cut.join("; ")));
        // The whole text stays at hand where the control shows less.
        QCOMPARE(rig.Find<QLabel>("LblJSCCAverageOf")->text(), QString("Average of %1").arg(count));
    }
}
