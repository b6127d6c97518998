#include "stackmat/StackmatRecording.h"

namespace murvo {

std::vector<StackmatChange> DecodeRecording(const WaveAudio& audio) {
    std::vector<StackmatChange> changes;
    StackmatDecoder decoder(audio.format);
    StackmatMonitor monitor;
    const auto msAt = [&](uint64_t frame) {
        return frame * 1000 / uint64_t(audio.format.sampleRate);
    };
    uint64_t lastMs = 0;
    const auto silenceUntil = [&](uint64_t nowMs) {
        const uint64_t goneAt = lastMs + StackmatMonitor::kSilenceMs;
        if (nowMs >= goneAt && monitor.OnTime(goneAt))
            changes.push_back({goneAt, monitor.Reading()});
    };
    for (const StackmatPacket& p : decoder.Feed(audio.samples)) {
        const uint64_t nowMs = msAt(p.endFrame);
        silenceUntil(nowMs);
        if (monitor.OnPacket(p, nowMs)) changes.push_back({nowMs, monitor.Reading()});
        lastMs = nowMs;
    }
    silenceUntil(msAt(decoder.FramesSeen()));
    return changes;
}

}  // namespace murvo
