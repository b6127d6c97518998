#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "stackmat/InputStatus.h"

class QTimer;
class QWidget;

namespace murvo {

class StackmatInput;
class TimingController;

// A StackMat timer on the audio input the settings name drives the solve
// timer: each change heard goes to the timing as the pads' state.
class StackmatController : public QObject {
    Q_OBJECT

  public:
    StackmatController(QWidget& window, TimingController& timing);
    ~StackmatController() override;

    // Listens to the input `device` (an id of the system's audio inputs), or
    // to nothing when it is empty; a timer heard on an input given up is
    // forgotten, as if unplugged. The same device again changes nothing.
    void Listen(const std::string& device);
    bool Listening() const;

  private:
    // Says on status-bar panel 0 what is wrong with the input, if anything.
    void ShowStatus();

    QWidget& window_;
    TimingController& timing_;
    InputStatus status_;
    QTimer* statusTimer_;
    QString shown_;
    std::string device_;
    std::unique_ptr<StackmatInput> input_;
};

}  // namespace murvo
