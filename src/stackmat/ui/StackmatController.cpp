#include "stackmat/ui/StackmatController.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "platform/Lookup.h"
#include "platform/StackmatInput.h"
#include "timer/ui/TimingController.h"

namespace murvo {

StackmatController::StackmatController(QWidget& window, TimingController& timing)
    : QObject(&window), window_(window), timing_(timing), statusTimer_(new QTimer(this)) {
    statusTimer_->setInterval(500);
    connect(statusTimer_, &QTimer::timeout, this, &StackmatController::ShowStatus);
}

StackmatController::~StackmatController() = default;

bool StackmatController::Listening() const { return input_ != nullptr; }

void StackmatController::Listen(const std::string& device) {
    if (device == device_ && (device.empty() || (input_ && input_->Listening()))) return;
    input_.reset();
    device_ = device;
    if (timing_.Pad().connected) timing_.Dispatch(PadChanged{StackmatReading{}, timing_.Now()});
    if (device.empty()) {
        status_.Chose(InputStatus::Opened::None, timing_.Now());
        statusTimer_->stop();
        ShowStatus();
        return;
    }
    input_ = std::make_unique<StackmatInput>(QByteArray::fromStdString(device),
                                             [this](const StackmatReading& r) {
                                                 status_.Heard(r.connected, timing_.Now());
                                                 timing_.Dispatch(PadChanged{r, timing_.Now()});
                                             });
    status_.Chose(!input_->Found()      ? InputStatus::Opened::NotFound
                  : input_->Listening() ? InputStatus::Opened::Listening
                                        : InputStatus::Opened::Failed,
                  timing_.Now());
    statusTimer_->start();
    ShowStatus();
}

void StackmatController::ShowStatus() {
    auto* panel = Need<QLabel>(&window_, "StatusPanel0");
    const QString text = QString::fromStdString(status_.Text(device_, timing_.Now()));
    // A hint shown since is left alone; ours goes when the input is well.
    if (!text.isEmpty())
        panel->setText(text);
    else if (!shown_.isEmpty() && panel->text() == shown_)
        panel->clear();
    shown_ = text;
}

}  // namespace murvo
