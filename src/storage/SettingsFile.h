#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cube/FaceColours.h"
#include "model/PageState.h"
#include "storage/SafeFile.h"

// The settings file and the tool settings file: every key with its default,
// read in one parse into plain records, written in one atomic write.
namespace murvo {

// The settings dialog's range of scramble lengths; a file value outside it
// is clamped on reading (a huge one would keep the generator busy for minutes).
inline constexpr int kMaxScrambleLength = 99;

// One cube page's section ("3x3", "2x2", "4x4", "5x5").
struct CubeSettings {
    int ScrambleLength = 25;    // SCRAMBLE, 0 to kMaxScrambleLength
    int AverageCount = 5;       // RECORD
    std::string TargetTime;     // TARGETTIME, as stored (clock form)
    std::string TargetAverage;  // TARGETAVERAGE, as stored; only a hidden label shows it
    FaceColours Colours;        // T W S E N B
    // RANDOMSTATE, in the 3x3 and 2x2 sections only: the scramble action gives
    // random-state scrambles instead of random-move ones (the default).
    bool RandomState = false;
};

// Everything in the settings file.
struct Settings {
    Settings();  // every default

    TimerSettings
        Timer;  // [TIMER] SCRAMBLE STARTSOUND STACKMODE, [INSPECTION] ..., [DATA] TARGETSOUND
    DisplaySettings Display;  // [DATA] ENGLISH NAME, [KORVEDAN] DEV
    std::string SaveDir;      // [DATA] SAVEDIR
    // [STACKMAT] INPUT: the audio input a StackMat timer is plugged into, by
    // its device id; empty (the default) listens to nothing.
    std::string StackmatInput;
    std::array<CubeSettings, 4> Cubes;  // in the order of kCubeKinds

    CubeSettings& Cube(PuzzleKind kind);
    const CubeSettings& Cube(PuzzleKind kind) const;
};

// Missing file, section or key, or an integer that does not parse: defaults.
Settings ReadSettings(const std::string& path);

// The settings dialog's OK: every key but DEV and TARGETAVERAGE, in the
// dialog's order, keeping every other key of the file. All or nothing: a
// refused write leaves the old file as it was.
// beforeReplacing, when given, runs once the new file is on the disk and
// before it takes the old one's place; its failure leaves the old file.
FileResult WriteSettings(const std::string& path, const Settings& settings,
                         const std::function<FileResult()>& beforeReplacing = {});

// [STACKMAT] INPUT alone, keeping every other key.
FileResult WriteStackmatInput(const std::string& path, std::string_view deviceId);

// The record action's rewrite of one page's TARGETTIME (clock form).
FileResult WriteTargetTime(const std::string& path, PuzzleKind kind, std::string_view clockText);

// The net colours of a page kind (2..5, 90, 91), read afresh from the file.
FaceColours ReadFaceColours(const std::string& path, int kind);

// [DATA] SAVEDIR, read just before a file dialog opens.
std::string ReadSaveDir(const std::string& path);

// The folder a file dialog opens in: SAVEDIR when it names a folder on this
// machine, otherwise the folder of the settings file (the program's). A path
// carried over from Windows ("C:\Users\…") would land in the name box.
std::string DialogStartDir(const std::string& settingsPath);

// A stored target as the page shows it: the seconds form on the 3x3x3 and
// 2x2x2 pages, unchanged on the clock-form pages.
std::string TargetInPageForm(std::string_view stored, PuzzleKind kind);

// The core of ApplySettings: scramble lengths, X, target times (in the page's
// form), the timer settings, the display settings and every cube page's
// scrambler name. Captions and enabling are the window's.
void ApplySettingsToPages(const Settings& settings, PageSet& pages, TimerSettings& timer,
                          DisplaySettings& display);

// The cube pages, in the order 3x3x3, 2x2x2, 4x4x4, 5x5x5, whose X in the
// settings differs from the one they count with: after the settings dialog
// each of them is cleared with its rolling record and gets a new scramble.
std::vector<PuzzleKind> PagesWithNewAverageCount(const Settings& settings, const PageSet& pages);

// The tool settings file: the side tools' last values.
struct ToolSettings {
    int KitchenMinutes = 5;                 // [KITCHEN] MINUTES
    int KitchenSeconds = 0;                 // [KITCHEN] SECOND
    std::string KitchenProgress = "00:10";  // [KITCHEN] PROGRESS
    int XsecSeconds = 5;                    // [XSEC] SECOND
};

ToolSettings ReadToolSettings(const std::string& path);
FileResult WriteKitchenSettings(const std::string& path, int minutes, int seconds,
                                std::string_view progress);
FileResult WriteXsecSettings(const std::string& path, int seconds);

}  // namespace murvo
