#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/IniFile.h"
#include "storage/ScrambleFile.h"
#include "storage/TempDir.h"

using namespace murvo;

TEST(StorageScrambleFile, ANewFileHoldsOnlyThePagesSectionWithNameAndScramble) {
    TempDir dir;
    const std::string path = dir.File("a.s3x");
    ASSERT_TRUE(SaveScrambleFile(path, PuzzleKind::Cube3, "NoName", "R U R' U'", {}));
    EXPECT_EQ(ReadBytes(path), "[3x3]\nNAME=NoName\nSCRAMBLE=R U R' U'\n");
    const ScrambleLoad load = LoadScrambleFile(path, PuzzleKind::Cube3);
    EXPECT_TRUE(load.Result.Ok);
    EXPECT_TRUE(load.HasSection);
    EXPECT_EQ(load.Scramble.Name, "NoName");
    EXPECT_EQ(load.Scramble.Scramble, "R U R' U'");
}

TEST(StorageScrambleFile, AnotherPageAddsItsSectionAndEachPageReadsOnlyItsOwn) {
    TempDir dir;
    const std::string path = dir.File("a.s3x");
    WriteBytes(path, "; mine\n[3x3]\nNAME=NoName\nSCRAMBLE=R U\nNOTE=kept\n");
    ASSERT_TRUE(SaveScrambleFile(path, PuzzleKind::Cube2, "山田", "F R2", {}));
    struct Case {
        PuzzleKind kind;
        bool hasSection;
        const char *name, *scramble;
    };
    const Case cases[] = {
        {PuzzleKind::Cube3, true, "NoName", "R U"},
        {PuzzleKind::Cube2, true, "山田", "F R2"},
        {PuzzleKind::Cube4, false, "", ""},
        {PuzzleKind::Cube5, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FileSection(c.kind));
        const ScrambleLoad load = LoadScrambleFile(path, c.kind);
        EXPECT_TRUE(load.Result.Ok);
        EXPECT_EQ(load.HasSection, c.hasSection);
        EXPECT_EQ(load.Scramble.Name, c.name);
        EXPECT_EQ(load.Scramble.Scramble, c.scramble);
    }
    IniFile raw;
    raw.Load(path);
    EXPECT_EQ(raw.ReadString("3x3", "NOTE", ""), "kept");
    EXPECT_EQ(raw.Sections(), (std::vector<std::string>{"3x3", "2x2"}));
    EXPECT_NE(ReadBytes(path).find("; mine"), std::string::npos);
}

TEST(StorageScrambleFile, FilesThatAreNoScrambleFileLoadEmptyTexts) {
    TempDir dir;
    WriteBytes(dir.File("export.3x3"), "2024/01/01 12:00:00\n1. 12.34 : R U\n2. 13.00 : F\n");
    WriteBytes(dir.File("noise.s3x"), RandomBytes(4096, 11));
    for (const char* name : {"missing.s3x", "export.3x3", "noise.s3x"}) {
        SCOPED_TRACE(name);
        const ScrambleLoad load = LoadScrambleFile(dir.File(name), PuzzleKind::Cube3);
        EXPECT_FALSE(load.HasSection);
        EXPECT_EQ(load.Scramble.Name, "");
        EXPECT_EQ(load.Scramble.Scramble, "");
    }
}

TEST(StorageScrambleFile, AScrambleIsWrittenOnOneLineAndRewritingReplacesIt) {
    TempDir dir;
    const std::string path = dir.File("a.s4x");
    ASSERT_TRUE(SaveScrambleFile(path, PuzzleKind::Cube4, "A", "Rw U\r\nFw\n[3x3]", {}));
    ASSERT_TRUE(SaveScrambleFile(path, PuzzleKind::Cube4, "B", "Uw2 F\nR", {}));
    EXPECT_EQ(ReadBytes(path), "[4x4]\nNAME=B\nSCRAMBLE=Uw2 F R\n");
}

TEST(StorageScrambleFile, ARefusedWriteNamesTheFile) {
    TempDir dir;
    ASSERT_EQ(mkdir(dir.File("a.s5x").c_str(), 0755), 0);
    const FileResult r = SaveScrambleFile(dir.File("a.s5x"), PuzzleKind::Cube5, "A", "R", {});
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Message().find(dir.File("a.s5x")), std::string::npos);
}

TEST(StorageScrambleFile, DialogSettingsFollowThePage) {
    const ScrambleDialogSpec three = ScrambleDialogFor(PuzzleKind::Cube3);
    EXPECT_EQ(three.DefaultExtension, "s3x");
    EXPECT_EQ(three.SaveFilter, "3x3x3スクランブル (*.s3x)|*.s3x|すべてのファイル (*.*)|*.*");
    EXPECT_EQ(three.LoadFilter,
              "3x3x3スクランブル (*.s3x;*.3x3)|*.s3x;*.3x3|すべてのファイル (*.*)|*.*");
    const ScrambleDialogSpec five = ScrambleDialogFor(PuzzleKind::Cube5);
    EXPECT_EQ(five.DefaultExtension, "s5x");
    EXPECT_EQ(five.LoadFilter,
              "5x5x5スクランブル (*.s5x;*.5x5)|*.s5x;*.5x5|すべてのファイル (*.*)|*.*");
}

