#include <gtest/gtest.h>
#include <sys/stat.h>

#include "storage/IniFile.h"
#include "storage/ScrambleFile.h"
#include "storage/TempDir.h"

using namespace murvo;

TEST(StorageScrambleFile, ANewFileHoldsOnlyThePagesSectionWithNameAndScramble) {
    TempDir dir;
    const std::string path = dir.File("a.s3x");
    ASSERT_TRUE(WriteScrambleFile(path, PuzzleKind::Cube3, "NoName", "R U R' U'"));
    EXPECT_EQ(ReadBytes(path), "[3x3]\nNAME=NoName\nSCRAMBLE=R U R' U'\n");
    const SavedScramble s = ReadScrambleFile(path, PuzzleKind::Cube3);
    EXPECT_EQ(s.Name, "NoName");
    EXPECT_EQ(s.Scramble, "R U R' U'");
}

TEST(StorageScrambleFile, AnotherPageAddsItsSectionAndEachPageReadsOnlyItsOwn) {
    TempDir dir;
    const std::string path = dir.File("a.s3x");
    WriteBytes(path, "; mine\n[3x3]\nNAME=NoName\nSCRAMBLE=R U\nNOTE=kept\n");
    ASSERT_TRUE(WriteScrambleFile(path, PuzzleKind::Cube2, "山田", "F R2"));
    struct Case {
        PuzzleKind kind;
        const char *name, *scramble;
    };
    const Case cases[] = {
        {PuzzleKind::Cube3, "NoName", "R U"},
        {PuzzleKind::Cube2, "山田", "F R2"},
        {PuzzleKind::Cube4, "", ""},
        {PuzzleKind::Cube5, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FileSection(c.kind));
        const SavedScramble s = ReadScrambleFile(path, c.kind);
        EXPECT_EQ(s.Name, c.name);
        EXPECT_EQ(s.Scramble, c.scramble);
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
        const SavedScramble s = ReadScrambleFile(dir.File(name), PuzzleKind::Cube3);
        EXPECT_EQ(s.Name, "");
        EXPECT_EQ(s.Scramble, "");
    }
}

TEST(StorageScrambleFile, AScrambleIsWrittenOnOneLineAndRewritingReplacesIt) {
    TempDir dir;
    const std::string path = dir.File("a.s4x");
    ASSERT_TRUE(WriteScrambleFile(path, PuzzleKind::Cube4, "A", "Rw U\r\nFw\n[3x3]"));
    ASSERT_TRUE(WriteScrambleFile(path, PuzzleKind::Cube4, "B", "Uw2 F\nR"));
    EXPECT_EQ(ReadBytes(path), "[4x4]\nNAME=B\nSCRAMBLE=Uw2 F R\n");
}

TEST(StorageScrambleFile, ARefusedWriteNamesTheFile) {
    TempDir dir;
    ASSERT_EQ(mkdir(dir.File("a.s5x").c_str(), 0755), 0);
    const FileResult r = WriteScrambleFile(dir.File("a.s5x"), PuzzleKind::Cube5, "A", "R");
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
