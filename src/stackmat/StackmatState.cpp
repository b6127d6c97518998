#include "stackmat/StackmatState.h"

namespace murvo {

std::string_view StatusName(StackmatStatus status) {
    switch (status) {
        case StackmatStatus::Idle:
            return "idle";
        case StackmatStatus::Ready:
            return "ready";
        case StackmatStatus::Running:
            return "running";
        case StackmatStatus::Stopped:
            return "stopped";
        case StackmatStatus::Left:
            return "left";
        case StackmatStatus::Right:
            return "right";
        case StackmatStatus::Both:
            return "both";
    }
    return "idle";
}

std::optional<StackmatStatus> StatusOfByte(char byte) {
    for (StackmatStatus s : {StackmatStatus::Idle, StackmatStatus::Ready, StackmatStatus::Running,
                             StackmatStatus::Stopped, StackmatStatus::Left, StackmatStatus::Right,
                             StackmatStatus::Both})
        if (char(s) == byte) return s;
    return std::nullopt;
}

bool StackmatReading::LeftHand() const {
    return connected && (status == StackmatStatus::Left || status == StackmatStatus::Both ||
                         status == StackmatStatus::Ready);
}

bool StackmatReading::RightHand() const {
    return connected && (status == StackmatStatus::Right || status == StackmatStatus::Both ||
                         status == StackmatStatus::Ready);
}

bool StackmatMonitor::OnPacket(const StackmatPacket& packet, uint64_t nowMs) {
    const auto status = StatusOfByte(packet.status);
    if (!status) return false;
    lastPacketMs_ = nowMs;
    const StackmatReading next{true, *status, packet.timeMs};
    if (next == reading_) return false;
    reading_ = next;
    return true;
}

bool StackmatMonitor::OnTime(uint64_t nowMs) {
    if (!reading_.connected || nowMs < lastPacketMs_ + kSilenceMs) return false;
    reading_ = StackmatReading{};
    return true;
}

}  // namespace murvo
