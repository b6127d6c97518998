#include "storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "storage/FilePaths.h"

namespace murvo {

std::string FolderLock::PathFor(std::string_view executablePath) {
    return ExecutableBase(executablePath) + ".lock";
}

FolderLock::FolderLock(std::string lockPath) : path_(std::move(lockPath)) {}

FolderLock::~FolderLock() { Release(); }

FolderLock::Outcome FolderLock::Fail(const std::string& reason) {
    error_ = path_ + ": " + reason;
    return Outcome::Failed;
}

FolderLock::Outcome FolderLock::Acquire(Mode mode, std::chrono::milliseconds readersWait) {
    error_.clear();
    if (fd_ >= 0) return Outcome::Acquired;

    // O_NONBLOCK: a FIFO planted in the lock's place must not hang the open.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = open(path_.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A folder we may not write to: a lock file already there still locks.
        fd = open(path_.c_str(), O_RDONLY | kFlags);
        if (fd < 0 && errno == ENOENT) return Outcome::Unavailable;
    }
    if (fd < 0) {
        const int err = errno;
        return Fail(err == ELOOP ? "is a symbolic link" : std::strerror(err));
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return Fail("is not a regular file");
    }

    const auto until = std::chrono::steady_clock::now() + readersWait;
    for (;;) {
        if (flock(fd, (mode == Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
            fd_ = fd;
            return Outcome::Acquired;
        }
        const int err = errno;
        if (err == EINTR) continue;
        if (err != EWOULDBLOCK) {
            close(fd);
            return Fail(std::strerror(err));
        }
        // Held: by a writer, or (for an exclusive request) perhaps by readers
        // only, which a shared request of ours would then be granted beside.
        if (mode == Mode::Shared || std::chrono::steady_clock::now() >= until ||
            flock(fd, LOCK_SH | LOCK_NB) != 0) {
            close(fd);
            return Outcome::HeldElsewhere;
        }
        flock(fd, LOCK_UN);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void FolderLock::Release() {
    if (fd_ < 0) return;
    flock(fd_, LOCK_UN);
    close(fd_);
    fd_ = -1;
}

}  // namespace murvo
