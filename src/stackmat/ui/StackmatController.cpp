#include "stackmat/ui/StackmatController.h"

#include <QWidget>

#include "platform/StackmatInput.h"
#include "timer/ui/TimingController.h"

namespace murvo {

StackmatController::StackmatController(QWidget& window, TimingController& timing)
    : QObject(&window), timing_(timing) {}

StackmatController::~StackmatController() = default;

bool StackmatController::Listening() const { return input_ != nullptr; }

void StackmatController::Listen(const std::string& device) {
    if (device == device_ && (device.empty() || (input_ && input_->Listening()))) return;
    input_.reset();
    device_ = device;
    if (timing_.Pad().connected) timing_.Dispatch(PadChanged{StackmatReading{}, timing_.Now()});
    if (device.empty()) return;
    input_ = std::make_unique<StackmatInput>(QByteArray::fromStdString(device),
                                             [this](const StackmatReading& r) {
                                                 timing_.Dispatch(PadChanged{r, timing_.Now()});
                                             });
}

}  // namespace murvo
