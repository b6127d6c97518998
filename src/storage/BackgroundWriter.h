#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "storage/SafeFile.h"

// Writes that must reach the disk without the window waiting for them: jobs
// run one after another, in the order posted, on a thread of their own. A job
// that fails is handed to onFailure, on that thread.
namespace murvo {

class BackgroundWriter {
  public:
    using Job = std::function<FileResult()>;
    explicit BackgroundWriter(std::function<void(const FileResult&)> onFailure);
    // Finishes every job posted before it goes.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void Post(Job job);
    // Returns once every job posted so far has run.
    void Flush();

  private:
    void Run();

    std::function<void(const FileResult&)> onFailure_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> jobs_;
    bool running_ = false;  // a job is being run
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace murvo
