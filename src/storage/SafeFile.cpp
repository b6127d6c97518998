#include "storage/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "storage/ErrorText.h"

namespace murvo {
namespace {

std::string ErrnoText(int err) { return ErrorText(err); }

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a write must replace: the target of a symbolic link, else path.
std::string WriteTarget(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) != nullptr) return resolved;
    // A dangling link: write the file it points at.
    std::vector<char> buf(PATH_MAX);
    const ssize_t n = readlink(path.c_str(), buf.data(), buf.size() - 1);
    if (n <= 0) return path;
    std::string target(buf.data(), static_cast<std::size_t>(n));
    if (target.front() != '/') target = FolderOf(path) + "/" + target;
    return target;
}

bool WriteAll(int fd, std::string_view bytes, int& err) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (n == 0) {
            err = ENOSPC;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A new file "<path>.XXXXXX" (six letters or digits), made with O_EXCL and
// mode 0666, so that the kernel applies the user's umask: asking the umask
// would set it for every thread of the process for a moment.
int CreateTemporary(const std::string& path, std::string& temp) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<uint64_t> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}() ^ (uint64_t(getpid()) << 32) ^
                                        counter.fetch_add(1)};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + ".";
        for (int i = 0; i < 6; ++i) temp += kLetters[random() % (sizeof kLetters - 1)];
        const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

void FileBufferDeleter::operator()(char* p) const {
    if (Mapped > 0)
        munmap(p, Mapped);
    else
        delete[] p;
}

FileBuffer NewFileBuffer(std::size_t size) {
    if (size >= (std::size_t{1} << 20)) {
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (p != MAP_FAILED) return FileBuffer(static_cast<char*>(p), FileBufferDeleter{size});
    }
    return FileBuffer(new char[size]);
}

std::string FileResult::Message() const {
    if (Ok) return {};
    std::string text = "ファイル「" + Path +
                       (Reading ? "」を読み込めませんでした。" : "」に書き込めませんでした。");
    if (!Reason.empty()) text += "\n" + Reason;
    return text;
}

OpenedFile OpenRegularFile(const std::string& path, std::size_t maxBytes) {
    OpenedFile result;
    const auto refuse = [&result](std::string reason) {
        if (result.Fd >= 0) ::close(result.Fd);
        result.Fd = -1;
        result.Status = ReadStatus::Unreadable;
        result.Reason = std::move(reason);
        return result;
    };
    // Looked at before opening: opening a named pipe would wait for a writer.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return result;  // Missing
        return refuse(ErrnoText(err));
    }
    if (S_ISDIR(st.st_mode)) return refuse(ErrnoText(EISDIR));
    if (!S_ISREG(st.st_mode)) return refuse(NotRegularFileText());
    if (static_cast<std::size_t>(st.st_size) > maxBytes) return refuse(ErrnoText(EFBIG));
    // Non-blocking in case something else was put there since.
    result.Fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (result.Fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return result;
        return refuse(ErrnoText(err));
    }
    if (fstat(result.Fd, &st) != 0 || !S_ISREG(st.st_mode)) return refuse(NotRegularFileText());
    if (static_cast<std::size_t>(st.st_size) > maxBytes) return refuse(ErrnoText(EFBIG));
    result.Status = ReadStatus::Read;
    result.Size = static_cast<std::size_t>(st.st_size);
    return result;
}

FileBytes ReadWholeFile(const std::string& path) {
    FileBytes result;
    const auto refuse = [&result](std::string reason) {
        result.Status = ReadStatus::Unreadable;
        result.Reason = std::move(reason);
        result.Release();
        return std::move(result);
    };
    const OpenedFile opened = OpenRegularFile(path);
    if (opened.Fd < 0) {
        if (opened.Status == ReadStatus::Missing) return result;
        return refuse(opened.Reason);
    }
    const int fd = opened.Fd;
    // One byte more than the size, so that a file grown meanwhile shows.
    std::size_t capacity = opened.Size + 1;
    result.Data = NewFileBuffer(capacity);
    std::size_t got = 0;
    for (;;) {
        if (got == capacity) {
            if (capacity > kMaxReadBytes) {
                ::close(fd);
                return refuse(ErrnoText(EFBIG));
            }
            FileBuffer bigger = NewFileBuffer(capacity * 2);
            std::memcpy(bigger.get(), result.Data.get(), got);
            result.Data = std::move(bigger);
            capacity *= 2;
        }
        const ssize_t n = ::read(fd, result.Data.get() + got, capacity - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return refuse(ErrnoText(err));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > kMaxReadBytes) return refuse(ErrnoText(EFBIG));
    result.Size = got;
    result.Status = ReadStatus::Read;
    return result;
}

std::size_t RemoveLeftoverTemporaries(const std::string& path) {
    const std::string target = WriteTarget(path);
    const std::string folder = FolderOf(target);
    const std::string prefix =
        target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1) + ".";
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return 0;
    // The six letters or digits of a temporary's name.
    const auto isTempName = [&prefix](std::string_view name) {
        if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix)
            return false;
        for (char c : name.substr(prefix.size()))
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
                return false;
        return true;
    };
    std::size_t removed = 0;
    while (const dirent* entry = readdir(dir)) {
        if (!isTempName(entry->d_name)) continue;
        struct stat st {};
        if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != geteuid()) continue;
        if (unlinkat(dirfd(dir), entry->d_name, 0) == 0) ++removed;
    }
    closedir(dir);
    return removed;
}

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {}

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

