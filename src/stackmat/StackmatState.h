#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "stackmat/StackmatDecoder.h"

// What a listener knows of a StackMat timer from its packets: whether one is
// connected, its status and its time. A second without a valid packet means
// the timer is unplugged (or switched off): the reading goes back to
// disconnected, status idle, time 0.
namespace murvo {

enum class StackmatStatus : char {
    Idle = 'I',     // reset
    Ready = 'A',    // both hands on the pads, held long enough to start
    Running = ' ',  // hands off, the clock runs
    Stopped = 'S',
    Left = 'L',   // left hand on its pad
    Right = 'R',  // right hand on its pad
    Both = 'C',   // both hands on while stopped or reset
};

// "idle", "ready", "running", "stopped", "left", "right", "both".
std::string_view StatusName(StackmatStatus status);
std::optional<StackmatStatus> StatusOfByte(char byte);

struct StackmatReading {
    bool connected = false;
    StackmatStatus status = StackmatStatus::Idle;
    uint32_t timeMs = 0;

    bool Running() const { return connected && status == StackmatStatus::Running; }
    bool LeftHand() const;   // a hand on the left pad
    bool RightHand() const;  // a hand on the right pad
    bool operator==(const StackmatReading&) const = default;
};

// Times are milliseconds on any clock that only moves forward: the recording's
// position for a file, the system's counter for a live input.
class StackmatMonitor {
  public:
    static constexpr uint64_t kSilenceMs = 1000;

    // A decoded packet heard at `nowMs`; true when the reading changed.
    bool OnPacket(const StackmatPacket& packet, uint64_t nowMs);
    // Time passes; true when the timer has just been taken as unplugged.
    bool OnTime(uint64_t nowMs);

    const StackmatReading& Reading() const { return reading_; }

  private:
    StackmatReading reading_;
    uint64_t lastPacketMs_ = 0;
};

}  // namespace murvo
