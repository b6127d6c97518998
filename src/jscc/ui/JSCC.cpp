// The text preview dialog (TForm3): input mode and save mode.
#include "jscc/ui/JSCC.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/KeyGate.h"
#include "platform/Widgets.h"
#include "storage/PageReport.h"
#include "storage/SettingsFile.h"

namespace murvo {

namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 400;
constexpr int kButtonRow = 36;

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(left, kHeight - kButtonRow + 6, 80, 25);
    return b;
}

// The text area of the input mode takes at most kMaxInputChars: a contest
// reminder is a few kilobytes, and a huge clipboard (a file's whole contents,
// an image's text) would stall the window and the import.
class CappedMemo : public QPlainTextEdit {
  public:
    using QPlainTextEdit::QPlainTextEdit;

  protected:
    // Tab moves the focus on to OK and キャンセル like everywhere else; a
    // tab the text needs comes with Ctrl+Tab (or a paste).
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Tab && e->modifiers() == Qt::ControlModifier) {
            if (!isReadOnly()) insertPlainText("\t");
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }

    void insertFromMimeData(const QMimeData* source) override {
        const qsizetype incoming = source->hasText() ? source->text().size() : 0;
        const qsizetype kept = document()->characterCount() - textCursor().selectedText().size();
        if (!isReadOnly() && kept + incoming > TForm3::kMaxInputChars) {
            QMessageBox::warning(this, window()->windowTitle(), Q(TForm3::kInputTooLargeMessage));
            return;
        }
        QPlainTextEdit::insertFromMimeData(source);
    }
};

}  // namespace

TForm3::TForm3(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("Form3");
    setFont(TahomaPx(11));
    setFixedSize(kWidth, kHeight);

    memo_ = new CappedMemo(this);
    memo_->setObjectName("Memo1");
    memo_->setGeometry(0, 0, kWidth, kHeight - kButtonRow);
    // The text is move notation: the input method starts closed.
    memo_->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setTabChangesFocus(true);

    paste_ = MakeButton(this, "BtnPaste", "貼り付け", 8);
    button1_ = MakeButton(this, "Button1", "OK", kWidth - 176);
    button2_ = MakeButton(this, "Button2", "キャンセル", kWidth - 88);
    // A held Enter presses "保存" once, not into the save dialog it opens.
    KeyGate::Instance();
    connect(paste_, &QPushButton::clicked, this, &TForm3::BtnPasteClick);
    connect(button1_, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(button2_, &QPushButton::clicked, this, &TForm3::Button2Click);

    if (owner) move(owner->window()->pos() + QPoint(24, 24));
    memo_->setFocus();
}

void TForm3::SetInputMode(const QString& caption) {
    setWindowTitle(caption);
    paste_->show();
    memo_->setReadOnly(false);
    button1_->setText("OK");
}

void TForm3::SetSaveMode(const QString& caption, int exportKind,
                         const std::vector<std::string>& lines, DialogPort& dialogs,
                         std::string settingsPath) {
    setWindowTitle(caption);
    paste_->hide();
    button1_->setText("保存");
    exportKind_ = exportKind;
    dialogs_ = &dialogs;
    settingsPath_ = std::move(settingsPath);
    QStringList text;
    for (const std::string& line : lines) text << Q(line);
    memo_->setPlainText(text.join('\n'));
    memo_->setReadOnly(true);
}

std::string TForm3::Text() const { return memo_->toPlainText().toStdString(); }

std::optional<std::string> TForm3::AskText(QWidget* owner, const std::string& caption) {
    TForm3 dialog(owner);
    dialog.SetInputMode(Q(caption));
    dialog.exec();
    if (dialog.Cancelled()) return std::nullopt;
    return dialog.Text();
}

void TForm3::Button1Click() {
    if (button1_->text() == "OK") {
        accept();
        return;
    }
    SaveText();
}

void TForm3::SaveText() {
    if (!dialogs_) return;
    const std::string text = Text();
    if (!FitsCp932(text)) dialogs_->ShowMessage(kNotShiftJisMessage);
    const ReportFileKind spec = ReportDialogFor(exportKind_);
    const auto path = dialogs_->SaveFile(
        {"データ保存", spec.Filter, spec.DefaultExtension, DialogStartDir(settingsPath_)});
    if (!path) return;
    if (const FileResult r = WriteReportFile(*path, TextLines(text)); !r)
        dialogs_->ShowMessage(r.Message());
}

void TForm3::Button2Click() { reject(); }

void TForm3::reject() {
    memo_->clear();
    cancelled_ = true;
    QDialog::reject();
}

void TForm3::BtnPasteClick() {
    // Inserts at the caret, replacing any selection.
    memo_->paste();
    memo_->setFocus();
}

void TForm3::closeEvent(QCloseEvent* event) {
    event->accept();
    if (isVisible()) done(QDialog::Accepted);
}

}  // namespace murvo
