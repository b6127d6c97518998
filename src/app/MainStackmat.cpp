// A StackMat timer on the audio input drives the solve timer.
#include "app/Main.h"
#include "platform/StackmatInput.h"
#include "storage/SettingsFile.h"

namespace murvo {

void TForm1::ListenToStackmat() {
    const std::string device = ReadSettings(SettingsFilePath()).StackmatInput;
    if (device == stackmatDevice_ && (device.empty() || (stackmat_ && stackmat_->Listening())))
        return;
    stackmat_.reset();
    stackmatDevice_ = device;
    // A timer heard on the input given up is forgotten, as if unplugged.
    if (timing_->Pad().connected) timing_->Dispatch(PadChanged{StackmatReading{}, timing_->Now()});
    if (device.empty()) return;
    stackmat_ = std::make_unique<StackmatInput>(
        QByteArray::fromStdString(device), [this](const StackmatReading& r) {
            timing_->Dispatch(PadChanged{r, timing_->Now()});
        });
}

}  // namespace murvo
