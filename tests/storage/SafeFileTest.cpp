#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "storage/ErrorText.h"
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

// A new file gets the user's umask; and a write never changes the umask that
// the rest of the process creates its files under, not even for a moment.
TEST(StorageAtomicWrite, NewFilesTakeTheUmaskWhileOtherThreadsKeepIt) {
    TempDir dir;
    const mode_t mask = umask(027);
    std::atomic<bool> done{false};
    std::size_t wrong = 0, made = 0;
    std::thread other([&] {
        while (!done) {
            const std::string path = dir.File("other" + std::to_string(made++));
            const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0666);
            struct stat st {};
            if (fd >= 0 && fstat(fd, &st) == 0 && (st.st_mode & 07777) != 0640) ++wrong;
            if (fd >= 0) ::close(fd);
            ::unlink(path.c_str());
        }
    });
    for (int i = 0; i < 400; ++i) {
        const std::string path = dir.File("new" + std::to_string(i % 4));
        ::unlink(path.c_str());
        ASSERT_TRUE(WriteFileAtomically(path, "x"));
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
    done = true;
    other.join();
    umask(mask);
    EXPECT_GT(made, 10u);
    EXPECT_EQ(wrong, 0u) << "of " << made << " files made by the other thread";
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

namespace {

// テスト in Shift_JIS: not valid UTF-8.
const std::string kSjisFolder = "\x83\x65\x83\x58\x83\x67";

// A copy of this test program started with this variable set writes the
// path it finds for itself to the file named, and ends.
constexpr const char* kProbeVariable = "MURVO_TEST_WRITE_EXE_PATH";

[[maybe_unused]] const bool kProbe = [] {
    if (const char* out = std::getenv(kProbeVariable)) {
        WriteBytes(out, RunningExecutablePath());
        _exit(0);
    }
    return false;
}();

}  // namespace

TEST(StorageFilePaths, LinkTargetsComeBackByteForByte) {
    TempDir dir;
    const std::string sjis = "/opt/" + kSjisFolder + "/murvo";
    const std::string longTarget =
        "/" + std::string(200, 'a') + "/" + std::string(200, 'b') + "/" + kSjisFolder + "/murvo";
    for (const std::string& target : {sjis, longTarget}) {
        const std::string link = dir.File("link");
        unlink(link.c_str());
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
        EXPECT_EQ(LinkTarget(link), target);
    }
    WriteBytes(dir.File("plain"), "x");
    EXPECT_EQ(LinkTarget(dir.File("plain")), "");
    EXPECT_EQ(LinkTarget(dir.File("none")), "");
}

TEST(StorageFilePaths, TheRunningProgramFindsItselfInAFolderNamedInShiftJis) {
    TempDir dir;
    const std::string folder = dir.File(kSjisFolder);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string copy = folder + "/murvo-probe";
    WriteBytes(copy, ReadBytes("/proc/self/exe"));
    ASSERT_EQ(chmod(copy.c_str(), 0700), 0);
    const std::string out = dir.File("path.txt");
    const pid_t child = fork();
    if (child == 0) {
        setenv(kProbeVariable, out.c_str(), 1);
        execl(copy.c_str(), copy.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadBytes(out), copy);
    EXPECT_EQ(RecordDataPath(ReadBytes(out)), folder + "/murvo-probe.adf");
}

TEST(StorageLeftovers, OnlyOurOwnTemporaryFilesBesideTheFileGo) {
    TempDir dir;
    const std::string path = dir.File("murvo.adf");
    WriteBytes(path, "[3x3]\n");
    struct Entry {
        const char* name;
        bool removed;
    };
    const Entry files[] = {
        {"murvo.adf.AbC123", true},   {"murvo.adf.zzzzzz", true},  {"murvo.adf.ab12", false},
        {"murvo.adf.ABCDEFG", false}, {"murvo.adf.abc-12", false}, {"other.adf.ABC123", false},
        {"murvo.ini.ABC123", false},
    };
    for (const Entry& f : files) WriteBytes(dir.File(f.name), "partial");
    ASSERT_EQ(mkdir(dir.File("murvo.adf.DIR123").c_str(), 0700), 0);
    ASSERT_EQ(symlink(path.c_str(), dir.File("murvo.adf.LNK123").c_str()), 0);

    EXPECT_EQ(RemoveLeftoverTemporaries(path), 2u);
    for (const Entry& f : files) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(access(dir.File(f.name).c_str(), F_OK) != 0, f.removed);
    }
    EXPECT_EQ(access(dir.File("murvo.adf.DIR123").c_str(), F_OK), 0);
    struct stat st {};
    EXPECT_EQ(lstat(dir.File("murvo.adf.LNK123").c_str(), &st), 0);
    EXPECT_EQ(ReadBytes(path), "[3x3]\n");
    EXPECT_EQ(RemoveLeftoverTemporaries(dir.File("missing-folder/murvo.adf")), 0u);
}

TEST(StorageLeftovers, ThoseOfAFileWrittenThroughALinkLieBesideItsTarget) {
    TempDir dir;
    ASSERT_EQ(mkdir(dir.File("real").c_str(), 0700), 0);
    WriteBytes(dir.File("real/data.adf"), "x");
    ASSERT_EQ(symlink(dir.File("real/data.adf").c_str(), dir.File("murvo.adf").c_str()), 0);
    WriteBytes(dir.File("real/data.adf.Xy12Z9"), "partial");
    EXPECT_EQ(RemoveLeftoverTemporaries(dir.File("murvo.adf")), 1u);
    EXPECT_NE(access(dir.File("real/data.adf.Xy12Z9").c_str(), F_OK), 0);
}

TEST(StorageLeftovers, AFileOfAnotherUserStays) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give a file away";
    TempDir dir;
    const std::string path = dir.File("murvo.adf");
    WriteBytes(dir.File("murvo.adf.ABC123"), "theirs");
    ASSERT_EQ(chown(dir.File("murvo.adf.ABC123").c_str(), 65534, 65534), 0);
    EXPECT_EQ(RemoveLeftoverTemporaries(path), 0u);
    EXPECT_EQ(ReadBytes(dir.File("murvo.adf.ABC123")), "theirs");
}

