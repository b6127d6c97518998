#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the logic asks of the platform. The windows give the real ones; the
// tests give doubles that record what was asked and answer from a queue.
namespace murvo {

// The system's millisecond tick counter: 32 bits, wrapping.
class TickSource {
  public:
    virtual ~TickSource() = default;
    virtual uint32_t Now() const = 0;
};

enum class Beep { Default, Warning, Information };

class SoundSink {
  public:
    virtual ~SoundSink() = default;
    // Plays a WAVE file asynchronously; returns at once.
    virtual void PlayWave(const std::string& path) = 0;
    virtual void PlayBeep(Beep beep) = 0;
};

enum class Answer { Ok, Cancel, Yes, No };

class DialogPort {
  public:
    virtual ~DialogPort() = default;
    virtual void ShowMessage(const std::string& text) = 0;
    virtual Answer AskYesNo(const std::string& caption, const std::string& text) = 0;
    virtual Answer AskOkCancel(const std::string& caption, const std::string& text) = 0;
    // Empty when the user cancels. Filters as "Name (*.ext)".
    virtual std::optional<std::string> OpenFile(const std::string& filter,
                                                const std::string& defaultExt,
                                                const std::string& startDir) = 0;
    virtual std::optional<std::string> SaveFile(const std::string& filter,
                                                const std::string& defaultExt,
                                                const std::string& startDir) = 0;
    virtual std::optional<std::string> ChooseFolder(const std::string& startDir) = 0;
    virtual std::optional<uint32_t> ChooseColour(uint32_t initial) = 0;  // 0x00BBGGRR
};

// The platform services a window works through; tests pass doubles.
struct AppPorts {
    TickSource* ticks = nullptr;
    SoundSink* sound = nullptr;
    DialogPort* dialogs = nullptr;
};

}  // namespace murvo
