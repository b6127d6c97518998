// The text preview dialog (TForm3): input mode and save mode.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "model/Ports.h"

class QPlainTextEdit;
class QPushButton;

namespace murvo {

// The text preview dialog: a text area over the buttons "貼り付け", OK or
// "保存", and "キャンセル".
//
// Input mode (the contest and fewest-moves imports): the user pastes or types
// text and closes with OK or the title bar, which keep the text, or with
// "キャンセル" or Esc, which empty it first.
// Save mode (the reports): the text is read-only and "保存" writes it to a
// file chosen in a save dialog, as often as the user likes; a refused write is
// reported by a message naming the file and the dialog stays open.
//
// Held keys act once: auto-repeated presses never reach the buttons.
class TForm3 : public QDialog {
    Q_OBJECT

  public:
    // The most text the input mode takes; a larger paste is refused with a message.
    static constexpr qsizetype kMaxInputChars = qsizetype{1} << 20;
    static constexpr const char* kInputTooLargeMessage =
        "貼り付けるテキストが大きすぎます (1,048,576 文字まで)。貼り付けませんでした。";

    // Placed 24 pixels right of and below the owner window's top-left corner.
    explicit TForm3(QWidget* owner = nullptr);

    void SetInputMode(const QString& caption);
    // exportKind is the cube order of the report (2 to 5); the save dialog
    // starts in SAVEDIR of the settings file, read as it opens.
    void SetSaveMode(const QString& caption, int exportKind, const std::vector<std::string>& lines,
                     DialogPort& dialogs, std::string settingsPath);

    int ExportKind() const { return exportKind_; }
    std::string Text() const;  // the text area's lines joined by LF
    bool Cancelled() const { return cancelled_; }

    // The input mode as the imports use it: shown modally over owner, then
    // the text; empty when the user cancelled.
    static std::optional<std::string> AskText(QWidget* owner, const std::string& caption);

  public slots:
    void Button1Click();
    void Button2Click();
    void BtnPasteClick();
    // "キャンセル", Esc and any other rejection: the text is emptied first.
    void reject() override;

  protected:
    // The title bar's close keeps the text.
    void closeEvent(QCloseEvent* event) override;

  private:
    void SaveText();

    QPlainTextEdit* memo_;
    QPushButton* paste_;
    QPushButton* button1_;
    QPushButton* button2_;
    int exportKind_ = 3;
    DialogPort* dialogs_ = nullptr;
    std::string settingsPath_;
    bool cancelled_ = false;
};

}  // namespace murvo
