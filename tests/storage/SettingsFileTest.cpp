#include <gtest/gtest.h>
#include <sys/stat.h>

#include "storage/Cp932.h"
#include "storage/FilePaths.h"
#include "storage/IniFile.h"
#include "storage/SettingsFile.h"
#include "storage/TempDir.h"

using namespace murvo;

namespace {

const char* kEveryKey =
    "[KORVEDAN]\nDEV=1\n"
    "[TIMER]\nSCRAMBLE=0\nSTARTSOUND=go.wav\nSTACKMODE=2\n"
    "[3x3]\nSCRAMBLE=20\nRECORD=12\nTARGETTIME=00:45.50\nTARGETAVERAGE=01:00.00\n"
    "T=1\nW=2\nS=3\nE=4\nN=5\nB=6\n"
    "[2x2]\nSCRAMBLE=11\nRECORD=3\nTARGETTIME=00:09.99\n"
    "[4x4]\nSCRAMBLE=44\nRECORD=7\nTARGETTIME=01:30.00\nTARGETAVERAGE=01:40.00\n"
    "[5x5]\nSCRAMBLE=66\nRECORD=$0A\nTARGETTIME=02:30.25\n"
    "[INSPECTION]\nSECOND=8\nSTARTSOUND=ins.wav\nAUTOSTART=1\nCOUNTDOWN=1\n"
    "COUNTSOUND=count.wav\nCOUNTREPEAT=5\n"
    "[DATA]\nNAME=山田\nENGLISH=1\nTARGETSOUND=fanfare.wav\nSAVEDIR=/home/u/cube\n";

}  // namespace

TEST(StorageSettings, WithoutAFileEveryKeyHasItsDefault) {
    TempDir dir;
    const Settings s = ReadSettings(dir.File("murvo.ini"));
    EXPECT_EQ(s.Display.DevMode, 0);
    EXPECT_FALSE(s.Display.EnglishLabels);
    EXPECT_EQ(s.Display.UserName, "NoName");
    EXPECT_EQ(s.SaveDir, "");
    EXPECT_TRUE(s.Timer.AutoScramble);
    EXPECT_EQ(s.Timer.TimerStartSound, "Sample.wav");
    EXPECT_EQ(s.Timer.StackKey, 1);
    EXPECT_EQ(s.Timer.InspectionSeconds, 15);
    EXPECT_EQ(s.Timer.InspectionStartSound, "");
    EXPECT_FALSE(s.Timer.AutoStart);
    EXPECT_FALSE(s.Timer.CountdownOn);
    EXPECT_EQ(s.Timer.CountSound, "");
    EXPECT_EQ(s.Timer.CountRepeat, 3);
    EXPECT_EQ(s.Timer.TargetSound, "");
    struct Page {
        PuzzleKind kind;
        int length;
        const char* target;
    };
    const Page pages[] = {{PuzzleKind::Cube3, 25, "03:00.00"},
                          {PuzzleKind::Cube2, 25, "02:00.00"},
                          {PuzzleKind::Cube4, 40, "04:00.00"},
                          {PuzzleKind::Cube5, 60, "06:00.00"}};
    for (const Page& p : pages) {
        SCOPED_TRACE(FileSection(p.kind));
        const CubeSettings& c = s.Cube(p.kind);
        EXPECT_EQ(c.ScrambleLength, p.length);
        EXPECT_EQ(c.AverageCount, 5);
        EXPECT_EQ(c.TargetTime, p.target);
        EXPECT_EQ(c.TargetAverage, p.target);
        EXPECT_EQ(c.Colours.Colours, FaceColours::kDefaults);
    }
}

