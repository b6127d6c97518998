// The main window's reports and scramble files: what the report dialog
// shows and saves, what a scramble file round trip does to each cube page,
// and every file the actions refuse, left as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/Main.h"
#include "jscc/ui/JSCC.h"
#include "storage/PageReport.h"
#include "storage/ScrambleFile.h"
#include "support/FakePorts.h"

using namespace murvo;
using murvo::testing::FakeTicks;
using murvo::testing::FixedCalendar;
using murvo::testing::RecordingSound;
using murvo::testing::ScriptedDialogs;

namespace {

enum Tab { T3 = 0, T2 = 1, T4 = 2, T5 = 3, TJscc = 4, TFewest = 5 };
const std::pair<Tab, PuzzleKind> kCubeTabs[] = {{T3, PuzzleKind::Cube3},
                                                {T2, PuzzleKind::Cube2},
                                                {T4, PuzzleKind::Cube4},
                                                {T5, PuzzleKind::Cube5}};

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

QString Joined(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& l : lines) out << QString::fromStdString(l);
    return out.join('\n');
}

// A started main window in a folder of its own, with a user and a save folder.
class Rig {
  public:
    explicit Rig(const QByteArray& extraSettings = {}) {
        WriteAll(dir.filePath("murvo.ini"),
                 "[DATA]\nNAME=Taro\nSAVEDIR=" + dir.path().toUtf8() + "\n" + extraSettings);
        form = std::make_unique<TForm1>(AppPorts{ticks, sound, dialogs, &calendar},
                                        dir.filePath("murvo").toStdString());
        form->show();
        while (!form->SplashTick()) {
        }
        QCoreApplication::processEvents();
    }

    template <class W = QWidget>
    W* Get(const QString& name) const {
        W* w = form->findChild<W*>(name);
        if (!w) qWarning("no control %s", qPrintable(name));
        return w;
    }
    QAction* Act(int n) const { return Get<QAction>(QStringLiteral("Action%1").arg(n)); }
    void ShowTab(Tab t) { Get<QTabWidget>("PageControl1")->setCurrentIndex(t); }
    QString Memo(PuzzleKind k) const {
        return Get<QPlainTextEdit>("Memo" + QString::fromStdString(NameInfix(k)))->toPlainText();
    }
    QString Name(PuzzleKind k) const {
        return Get<QLineEdit>("Edit" + QString::fromStdString(NameInfix(k)) + "Name")->text();
    }
    // The colours of the page's net, cell by cell.
    QList<QColor> Net(PuzzleKind k) const {
        const QRegularExpression cell(
            QStringLiteral("^Pan%1C\\d+$").arg(QString::fromStdString(LabelPrefix(k))));
        QList<QColor> colours;
        for (QWidget* w : form->findChildren<QWidget*>(cell))
            colours << w->palette().color(QPalette::Window);
        return colours;
    }
    // A solve of `ms` milliseconds recorded on the page on show.
    void Solve(uint32_t ms) {
        ticks.now += 5000;
        Act(1)->trigger();
        ticks.now += ms;
        Act(1)->trigger();
        Act(4)->trigger();
    }
    const PuzzlePage& Page(PuzzleKind k) const { return form->State().Pages.Page(k); }
    QString File(const char* name) const { return dir.filePath(name); }

    // Runs `act` on the text dialog that `trigger` opens; false when none opened.
    bool WithReportDialog(const std::function<void()>& trigger,
                          const std::function<void(TForm3*)>& act) {
        bool shown = false;
        // Bound to a local object: when no dialog opened, the check must not
        // run later, once this frame is gone.
        QObject scope;
        QTimer::singleShot(0, &scope, [&] {
            auto* d = qobject_cast<TForm3*>(QApplication::activeModalWidget());
            shown = d != nullptr;
            if (d) act(d);
            // Still open after a failed step: closed, so the test cannot hang.
            QTimer::singleShot(0, [open = QPointer<TForm3>(d)] {
                if (open && open->isVisible()) open->done(0);
            });
        });
        trigger();
        return shown;
    }

    QTemporaryDir dir;
    FakeTicks ticks;
    RecordingSound sound;
    ScriptedDialogs dialogs;
    FixedCalendar calendar;
    std::unique_ptr<TForm1> form;
};

}  // namespace

class ReportsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void reportButtonsFollowTheRecords();
    void recentReportIsShownAndSaved_data();
    void recentReportIsShownAndSaved();
    void rollingReportListsTheRecord();
    void reportsDoNothingOffTheCubePages();
    void scrambleRoundTripOnEveryCubePage();
    void loadShowsTheSavedNameAndFocus();
    void loadRefusalsChangeNothing();
    void saveRefusalsLeaveTheFileAsItWas();
    void scrambleFilesDoNothingOffTheCubePages();
};

void ReportsWindowTest::reportButtonsFollowTheRecords() {
    Rig rig;
    QVERIFY(!rig.Get("Btn3DSave")->isEnabled());
    QVERIFY(!rig.Get("Btn3RASave")->isEnabled());
    for (int i = 1; i <= 5; ++i) {
        rig.Solve(10000 + 100 * i);
        QVERIFY(rig.Get("Btn3DSave")->isEnabled());
        QCOMPARE(rig.Get("Btn3RASave")->isEnabled(), i >= 5);
        QVERIFY(!rig.Get("Btn2DSave")->isEnabled());
    }
    // A reset empties the list but keeps the rolling record.
    rig.Act(6)->trigger();
    QVERIFY(!rig.Get("Btn3DSave")->isEnabled());
    QVERIFY(rig.Get("Btn3RASave")->isEnabled());
}

void ReportsWindowTest::recentReportIsShownAndSaved_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("meanLine");
    QTest::newRow("3x3x3, Japanese labels") << int(T3) << false << "平均 : 11.00";
    QTest::newRow("4x4x4, English labels") << int(T4) << true << "Average : 00:11.00";
}

void ReportsWindowTest::recentReportIsShownAndSaved() {
    QFETCH(int, tab);
    QFETCH(bool, english);
    QFETCH(QString, meanLine);
    Rig rig(english ? "ENGLISH=1\n" : "");
    rig.ShowTab(Tab(tab));
    const PuzzleKind kind = kCubeTabs[tab].second;
    for (uint32_t ms : {12000u, 10000u, 11000u}) rig.Solve(ms);
    const QString saved = rig.File("report.any");
    rig.dialogs.paths = {saved.toStdString()};

    const std::vector<std::string> expected =
        RecentReport(rig.Page(kind), {"2026/12/15 14:05:09", "Taro", english});
    QString shown;
    const bool opened = rig.WithReportDialog(
        [&] {
            rig.Get<QPushButton>("Btn" + QString::number(tab == T3 ? 3 : 4) + "DSave")->click();
        },
        [&](TForm3* d) {
            QCOMPARE(d->windowTitle(), QString("保存データ"));
            QCOMPARE(d->ExportKind(), CubeOrder(kind));
            shown = d->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
            d->findChild<QPushButton*>("Button1")->click();
            QVERIFY(d->isVisible());
            d->findChild<QPushButton*>("Button2")->click();
        });
    QVERIFY(opened);
    QCOMPARE(shown, Joined(expected));
    const QStringList lines = shown.split('\n');
    QCOMPARE(lines.value(0), QString("---------- Murvo Report - 2026/12/15 14:05:09 ----------"));
    QCOMPARE(lines.value(2), QString("Taro"));
    QCOMPARE(lines.value(7), meanLine);
    QCOMPARE(lines.mid(12).size(), 3);
    QCOMPARE(ReadAll(saved), QByteArray::fromStdString(ReportFileBytes(expected)));
    const FileDialogSpec& spec = rig.dialogs.fileDialogs.at(0);
    QCOMPARE(spec.DefaultExt, ReportDialogFor(CubeOrder(kind)).DefaultExtension);
    QCOMPARE(spec.StartDir, rig.dir.path().toStdString());
    QCOMPARE(rig.form->focusWidget(), rig.Get("Button3"));
}

