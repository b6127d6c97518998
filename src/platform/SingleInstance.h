#pragma once

#include <string>

namespace murvo {

// The named lock that keeps one copy of the program running. It is an flock
// on a file, so a killed holder leaves nothing stale behind, and the
// descriptor is close-on-exec, so a child process never inherits it.
class SingleInstance {
  public:
    // The lock file for a name: $XDG_RUNTIME_DIR/<name>.lock, or
    // <temp>/<name>-<uid>.lock when there is no runtime folder.
    static std::string LockPathFor(const std::string& name);

    explicit SingleInstance(std::string lockPath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock; false when another holds it
    // or the file cannot be opened.
    bool TryAcquire();
    void Release();
    bool Held() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace murvo
