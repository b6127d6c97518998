#pragma once

#include <string>

namespace murvo {

// The named lock that keeps one copy of the program running. It is an flock
// on a file, so a killed holder leaves nothing stale behind, and the
// descriptor is close-on-exec, so a child process never inherits it.
//
// The lock file lies in a folder only this user can write to: the folder
// must be a real folder (not a symbolic link), owned by the user, with no
// access for group or others; a missing folder is created so (0700). The
// file itself is opened without following a symbolic link. Anything else
// is a failure the user must hear of, told apart from another copy holding
// the lock.
class SingleInstance {
  public:
    enum class Outcome {
        Acquired,       // this process holds the lock
        HeldElsewhere,  // another copy runs
        Failed          // the lock cannot be taken: see Error()
    };

    // The lock file for a name: $XDG_RUNTIME_DIR/<name>.lock, or
    // <temp>/<name>-<uid>/<name>.lock when there is no runtime folder.
    static std::string LockPathFor(const std::string& name);

    explicit SingleInstance(std::string lockPath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Outcome Acquire();
    // Acquire() == Outcome::Acquired.
    bool TryAcquire();
    void Release();
    bool Held() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }
    // Why the last Acquire failed (the file or folder and the reason); empty otherwise.
    const std::string& Error() const { return error_; }

  private:
    Outcome Fail(const std::string& what, const std::string& reason);

    std::string path_;
    std::string error_;
    int fd_ = -1;
};

}  // namespace murvo
