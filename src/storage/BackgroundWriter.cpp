#include "storage/BackgroundWriter.h"

namespace murvo {

BackgroundWriter::BackgroundWriter(std::function<void(const FileResult&)> onFailure)
    : onFailure_(std::move(onFailure)), thread_([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void BackgroundWriter::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void BackgroundWriter::Flush() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void BackgroundWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and nothing left to write
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        lock.unlock();
        const FileResult result = job();
        if (!result && onFailure_) onFailure_(result);
        lock.lock();
        running_ = false;
        if (jobs_.empty()) done_.notify_all();
    }
}

}  // namespace murvo
