// The kitchen timer window (TForm7).
#pragma once

#include <QDialog>

#include "tools/KitchenTimer.h"
#include "tools/ui/ToolWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace murvo {

// The kitchen timer window: minutes, seconds and progress points in, the
// countdown of KitchenTimer out; the [KITCHEN] keys of the tool settings are
// read at opening and written at every close.
class TForm7 : public QDialog {
    Q_OBJECT

  public:
    explicit TForm7(ToolContext context, QWidget* parent = nullptr);

    const KitchenTimer& Timer() const { return timer_; }

  public slots:
    void Button1Click();  // start, stop, resume
    void Button2Click();  // reset
    void Timer1Timer();   // every 100 ms while counting down
    void done(int result) override;

  private:
    void Signal(KitchenSignal signal);
    void Show();

    ToolContext context_;
    KitchenTimer timer_;
    QLabel* display_ = nullptr;
    QSpinBox* minutes_ = nullptr;
    QSpinBox* seconds_ = nullptr;
    QLineEdit* progress_ = nullptr;
    QPushButton* startStop_ = nullptr;
    QTimer* tick_ = nullptr;
};

}  // namespace murvo
