// Qt's own dialogs speak Japanese once its translations are installed: the
// buttons of a question box, the file chooser's labels and buttons.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "platform/Translations.h"

using namespace murvo;

class TranslationsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(InstallQtJapanese(*QCoreApplication::instance())); }

    void questionBoxButtons() {
        QMessageBox box(QMessageBox::Question, "t", "q",
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QString("キャンセル"));
        for (auto b : {QMessageBox::Yes, QMessageBox::No}) {
            const QString text = box.button(b)->text();
            QVERIFY2(text.contains(QRegularExpression("[\\x{3040}-\\x{30ff}]")), qPrintable(text));
        }
    }

    void fileDialogTexts() {
        for (auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
            QFileDialog dialog(nullptr, "t", QDir::tempPath());
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setAcceptMode(mode);
            const QString lookIn = dialog.findChild<QLabel*>("lookInLabel")->text();
            const QString fileName = dialog.findChild<QLabel*>("fileNameLabel")->text();
            QVERIFY2(lookIn != "Look in:" && !lookIn.isEmpty(), qPrintable(lookIn));
            QVERIFY2(fileName != "File &name:" && !fileName.isEmpty(), qPrintable(fileName));
            auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
            QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QString("キャンセル"));
            const QString accept = buttons->buttons().first()->text();
            for (const char* english : {"&Open", "&Save", "Open", "Save"})
                QVERIFY2(accept != english, qPrintable(accept));
        }
    }
};

QTEST_MAIN(TranslationsTest)
#include "TranslationsTest.moc"
