#pragma once

#include <deque>
#include <string>
#include <vector>

#include "model/Ports.h"

// Test doubles for the platform ports.
namespace murvo::testing {

class FakeTicks : public TickSource {
  public:
    uint32_t Now() const override { return now; }
    uint32_t now = 0;
};

class FixedCalendar : public CalendarClock {
  public:
    CalendarTime Now() const override { return now; }
    CalendarTime now{2026, 12, 15, 14, 5, 9};
};

class RecordingSound : public SoundSink {
  public:
    void PlayWave(const std::string& path) override { waves.push_back(path); }
    void PlayBeep(Beep beep) override { beeps.push_back(beep); }
    std::vector<std::string> waves;
    std::vector<Beep> beeps;
};

// Answers from a queue prepared by the test; records every question.
class ScriptedDialogs : public DialogPort {
  public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    Answer AskYesNo(const std::string& caption, const std::string& text) override {
        questions.push_back(caption + "|" + text);
        return Next(Answer::No);
    }
    Answer AskOkCancel(const std::string& caption, const std::string& text) override {
        questions.push_back(caption + "|" + text);
        return Next(Answer::Cancel);
    }
    std::optional<std::string> OpenFile(const FileDialogSpec& spec) override {
        fileDialogs.push_back(spec);
        return NextPath();
    }
    std::optional<std::string> SaveFile(const FileDialogSpec& spec) override {
        fileDialogs.push_back(spec);
        return NextPath();
    }
    // The filter pair chosen with the next path saved to (-1 when none is queued).
    std::optional<SavedFile> SaveFileAs(const FileDialogSpec& spec) override {
        auto path = SaveFile(spec);
        int filter = -1;
        if (!filters.empty()) {
            filter = filters.front();
            filters.pop_front();
        }
        if (!path) return std::nullopt;
        return SavedFile{*path, filter};
    }
    std::deque<int> filters;
    std::optional<std::string> ChooseFolder(const std::string& title,
                                            const std::string& startDir) override {
        fileDialogs.push_back({title, "", "", startDir});
        return NextPath();
    }
    std::optional<uint32_t> ChooseColour(uint32_t) override {
        if (colours.empty()) return std::nullopt;
        auto c = colours.front();
        colours.pop_front();
        return c;
    }

    std::optional<std::string> AskText(const std::string& caption) override {
        textCaptions.push_back(caption);
        if (texts.empty()) return std::nullopt;
        auto t = texts.front();
        texts.pop_front();
        return t;
    }

    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> texts;  // answers of AskText
    std::vector<std::string> textCaptions;         // captions AskText was shown with
    std::deque<std::optional<std::string>> paths;
    std::deque<uint32_t> colours;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<FileDialogSpec> fileDialogs;  // every file or folder dialog shown

  private:
    Answer Next(Answer fallback) {
        if (answers.empty()) return fallback;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> NextPath() {
        if (paths.empty()) return std::nullopt;
        auto p = paths.front();
        paths.pop_front();
        return p;
    }
};

}  // namespace murvo::testing
