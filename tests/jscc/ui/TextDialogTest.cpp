// The text preview dialog in its input mode (what the imports read) and its
// save mode (what the report files hold), driven by its controls' names.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "jscc/ui/JSCC.h"
#include "platform/QtPorts.h"
#include "storage/PageReport.h"
#include "support/FakePorts.h"
#include "support/ModalGuard.h"

using namespace murvo;
using murvo::testing::ScriptedDialogs;

namespace {

QPlainTextEdit* Memo(QWidget* d) { return d->findChild<QPlainTextEdit*>("Memo1"); }
QPushButton* Button(QWidget* d, const char* name) { return d->findChild<QPushButton*>(name); }

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Runs `act` on the modal dialog that `run` opens, then returns what run gave.
std::optional<std::string> WhileModal(const std::function<std::optional<std::string>()>& run,
                                      const std::function<void(TForm3*)>& act) {
    bool found = false;
    // Bound to a local object: when no dialog opened, the check must not run
    // later, once this frame is gone.
    QObject scope;
    QTimer::singleShot(0, &scope, [&] {
        auto* dialog = qobject_cast<TForm3*>(QApplication::activeModalWidget());
        found = dialog != nullptr;
        if (dialog) act(dialog);
        // Still open after a failed step: closed, so that the test cannot hang.
        QTimer::singleShot(0, [open = QPointer<TForm3>(dialog)] {
            if (open && open->isVisible()) open->done(0);
        });
    });
    const auto text = run();
    if (!found) qWarning("no text dialog was shown");
    return found ? text : std::optional<std::string>("<no dialog>");
}

}  // namespace

class TextDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void inputModeControls() {
        QWidget owner;
        owner.move(200, 150);
        TForm3 dialog(&owner);
        dialog.SetInputMode("JSCC取込用");
        QCOMPARE(dialog.windowTitle(), QString("JSCC取込用"));
        QCOMPARE(dialog.size(), QSize(440, 400));
        QCOMPARE(dialog.pos(), owner.pos() + QPoint(24, 24));
        QVERIFY(!Button(&dialog, "BtnPaste")->isHidden());
        QCOMPARE(Button(&dialog, "BtnPaste")->text(), QString("貼り付け"));
        QVERIFY(!Memo(&dialog)->isReadOnly());
        QCOMPARE(Button(&dialog, "Button1")->text(), QString("OK"));
        QCOMPARE(Button(&dialog, "Button2")->text(), QString("キャンセル"));
        // Left to right along the bottom, below the text area.
        const int paste = Button(&dialog, "BtnPaste")->x(), ok = Button(&dialog, "Button1")->x(),
                  cancel = Button(&dialog, "Button2")->x();
        QVERIFY(paste < ok && ok < cancel);
        QVERIFY(Memo(&dialog)->geometry().bottom() < Button(&dialog, "Button1")->y());
    }

    // Tab walks the controls, the text keeps no tab from it; Ctrl+Tab
    // writes one.
    void tabMovesTheFocusAndCtrlTabWritesATab() {
        TForm3 dialog;
        dialog.SetInputMode("JSCC取込用");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        Memo(&dialog)->setFocus();
        QTest::keyClicks(Memo(&dialog), "R U");
        QTest::keyClick(Memo(&dialog), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClicks(Memo(&dialog), "F");
        QCOMPARE(Memo(&dialog)->toPlainText(), QString("R U\tF"));
        QStringList reached;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(Memo(&dialog)->toPlainText(), QString("R U\tF"));
        QVERIFY2(reached.contains("Button1") && reached.contains("Button2"),
                 qPrintable(reached.join(',')));
    }

    // How the dialog is closed decides what the import reads.
    void inputModeClosing_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("kept");
        QTest::newRow("OK keeps the text") << "ok" << true;
        QTest::newRow("title bar keeps the text") << "titlebar" << true;
        QTest::newRow("cancel empties it") << "cancel" << false;
        QTest::newRow("Esc empties it") << "esc" << false;
    }
    void inputModeClosing() {
        QFETCH(QString, how);
        QFETCH(bool, kept);
        QString memoAfter = "<not read>";
        const auto text = WhileModal([] { return TForm3::AskText(nullptr, "Fewest取込用"); },
                                     [&](TForm3* d) {
                                         QCOMPARE(d->windowTitle(), QString("Fewest取込用"));
                                         QTest::keyClicks(Memo(d), "R U R'");
                                         QTest::keyClick(Memo(d), Qt::Key_Return);
                                         QTest::keyClicks(Memo(d), "F2");
                                         if (how == "ok") Button(d, "Button1")->click();
                                         if (how == "titlebar") d->close();
                                         if (how == "cancel") Button(d, "Button2")->click();
                                         if (how == "esc") QTest::keyClick(Memo(d), Qt::Key_Escape);
                                         QVERIFY(!d->isVisible());
                                         memoAfter = Memo(d)->toPlainText();
                                     });
        if (kept) {
            QCOMPARE(text, std::optional<std::string>("R U R'\nF2"));
            QCOMPARE(memoAfter, QString("R U R'\nF2"));
        } else {
            QCOMPARE(text, std::nullopt);
            QCOMPARE(memoAfter, QString());
        }
    }

    // The port the imports call shows this dialog once the program hands it in.
    void portShowsTheDialog() {
        QtDialogs dialogs;
        QCOMPARE(dialogs.AskText("JSCC取込用"), std::nullopt);  // nothing handed in: a cancel
        dialogs.SetTextAsker(&TForm3::AskText);
        const auto text = WhileModal([&] { return dialogs.AskText("JSCC取込用"); },
                                     [](TForm3* d) {
                                         QCOMPARE(d->windowTitle(), QString("JSCC取込用"));
                                         Memo(d)->setPlainText("1. R U");
                                         Button(d, "Button1")->click();
                                     });
        QCOMPARE(text, std::optional<std::string>("1. R U"));
    }

    void pasteReplacesTheSelection() {
        TForm3 dialog;
        dialog.SetInputMode("JSCC取込用");
        QApplication::clipboard()->setText("R U\r\nF2");
        QPlainTextEdit* memo = Memo(&dialog);
        memo->setPlainText("abc XYZ def");
        QTextCursor c = memo->textCursor();
        c.setPosition(4);
        c.setPosition(7, QTextCursor::KeepAnchor);
        memo->setTextCursor(c);
        Button(&dialog, "BtnPaste")->click();
        QCOMPARE(memo->toPlainText(), QString("abc R U\nF2 def"));
        // At the caret when nothing is selected.
        c.setPosition(0);
        memo->setTextCursor(c);
        QApplication::clipboard()->setText(">");
        Button(&dialog, "BtnPaste")->click();
        QCOMPARE(memo->toPlainText(), QString(">abc R U\nF2 def"));
    }

    // A clipboard past the limit is refused with a message, through the
    // button and through the text area's own paste alike; the text stays.
    void hugePasteIsRefusedWithAMessage() {
        TForm3 dialog;
        dialog.SetInputMode("JSCC取込用");
        QPlainTextEdit* memo = Memo(&dialog);
        memo->setPlainText("1. R U");
        QApplication::clipboard()->setText(QString(TForm3::kMaxInputChars, QChar('R')));
        for (const bool button : {true, false}) {
            QString shown;
            testing::OnNextModal([&shown](QWidget* box) {
                if (auto* m = qobject_cast<QMessageBox*>(box)) shown = m->text();
            });
            if (button)
                Button(&dialog, "BtnPaste")->click();
            else
                memo->paste();
            QCOMPARE(shown, QString::fromUtf8(TForm3::kInputTooLargeMessage));
            QCOMPARE(memo->toPlainText(), QString("1. R U"));
        }
        // Within the limit (with the text it replaces) it goes in.
        memo->selectAll();
        QApplication::clipboard()->setText(QString(TForm3::kMaxInputChars - 1, QChar('U')));
        memo->paste();
        QCOMPARE(memo->toPlainText().size(), TForm3::kMaxInputChars - 1);
    }

    void saveModeWritesAsOftenAsAsked() {
        QTemporaryDir dir;
        const QString settings = dir.filePath("murvo.ini");
        QFile s(settings);
        QVERIFY(s.open(QIODevice::WriteOnly));
        s.write("[DATA]\nSAVEDIR=/usr/share\n");
        s.close();

        ScriptedDialogs dialogs;
        const QString first = dir.filePath("a.4x4"), second = dir.filePath("b.4x4");
        dialogs.paths = {first.toStdString(), std::nullopt, second.toStdString()};
        TForm3 dialog;
        const std::vector<std::string> lines = {"---------- Murvo Report - x ----------", "",
                                                "個々のタイム : ", "1) (01:02.03) : Rw U"};
        dialog.SetSaveMode("保存データ", 4, lines, dialogs, settings.toStdString());
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QString("保存データ"));
        QVERIFY(Button(&dialog, "BtnPaste")->isHidden());
        QVERIFY(Memo(&dialog)->isReadOnly());
        QCOMPARE(Button(&dialog, "Button1")->text(), QString("保存"));
        QCOMPARE(dialog.ExportKind(), 4);
        QCOMPARE(Memo(&dialog)->toPlainText(),
                 QString::fromUtf8("---------- Murvo Report - x ----------\n\n個々のタイム : \n"
                                   "1) (01:02.03) : Rw U"));

        for (int i = 0; i < 3; ++i) Button(&dialog, "Button1")->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialogs.fileDialogs.size(), size_t(3));
        const FileDialogSpec& spec = dialogs.fileDialogs[0];
        QCOMPARE(spec.Title, std::string("データ保存"));
        QCOMPARE(spec.DefaultExt, std::string("4x4"));
        QCOMPARE(spec.Filter, std::string("4x4x4データ (*.4x4)|*.4x4|すべてのファイル (*.*)|*.*"));
        QCOMPARE(spec.StartDir, std::string("/usr/share"));
        const QByteArray expected =
            "---------- Murvo Report - x ----------\r\n\r\n"
            "\x8c\xc2\x81\x58\x82\xcc\x83\x5e\x83\x43\x83\x80 : \r\n1) (01:02.03) : Rw U\r\n";
        QCOMPARE(ReadAll(first), expected);
        QCOMPARE(ReadAll(second), expected);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);  // nothing for the cancel
        QVERIFY(dialogs.messages.empty());
    }

    void saveModeRefusalKeepsTheDialogOpen() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("taken.3x3"));
        ScriptedDialogs dialogs;
        dialogs.paths = {dir.filePath("taken.3x3").toStdString()};
        TForm3 dialog;
        dialog.SetSaveMode("RAデータ保存", 3, {"a"}, dialogs,
                           dir.filePath("murvo.ini").toStdString());
        dialog.show();
        Button(&dialog, "Button1")->click();
        QCOMPARE(dialogs.messages.size(), size_t(1));
        QVERIFY(QString::fromStdString(dialogs.messages[0]).contains(dir.filePath("taken.3x3")));
        QVERIFY(dialog.isVisible());
        QCOMPARE(Memo(&dialog)->toPlainText(), QString("a"));
        // No settings file: the program's folder.
        QCOMPARE(dialogs.fileDialogs[0].StartDir, dir.path().toStdString() + "/");
    }

    void textOutsideShiftJisIsToldBeforeSaving() {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        dialogs.paths = {dir.filePath("a.3x3").toStdString()};
        TForm3 dialog;
        dialog.SetSaveMode("保存データ", 3, {"名前 😀"}, dialogs, "");
        dialog.show();
        Button(&dialog, "Button1")->click();
        QCOMPARE(dialogs.messages, std::vector<std::string>{kNotShiftJisMessage});
        QCOMPARE(ReadAll(dir.filePath("a.3x3")), QByteArray("\x96\xbc\x91\x4f ?\r\n"));
    }

    // A held key clicks once: its repeats never reach the buttons.
    void heldKeysActOnce() {
        ScriptedDialogs dialogs;
        TForm3 dialog;
        dialog.SetSaveMode("保存データ", 3, {"a"}, dialogs, "");
        dialog.show();
        QPushButton* save = Button(&dialog, "Button1");
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString("\r"), true);
        for (int i = 0; i < 3; ++i) QCoreApplication::sendEvent(save, &repeat);
        QVERIFY(dialogs.fileDialogs.empty());
        QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString("\r"), false);
        QCoreApplication::sendEvent(save, &first);
        QCOMPARE(dialogs.fileDialogs.size(), size_t(1));
    }
};

QTEST_MAIN(TextDialogTest)
#include "TextDialogTest.moc"
