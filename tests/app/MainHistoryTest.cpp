// The main window's solve history: dates noted as solves are recorded,
// backups before solves are removed, export, import and restore from the
// menu, with the questions answered by the scripted dialogs.
#include <QAbstractButton>
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "app/Main.h"
#include "history/Backups.h"
#include "history/SolveTransfer.h"
#include "history/TransferDialogs.h"
#include "storage/RecordData.h"
#include "storage/SolveHistory.h"
#include "support/FakePorts.h"
#include "support/MainWindowAccess.h"
#include "support/ModalGuard.h"
#include "support/RecordFiles.h"

using namespace murvo;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A started main window in a folder of its own.
struct Rig {
    // prepare lays out the folder further before the window starts.
    explicit Rig(const QByteArray& records = {},
                 const std::function<void(const QDir&)>& prepare = {},
                 std::deque<Answer> answers = {}) {
        dialogs.answers = std::move(answers);
        WriteFile(dir.filePath("murvo.ini"), "[3x3]\nRECORD=3\nTARGETTIME=00:00.01\n");
        if (!records.isEmpty()) WriteFile(dir.filePath("murvo.adf"), records);
        if (prepare) prepare(QDir(dir.path()));
        form = std::make_unique<TForm1>(AppPorts{ticks, sound, dialogs},
                                        dir.filePath("murvo").toStdString());
        form->show();
        while (!form->SplashTick()) {
        }
        QCoreApplication::processEvents();
    }
    QString Path(const char* name) const { return dir.filePath(name); }
    PuzzlePage& Page(PuzzleKind kind) { return MainWindowAccess::State(*form).Pages.Page(kind); }
    QString Label(const char* name) const {
        auto* l = form->findChild<QLabel*>(name);
        return l ? l->text() : QString("<no %1>").arg(name);
    }
    // A stopped time recorded through the record action.
    void Record(const std::string& pending, const std::string& scramble) {
        Page(PuzzleKind::Cube3).ScrambleText = scramble;
        Page(PuzzleKind::Cube3).PendingTime = pending;
        form->Action4Execute();
    }
    void Trigger(const char* name) {
        QAction* a = form->menuBar()->findChild<QAction*>(name);
        QVERIFY2(a, name);
        a->trigger();
    }
    // As the window reads it: after every background write, matched to the logs.
    SolveHistory History() const {
        MainWindowAccess::SettleWrites(*form);
        SolveHistory h;
        LoadHistory(dir.filePath("murvo.hst").toStdString(), h);
        h.Align(form->State().Pages);
        return h;
    }
    std::vector<BackupInfo> Backups() const {
        return ListBackups(BackupPlaceFor(dir.filePath("murvo").toStdString()));
    }

    QTemporaryDir dir;
    testing::FakeTicks ticks;
    testing::RecordingSound sound;
    testing::ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

// Three solves as the record action left them with X = 3.
const QByteArray kThreeSolves =
    "[3x3]\nMEASURED=12.30 W14.14 B11.00\nALLAVERAGE=12.48\nAVERAGEOF=12.30\nFASTEST=11.00\n"
    "SLOWEST=14.14\nRAAVERAGEOF=12.30\nRAFASTEST=11.00\nRASLOWEST=14.14\n"
    "RAMEASURED=12.30 W14.14 B11.00\nRAMCOUNT=3\n0=12.30 : R U\n1=14.14 : F2: P\n2=11.00 : D\n";

}  // namespace

class MainHistoryTest : public QObject {
    Q_OBJECT

  private slots:
    void menuItems() {
        Rig rig;
        QStringList file, tools;
        for (QAction* a : rig.form->menuBar()->findChild<QMenu*>("File1")->actions())
            file << (a->isSeparator() ? "-" : a->text());
        for (QAction* a : rig.form->menuBar()->findChild<QMenu*>("Tool1")->actions())
            tools << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(file.join(" | "),
                 QString("リセット | - | オールクリア | - | ソルブのエクスポート... | "
                         "ソルブのインポート... | バックアップから復元... | - | 終了(&X)"));
        QVERIFY(tools.join(" | ").endsWith("- | 進歩グラフ..."));
    }

