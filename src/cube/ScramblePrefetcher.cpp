#include "cube/ScramblePrefetcher.h"

#include <utility>

#include "cube/Random.h"

namespace murvo {

ScramblePrefetcher::ScramblePrefetcher(std::function<void()> ready)
    : ready_(std::move(ready)), worker_([this] { Work(); }) {}

ScramblePrefetcher::~ScramblePrefetcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void ScramblePrefetcher::Want(int order) {
    if (!HasRandomState(order)) return;
    {
        std::lock_guard lock(mutex_);
        wanted_.insert(order);
    }
    changed_.notify_all();
}

std::optional<RandomStateScramble> ScramblePrefetcher::Take(int order) {
    std::optional<RandomStateScramble> taken;
    {
        std::lock_guard lock(mutex_);
        const auto it = made_.find(order);
        if (it == made_.end()) return std::nullopt;
        taken = std::move(it->second);
        made_.erase(it);
    }
    changed_.notify_all();
    return taken;
}

void ScramblePrefetcher::Work() {
    RandomSource random = RandomSource::FromClock();
    std::unique_lock lock(mutex_);
    for (;;) {
        int order = 0;
        changed_.wait(lock, [&] {
            if (stopping_) return true;
            for (int o : wanted_)
                if (!made_.count(o)) {
                    order = o;
                    return true;
                }
            return false;
        });
        if (stopping_) return;
        lock.unlock();
        RandomStateScramble scramble = MakeRandomStateScramble(order, random);
        lock.lock();
        made_[order] = std::move(scramble);
        if (ready_) {
            lock.unlock();
            ready_();
            lock.lock();
        }
    }
}

}  // namespace murvo
