// The report dialog alone: its boxes, focus and tab order, saving (twice,
// cancelled, refused) and closing without saving.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "jscc/ui/Tojscc.h"
#include "support/FakePorts.h"

using namespace murvo;
using namespace murvo::testing;

namespace {

JsccReport Sample() {
    JsccReport r;
    r.Caption = kSpeedReportCaption;
    r.ResultLabel = "平均";
    r.DetailLabel = "個々のタイム";
    r.Name = "Taro";
    r.Result = "13.49";
    r.Details = "13.45 (12.04) (16.20) ";
    return r;
}

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

}  // namespace

class ReportDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void showsTheReport();
    void focusAndTabOrder();
    void savesTheTextsOfTheMoment();
    void cancelledSaveWritesNothing();
    void refusedWriteKeepsTheDialog();
    void escapeClosesWithoutSaving();
};

void ReportDialogTest::showsTheReport() {
    ScriptedDialogs dialogs;
    TForm5 d(Sample(), dialogs, {});
    d.show();
    QCOMPARE(d.windowTitle(), QString("JSCC報告 スピードキュービング選手権"));
    QCOMPARE(d.size(), QSize(428, 215));
    const struct {
        const char* label;
        const char* text;
        int width;
    } rows[] = {{"氏名（ハンドルネーム）", "Taro", 121},
                {"平均", "13.49", 121},
                {"個々のタイム", "13.45 (12.04) (16.20) ", 400},
                {"コメント", "", 400}};
    int lastTop = -1;
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("LabeledEdit%1").arg(i + 1);
        auto* e = d.findChild<QLineEdit*>(name);
        auto* l = d.findChild<QLabel*>(name + "Label");
        QVERIFY2(e && l, qPrintable(name));
        QCOMPARE(l->text(), QString(rows[i].label));
        QCOMPARE(e->text(), QString(rows[i].text));
        QCOMPARE(e->width(), rows[i].width);
        QVERIFY(e->y() > lastTop);  // one below the other
        lastTop = e->y();
    }
    QCOMPARE(d.findChild<QPushButton*>("Button1")->text(), QString("保存"));
    QCOMPARE(d.findChild<QPushButton*>("Button2")->text(), QString("閉じる"));
}

void ReportDialogTest::focusAndTabOrder() {
    ScriptedDialogs dialogs;
    TForm5 d(Sample(), dialogs, {});
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(d.focusWidget()->objectName(), QString("LabeledEdit4"));
    QStringList order;
    QWidget* w = d.findChild<QWidget*>("LabeledEdit4");
    for (int i = 0; i < 5; ++i) {
        w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
        order << w->objectName();
    }
    QCOMPARE(order,
             (QStringList{"LabeledEdit1", "LabeledEdit2", "LabeledEdit3", "Button1", "Button2"}));
    QVERIFY(d.findChild<QLineEdit*>("LabeledEdit4")->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(!d.findChild<QLineEdit*>("LabeledEdit2")->testAttribute(Qt::WA_InputMethodEnabled));
}

void ReportDialogTest::savesTheTextsOfTheMoment() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    int asked = 0;
    TForm5 d(Sample(), dialogs, [&] {
        ++asked;
        return dir.path().toStdString();
    });
    d.show();
    const QString file = dir.filePath("report.txt");
    dialogs.paths.push_back(file.toStdString());
    d.findChild<QLineEdit*>("LabeledEdit4")->setText("よろしく");
    d.findChild<QPushButton*>("Button1")->click();
    QVERIFY(d.isVisible());
    QCOMPARE(Read(file), QByteArray("Taro\r\n13.49\r\n13.45 (12.04) (16.20) \r\n"
                                    "\x82\xE6\x82\xEB\x82\xB5\x82\xAD\r\n"));
    QCOMPARE(asked, 1);
    QCOMPARE(dialogs.fileDialogs.at(0).StartDir, dir.path().toStdString());
    QCOMPARE(dialogs.fileDialogs.at(0).DefaultExt, std::string("txt"));

    // Edited and saved again over the same file.
    dialogs.paths.push_back(file.toStdString());
    d.findChild<QLineEdit*>("LabeledEdit1")->setText("Hanako");
    d.findChild<QLineEdit*>("LabeledEdit4")->clear();
    d.findChild<QPushButton*>("Button1")->click();
    QCOMPARE(Read(file), QByteArray("Hanako\r\n13.49\r\n13.45 (12.04) (16.20) \r\n\r\n"));
    QCOMPARE(asked, 2);  // the save folder is read afresh
}

void ReportDialogTest::cancelledSaveWritesNothing() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    TForm5 d(Sample(), dialogs, [&] { return dir.path().toStdString(); });
    d.show();
    dialogs.paths.push_back(std::nullopt);
    d.findChild<QPushButton*>("Button1")->click();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{});
    QVERIFY(dialogs.messages.empty());
    QVERIFY(d.isVisible());
}

void ReportDialogTest::refusedWriteKeepsTheDialog() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    TForm5 d(Sample(), dialogs, {});
    d.show();
    const QString file = dir.filePath("no-such-folder/report.txt");
    dialogs.paths.push_back(file.toStdString());
    d.findChild<QLineEdit*>("LabeledEdit4")->setText("kept");
    d.findChild<QPushButton*>("Button1")->click();
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QVERIFY(QString::fromStdString(dialogs.messages[0]).contains(file));
    QVERIFY(d.isVisible());
    QCOMPARE(d.findChild<QLineEdit*>("LabeledEdit4")->text(), QString("kept"));
}

void ReportDialogTest::escapeClosesWithoutSaving() {
    ScriptedDialogs dialogs;
    TForm5 d(Sample(), dialogs, {});
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(dialogs.fileDialogs.empty());

    TForm5 again(Sample(), dialogs, {});
    again.show();
    again.findChild<QPushButton*>("Button2")->click();
    QVERIFY(!again.isVisible());
    QVERIFY(dialogs.fileDialogs.empty());
}

QTEST_MAIN(ReportDialogTest)
#include "ReportDialogTest.moc"