TEST(StorageScrambleFile, LoadTellsAMissingSectionFromAFileItCannotTake) {
    TempDir dir;
    WriteBytes(dir.File("ok.s3x"), "[2x2]\nNAME=A\nSCRAMBLE=F\n[3x3]\nNAME=B\nSCRAMBLE=R U\n");
    WriteBytes(dir.File("report.3x3"), "---------- Murvo Report - x ----------\r\n\r\nNoName\r\n");
    ASSERT_EQ(mkdir(dir.File("folder.s3x").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.File("pipe.s3x").c_str(), 0644), 0);
    // Sparse: large on paper, nothing on disk.
    WriteBytes(dir.File("huge.s3x"), "[3x3]\n");
    ASSERT_EQ(truncate(dir.File("huge.s3x").c_str(), off_t(kMaxScrambleFileBytes) + 1), 0);
    struct Case {
        const char* name;
        bool ok, hasSection;
        const char *user, *scramble;
    };
    const Case cases[] = {
        {"ok.s3x", true, true, "B", "R U"},    {"report.3x3", true, false, "", ""},
        {"missing.s3x", false, false, "", ""}, {"folder.s3x", false, false, "", ""},
        {"pipe.s3x", false, false, "", ""},    {"huge.s3x", false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScrambleLoad load = LoadScrambleFile(dir.File(c.name), PuzzleKind::Cube3);
        EXPECT_EQ(load.Result.Ok, c.ok);
        if (!c.ok) {
            EXPECT_NE(load.Result.Message().find(dir.File(c.name)), std::string::npos);
        }
        EXPECT_EQ(load.HasSection, c.hasSection);
        EXPECT_EQ(load.Scramble.Name, c.user);
        EXPECT_EQ(load.Scramble.Scramble, c.scramble);
    }
    EXPECT_EQ(NoSectionMessage("/a/b.s4x", PuzzleKind::Cube4),
              "ファイル「/a/b.s4x」には4x4x4のスクランブルがありません。");
}

TEST(StorageScrambleFile, SaveRefusesWhatIsNoScrambleFileAndLeavesItAsItWas) {
    TempDir dir;
    const std::string settings = dir.File("murvo.ini");
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case files[] = {
        {"report.3x3",
         "---------- Murvo Report - 2026/12/15 14:05:09 ----------\r\n\r\nNoName\r\n"
         "3x3x3\r\n\r\nAverage of 5 : N/A\r\n"},
        {"notes.txt", "[3x3]\nNAME=A\nSCRAMBLE=R\njust a remark\n"},
        {"binary.s3x", std::string("[3x3]\nNAME=A\0\n", 14)},
        {"settings-copy.s3x", "[3x3]\nSCRAMBLE=25\nRECORD=5\nTARGETTIME=00:30.00\n"},
        {"murvo.ini", "[DATA]\nNAME=NoName\n"},
    };
    for (const Case& f : files) WriteBytes(dir.File(f.name), f.bytes);
    WriteBytes(dir.File("huge.s3x"), "[3x3]\n");
    ASSERT_EQ(truncate(dir.File("huge.s3x").c_str(), off_t(kMaxScrambleFileBytes) + 1), 0);
    ASSERT_EQ(mkdir(dir.File("folder.s3x").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.File("pipe.s3x").c_str(), 0644), 0);

    const std::vector<std::string> reserved = {settings, dir.File("murvo.adf")};
    const std::string refused[] = {"report.3x3",        "notes.txt", "binary.s3x",
                                   "settings-copy.s3x", "murvo.ini", "huge.s3x",
                                   "folder.s3x",        "pipe.s3x",  "sub/../murvo.adf"};
    ASSERT_EQ(mkdir(dir.File("sub").c_str(), 0755), 0);
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        const FileResult r =
            SaveScrambleFile(dir.File(name), PuzzleKind::Cube3, "NoName", "R U", reserved);
        EXPECT_FALSE(r.Ok);
        EXPECT_NE(r.Message().find(dir.File(name)), std::string::npos);
    }
    for (const Case& f : files) EXPECT_EQ(ReadBytes(dir.File(f.name)), f.bytes) << f.name;
    struct stat st {};
    EXPECT_NE(stat(dir.File("murvo.adf").c_str(), &st), 0) << "the record file was created";
    ASSERT_EQ(stat(dir.File("pipe.s3x").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(StorageScrambleFile, SaveKeepsCommentsAndOtherSectionsOfAScrambleFile) {
    TempDir dir;
    const std::string path = dir.File("mine.s3x");
    WriteBytes(path, "; made by hand\r\n\r\n[2x2]\r\nNAME=A\r\nSCRAMBLE=F\r\n[3x3]\r\nname=B\r\n");
    ASSERT_TRUE(SaveScrambleFile(path, PuzzleKind::Cube3, "C", "R U", {dir.File("murvo.ini")}));
    const ScrambleLoad load = LoadScrambleFile(path, PuzzleKind::Cube3);
    EXPECT_EQ(load.Scramble.Name, "C");
    EXPECT_EQ(load.Scramble.Scramble, "R U");
    EXPECT_EQ(LoadScrambleFile(path, PuzzleKind::Cube2).Scramble.Scramble, "F");
    EXPECT_NE(ReadBytes(path).find("; made by hand"), std::string::npos);
}

TEST(StorageScrambleFile, UnreadableFileIsRefusedAndNamed) {
    if (PermissionsAreIgnored()) GTEST_SKIP() << "root reads anything";
    TempDir dir;
    const std::string path = dir.File("locked.s3x");
    WriteBytes(path, "[3x3]\nNAME=A\nSCRAMBLE=R\n");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const ScrambleLoad load = LoadScrambleFile(path, PuzzleKind::Cube3);
    EXPECT_FALSE(load.Result.Ok);
    EXPECT_NE(load.Result.Message().find(path), std::string::npos);
    const FileResult saved = SaveScrambleFile(path, PuzzleKind::Cube3, "B", "U", {});
    EXPECT_FALSE(saved.Ok);
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(ReadBytes(path), "[3x3]\nNAME=A\nSCRAMBLE=R\n");
}