    void recordNotesItsDate() {
        Rig rig(kThreeSolves);
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        rig.Record("13.00 ", "B2");
        const qint64 after = QDateTime::currentSecsSinceEpoch();
        const SolveHistory history = rig.History();
        const auto& entries = history.Entries(PuzzleKind::Cube3);
        QCOMPARE(entries.size(), size_t(4));
        QVERIFY(!entries[0].Date);  // recorded before dates were kept
        QCOMPARE(entries[3].LogLine, std::string("13.00 : B2"));
        QVERIFY(entries[3].Date && *entries[3].Date >= before && *entries[3].Date <= after);
    }

    // Reset and all-clear keep a copy of what they remove, and the history
    // follows the log; clearing what is already empty keeps no copy.
    void clearingBacksUpFirst() {
        Rig rig(kThreeSolves);
        rig.Record("13.00 ", "B2");
        MainWindowAccess::SettleWrites(*rig.form);
        PageSet onDisk;  // the file and its journal, as the next start would read them
        QVERIFY(LoadRecordData(rig.Path("murvo.adf").toStdString(), onDisk));
        rig.form->Action8Execute();
        auto backups = rig.Backups();
        QCOMPARE(backups.size(), size_t(1));
        PageSet backedUp;
        QVERIFY(LoadRecordData(backups[0].RecordData, backedUp));
        QVERIFY(!QFile::exists(QString::fromStdString(JournalPath(backups[0].RecordData))));
        for (PuzzleKind kind : kCubeKinds) {
            QCOMPARE(backedUp.Page(kind).SolveLog, onDisk.Page(kind).SolveLog);
            QCOMPARE(backedUp.Page(kind).MeasuredList, onDisk.Page(kind).MeasuredList);
            QCOMPARE(backedUp.Page(kind).RollingList, onDisk.Page(kind).RollingList);
        }
        QCOMPARE(backups[0].SolveCounts.at(PuzzleKind::Cube3), 4);
        QVERIFY(rig.History().Entries(PuzzleKind::Cube3).empty());
        rig.form->Action6Execute();
        rig.form->Action8Execute();
        QCOMPARE(rig.Backups().size(), size_t(1));
    }

    void xChangeBacksUpFirst() {
        Rig rig(kThreeSolves);
        // The X changed by hand; the settings dialog's OK asks, and it is confirmed.
        WriteFile(rig.Path("murvo.ini"), "[3x3]\nRECORD=5\n");
        rig.dialogs.answers = {Answer::Ok};
        murvo::testing::OnNextModal([](QWidget* dialog) {
            if (auto* ok = dialog->findChild<QAbstractButton*>("Button1")) ok->click();
        });
        rig.form->N4Click();
        QCOMPARE(rig.Page(PuzzleKind::Cube3).SolveCount, 0);
        const auto backups = rig.Backups();
        QCOMPARE(backups.size(), size_t(1));
        QCOMPARE(backups[0].SolveCounts.at(PuzzleKind::Cube3), 3);
    }

    // Export, all-clear, import: the statistics as before; the second import
    // adds nothing.
    void exportClearImport() {
        Rig rig(kThreeSolves);
        rig.Record("13.00 ", "B2");
        const PuzzlePage before = rig.Page(PuzzleKind::Cube3);
        const QString file = rig.Path("out.csv");
        rig.dialogs.paths = {file.toStdString()};
        rig.Trigger("ExportSolves");
        QCOMPARE(rig.dialogs.fileDialogs.back().Filter, std::string(kExportFilter));
        QVERIFY(ReadFile(file).startsWith("No.;Time;Comment;Scramble;Date;P.1\r\n1;12.30;"));

        rig.form->Action8Execute();
        rig.dialogs.paths = {file.toStdString()};
        rig.dialogs.answers = {Answer::Yes};
        rig.Trigger("ImportSolves");
        QCOMPARE(rig.dialogs.fileDialogs.back().Filter, std::string(kImportFilter));
        QVERIFY(
            QString::fromStdString(rig.dialogs.questions.back()).contains("4 solves, 1 +2, 0 DNF"));
        const PuzzlePage& after = rig.Page(PuzzleKind::Cube3);
        QCOMPARE(after.SolveLog, before.SolveLog);
        QCOMPARE(after.MeasuredList, before.MeasuredList);
        QCOMPARE(after.AverageOf, before.AverageOf);
        QCOMPARE(after.Fastest, before.Fastest);
        QCOMPARE(after.AllAverage, before.AllAverage);
        QCOMPARE(after.RollingAverage, before.RollingAverage);
        QCOMPARE(rig.Label("Lbl3Num"), QString("4"));
        QCOMPARE(rig.Label("Lbl3Aver"), QString::fromStdString(before.AverageOf));
        // On disk at once, with the dates.
        PageSet reread;
        QVERIFY(LoadRecordData(rig.Path("murvo.adf").toStdString(), reread));
        QCOMPARE(reread.Page(PuzzleKind::Cube3).SolveLog, before.SolveLog);
        QVERIFY(rig.History().Entries(PuzzleKind::Cube3)[3].Date.has_value());

        const size_t questions = rig.dialogs.questions.size();
        rig.dialogs.paths = {file.toStdString()};
        rig.Trigger("ImportSolves");
        QCOMPARE(rig.dialogs.questions.size(), questions);  // nothing to ask about
        QVERIFY(QString::fromStdString(rig.dialogs.messages.back()).contains("0 solves"));
        QCOMPARE(rig.Page(PuzzleKind::Cube3).SolveCount, 4);
    }

