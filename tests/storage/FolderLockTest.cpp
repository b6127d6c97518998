// The lock of a program folder's record data: one writer at a time, readers
// beside each other, never through a planted link or into a FIFO.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "storage/FolderLock.h"
#include "storage/TempDir.h"

using namespace murvo;
using namespace std::chrono_literals;
using Mode = FolderLock::Mode;
using Outcome = FolderLock::Outcome;

namespace {

TEST(FolderLock, LiesBesideTheRecords) {
    EXPECT_EQ(FolderLock::PathFor("/opt/dist/murvo"), "/opt/dist/murvo.lock");
    EXPECT_EQ(FolderLock::PathFor("/opt/my.dist/Murvo.exe"), "/opt/my.dist/Murvo.lock");
}

TEST(FolderLock, OneWriterAtATime) {
    TempDir dir;
    FolderLock first(dir.File("murvo.lock")), second(dir.File("murvo.lock"));
    ASSERT_EQ(first.Acquire(Mode::Exclusive), Outcome::Acquired);
    EXPECT_EQ(second.Acquire(Mode::Exclusive, 0ms), Outcome::HeldElsewhere);
    // A reader beside the writer is told, and reads all the same.
    EXPECT_EQ(second.Acquire(Mode::Shared), Outcome::HeldElsewhere);
    first.Release();
    EXPECT_EQ(second.Acquire(Mode::Exclusive, 0ms), Outcome::Acquired);
}

// Another process (the window, an import): held whatever either's environment.
TEST(FolderLock, HeldAcrossProcesses) {
    TempDir dir;
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        unsetenv("XDG_RUNTIME_DIR");
        FolderLock held(dir.File("murvo.lock"));
        const char ok = held.Acquire(Mode::Exclusive) == Outcome::Acquired ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        char c;
        (void)!read(done[0], &c, 1);
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    FolderLock mine(dir.File("murvo.lock"));
    EXPECT_EQ(mine.Acquire(Mode::Exclusive, 100ms), Outcome::HeldElsewhere);
    (void)!write(done[1], "x", 1);
    int status = 0;
    waitpid(child, &status, 0);
    // The holder gone, nothing stale is left.
    EXPECT_EQ(mine.Acquire(Mode::Exclusive, 0ms), Outcome::Acquired);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

TEST(FolderLock, ReadersShareAndAWriterWaitsForThem) {
    TempDir dir;
    const std::string path = dir.File("murvo.lock");
    FolderLock a(path), b(path), writer(path);
    ASSERT_EQ(a.Acquire(Mode::Shared), Outcome::Acquired);
    ASSERT_EQ(b.Acquire(Mode::Shared), Outcome::Acquired);
    EXPECT_EQ(writer.Acquire(Mode::Exclusive, 100ms), Outcome::HeldElsewhere);
    std::thread done([&] {
        std::this_thread::sleep_for(100ms);
        a.Release();
        b.Release();
    });
    EXPECT_EQ(writer.Acquire(Mode::Exclusive, 5000ms), Outcome::Acquired);
    done.join();
}

TEST(FolderLock, NeverThroughALinkNorIntoAFifo) {
    TempDir dir;
    const std::string path = dir.File("murvo.lock");
    std::filesystem::create_symlink(dir.File("elsewhere"), path);
    FolderLock linked(path);
    EXPECT_EQ(linked.Acquire(Mode::Exclusive), Outcome::Failed);
    EXPECT_NE(linked.Error().find("symbolic link"), std::string::npos) << linked.Error();
    EXPECT_FALSE(std::filesystem::exists(dir.File("elsewhere")));

    std::filesystem::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    FolderLock fifo(path);
    EXPECT_EQ(fifo.Acquire(Mode::Shared), Outcome::Failed);
    EXPECT_NE(fifo.Error().find("not a regular file"), std::string::npos) << fifo.Error();
}

// Run as an unprivileged user too (root writes anywhere).
TEST(FolderLock, ReadOnlyFolder) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    TempDir dir;
    chmod(dir.Path().c_str(), 0555);
    FolderLock none(dir.File("murvo.lock"));
    EXPECT_EQ(none.Acquire(Mode::Exclusive), Outcome::Unavailable);
    // A lock file already there locks all the same.
    chmod(dir.Path().c_str(), 0755);
    {
        FolderLock made(dir.File("murvo.lock"));
        ASSERT_EQ(made.Acquire(Mode::Exclusive), Outcome::Acquired);
    }
    chmod(dir.File("murvo.lock").c_str(), 0444);
    chmod(dir.Path().c_str(), 0555);
    FolderLock first(dir.File("murvo.lock")), second(dir.File("murvo.lock"));
    EXPECT_EQ(first.Acquire(Mode::Exclusive), Outcome::Acquired);
    EXPECT_EQ(second.Acquire(Mode::Exclusive, 0ms), Outcome::HeldElsewhere);
}

}  // namespace