void ReportsWindowTest::rollingReportListsTheRecord() {
    Rig rig;
    for (uint32_t ms : {20000u, 19000u, 18000u, 17000u, 16000u, 40000u, 40000u}) rig.Solve(ms);
    QCOMPARE(rig.Page(PuzzleKind::Cube3).RollingCount, 5);
    QString shown;
    QVERIFY(rig.WithReportDialog([&] { rig.Get<QPushButton>("Btn3RASave")->click(); },
                                 [&](TForm3* d) {
                                     QCOMPARE(d->windowTitle(), QString("RAデータ保存"));
                                     shown = d->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
                                 }));
    const QStringList lines = shown.split('\n');
    QCOMPARE(lines.value(0),
             QString("---------- Murvo RA Report - 2026/12/15 14:05:09 ----------"));
    QCOMPARE(lines.value(5), QString("Average of 5 : 18.00"));
    QCOMPARE(lines.mid(12).join('|').remove(QRegularExpression(" : .*?(?=\\||$)")),
             QString("1) (20.00)|2) 19.00|3) 18.00|4) 17.00|5) (16.00)"));
}

void ReportsWindowTest::reportsDoNothingOffTheCubePages() {
    Rig rig;
    for (Tab t : {TJscc, TFewest}) {
        rig.ShowTab(t);
        for (int action : {12, 16})
            QVERIFY(!rig.WithReportDialog([&] { rig.Act(action)->trigger(); }, [](TForm3*) {}));
    }
}

void ReportsWindowTest::scrambleRoundTripOnEveryCubePage() {
    Rig rig;
    for (const auto& [tab, kind] : kCubeTabs) {
        const QString n = QString::fromStdString(NameInfix(kind));
        rig.ShowTab(tab);
        rig.Act(9)->trigger();
        const QString memo = rig.Memo(kind);
        const QList<QColor> net = rig.Net(kind);
        QVERIFY(!memo.isEmpty());
        QVERIFY(!net.isEmpty());

        const QString path = rig.File(qPrintable("saved." + n));
        rig.dialogs.fileDialogs.clear();
        rig.dialogs.paths = {path.toStdString()};
        rig.Act(13)->trigger();
        const ScrambleDialogSpec d = ScrambleDialogFor(kind);
        QCOMPARE(rig.dialogs.fileDialogs.size(), size_t(1));
        QCOMPARE(rig.dialogs.fileDialogs[0].Title, std::string("データ保存"));
        QCOMPARE(rig.dialogs.fileDialogs[0].Filter, d.SaveFilter);
        QCOMPARE(rig.dialogs.fileDialogs[0].DefaultExt, d.DefaultExtension);
        QCOMPARE(rig.dialogs.fileDialogs[0].StartDir, rig.dir.path().toStdString());
        QCOMPARE(rig.form->focusWidget(), rig.Get("Button3"));

        rig.Act(9)->trigger();
        QVERIFY(rig.Memo(kind) != memo);
        rig.dialogs.paths = {path.toStdString()};
        rig.Act(11)->trigger();
        QCOMPARE(rig.dialogs.fileDialogs.size(), size_t(2));
        QCOMPARE(rig.dialogs.fileDialogs[1].Title, std::string("データ開く"));
        QCOMPARE(rig.dialogs.fileDialogs[1].Filter, d.LoadFilter);
        // A generated scramble may end in a space (a paired move "U' D "); the
        // file keeps values without the blanks around them.
        const QString kept = memo.trimmed();
        QCOMPARE(rig.Memo(kind), kept);
        QCOMPARE(rig.Page(kind).ScrambleText, kept.toStdString());
        QCOMPARE(rig.Net(kind), net);
        QCOMPARE(rig.Name(kind), QString("Taro"));
        QCOMPARE(rig.form->focusWidget(), rig.Get("Button3"));
        QVERIFY(rig.Act(13)->isEnabled());
    }
    QVERIFY(rig.dialogs.messages.empty());
}

void ReportsWindowTest::loadShowsTheSavedNameAndFocus() {
    Rig rig("[INSPECTION]\nSECOND=0\n");  // no inspection: the focus goes to the start button
    WriteAll(rig.File("hand.s2x"), "[2x2]\nNAME=Hanako\nSCRAMBLE=R U R' U'\n");
    rig.ShowTab(T2);
    rig.dialogs.paths = {rig.File("hand.s2x").toStdString()};
    rig.Act(11)->trigger();
    QCOMPARE(rig.Memo(PuzzleKind::Cube2), QString("R U R' U'"));
    QCOMPARE(rig.Name(PuzzleKind::Cube2), QString("Hanako"));
    QCOMPARE(rig.Page(PuzzleKind::Cube2).ScramblerName, std::string("Hanako"));
    QCOMPARE(rig.form->focusWidget(), rig.Get("Button1"));
    // Cancelling the dialog changes nothing and still moves the focus.
    rig.Get("Memo2x2")->setFocus();
    rig.Act(11)->trigger();
    QCOMPARE(rig.Memo(PuzzleKind::Cube2), QString("R U R' U'"));
    QCOMPARE(rig.form->focusWidget(), rig.Get("Button1"));
}

