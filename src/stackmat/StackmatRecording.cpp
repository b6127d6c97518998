#include "stackmat/StackmatRecording.h"

namespace murvo {

RecordingDecoder::RecordingDecoder(AudioFormat format) : decoder_(format) {}

uint64_t RecordingDecoder::MsAt(uint64_t frame) const {
    return frame * 1000 / uint64_t(decoder_.Format().sampleRate);
}

void RecordingDecoder::SilenceUntil(uint64_t nowMs, std::vector<StackmatChange>& out) {
    const uint64_t goneAt = lastMs_ + StackmatMonitor::kSilenceMs;
    if (nowMs >= goneAt && monitor_.OnTime(goneAt)) out.push_back({goneAt, monitor_.Reading()});
}

std::vector<StackmatChange> RecordingDecoder::Feed(std::span<const std::byte> samples) {
    std::vector<StackmatChange> changes;
    for (const StackmatPacket& p : decoder_.Feed(samples)) {
        const uint64_t nowMs = MsAt(p.endFrame);
        SilenceUntil(nowMs, changes);
        if (monitor_.OnPacket(p, nowMs)) changes.push_back({nowMs, monitor_.Reading()});
        lastMs_ = nowMs;
    }
    return changes;
}

std::vector<StackmatChange> RecordingDecoder::Finish() {
    std::vector<StackmatChange> changes;
    SilenceUntil(MsAt(decoder_.FramesSeen()), changes);
    return changes;
}

std::vector<StackmatChange> DecodeRecording(const WaveAudio& audio) {
    RecordingDecoder decoder(audio.format);
    std::vector<StackmatChange> changes = decoder.Feed(audio.samples);
    for (const StackmatChange& c : decoder.Finish()) changes.push_back(c);
    return changes;
}

bool IsRecordingFormat(const AudioFormat& format) {
    return format.sampleRate >= 8000 && format.sampleRate <= 192000 && format.channels >= 1 &&
           format.channels <= 16;
}

}  // namespace murvo
