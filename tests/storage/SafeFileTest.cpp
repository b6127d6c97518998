#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/FilePaths.h"
#include "storage/SafeFile.h"
#include "storage/TempDir.h"

using namespace murvo;

TEST(StorageReadWholeFile, TellsMissingFilesFromThingsThatCannotBeRead) {
    TempDir dir;
    WriteBytes(dir.File("plain"), "abc\ndef");
    WriteBytes(dir.File("empty"), "");
    struct Case {
        const char* name;
        std::string path;
        ReadStatus status;
    };
    const Case cases[] = {
        {"regular file", dir.File("plain"), ReadStatus::Read},
        {"empty file", dir.File("empty"), ReadStatus::Read},
        {"no such file", dir.File("none"), ReadStatus::Missing},
        {"parent is a file", dir.File("plain") + "/x", ReadStatus::Missing},
        {"a folder", dir.Path(), ReadStatus::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileBytes f = ReadWholeFile(c.path);
        EXPECT_EQ(f.Status, c.status);
        if (c.status == ReadStatus::Unreadable) {
            EXPECT_FALSE(f.Reason.empty());
        }
        if (c.status != ReadStatus::Read) {
            EXPECT_TRUE(f.Bytes().empty());
        }
    }
    EXPECT_EQ(ReadWholeFile(dir.File("plain")).Bytes(), ReadBytes(dir.File("plain")));
}

TEST(StorageReadWholeFile, ReadsFilesLargerThanTheirStatedSize) {
    // A /proc file states size 0 but has content: the buffer must grow.
    const FileBytes status = ReadWholeFile("/proc/self/status");
    ASSERT_EQ(status.Status, ReadStatus::Read);
    EXPECT_EQ(status.Bytes().substr(0, 5), "Name:");
    EXPECT_GT(status.Size, 100u);

    TempDir dir;
    const std::string big(3 * 1024 * 1024 + 7, 'b');
    WriteBytes(dir.File("big"), big);
    EXPECT_EQ(ReadWholeFile(dir.File("big")).Bytes(), big);
}

TEST(StorageAtomicWrite, CreatesAndReplacesAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.File("data.adf");
    ASSERT_TRUE(WriteFileAtomically(path, "first"));
    EXPECT_EQ(ReadBytes(path), "first");
    ASSERT_TRUE(WriteFileAtomically(path, "second, longer"));
    EXPECT_EQ(ReadBytes(path), "second, longer");
    ASSERT_TRUE(WriteFileAtomically(path, ""));
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(StorageAtomicWrite, KeepsTheOldFilesPermissionsAndWritesThroughASymbolicLink) {
    TempDir dir;
    const std::string real = dir.File("real.ini");
    WriteBytes(real, "old");
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(symlink(real.c_str(), dir.File("link.ini").c_str()), 0);
    ASSERT_TRUE(WriteFileAtomically(dir.File("link.ini"), "new"));
    struct stat st {};
    ASSERT_EQ(lstat(dir.File("link.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadBytes(real), "new");
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.EntryCount(), 2u);
}

TEST(StorageAtomicWrite, RefusedWritesNameTheFileAndLeaveEverythingAsItWas) {
    TempDir dir;
    WriteBytes(dir.File("regular"), "I am a file");
    ASSERT_EQ(mkdir(dir.File("folder.adf").c_str(), 0755), 0);
    WriteBytes(dir.File("folder.adf") + "/inside", "kept");
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"a folder where the file should be", dir.File("folder.adf")},
        {"a parent that is a regular file", dir.File("regular") + "/murvo.adf"},
        {"a folder that does not exist", dir.File("nowhere") + "/murvo.adf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileResult r = WriteFileAtomically(c.path, "new data");
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Path, c.path);
        EXPECT_FALSE(r.Reason.empty());
        EXPECT_NE(r.Message().find(c.path), std::string::npos);
    }
    EXPECT_EQ(ReadBytes(dir.File("regular")), "I am a file");
    EXPECT_EQ(ReadBytes(dir.File("folder.adf") + "/inside"), "kept");
    EXPECT_EQ(dir.EntryCount(), 2u);
}

TEST(StorageAtomicWrite, AReadOnlyFolderOrFileRefusesTheWriteAndKeepsTheOldFile) {
    if (PermissionsAreIgnored()) GTEST_SKIP() << "running as root: permissions do not stop writes";
    TempDir dir;
    ASSERT_EQ(mkdir(dir.File("ro").c_str(), 0755), 0);
    const std::string inFolder = dir.File("ro") + "/murvo.adf";
    WriteBytes(inFolder, "old records");
    ASSERT_EQ(chmod(dir.File("ro").c_str(), 0555), 0);
    const FileResult folderResult = WriteFileAtomically(inFolder, "new");
    EXPECT_FALSE(folderResult.Ok);
    EXPECT_NE(folderResult.Message().find(inFolder), std::string::npos);
    EXPECT_EQ(ReadBytes(inFolder), "old records");

    const std::string roFile = dir.File("readonly.ini");
    WriteBytes(roFile, "old settings");
    ASSERT_EQ(chmod(roFile.c_str(), 0444), 0);
    EXPECT_FALSE(WriteFileAtomically(roFile, "new").Ok);
    EXPECT_EQ(ReadBytes(roFile), "old settings");
}

TEST(StorageAtomicWrite, SuccessHasNoMessageAndReadFailuresSaySo) {
    EXPECT_EQ(FileResult::Success("/x").Message(), "");
    const std::string write = FileResult::Failure("/x/murvo.adf", "denied").Message();
    const std::string read = FileResult::ReadFailure("/x/murvo.adf", "denied").Message();
    EXPECT_NE(write.find("/x/murvo.adf"), std::string::npos);
    EXPECT_NE(write.find("書き込めません"), std::string::npos);
    EXPECT_NE(read.find("読み込めません"), std::string::npos);
    EXPECT_NE(read.find("denied"), std::string::npos);
}

TEST(StorageFilePaths, FilesBesideTheExecutableDropOnlyItsExtension) {
    struct Case {
        const char *exe, *settings, *tools, *records;
    };
    const Case cases[] = {
        {"/opt/murvo/murvo", "/opt/murvo/murvo.ini", "/opt/murvo/murvo. ini",
         "/opt/murvo/murvo.adf"},
        {"C:/Apps/Murvo.exe", "C:/Apps/Murvo.ini", "C:/Apps/Murvo. ini", "C:/Apps/Murvo.adf"},
        {"/home/u/my.apps/murvo", "/home/u/my.apps/murvo.ini", "/home/u/my.apps/murvo. ini",
         "/home/u/my.apps/murvo.adf"},
        {"/x/murvo.bin.x", "/x/murvo.bin.ini", "/x/murvo.bin. ini", "/x/murvo.bin.adf"},
        {"/x/.murvo", "/x/.murvo.ini", "/x/.murvo. ini", "/x/.murvo.adf"},
        {"murvo", "murvo.ini", "murvo. ini", "murvo.adf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exe);
        EXPECT_EQ(SettingsPath(c.exe), c.settings);
        EXPECT_EQ(ToolSettingsPath(c.exe), c.tools);
        EXPECT_EQ(RecordDataPath(c.exe), c.records);
    }
}
