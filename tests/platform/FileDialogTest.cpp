// The file dialogs list the files their filter names: the bar form of the
// ports, converted for Qt, in a folder holding one file of every kind. The
// scramble files' and the reports' filters are all here.
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include "history/TransferDialogs.h"
#include "history/ui/ProgressChart.h"
#include "jscc/JsccReport.h"
#include "platform/QtPorts.h"
#include "setup/SetupRules.h"
#include "storage/PageReport.h"
#include "storage/ScrambleFile.h"

using namespace murvo;

namespace {

const char* const kFolderFiles[] = {"a.s3x", "b.3x3", "c.s2x", "d.2x2", "e.s4x", "f.4x4",  "g.s5x",
                                    "h.5x5", "i.txt", "j.wav", "noext", "k.csv", "l.json", "m.png"};

// Names listed by a dialog on its first filter, once the folder has loaded.
QStringList Listed(QFileDialog& dialog) {
    auto* view = dialog.findChild<QListView*>("listView");
    if (!view) return {"<no list view>"};
    QStringList names;
    QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
        names << model->index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

}  // namespace

class FileDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void filterConvertsToQtForm_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("patterns in the text")
            << "3x3x3スクランブル (*.s3x;*.3x3)|*.s3x;*.3x3|"
               "すべてのファイル (*.*)|*.*"
            << "3x3x3スクランブル (*.s3x *.3x3);;すべてのファイル (*)";
        QTest::newRow("text without patterns") << "Text|*.txt"
                                               << "Text (*.txt)";
        QTest::newRow("odd piece dropped") << "Text|*.txt|Lone"
                                           << "Text (*.txt)";
    }
    void filterConvertsToQtForm() {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(ToQtFilter(filter.toStdString()), expected);
    }

    // Every filter the program hands to a file dialog.
    void dialogListsTheRightFiles_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("listed");
        const QStringList all = [] {
            QStringList names;
            for (const char* f : kFolderFiles) names << f;
            names.sort();
            return names;
        }();
        for (PuzzleKind kind : kCubeKinds) {
            const ScrambleDialogSpec d = ScrambleDialogFor(kind);
            const QString n = QString::number(KindNumber(kind));
            const QString scramble = "s" + n + "x", report = n + "x" + n;
            QTest::newRow(qPrintable("save " + scramble))
                << QString::fromStdString(d.SaveFilter) << QStringList{Named(scramble)};
            QTest::newRow(qPrintable("load " + scramble))
                << QString::fromStdString(d.LoadFilter)
                << QStringList{Named(scramble), Named(report)};
            QTest::newRow(qPrintable("report " + report))
                << QString::fromStdString(ReportDialogFor(KindNumber(kind)).Filter)
                << QStringList{Named(report)};
        }
        QTest::newRow("contest report") << QString::fromUtf8(kReportFilter) << QStringList{"i.txt"};
        QTest::newRow("sound") << QString::fromStdString(SoundDialogSpec("", "").Filter)
                               << QStringList{"j.wav"};
        QTest::newRow("export") << QString(kExportFilter) << QStringList{Named("txt")};
        QTest::newRow("import") << QString(kImportFilter)
                                << QStringList{Named("txt"), Named("csv"), Named("json")};
        QTest::newRow("chart picture") << QString(kChartSaveFilter) << QStringList{Named("png")};
        QTest::newRow("everything") << "すべてのファイル (*.*)|*.*" << all;
    }
    void dialogListsTheRightFiles() {
        QFETCH(QString, filter);
        QFETCH(QStringList, listed);
        QTemporaryDir dir;
        for (const char* name : kFolderFiles) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        for (auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
            const auto dialog = MakeFileDialog(
                nullptr, mode, {"データ開く", filter.toStdString(), "", dir.path().toStdString()});
            dialog->setOption(QFileDialog::DontUseNativeDialog);
            dialog->show();
            QTRY_COMPARE(Listed(*dialog), listed);
        }
    }

  private:
    // The file of the folder with that extension.
    static QString Named(const QString& ext) {
        for (const char* f : kFolderFiles)
            if (QString(f).endsWith("." + ext)) return f;
        return "<none>";
    }
};

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