TEST(StorageSettings, EveryKeyIsReadIntoItsField) {
    TempDir dir;
    WriteBytes(dir.File("murvo.ini"), Utf8ToCp932(kEveryKey));
    const Settings s = ReadSettings(dir.File("murvo.ini"));
    EXPECT_EQ(s.Display.DevMode, 1);
    EXPECT_TRUE(s.Display.EnglishLabels);
    EXPECT_EQ(s.Display.UserName, "山田");
    EXPECT_EQ(s.SaveDir, "/home/u/cube");
    EXPECT_FALSE(s.Timer.AutoScramble);
    EXPECT_EQ(s.Timer.TimerStartSound, "go.wav");
    EXPECT_EQ(s.Timer.StackKey, 2);
    EXPECT_EQ(s.Timer.InspectionSeconds, 8);
    EXPECT_EQ(s.Timer.InspectionStartSound, "ins.wav");
    EXPECT_TRUE(s.Timer.AutoStart);
    EXPECT_TRUE(s.Timer.CountdownOn);
    EXPECT_EQ(s.Timer.CountSound, "count.wav");
    EXPECT_EQ(s.Timer.CountRepeat, 5);
    EXPECT_EQ(s.Timer.TargetSound, "fanfare.wav");
    struct Page {
        PuzzleKind kind;
        int length, x;
        const char *target, *average;
    };
    const Page pages[] = {{PuzzleKind::Cube3, 20, 12, "00:45.50", "01:00.00"},
                          {PuzzleKind::Cube2, 11, 3, "00:09.99", "02:00.00"},
                          {PuzzleKind::Cube4, 44, 7, "01:30.00", "01:40.00"},
                          {PuzzleKind::Cube5, 66, 10, "02:30.25", "06:00.00"}};
    for (const Page& p : pages) {
        SCOPED_TRACE(FileSection(p.kind));
        EXPECT_EQ(s.Cube(p.kind).ScrambleLength, p.length);
        EXPECT_EQ(s.Cube(p.kind).AverageCount, p.x);
        EXPECT_EQ(s.Cube(p.kind).TargetTime, p.target);
        EXPECT_EQ(s.Cube(p.kind).TargetAverage, p.average);
    }
    EXPECT_EQ(s.Cube(PuzzleKind::Cube3).Colours.Colours,
              (std::array<uint32_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(s.Cube(PuzzleKind::Cube2).Colours.Colours, FaceColours::kDefaults);
}

TEST(StorageSettings, BadIntegersGiveTheDefaultAndOddOnesAreTakenAsRead) {
    struct Case {
        const char* value;
        int record;
        int dev;
    };
    const Case cases[] = {
        {"0x0A", 10, 10}, {"ten", 5, 0}, {"$1F", 31, 31}, {"-3", -3, -3},
        {"", 5, 0},       {"1", 1, 1},   {"-1", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TempDir dir;
        WriteBytes(dir.File("m.ini"),
                   std::string("[3x3]\nRECORD=") + c.value + "\n[KORVEDAN]\nDEV=" + c.value + "\n");
        const Settings s = ReadSettings(dir.File("m.ini"));
        EXPECT_EQ(s.Cube(PuzzleKind::Cube3).AverageCount, c.record);
        EXPECT_EQ(s.Display.DevMode, c.dev);
    }
}

TEST(StorageSettings, ApplyingCarriesLengthsXTargetsInThePageFormTimerAndNames) {
    TempDir dir;
    PageSet pages;
    TimerSettings timer;
    DisplaySettings display;
    ApplySettingsToPages(ReadSettings(dir.File("missing.ini")), pages, timer, display);
    struct Page {
        PuzzleKind kind;
        int length;
        const char* target;
    };
    const Page fresh[] = {{PuzzleKind::Cube3, 25, "180.00"},
                          {PuzzleKind::Cube2, 25, "120.00"},
                          {PuzzleKind::Cube4, 40, "04:00.00"},
                          {PuzzleKind::Cube5, 60, "06:00.00"}};
    for (const Page& p : fresh) {
        SCOPED_TRACE(FileSection(p.kind));
        EXPECT_EQ(pages.Page(p.kind).ScrambleLength, p.length);
        EXPECT_EQ(pages.Page(p.kind).AverageCount, 5);
        EXPECT_EQ(pages.Page(p.kind).TargetTime, p.target);
        EXPECT_EQ(pages.Page(p.kind).ScramblerName, "NoName");
    }
    EXPECT_EQ(pages.Page(PuzzleKind::Jscc).AverageCount, 12);

    WriteBytes(dir.File("m.ini"), Utf8ToCp932(kEveryKey));
    pages.Page(PuzzleKind::Cube2).ScramblerName = "loaded from a scramble file";
    ApplySettingsToPages(ReadSettings(dir.File("m.ini")), pages, timer, display);
    const Page set[] = {{PuzzleKind::Cube3, 20, "45.50"},
                        {PuzzleKind::Cube2, 11, "9.99"},
                        {PuzzleKind::Cube4, 44, "01:30.00"},
                        {PuzzleKind::Cube5, 66, "02:30.25"}};
    for (const Page& p : set) {
        SCOPED_TRACE(FileSection(p.kind));
        EXPECT_EQ(pages.Page(p.kind).ScrambleLength, p.length);
        EXPECT_EQ(pages.Page(p.kind).TargetTime, p.target);
        EXPECT_EQ(pages.Page(p.kind).ScramblerName, "山田");
    }
    EXPECT_EQ(pages.Page(PuzzleKind::Cube5).AverageCount, 10);
    EXPECT_EQ(pages.Page(PuzzleKind::Jscc).AverageCount, 12);
    EXPECT_EQ(pages.Page(PuzzleKind::Jscc).ScramblerName, "NoName");
    EXPECT_EQ(timer.StackKey, 2);
    EXPECT_EQ(timer.InspectionSeconds, 8);
    EXPECT_EQ(timer.TargetSound, "fanfare.wav");
    EXPECT_EQ(display.UserName, "山田");
    EXPECT_EQ(display.DevMode, 1);
    EXPECT_TRUE(display.EnglishLabels);
    EXPECT_EQ(TargetInPageForm("01:00.00", PuzzleKind::Cube3), "60.00");
    EXPECT_EQ(TargetInPageForm("01:40.00", PuzzleKind::Cube4), "01:40.00");
}

// The pages to start afresh after the settings dialog: those whose X the file
// now gives differently, in the pages' order 3x3x3, 2x2x2, 4x4x4, 5x5x5.
TEST(StorageSettings, PagesWithANewXAreThoseWhoseCountDiffersFromTheFile) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* file;
        std::vector<PuzzleKind> changed;
    };
    const Case cases[] = {
        {"no file, fresh pages", "", {}},
        {"same X written out", "[3x3]\nRECORD=5\n[5x5]\nRECORD=5\n", {}},
        {"4x4x4 only", "[4x4]\nRECORD=12\n", {PuzzleKind::Cube4}},
        {"in page order",
         "[5x5]\nRECORD=3\n[2x2]\nRECORD=0x0A\n[3x3]\nRECORD=7\n",
         {PuzzleKind::Cube3, PuzzleKind::Cube2, PuzzleKind::Cube5}},
        {"bad X reads as the default 5", "[2x2]\nRECORD=ten\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir.File("x.ini"), Utf8ToCp932(c.file));
        PageSet pages;
        EXPECT_EQ(PagesWithNewAverageCount(ReadSettings(dir.File("x.ini")), pages), c.changed);
    }
    // Once applied, the same file changes nothing more.
    PageSet pages;
    TimerSettings timer;
    DisplaySettings display;
    const Settings s = ReadSettings(dir.File("x.ini"));
    WriteBytes(dir.File("x.ini"), Utf8ToCp932("[4x4]\nRECORD=9\n"));
    const Settings nine = ReadSettings(dir.File("x.ini"));
    ApplySettingsToPages(nine, pages, timer, display);
    EXPECT_TRUE(PagesWithNewAverageCount(nine, pages).empty());
    EXPECT_EQ(PagesWithNewAverageCount(s, pages), std::vector<PuzzleKind>{PuzzleKind::Cube4});
}

TEST(StorageSettings, TheDialogsWriteRoundTripsAndLeavesOtherKeysAlone) {
    TempDir dir;
    const std::string path = dir.File("murvo.ini");
    WriteBytes(path, "[KORVEDAN]\nDEV=1\n[3x3]\nTARGETAVERAGE=00:50.00\n[OTHER]\nKEEP=me\n");
    Settings s;
    s.Display.UserName = "佐藤 ①";
    s.Display.EnglishLabels = true;
    s.SaveDir = "/srv/cubes";
    s.Timer.AutoScramble = false;
    s.Timer.StackKey = 2;
    s.Timer.InspectionSeconds = 0;
    s.Timer.CountRepeat = 4;
    s.Timer.CountdownOn = true;
    s.Timer.AutoStart = true;
    s.Timer.TimerStartSound = "";
    s.Timer.CountSound = "c.wav";
    s.Timer.InspectionStartSound = "i.wav";
    s.Timer.TargetSound = "t.wav";
    for (PuzzleKind k : kCubeKinds) {
        s.Cube(k).ScrambleLength = 30 + KindNumber(k);
        s.Cube(k).AverageCount = 10 + KindNumber(k);
        s.Cube(k).TargetTime = "00:1" + std::to_string(KindNumber(k)) + ".00";
        s.Cube(k).Colours.Colours = {1u * KindNumber(k), 2, 3, 4, 5, 0xFFFFFF};
    }
    ASSERT_TRUE(WriteSettings(path, s));

    const Settings back = ReadSettings(path);
    EXPECT_EQ(back.Display.UserName, "佐藤 ①");
    EXPECT_TRUE(back.Display.EnglishLabels);
    EXPECT_EQ(back.Display.DevMode, 1);
    EXPECT_EQ(back.SaveDir, "/srv/cubes");
    EXPECT_FALSE(back.Timer.AutoScramble);
    EXPECT_EQ(back.Timer.StackKey, 2);
    EXPECT_EQ(back.Timer.InspectionSeconds, 0);
    EXPECT_EQ(back.Timer.CountRepeat, 4);
    EXPECT_TRUE(back.Timer.CountdownOn);
    EXPECT_TRUE(back.Timer.AutoStart);
    EXPECT_EQ(back.Timer.TimerStartSound, "");
    EXPECT_EQ(back.Timer.CountSound, "c.wav");
    EXPECT_EQ(back.Timer.InspectionStartSound, "i.wav");
    EXPECT_EQ(back.Timer.TargetSound, "t.wav");
    for (PuzzleKind k : kCubeKinds) {
        SCOPED_TRACE(FileSection(k));
        EXPECT_EQ(back.Cube(k).ScrambleLength, s.Cube(k).ScrambleLength);
        EXPECT_EQ(back.Cube(k).AverageCount, s.Cube(k).AverageCount);
        EXPECT_EQ(back.Cube(k).TargetTime, s.Cube(k).TargetTime);
        EXPECT_EQ(back.Cube(k).Colours.Colours, s.Cube(k).Colours.Colours);
    }
    // Never written by the dialog: the hand-made values stay, absent ones stay absent.
    EXPECT_EQ(back.Cube(PuzzleKind::Cube3).TargetAverage, "00:50.00");
    IniFile raw;
    raw.Load(path);
    EXPECT_EQ(raw.ReadString("OTHER", "KEEP", ""), "me");
    EXPECT_FALSE(raw.HasKey("4x4", "TARGETAVERAGE"));
    EXPECT_EQ(raw.Keys("3x3").front(), "TARGETAVERAGE");
    EXPECT_EQ(raw.ReadString("3x3", "W", ""), "2");
}

TEST(StorageSettings, AFreshFileGetsTheDialogsKeysInTheDialogsOrder) {
    TempDir dir;
    const std::string path = dir.File("murvo.ini");
    ASSERT_TRUE(WriteSettings(path, Settings()));
    IniFile raw;
    raw.Load(path);
    using Keys = std::vector<std::string>;
    EXPECT_EQ(raw.Sections(), (Keys{"DATA", "TIMER", "3x3", "4x4", "5x5", "2x2", "INSPECTION"}));
    EXPECT_EQ(raw.Keys("DATA"), (Keys{"SAVEDIR", "ENGLISH", "NAME", "TARGETSOUND"}));
    EXPECT_EQ(raw.Keys("TIMER"), (Keys{"SCRAMBLE", "STARTSOUND", "STACKMODE"}));
    EXPECT_EQ(raw.Keys("4x4"),
              (Keys{"SCRAMBLE", "RECORD", "TARGETTIME", "T", "B", "W", "S", "E", "N"}));
    EXPECT_EQ(raw.Keys("INSPECTION"), (Keys{"SECOND", "STARTSOUND", "AUTOSTART", "COUNTDOWN",
                                            "COUNTSOUND", "COUNTREPEAT"}));
    EXPECT_EQ(raw.ReadString("4x4", "W", ""), "33023");
    EXPECT_EQ(raw.ReadString("TIMER", "SCRAMBLE", ""), "1");
    EXPECT_EQ(raw.ReadString("DATA", "ENGLISH", ""), "0");
    EXPECT_FALSE(raw.HasSection("KORVEDAN"));
}

TEST(StorageSettings, RandomStateIsAKeyOfThe3x3And2x2SectionsOnly) {
    TempDir dir;
    const std::string path = dir.File("murvo.ini");
    WriteBytes(path, "[3x3]\nRANDOMSTATE=1\n[4x4]\nRANDOMSTATE=1\n");
    Settings s = ReadSettings(path);
    EXPECT_TRUE(s.Cube(PuzzleKind::Cube3).RandomState);
    EXPECT_FALSE(s.Cube(PuzzleKind::Cube2).RandomState);
    EXPECT_FALSE(s.Cube(PuzzleKind::Cube4).RandomState);  // no such scrambles there

    s.Cube(PuzzleKind::Cube3).RandomState = false;
    s.Cube(PuzzleKind::Cube2).RandomState = true;
    ASSERT_TRUE(WriteSettings(path, s));
    const Settings back = ReadSettings(path);
    EXPECT_FALSE(back.Cube(PuzzleKind::Cube3).RandomState);
    EXPECT_TRUE(back.Cube(PuzzleKind::Cube2).RandomState);
    IniFile raw;
    raw.Load(path);
    EXPECT_EQ(raw.ReadString("2x2", "RANDOMSTATE", ""), "1");
    EXPECT_EQ(raw.ReadString("3x3", "RANDOMSTATE", ""), "0");
    EXPECT_FALSE(raw.HasKey("5x5", "RANDOMSTATE"));
    EXPECT_EQ(raw.ReadString("4x4", "RANDOMSTATE", ""), "1");  // another program's, kept
}

TEST(StorageSettings, TheStackmatInputIsNoneByDefaultAndWrittenAlone) {
    TempDir dir;
    const std::string path = dir.File("murvo.ini");
    EXPECT_EQ(ReadSettings(path).StackmatInput, "");
    WriteBytes(path, "[TIMER]\nSTACKMODE=2\n");
    ASSERT_TRUE(WriteStackmatInput(path, "alsa_input.usb-Line_In.analog-stereo"));
    const Settings s = ReadSettings(path);
    EXPECT_EQ(s.StackmatInput, "alsa_input.usb-Line_In.analog-stereo");
    EXPECT_EQ(s.Timer.StackKey, 2);
    // The dialog's write keeps what its field holds; "なし" writes it empty.
    Settings chosen = ReadSettings(path);
    ASSERT_TRUE(WriteSettings(path, chosen));
    EXPECT_EQ(ReadSettings(path).StackmatInput, "alsa_input.usb-Line_In.analog-stereo");
    ASSERT_TRUE(WriteSettings(path, Settings()));
    EXPECT_EQ(ReadSettings(path).StackmatInput, "");
    ASSERT_TRUE(WriteStackmatInput(path, "hw:1"));
    ASSERT_TRUE(WriteStackmatInput(path, ""));
    EXPECT_EQ(ReadSettings(path).StackmatInput, "");
}

TEST(StorageSettings, TheTargetRewriteChangesOneKeyOfTheMatchingSection) {
    TempDir dir;
    const std::string path = dir.File("murvo.ini");
    ASSERT_TRUE(WriteTargetTime(path, PuzzleKind::Cube4, "01:02.03"));
    EXPECT_EQ(ReadBytes(path), "[4x4]\nTARGETTIME=01:02.03\n");

    WriteBytes(path, "[3X3]\nrecord=9\ntargettime=03:00.00\n[DATA]\nNAME=Taro\n");
    ASSERT_TRUE(WriteTargetTime(path, PuzzleKind::Cube3, "02:59.99"));
    const Settings s = ReadSettings(path);
    EXPECT_EQ(s.Cube(PuzzleKind::Cube3).TargetTime, "02:59.99");
    EXPECT_EQ(s.Cube(PuzzleKind::Cube3).AverageCount, 9);
    EXPECT_EQ(s.Display.UserName, "Taro");
    IniFile raw;
    raw.Load(path);
    EXPECT_EQ(raw.Sections(), (std::vector<std::string>{"3X3", "DATA"}));
}

TEST(StorageSettings, FaceColoursAreReadAfreshFromTheSectionOfTheNetsOrder) {
    TempDir dir;
    const std::string path = dir.File("murvo.ini");
    EXPECT_EQ(ReadFaceColours(path, 3).Colours, FaceColours::kDefaults);
    WriteBytes(path, "[4x4]\nT=1\nB=$FF\n[3x3]\nS=255\n");
    struct Case {
        int kind;
        std::array<uint32_t, 6> colours;
    };
    const auto d = FaceColours::kDefaults;
    const Case cases[] = {
        {4, {1, d[1], d[2], d[3], d[4], 255}},
        {3, {d[0], d[1], 255, d[3], d[4], d[5]}},
        {90, {d[0], d[1], 255, d[3], d[4], d[5]}},
        {91, {d[0], d[1], 255, d[3], d[4], d[5]}},
        {2, d},
        {5, d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(ReadFaceColours(path, c.kind).Colours, c.colours);
    }
    WriteBytes(path, "[5x5]\nE=0\n");
    EXPECT_EQ(ReadFaceColours(path, 5).Of(4), 0u);
    EXPECT_EQ(ReadFaceColours(path, 4).Of(1), d[0]);
}

TEST(StorageSettings, SaveDirComesFromTheSettingsFileOnly) {
    TempDir dir;
    const std::string exe = dir.File("murvo");
    WriteBytes(ToolSettingsPath(exe), "[DATA]\nSAVEDIR=/wrong\n");
    EXPECT_EQ(ReadSaveDir(SettingsPath(exe)), "");
    WriteBytes(SettingsPath(exe), "[data]\nsavedir=  /right  \n");
    EXPECT_EQ(ReadSaveDir(SettingsPath(exe)), "/right");
}

TEST(StorageSettings, FileDialogsStartInSaveDirOnlyWhenItIsAFolderHere) {
    TempDir dir;
    const std::string exe = dir.File("murvo");
    const std::string ini = SettingsPath(exe);
    const std::string programDir = dir.File("");
    const std::string folder = dir.File("records");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    WriteBytes(dir.File("plain"), "x");
    const struct {
        std::string saveDir, startsIn;
    } cases[] = {
        {"", programDir},
        {folder, folder},
        {"C:\\Users\\cuber\\Documents", programDir},
        {"C:/Users/cuber/Documents", programDir},
        {dir.File("missing"), programDir},
        {dir.File("plain"), programDir},
        {"records", programDir},  // relative: would depend on where it was started
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saveDir);
        WriteBytes(ini, "[DATA]\nSAVEDIR=" + c.saveDir + "\n");
        EXPECT_EQ(DialogStartDir(ini), c.startsIn);
    }
}

TEST(StorageToolSettings, DefaultsAndWritesStayInTheToolFile) {
    TempDir dir;
    const std::string exe = dir.File("murvo");
    const ToolSettings fresh = ReadToolSettings(ToolSettingsPath(exe));
    EXPECT_EQ(fresh.KitchenMinutes, 5);
    EXPECT_EQ(fresh.KitchenSeconds, 0);
    EXPECT_EQ(fresh.KitchenProgress, "00:10");
    EXPECT_EQ(fresh.XsecSeconds, 5);

    WriteBytes(SettingsPath(exe), "[KITCHEN]\nMINUTES=99\n");
    ASSERT_TRUE(WriteXsecSettings(ToolSettingsPath(exe), 12));
    ASSERT_TRUE(WriteKitchenSettings(ToolSettingsPath(exe), 3, 30, "01:00"));
    const ToolSettings t = ReadToolSettings(ToolSettingsPath(exe));
    EXPECT_EQ(t.KitchenMinutes, 3);
    EXPECT_EQ(t.KitchenSeconds, 30);
    EXPECT_EQ(t.KitchenProgress, "01:00");
    EXPECT_EQ(t.XsecSeconds, 12);
    EXPECT_EQ(ReadBytes(SettingsPath(exe)), "[KITCHEN]\nMINUTES=99\n");
}

TEST(StorageSettings, RefusedWritesNameTheFileAndKeepTheOldOne) {
    TempDir dir;
    ASSERT_EQ(mkdir(dir.File("murvo.ini").c_str(), 0755), 0);
    const FileResult folder = WriteTargetTime(dir.File("murvo.ini"), PuzzleKind::Cube3, "00:10.00");
    EXPECT_FALSE(folder.Ok);
    EXPECT_NE(folder.Message().find(dir.File("murvo.ini")), std::string::npos);
    EXPECT_EQ(ReadSettings(dir.File("murvo.ini")).Cube(PuzzleKind::Cube3).TargetTime, "03:00.00");

    WriteBytes(dir.File("plain"), "x");
    const std::string underFile = dir.File("plain") + "/murvo.ini";
    const FileResult r = WriteSettings(underFile, Settings());
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Path, underFile);
    EXPECT_EQ(ReadBytes(dir.File("plain")), "x");
}
