#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "cube/RandomState.h"

// Random-state scrambles made ahead on a worker thread of its own, one per
// wanted order, so that taking one costs the taker nothing: the worker, not
// the window, builds the tables and searches.
//
//   ScramblePrefetcher ahead([&] { /* post to the window's thread */ });
//   ahead.Want(3);
//   ...
//   if (auto s = ahead.Take(3)) show(s->Text);   // and the next one is begun
namespace murvo {

class ScramblePrefetcher {
  public:
    // `ready` runs on the worker thread each time a scramble is ready.
    explicit ScramblePrefetcher(std::function<void()> ready = {});
    // Waits for the scramble being made, if any, then ends the worker.
    ~ScramblePrefetcher();
    ScramblePrefetcher(const ScramblePrefetcher&) = delete;
    ScramblePrefetcher& operator=(const ScramblePrefetcher&) = delete;

    // From now on keep one scramble of this order ready (orders with random
    // states only; others are ignored).
    void Want(int order);
    // The ready scramble of an order, none while it is still being made.
    std::optional<RandomStateScramble> Take(int order);

  private:
    void Work();

    std::function<void()> ready_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::set<int> wanted_;
    std::map<int, RandomStateScramble> made_;
    bool stopping_ = false;
    std::thread worker_;  // last: starts once the rest is in place
};

}  // namespace murvo