TEST(StorageLeftovers, AKilledSaveLeavesAFileThatTheNextStartRemoves) {
    TempDir dir;
    const std::string path = dir.File("murvo.adf");
    WriteBytes(path, "old");
    {
        // A writer whose process dies before Commit leaves its file behind.
        const pid_t child = fork();
        if (child == 0) {
            AtomicFileWriter writer(path);
            writer.Open();
            writer.Write("half of the new");
            _exit(0);  // no destructor: as a kill would
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    ASSERT_EQ(dir.EntryCount(), 2u);
    EXPECT_EQ(RemoveLeftoverTemporaries(path), 1u);
    EXPECT_EQ(dir.EntryCount(), 1u);
    EXPECT_EQ(ReadBytes(path), "old");
}

// Appends: the first line once, a line that a kill cut stays apart, and
// nothing but a regular file (a link only when allowed) is written.
TEST(StorageAppendDurably, AppendsLinesAndRefusesWhatIsNotAPlainFile) {
    TempDir dir;
    const std::string log = dir.File("log");
    ASSERT_TRUE(AppendDurably(log, "a\n", "head\n", false));
    ASSERT_TRUE(AppendDurably(log, "b\n", "head\n", false));
    EXPECT_EQ(ReadBytes(log), "head\na\nb\n");
    WriteBytes(log, ReadBytes(log) + "cut sho");  // killed mid-append
    ASSERT_TRUE(AppendDurably(log, "c\n", "head\n", false));
    EXPECT_EQ(ReadBytes(log), "head\na\nb\ncut sho\nc\n");

    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    EXPECT_FALSE(AppendDurably(dir.File("fifo"), "x\n", "", true));  // refused, never waited on
    ASSERT_EQ(symlink(log.c_str(), dir.File("link").c_str()), 0);
    EXPECT_FALSE(AppendDurably(dir.File("link"), "x\n", "", false));
    EXPECT_EQ(ReadBytes(log), "head\na\nb\ncut sho\nc\n");
    ASSERT_TRUE(AppendDurably(dir.File("link"), "d\n", "", true));
    EXPECT_EQ(ReadBytes(log), "head\na\nb\ncut sho\nc\nd\n");

    EXPECT_TRUE(RemoveDurably(log));
    EXPECT_TRUE(RemoveDurably(log));  // already gone: fine
    EXPECT_FALSE(std::filesystem::exists(log));
}

// What a user reads when a file cannot be used: a Japanese sentence of our
// own, the system's text only as the detail after it.
TEST(StorageErrorText, EveryErrorAUserMeetsIsSaidInJapanese) {
    const struct {
        int err;
        const char* sentence;
    } cases[] = {
        {ENOSPC, "ディスクの空きが足りません。"},
        {EDQUOT, "ディスクの空きが足りません。"},
        {EACCES, "このファイルまたはフォルダーを使う権限がありません。"},
        {EPERM, "このファイルまたはフォルダーを使う権限がありません。"},
        {EROFS, "読み取り専用の場所にあるため、書き込めません。"},
        {EFBIG, "ファイルが大きすぎます。"},
        {EIO, "ディスクの読み書きでエラーが起きました。"},
        {EISDIR, "ファイルではなくフォルダーです。"},
        {EPROTO, "システムのエラーです。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        EXPECT_EQ(ErrorText(c.err),
                  std::string(c.sentence) + "（詳細: " + std::strerror(c.err) + "）");
    }
}

TEST(StorageErrorText, RefusedReadsAndWritesNameTheFileAndTheCauseInJapanese) {
    TempDir dir;
    const std::string plain = dir.File("plain");
    WriteBytes(plain, "x");
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);

    const FileResult write = WriteFileAtomically(plain + "/murvo.adf", "data");
    ASSERT_FALSE(write);
    EXPECT_EQ(write.Message(),
              "ファイル「" + plain + "/murvo.adf」に書き込めませんでした。\n" + ErrorText(ENOTDIR));

    const FileBytes folder = ReadWholeFile(dir.Path());
    EXPECT_EQ(folder.Reason, ErrorText(EISDIR));
    const FileBytes pipe = ReadWholeFile(dir.File("pipe"));
    EXPECT_EQ(pipe.Reason, NotRegularFileText());
}
