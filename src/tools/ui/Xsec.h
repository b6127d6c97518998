// The X-second stadium window (TForm6).
#pragma once

#include <QDialog>

#include "tools/Stadium.h"
#include "tools/ui/ToolWindow.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

namespace murvo {

// The X-second stadium window: X in, the flickering title while an attempt
// runs, the time shown at the stop with a sound on a hit; [XSEC] SECOND of the
// tool settings is read at opening and written at every close.
class TForm6 : public QDialog {
    Q_OBJECT

  public:
    explicit TForm6(ToolContext context, QWidget* parent = nullptr);

  public slots:
    void Button1Click();  // start, stop
    void Button2Click();  // reset
    void Timer1Timer();   // the flicker, every 100 ms while an attempt runs
    void done(int result) override;

  private:
    void Show();

    ToolContext context_;
    Stadium stadium_;
    QLabel* title_ = nullptr;
    QSpinBox* seconds_ = nullptr;
    QPushButton* startStop_ = nullptr;
    QTimer* flicker_ = nullptr;
};

}  // namespace murvo