    // The filter chosen decides: "csTimer の CSV" with a name typed without
    // an ending gives name.csv holding CSV; the backup's filter a .txt of JSON.
    void exportFormatFromTheChosenFilter() {
        Rig rig(kThreeSolves);
        rig.dialogs.paths = {rig.Path("name").toStdString(), rig.Path("other.csv").toStdString()};
        rig.dialogs.filters = {1, 0};
        rig.Trigger("ExportSolves");
        QVERIFY(!QFile::exists(rig.Path("name")));
        QVERIFY(
            ReadFile(rig.Path("name.csv")).startsWith("No.;Time;Comment;Scramble;Date;P.1\r\n"));
        rig.Trigger("ExportSolves");
        QVERIFY(ReadFile(rig.Path("other.csv.txt")).startsWith("{\"session1\""));
    }

    // A cancel in the progress dialog while a large file is read: nothing
    // imported, nothing asked.
    void cancelledImportAddsNothing() {
        Rig rig(kThreeSolves);
        const QString file = rig.Path("big.csv");
        {
            std::string csv = "No.;Time;Comment;Scramble;Date;P.1";
            for (int i = 0; i < 400000; ++i)
                csv += "\r\n" + std::to_string(i + 1) + ";12.34;;R U R' U' F2 D" +
                       std::to_string(i) + ";N/A;12.34";
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(csv.data(), static_cast<qint64>(csv.size()));
        }
        rig.dialogs.paths = {file.toStdString()};
        QTimer::singleShot(20, rig.form.get(), [&rig] {
            auto* progress = rig.form->findChild<QProgressDialog*>("ImportProgress");
            if (progress) progress->cancel();
        });
        rig.Trigger("ImportSolves");
        QVERIFY(rig.dialogs.questions.empty());
        QVERIFY(QString::fromStdString(rig.dialogs.messages.back()).contains("取り消しました"));
        QCOMPARE(rig.Page(PuzzleKind::Cube3).SolveCount, 3);
    }

    void importDeclinedOrBadAddsNothing() {
        Rig rig(kThreeSolves);
        const QString file = rig.Path("in.csv");
        WriteFile(file, "No.;Time;Comment;Scramble;Date;P.1\r\n1;9.00;;R;;\r\n2;x;;U;;\r\n");
        rig.dialogs.paths = {file.toStdString()};
        rig.Trigger("ImportSolves");
        QVERIFY(QString::fromStdString(rig.dialogs.messages.back()).contains("3行目"));
        QVERIFY(rig.dialogs.questions.empty());
        WriteFile(file, "No.;Time;Comment;Scramble;Date;P.1\r\n1;9.00;;R;;\r\n");
        rig.dialogs.paths = {file.toStdString()};
        rig.dialogs.answers = {Answer::No};
        rig.Trigger("ImportSolves");
        QCOMPARE(rig.dialogs.questions.size(), size_t(1));
        QCOMPARE(rig.Page(PuzzleKind::Cube3).SolveCount, 3);
    }

