#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>

#include "stackmat/StackmatState.h"

class QThread;

namespace murvo {

// Listens to one audio input for a StackMat timer.
//
// The capture (QAudioSource) and the decoding run on a thread of their own;
// each change of the reading, the timer unplugged included (a second without a
// valid packet, or the input failing), is handed to `changed` on the thread
// that created the listener. An empty id, or one that names no input at the
// moment of creation, starts no thread, listens to nothing and never calls back. Destroying the
// listener stops the capture and waits for its thread.
//
//   StackmatInput in("alsa_input.usb-...", [](const StackmatReading& r) { ... });
class StackmatInput : public QObject {
  public:
    using Changed = std::function<void(const StackmatReading&)>;

    StackmatInput(const QByteArray& deviceId, Changed changed, QObject* parent = nullptr);
    ~StackmatInput() override;

    // True when an input of that id exists.
    bool Found() const { return thread_ != nullptr; }
    // True once the device was found and its capture started.
    bool Listening() const;

  private:
    class Worker;
    QThread* thread_ = nullptr;
    Worker* worker_ = nullptr;
};

}  // namespace murvo