void ReportsWindowTest::loadRefusalsChangeNothing() {
    Rig rig;
    rig.ShowTab(T4);
    rig.Act(9)->trigger();
    const QString memo = rig.Memo(PuzzleKind::Cube4);
    const QList<QColor> net = rig.Net(PuzzleKind::Cube4);
    WriteAll(rig.File("three.s3x"), "[3x3]\nNAME=A\nSCRAMBLE=R U\n");
    QVERIFY(QDir(rig.dir.path()).mkdir("folder.s4x"));
    QCOMPARE(mkfifo(rig.File("pipe.s4x").toLocal8Bit().constData(), 0644), 0);
    WriteAll(rig.File("huge.s4x"), "[4x4]\n");
    QCOMPARE(truncate(rig.File("huge.s4x").toLocal8Bit().constData(), 64 << 20), 0);

    const char* names[] = {"three.s3x", "folder.s4x", "pipe.s4x", "huge.s4x", "missing.s4x"};
    for (const char* name : names) {
        rig.dialogs.messages.clear();
        rig.dialogs.paths = {rig.File(name).toStdString()};
        QElapsedTimer clock;
        clock.start();
        rig.Act(11)->trigger();
        QVERIFY2(clock.elapsed() < 1000, name);
        QCOMPARE(rig.dialogs.messages.size(), size_t(1));
        const QString message = QString::fromStdString(rig.dialogs.messages[0]);
        QVERIFY2(message.contains(rig.File(name)), qPrintable(message));
        if (QString(name) == "three.s3x") QVERIFY(message.contains("4x4x4"));
        QCOMPARE(rig.Memo(PuzzleKind::Cube4), memo);
        QCOMPARE(rig.Net(PuzzleKind::Cube4), net);
        QCOMPARE(rig.Name(PuzzleKind::Cube4), QString("Taro"));
    }
}

void ReportsWindowTest::saveRefusalsLeaveTheFileAsItWas() {
    Rig rig;
    rig.Solve(12000);
    const QByteArray report = QByteArray::fromStdString(
        ReportFileBytes(RecentReport(rig.Page(PuzzleKind::Cube3), {"x", "Taro", false})));
    WriteAll(rig.File("report.3x3"), report);
    const QByteArray settings = ReadAll(rig.File("murvo.ini"));
    const QByteArray records = ReadAll(rig.File("murvo.adf"));
    QVERIFY(!records.isEmpty());
    for (const char* name : {"report.3x3", "murvo.ini", "murvo.adf"}) {
        rig.dialogs.messages.clear();
        rig.dialogs.paths = {rig.File(name).toStdString()};
        rig.Act(13)->trigger();
        QCOMPARE(rig.dialogs.messages.size(), size_t(1));
        QVERIFY(QString::fromStdString(rig.dialogs.messages[0]).contains(rig.File(name)));
    }
    QCOMPARE(ReadAll(rig.File("report.3x3")), report);
    QCOMPARE(ReadAll(rig.File("murvo.ini")), settings);
    QCOMPARE(ReadAll(rig.File("murvo.adf")), records);
}

void ReportsWindowTest::scrambleFilesDoNothingOffTheCubePages() {
    Rig rig;
    for (Tab t : {TJscc, TFewest}) {
        rig.ShowTab(t);
        rig.dialogs.paths = {rig.File("x.s3x").toStdString(), rig.File("x.s3x").toStdString()};
        rig.Act(13)->trigger();
        rig.Act(11)->trigger();
    }
    QVERIFY(rig.dialogs.fileDialogs.empty());
    QVERIFY(!QFile::exists(rig.File("x.s3x")));
}

QTEST_MAIN(ReportsWindowTest)
#include "ReportsWindowTest.moc"