    void exportAndImportOnlyOnCubePages() {
        Rig rig(kThreeSolves);
        rig.form->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(4);
        rig.Trigger("ExportSolves");
        rig.Trigger("ImportSolves");
        QCOMPARE(rig.dialogs.messages.size(), size_t(2));
        QVERIFY(rig.dialogs.fileDialogs.empty());
    }

    // The chosen backup comes back after the confirmation; the records it
    // replaces are themselves kept.
    void restoreChosenBackup() {
        Rig rig(kThreeSolves);
        rig.form->Action8Execute();  // backup of the three solves
        rig.Record("20.00 ", "L");
        QCOMPARE(rig.Page(PuzzleKind::Cube3).SolveCount, 1);
        QStringList shown;
        testing::OnNextModal([&](QWidget* box) {
            auto* list = box->findChild<QListWidget*>("BackupList");
            QVERIFY(list);
            for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
            list->setCurrentRow(0);
            qobject_cast<QDialog*>(box)->accept();
        });
        rig.dialogs.answers = {Answer::Yes};
        rig.Trigger("RestoreBackup");
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].contains("3x3x3 3 / 2x2x2 0"));
        QCOMPARE(rig.dialogs.questions.size(), size_t(1));
        QCOMPARE(rig.Page(PuzzleKind::Cube3).SolveCount, 3);
        QCOMPARE(rig.Label("Lbl3Num"), QString("3"));
        const auto backups = rig.Backups();
        QCOMPARE(backups.size(), size_t(2));
        QCOMPARE(backups[0].SolveCounts.at(PuzzleKind::Cube3), 1);  // the one replaced
    }

    // A screen reader says what every control is; labels keep their text
    // (the time, the numbers) as their names and say what they are besides.
    void accessibleNames() {
        Rig rig(kThreeSolves);
        const struct {
            const char* label;
            const char* description;
        } labels[] = {
            {"LabelStW", "タイム"},
            {"Lbl3Best", "直近データ 最速"},
            {"Lbl3RAWorst", "ローリング・アベレージ 最遅"},
            {"Lbl3Num", "計測 完成"},
        };
        for (const auto& l : labels) {
            auto* label = rig.form->findChild<QLabel*>(l.label);
            QVERIFY2(label, l.label);
            QCOMPARE(label->accessibleDescription(), QString(l.description));
            QVERIFY(label->accessibleName().isEmpty());
        }
        QCOMPARE(rig.form->findChild<QWidget*>("Memo3x3")->accessibleName(),
                 rig.form->findChild<QWidget*>("Memo3x3")->statusTip());
        QStringList unnamed;
        for (QWidget* w : rig.form->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(w) || w->inherits("QLineEdit") ||
                                 w->inherits("QPlainTextEdit");
            auto* button = qobject_cast<QAbstractButton*>(w);
            if (control && !w->objectName().startsWith("qt_") && w->accessibleName().isEmpty() &&
                !(button && !button->text().isEmpty()))
                unnamed << w->objectName();
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    }

    // Record data that cannot be read at start: the newest backup that can is
    // offered, and taken on Yes; the unreadable file is kept aside.
    void unreadableRecordsOfferTheNewestBackup() {
        for (Answer answer : {Answer::No, Answer::Yes}) {
            Rig rig(
                {},
                [](const QDir& dir) {
                    QVERIFY(dir.mkpath("murvo.adf"));  // a folder where the file should be
                    QVERIFY(dir.mkpath("murvo-backups"));
                    WriteFile(dir.filePath("murvo-backups/murvo-20261215-215012.adf"),
                              kThreeSolves);
                    QVERIFY(dir.mkpath("murvo-backups/murvo-20261216-000000.adf"));  // unreadable
                },
                {answer});
            QCOMPARE(rig.dialogs.questions.size(), size_t(1));
            const QString question = QString::fromStdString(rig.dialogs.questions[0]);
            QVERIFY2(question.contains("を読み込めませんでした") && question.contains("3x3x3 3 /"),
                     qPrintable(question));
            if (answer == Answer::No) {
                QCOMPARE(rig.Page(PuzzleKind::Cube3).SolveCount, 0);
                QVERIFY(QFileInfo(rig.Path("murvo.adf")).isDir());
                continue;
            }
            QCOMPARE(rig.Page(PuzzleKind::Cube3).SolveCount, 3);
            QCOMPARE(rig.Label("Lbl3Num"), QString("3"));
            QVERIFY(QFileInfo(rig.Path("murvo.adf")).isFile());
            const QStringList aside =
                QDir(rig.Path("murvo-backups")).entryList({"*-unreadable.adf"}, QDir::Dirs);
            QCOMPARE(aside.size(), 1);
        }
    }

    // Run from the user's data folder, the File menu offers to take in a
    // portable folder: nothing changes before the question (which shows the
    // counts) is answered Yes; then the window shows the copied settings and
    // records, and the portable folder is as it was. A portable program has
    // no such item.
    void portableImport() {
        {
            Rig portable;
            QVERIFY(!portable.form->menuBar()->findChild<QAction*>("ImportPortable"));
        }
        QTemporaryDir data, old;
        const QByteArray oldSettings = "[3x3]\nRECORD=3\n[DATA]\nNAME=Old\n";
        WriteFile(old.filePath("murvo.ini"), oldSettings);
        WriteFile(old.filePath("murvo.adf"), kThreeSolves);
        testing::FakeTicks ticks;
        testing::RecordingSound sound;
        testing::ScriptedDialogs dialogs;
        const DataPlace place{data.path().toStdString(), data.filePath("murvo").toStdString(),
                              false};
        TForm1 form(AppPorts{ticks, sound, dialogs}, place, old.path().toStdString());
        form.show();
        while (!form.SplashTick()) {
        }
        // The about box names the data folder.
        QString shown;
        testing::OnNextModal([&](QWidget* box) {
            if (auto* l = box->findChild<QLabel*>("DataFolder")) shown = l->text();
            qobject_cast<QDialog*>(box)->accept();
        });
        form.N1Click();
        QCOMPARE(shown, "データの保存先: " + data.path());

        auto* item = form.menuBar()->findChild<QAction*>("ImportPortable");
        QVERIFY(item);
        QCOMPARE(item->text(), QString("ポータブル版のデータを取り込む..."));

        dialogs.paths = {old.path().toStdString()};
        dialogs.answers = {Answer::No};
        item->trigger();
        QCOMPARE(dialogs.questions.size(), size_t(1));
        const QString question = QString::fromStdString(dialogs.questions[0]);
        QVERIFY2(question.contains(old.path()) && question.contains("3x3x3 3 / 2x2x2 0"),
                 qPrintable(question));
        QCOMPARE(form.State().Pages.Page(PuzzleKind::Cube3).SolveCount, 0);
        QVERIFY(!QFile::exists(data.filePath("murvo.ini")));

        dialogs.paths = {old.path().toStdString()};
        dialogs.answers = {Answer::Yes};
        item->trigger();
        QVERIFY2(dialogs.messages.empty(),
                 dialogs.messages.empty() ? "" : dialogs.messages.front().c_str());
        QCOMPARE(form.State().Pages.Page(PuzzleKind::Cube3).SolveCount, 3);
        QCOMPARE(form.findChild<QLabel*>("Lbl3Num")->text(), QString("3"));
        QCOMPARE(form.State().Display.UserName, std::string("Old"));
        QCOMPARE(ReadFile(data.filePath("murvo.ini")), oldSettings);
        QCOMPARE(ReadFile(old.filePath("murvo.ini")), oldSettings);
        QCOMPARE(ReadFile(old.filePath("murvo.adf")), kThreeSolves);
        QVERIFY(QFile::exists(old.filePath("murvo.adf")));
    }

    void restoreNotConfirmedChangesNothing() {
        Rig rig(kThreeSolves);
        rig.form->Action8Execute();
        testing::OnNextModal([](QWidget* box) { qobject_cast<QDialog*>(box)->accept(); });
        rig.dialogs.answers = {Answer::No};
        rig.Trigger("RestoreBackup");
        QCOMPARE(rig.Page(PuzzleKind::Cube3).SolveCount, 0);
        QCOMPARE(rig.Backups().size(), size_t(1));
    }
};

QTEST_MAIN(MainHistoryTest)
#include "MainHistoryTest.moc"
