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

// The local calendar date and time, to the second.
struct CalendarTime {
    int Year = 2000, Month = 1, Day = 1;
    int Hour = 0, Minute = 0, Second = 0;
};

class CalendarClock {
  public:
    virtual ~CalendarClock() = default;
    virtual CalendarTime Now() const = 0;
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

// A file chosen to save to, with the filter pair that was chosen with it
// (its index among the filter's pairs; -1 when the dialog cannot tell).
struct SavedFile {
    std::string Path;
    int Filter = -1;
};

// What a file dialog shows. The filter is written as pairs separated by bars,
// the text shown and then its name patterns separated by semicolons:
// "3x3x3スクランブル (*.s3x;*.3x3)|*.s3x;*.3x3|すべてのファイル (*.*)|*.*".
// The dialog lists the files that match the selected pair; "*.*" matches
// every file, with or without an extension.
struct FileDialogSpec {
    std::string Title;
    std::string Filter;
    std::string DefaultExt;  // without the dot: "s3x"
    std::string StartDir;    // empty: the current folder
};

class DialogPort {
  public:
    virtual ~DialogPort() = default;
    virtual void ShowMessage(const std::string& text) = 0;
    virtual Answer AskYesNo(const std::string& caption, const std::string& text) = 0;
    // Cancel is the default button: the questions asked this way guard data.
    virtual Answer AskOkCancel(const std::string& caption, const std::string& text) = 0;
    // The file chosen in an open or save dialog; empty when the user cancels.
    // A save dialog asks before a chosen file is replaced and adds the
    // default extension to a name that has none.
    virtual std::optional<std::string> OpenFile(const FileDialogSpec& spec) = 0;
    virtual std::optional<std::string> SaveFile(const FileDialogSpec& spec) = 0;
    // SaveFile, telling which filter pair was chosen; the dialog adds that
    // pair's extension to a name that has none.
    virtual std::optional<SavedFile> SaveFileAs(const FileDialogSpec& spec) {
        auto path = SaveFile(spec);
        if (!path) return std::nullopt;
        return SavedFile{std::move(*path), -1};
    }
    // The folder chosen, starting in startDir; empty when the user cancels.
    // The chooser offers no button for making a folder.
    virtual std::optional<std::string> ChooseFolder(const std::string& title,
                                                    const std::string& startDir) = 0;
    virtual std::optional<uint32_t> ChooseColour(uint32_t initial) = 0;  // 0x00BBGGRR
    // Text the user pastes or types into the text dialog's input mode, shown
    // under the given caption ("JSCC取込用"); empty when the user cancels.
    virtual std::optional<std::string> AskText(const std::string& caption) = 0;
};

// Dialogs where nobody can answer (the command line, a worker): every
// question gets its safe answer (No, Cancel), no file or folder is chosen,
// messages go nowhere unless a subclass shows them.
class NoDialogs : public DialogPort {
  public:
    void ShowMessage(const std::string&) override {}
    Answer AskYesNo(const std::string&, const std::string&) override { return Answer::No; }
    Answer AskOkCancel(const std::string&, const std::string&) override { return Answer::Cancel; }
    std::optional<std::string> OpenFile(const FileDialogSpec&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const FileDialogSpec&) override { return std::nullopt; }
    std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<uint32_t> ChooseColour(uint32_t) override { return std::nullopt; }
    std::optional<std::string> AskText(const std::string&) override { return std::nullopt; }
};

// The platform services a window works through; tests pass doubles. They
// outlive every window that holds them.
struct AppPorts {
    TickSource& ticks;
    SoundSink& sound;
    DialogPort& dialogs;
    CalendarClock* calendar = nullptr;  // null: the system's clock
};

}  // namespace murvo
