// The JSCC report dialog (TForm5).
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "jscc/JsccReport.h"
#include "model/Ports.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace murvo {

// The report dialog: four labelled boxes (name, result, details, comment)
// filled from a JsccReport, "保存" to a four-line text file through the save
// dialog and "閉じる" (or Esc, or the title bar) to close without saving.
// Saving leaves the dialog open, so the texts can be edited and saved again;
// a refused write is reported in a message naming the file, the texts kept.
class TForm5 : public QDialog {
    Q_OBJECT

  public:
    // saveDir is asked just before each save dialog opens.
    TForm5(const JsccReport& report, DialogPort& dialogs, std::function<std::string()> saveDir,
           QWidget* parent = nullptr);

    // The boxes' texts of the moment.
    JsccReport Current() const;

  public slots:
    void Button1Click();
    void Button2Click();

  private:
    JsccReport base_;
    DialogPort& dialogs_;
    std::function<std::string()> saveDir_;
    QLineEdit* edits_[4] = {};
    QLabel* labels_[4] = {};
};

}  // namespace murvo
