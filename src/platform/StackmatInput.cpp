#include "platform/StackmatInput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <optional>
#include <span>

#include "stackmat/StackmatDecoder.h"

namespace murvo {

namespace {

// Checks for a silent timer this often; a second of silence unplugs it.
constexpr int kSilenceCheckMs = 100;

std::optional<AudioFormat> DecoderFormat(const QAudioFormat& f) {
    if (f.sampleRate() < 8000 || f.sampleRate() > 96000 || f.channelCount() < 1)
        return std::nullopt;
    if (f.sampleFormat() == QAudioFormat::Int16)
        return AudioFormat{f.sampleRate(), f.channelCount(), SampleType::Int16};
    if (f.sampleFormat() == QAudioFormat::Float)
        return AudioFormat{f.sampleRate(), f.channelCount(), SampleType::Float32};
    return std::nullopt;
}

// The device's own format when the decoder takes it, else 16-bit at its rate.
QAudioFormat CaptureFormat(const QAudioDevice& device) {
    QAudioFormat f = device.preferredFormat();
    if (!DecoderFormat(f)) {
        f.setSampleFormat(QAudioFormat::Int16);
        if (f.sampleRate() < 8000 || f.sampleRate() > 96000) f.setSampleRate(48000);
        if (f.channelCount() < 1) f.setChannelCount(1);
    }
    return f;
}

}  // namespace

class StackmatInput::Worker : public QObject {
  public:
    Worker(QAudioDevice device, Changed changed, QObject* receiver)
        : device_(std::move(device)), changed_(std::move(changed)), receiver_(receiver) {}

    // On the worker's thread.
    void Start() {
        clock_.start();
        const QAudioDevice& device = device_;
        const QAudioFormat format = CaptureFormat(device);
        const auto decoderFormat = DecoderFormat(format);
        if (!decoderFormat) return;
        decoder_.emplace(*decoderFormat);
        source_ = new QAudioSource(device, format, this);
        io_ = source_->start();
        if (!io_) return;
        connect(io_, &QIODevice::readyRead, this, [this] { Read(); });
        connect(source_, &QAudioSource::stateChanged, this, [this](QAudio::State s) {
            // A failing input (the device gone) says nothing more: the
            // silence check unplugs the timer a second after its last packet.
            if (s == QAudio::StoppedState && source_->error() != QAudio::NoError) io_ = nullptr;
        });
        silence_ = new QTimer(this);
        silence_->setInterval(kSilenceCheckMs);
        connect(silence_, &QTimer::timeout, this, [this] {
            if (monitor_.OnTime(uint64_t(clock_.elapsed()))) Report();
        });
        silence_->start();
        listening_ = true;
    }

    void Stop() {
        if (silence_) silence_->stop();
        if (source_) source_->stop();
        delete source_;
        source_ = nullptr;
        io_ = nullptr;
    }

    bool Listening() const { return listening_; }

  private:
    void Read() {
        if (!io_) return;
        const QByteArray bytes = io_->readAll();
        const auto data = std::as_bytes(std::span(bytes.constData(), std::size_t(bytes.size())));
        for (const StackmatPacket& p : decoder_->Feed(data))
            if (monitor_.OnPacket(p, uint64_t(clock_.elapsed()))) Report();
    }

    void Report() {
        const StackmatReading reading = monitor_.Reading();
        // Queued to the receiver's thread; dropped if it is gone by then.
        QMetaObject::invokeMethod(
            receiver_, [changed = changed_, reading] { changed(reading); }, Qt::QueuedConnection);
    }

    QAudioDevice device_;
    Changed changed_;
    QPointer<QObject> receiver_;
    QElapsedTimer clock_;
    std::optional<StackmatDecoder> decoder_;
    StackmatMonitor monitor_;
    QAudioSource* source_ = nullptr;
    QIODevice* io_ = nullptr;
    QTimer* silence_ = nullptr;
    std::atomic<bool> listening_ = false;
};

StackmatInput::StackmatInput(const QByteArray& deviceId, Changed changed, QObject* parent)
    : QObject(parent) {
    if (deviceId.isEmpty()) return;
    // Looked up here, on the thread that owns the media devices.
    QAudioDevice device;
    for (const QAudioDevice& d : QMediaDevices::audioInputs())
        if (d.id() == deviceId) device = d;
    if (device.isNull()) return;
    thread_ = new QThread(this);
    thread_->setObjectName("StackmatInput");
    worker_ = new Worker(device, std::move(changed), this);
    worker_->moveToThread(thread_);
    thread_->start();
    // Started and stopped on its own thread, where its audio objects live.
    QMetaObject::invokeMethod(
        worker_, [w = worker_] { w->Start(); }, Qt::BlockingQueuedConnection);
}

StackmatInput::~StackmatInput() {
    if (!thread_) return;
    QMetaObject::invokeMethod(
        worker_, [w = worker_] { w->Stop(); }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
    delete worker_;
}

bool StackmatInput::Listening() const { return worker_ && worker_->Listening(); }

}  // namespace murvo
