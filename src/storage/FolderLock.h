#pragma once

#include <chrono>
#include <string>
#include <string_view>

// The lock of one program folder's record data, kept in the folder itself
// ("murvo.lock" beside "murvo.adf"), so that it holds whatever the session,
// the runtime folder ($XDG_RUNTIME_DIR set, another, or none) or the user's
// shell: every process that writes the folder's records holds it exclusively
// (the window for its whole run, each writing murvo-cli command for its
// own), a reader of them (records, export) holds it shared.
//
// It is an flock on the file, so a killed holder leaves nothing stale; the
// file is opened without following a symbolic link, without blocking on
// anything that is no regular file, and close-on-exec, so no child inherits
// the lock.
//
//   FolderLock lock(FolderLock::PathFor(executablePath));
//   switch (lock.Acquire(FolderLock::Mode::Exclusive)) {
//     case FolderLock::Outcome::HeldElsewhere: ... another writer: refuse ...
//     case FolderLock::Outcome::Failed: ... lock.Error() ...
//     default: ... write ...
//   }
namespace murvo {

class FolderLock {
  public:
    enum class Mode { Exclusive, Shared };
    enum class Outcome {
        Acquired,       // this process holds the lock
        HeldElsewhere,  // another process holds it (exclusively, for a shared request)
        // No lock file can be made: the folder is not writable (nor is a
        // lock file there to be read), so nobody can write its records now.
        Unavailable,
        Failed  // the lock file is unsafe or cannot be opened: see Error()
    };

    // base + ".lock" beside the executable (see ExecutableBase).
    static std::string PathFor(std::string_view executablePath);

    explicit FolderLock(std::string lockPath);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Without waiting for another writer. An exclusive request that finds
    // only readers (shared holders, each done in a moment) waits up to
    // `readersWait` for them to finish.
    Outcome Acquire(Mode mode,
                    std::chrono::milliseconds readersWait = std::chrono::milliseconds(3000));
    void Release();
    bool Held() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }
    // Why the last Acquire failed (the file and the reason); empty otherwise.
    const std::string& Error() const { return error_; }

  private:
    Outcome Fail(const std::string& reason);

    std::string path_;
    std::string error_;
    int fd_ = -1;
};

}  // namespace murvo
