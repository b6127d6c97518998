// The settings readers on any file, and the settings dialog's write over it.
#include "FuzzSupport.h"
#include "storage/ScrambleFile.h"
#include "storage/SettingsFile.h"

using namespace murvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::ScratchPath("settings.ini");
    fuzz::WriteScratch(path, fuzz::Text(data, size));

    Settings settings = ReadSettings(path);
    (void)ReadToolSettings(path);
    (void)ReadSaveDir(path);
    for (int kind : {2, 3, 4, 5, 90, 91}) (void)ReadFaceColours(path, kind);
    for (PuzzleKind kind : kCubeKinds) {
        (void)TargetInPageForm(settings.Cube(kind).TargetTime, kind);
        (void)LoadScrambleFile(path, kind);
    }

    PageSet pages;
    TimerSettings timer;
    DisplaySettings display;
    ApplySettingsToPages(settings, pages, timer, display);
    (void)PagesWithNewAverageCount(settings, pages);

    // Writing what was read and reading it again gives the same settings.
    if (!WriteSettings(path, settings)) fuzz::Fail("writing the settings read failed");
    const Settings again = ReadSettings(path);
    if (again.SaveDir != settings.SaveDir) fuzz::Fail("SAVEDIR changes through a write");
    for (PuzzleKind kind : kCubeKinds)
        if (again.Cube(kind).TargetTime != settings.Cube(kind).TargetTime)
            fuzz::Fail("TARGETTIME changes through a write");
    return 0;
}
