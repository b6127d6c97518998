#include "storage/SettingsFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>

#include "cube/RandomState.h"
#include "storage/IniFile.h"
#include "timer/TimeText.h"

namespace murvo {
namespace {

std::size_t CubeIndex(PuzzleKind kind) {
    for (std::size_t i = 0; i < kCubeKinds.size(); ++i)
        if (kCubeKinds[i] == kind) return i;
    return 0;
}

// Reads, changes and writes a file in one parse and one write. A file that
// is there but cannot be read is not overwritten: its other keys would be lost.
FileResult Update(const std::string& path, const std::function<void(IniFile&)>& change,
                  const std::function<FileResult()>& beforeReplacing = {}) {
    IniFile ini;
    FileBytes file = ReadWholeFile(path);
    if (file.Status == ReadStatus::Unreadable) return FileResult::Failure(path, file.Reason);
    ini.Parse(file.Bytes());
    change(ini);
    return ini.Save(path, {}, beforeReplacing);
}

// The dialog's order of the colour keys.
constexpr std::array<int, 6> kColourWriteOrder = {0, 5, 1, 2, 3, 4};  // T B W S E N

// The dialog's page order.
constexpr std::array<PuzzleKind, 4> kDialogPageOrder = {PuzzleKind::Cube3, PuzzleKind::Cube4,
                                                        PuzzleKind::Cube5, PuzzleKind::Cube2};

}  // namespace

Settings::Settings() {
    for (std::size_t i = 0; i < kCubeKinds.size(); ++i) {
        const PuzzleKind kind = kCubeKinds[i];
        Cubes[i].ScrambleLength = DefaultScrambleLength(kind);
        Cubes[i].TargetTime = DefaultTargetClock(kind);
        Cubes[i].TargetAverage = DefaultTargetClock(kind);
    }
}

CubeSettings& Settings::Cube(PuzzleKind kind) { return Cubes[CubeIndex(kind)]; }
const CubeSettings& Settings::Cube(PuzzleKind kind) const { return Cubes[CubeIndex(kind)]; }

Settings ReadSettings(const std::string& path) {
    IniFile ini;
    ini.Load(path);
    Settings s;
    const Settings d;

    s.Display.DevMode = ini.ReadInteger("KORVEDAN", "DEV", d.Display.DevMode);
    s.Timer.AutoScramble = ini.ReadBool("TIMER", "SCRAMBLE", d.Timer.AutoScramble);
    s.Timer.TimerStartSound = ini.ReadString("TIMER", "STARTSOUND", d.Timer.TimerStartSound);
    s.Timer.StackKey = ini.ReadInteger("TIMER", "STACKMODE", d.Timer.StackKey);

    for (PuzzleKind kind : kCubeKinds) {
        const std::string section = FileSection(kind);
        CubeSettings& c = s.Cube(kind);
        const CubeSettings& dc = d.Cube(kind);
        c.ScrambleLength = std::clamp(ini.ReadInteger(section, "SCRAMBLE", dc.ScrambleLength), 0,
                                      kMaxScrambleLength);
        c.AverageCount = ini.ReadInteger(section, "RECORD", dc.AverageCount);
        c.TargetTime = ini.ReadString(section, "TARGETTIME", dc.TargetTime);
        c.TargetAverage = ini.ReadString(section, "TARGETAVERAGE", dc.TargetAverage);
        for (std::size_t i = 0; i < 6; ++i)
            c.Colours.Colours[i] =
                ini.ReadColour(section, FaceColours::kKeys[i], FaceColours::kDefaults[i]);
        if (HasRandomState(CubeOrder(kind)))
            c.RandomState = ini.ReadBool(section, "RANDOMSTATE", dc.RandomState);
    }

    s.Timer.InspectionSeconds = ini.ReadInteger("INSPECTION", "SECOND", d.Timer.InspectionSeconds);
    s.Timer.InspectionStartSound =
        ini.ReadString("INSPECTION", "STARTSOUND", d.Timer.InspectionStartSound);
    s.Timer.AutoStart = ini.ReadBool("INSPECTION", "AUTOSTART", d.Timer.AutoStart);
    s.Timer.CountdownOn = ini.ReadBool("INSPECTION", "COUNTDOWN", d.Timer.CountdownOn);
    s.Timer.CountSound = ini.ReadString("INSPECTION", "COUNTSOUND", d.Timer.CountSound);
    s.Timer.CountRepeat = ini.ReadInteger("INSPECTION", "COUNTREPEAT", d.Timer.CountRepeat);

    s.Display.UserName = ini.ReadString("DATA", "NAME", d.Display.UserName);
    s.Display.EnglishLabels = ini.ReadBool("DATA", "ENGLISH", d.Display.EnglishLabels);
    s.Timer.TargetSound = ini.ReadString("DATA", "TARGETSOUND", d.Timer.TargetSound);
    s.SaveDir = ini.ReadString("DATA", "SAVEDIR", d.SaveDir);
    s.StackmatInput = ini.ReadString("STACKMAT", "INPUT", d.StackmatInput);
    return s;
}

FileResult WriteSettings(const std::string& path, const Settings& s,
                         const std::function<FileResult()>& beforeReplacing) {
    return Update(
        path,
        [&s](IniFile& ini) {
            ini.WriteString("DATA", "SAVEDIR", s.SaveDir);
            ini.WriteBool("DATA", "ENGLISH", s.Display.EnglishLabels);
            ini.WriteString("DATA", "NAME", s.Display.UserName);
            ini.WriteString("DATA", "TARGETSOUND", s.Timer.TargetSound);
            ini.WriteBool("TIMER", "SCRAMBLE", s.Timer.AutoScramble);
            for (PuzzleKind kind : kDialogPageOrder) {
                const std::string section = FileSection(kind);
                const CubeSettings& c = s.Cube(kind);
                ini.WriteInteger(section, "SCRAMBLE", c.ScrambleLength);
                ini.WriteInteger(section, "RECORD", c.AverageCount);
                ini.WriteString(section, "TARGETTIME", c.TargetTime);
                for (int i : kColourWriteOrder)
                    ini.WriteColour(section, FaceColours::kKeys[i], c.Colours.Colours[i]);
                if (HasRandomState(CubeOrder(kind)))
                    ini.WriteBool(section, "RANDOMSTATE", c.RandomState);
            }
            ini.WriteInteger("INSPECTION", "SECOND", s.Timer.InspectionSeconds);
            ini.WriteString("INSPECTION", "STARTSOUND", s.Timer.InspectionStartSound);
            ini.WriteBool("INSPECTION", "AUTOSTART", s.Timer.AutoStart);
            ini.WriteBool("INSPECTION", "COUNTDOWN", s.Timer.CountdownOn);
            ini.WriteString("INSPECTION", "COUNTSOUND", s.Timer.CountSound);
            ini.WriteInteger("INSPECTION", "COUNTREPEAT", s.Timer.CountRepeat);
            ini.WriteString("TIMER", "STARTSOUND", s.Timer.TimerStartSound);
            ini.WriteInteger("TIMER", "STACKMODE", s.Timer.StackKey);
            // A file that never named an input gets no section for it.
            if (!s.StackmatInput.empty() || ini.HasKey("STACKMAT", "INPUT"))
                ini.WriteString("STACKMAT", "INPUT", s.StackmatInput);
        },
        beforeReplacing);
}

FileResult WriteStackmatInput(const std::string& path, std::string_view deviceId) {
    return Update(path, [&](IniFile& ini) { ini.WriteString("STACKMAT", "INPUT", deviceId); });
}

FileResult WriteTargetTime(const std::string& path, PuzzleKind kind, std::string_view clockText) {
    return Update(
        path, [&](IniFile& ini) { ini.WriteString(FileSection(kind), "TARGETTIME", clockText); });
}

FaceColours ReadFaceColours(const std::string& path, int kind) {
    IniFile ini;
    ini.Load(path);
    const std::string section = ColourSectionOf(kind);
    FaceColours colours;
    for (std::size_t i = 0; i < 6; ++i)
        colours.Colours[i] =
            ini.ReadColour(section, FaceColours::kKeys[i], FaceColours::kDefaults[i]);
    return colours;
}

std::string ReadSaveDir(const std::string& path) {
    IniFile ini;
    ini.Load(path);
    return ini.ReadString("DATA", "SAVEDIR", "");
}

std::string DialogStartDir(const std::string& settingsPath) {
    const std::string saved = ReadSaveDir(settingsPath);
    struct stat st {};
    if (!saved.empty() && saved.front() == '/' && stat(saved.c_str(), &st) == 0 &&
        S_ISDIR(st.st_mode))
        return saved;
    const auto slash = settingsPath.rfind('/');
    return slash == std::string::npos ? std::string(".") : settingsPath.substr(0, slash + 1);
}

std::string TargetInPageForm(std::string_view stored, PuzzleKind kind) {
    if (TimeFormOf(kind) == TimeForm::Seconds) return ToSecondsForm(stored);
    return std::string(stored);
}

void ApplySettingsToPages(const Settings& s, PageSet& pages, TimerSettings& timer,
                          DisplaySettings& display) {
    display = s.Display;
    timer = s.Timer;
    for (PuzzleKind kind : kCubeKinds) {
        PuzzlePage& page = pages.Page(kind);
        const CubeSettings& c = s.Cube(kind);
        page.ScrambleLength = c.ScrambleLength;
        page.AverageCount = c.AverageCount;
        page.TargetTime = TargetInPageForm(c.TargetTime, kind);
        page.ScramblerName = s.Display.UserName;
    }
}

std::vector<PuzzleKind> PagesWithNewAverageCount(const Settings& settings, const PageSet& pages) {
    std::vector<PuzzleKind> changed;
    for (PuzzleKind kind : kCubeKinds)
        if (settings.Cube(kind).AverageCount != pages.Page(kind).AverageCount)
            changed.push_back(kind);
    return changed;
}

ToolSettings ReadToolSettings(const std::string& path) {
    IniFile ini;
    ini.Load(path);
    const ToolSettings d;
    ToolSettings t;
    t.KitchenMinutes = ini.ReadInteger("KITCHEN", "MINUTES", d.KitchenMinutes);
    t.KitchenSeconds = ini.ReadInteger("KITCHEN", "SECOND", d.KitchenSeconds);
    t.KitchenProgress = ini.ReadString("KITCHEN", "PROGRESS", d.KitchenProgress);
    t.XsecSeconds = ini.ReadInteger("XSEC", "SECOND", d.XsecSeconds);
    return t;
}

FileResult WriteKitchenSettings(const std::string& path, int minutes, int seconds,
                                std::string_view progress) {
    return Update(path, [&](IniFile& ini) {
        ini.WriteInteger("KITCHEN", "MINUTES", minutes);
        ini.WriteInteger("KITCHEN", "SECOND", seconds);
        ini.WriteString("KITCHEN", "PROGRESS", progress);
    });
}

FileResult WriteXsecSettings(const std::string& path, int seconds) {
    return Update(path, [&](IniFile& ini) { ini.WriteInteger("XSEC", "SECOND", seconds); });
}

}  // namespace murvo
