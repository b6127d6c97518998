#include "storage/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "storage/ErrorText.h"

namespace murvo {
namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

std::string SingleInstance::LockPathFor(const std::string& name) {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string(runtime) + "/" + name + ".lock";
    // The shared temporary folder is open to every user: a fixed file name
    // there could be taken or planted first. A folder of our own is not.
    std::error_code ec;
    std::string temp = std::filesystem::temp_directory_path(ec).string();
    if (ec || temp.empty()) temp = "/tmp";
    return temp + "/" + name + "-" + std::to_string(getuid()) + "/" + name + ".lock";
}

SingleInstance::SingleInstance(std::string lockPath) : path_(std::move(lockPath)) {}

SingleInstance::~SingleInstance() { Release(); }

SingleInstance::Outcome SingleInstance::Fail(const std::string& what, const std::string& reason) {
    error_ = what + ": " + reason;
    return Outcome::Failed;
}

SingleInstance::Outcome SingleInstance::Acquire() {
    error_.clear();
    if (fd_ >= 0) return Outcome::Acquired;

    const std::string folder = FolderOf(path_);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return Fail(folder, ErrorText(errno));
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0) return Fail(folder, ErrorText(errno));
    if (S_ISLNK(st.st_mode))
        return Fail(folder, "シンボリックリンクです（詳細: is a symbolic link）");
    if (!S_ISDIR(st.st_mode)) return Fail(folder, ErrorText(ENOTDIR));
    if (st.st_uid != geteuid()) return Fail(folder, "belongs to another user");
    if ((st.st_mode & 077) != 0) return Fail(folder, "is open to other users");

    const int fd = open(path_.c_str(), O_CREAT | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        const int err = errno;
        return Fail(path_, err == ELOOP ? "シンボリックリンクです（詳細: is a symbolic link）"
                                        : ErrorText(err));
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        close(fd);
        return Fail(path_, "is not a file of this user");
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        close(fd);
        if (err == EWOULDBLOCK) return Outcome::HeldElsewhere;
        return Fail(path_, ErrorText(err));
    }
    fd_ = fd;
    return Outcome::Acquired;
}

bool SingleInstance::TryAcquire() { return Acquire() == Outcome::Acquired; }

void SingleInstance::Release() {
    if (fd_ < 0) return;
    flock(fd_, LOCK_UN);
    close(fd_);
    fd_ = -1;
}

}  // namespace murvo