void AtomicFileWriter::Abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

FileResult AtomicFileWriter::Open() {
    target_ = WriteTarget(path_);
    struct stat st {};
    if (stat(target_.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return FileResult::Failure(path_, ErrnoText(EISDIR));
    // A file the user made read-only stays as it is, though the folder would
    // let a rename replace it.
    if (access(target_.c_str(), F_OK) == 0 && access(target_.c_str(), W_OK) != 0)
        return FileResult::Failure(path_, ErrnoText(errno));
    std::string temp;
    fd_ = CreateTemporary(target_, temp);
    if (fd_ < 0) return FileResult::Failure(path_, ErrnoText(errno));
    temp_ = temp;
    // The new file takes the old one's mode; a file made new has the umask's.
    if (stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        fchmod(fd_, st.st_mode & 07777) != 0)
        error_ = errno;
    return FileResult::Success(path_);
}

bool AtomicFileWriter::Write(std::string_view bytes) {
    if (fd_ < 0 && error_ == 0) error_ = EBADF;
    if (error_ != 0) return false;
    return WriteAll(fd_, bytes, error_);
}

FileResult AtomicFileWriter::Commit(const std::function<FileResult()>& beforeReplacing) {
    if (fd_ < 0 && error_ == 0) error_ = EBADF;
    if (error_ == 0 && fsync(fd_) != 0) error_ = errno;
    if (fd_ >= 0 && ::close(fd_) != 0 && error_ == 0) error_ = errno;
    fd_ = -1;
    if (error_ == 0 && beforeReplacing) {
        if (FileResult before = beforeReplacing(); !before) {
            Abandon();
            return before;
        }
    }
    if (error_ == 0 && std::rename(temp_.c_str(), target_.c_str()) != 0) error_ = errno;
    if (error_ != 0) {
        Abandon();
        return FileResult::Failure(path_, ErrnoText(error_));
    }
    temp_.clear();
    // Make the rename itself durable; a failure here no longer risks the data.
    const int dirFd = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        ::close(dirFd);
    }
    return FileResult::Success(path_);
}

FileResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFileWriter writer(path);
    if (FileResult opened = writer.Open(); !opened) return opened;
    writer.Write(bytes);
    return writer.Commit();
}

namespace {

void SyncFolderOf(const std::string& path) {
    const int dirFd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace

FileResult AppendDurably(const std::string& path, std::string_view bytes,
                         std::string_view firstLine, bool followLink) {
    // Non-blocking: something other than a regular file is refused, never waited on.
    const int flags =
        O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) return FileResult::Failure(path, ErrnoText(errno));
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileResult::Failure(path, NotRegularFileText());
    }
    const off_t before = st.st_size;
    // A file that a kill cut in the middle of a line: the new text starts on
    // a line of its own, and the cut line stays a line apart.
    char last = '\n';
    if (before > 0 && pread(fd, &last, 1, before - 1) != 1) last = '\n';
    int err = 0;
    bool ok = (before > 0 || WriteAll(fd, firstLine, err)) &&
              (last == '\n' || WriteAll(fd, "\n", err)) && WriteAll(fd, bytes, err);
    if (ok && fdatasync(fd) != 0) {
        err = errno;
        ok = false;
    }
    // A part written is taken back, so that the next append starts on a line
    // of its own.
    if (!ok && ftruncate(fd, before) == 0) fdatasync(fd);
    ::close(fd);
    if (!ok) return FileResult::Failure(path, ErrnoText(err));
    if (before == 0) SyncFolderOf(path);  // a new file's name, too
    return FileResult::Success(path);
}

FileResult RemoveDurably(const std::string& path) {
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) return FileResult::Success(path);
        return FileResult::Failure(path, ErrnoText(errno));
    }
    SyncFolderOf(path);
    return FileResult::Success(path);
}

}  // namespace murvo
