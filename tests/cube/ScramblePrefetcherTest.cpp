#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "cube/Notation.h"
#include "cube/ScramblePrefetcher.h"

namespace murvo {
namespace {

// Counts the worker's ready calls and lets the test wait for the next one.
struct Signals {
    std::mutex mutex;
    std::condition_variable changed;
    int ready = 0;

    void Ready() {
        {
            std::lock_guard lock(mutex);
            ++ready;
        }
        changed.notify_all();
    }
    void WaitFor(int count) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return ready >= count; });
    }
};

TEST(Prefetcher, MakesOneAheadAndTheNextOnceItIsTaken) {
    Signals signals;
    ScramblePrefetcher ahead([&] { signals.Ready(); });
    EXPECT_FALSE(ahead.Take(2));
    ahead.Want(2);
    ahead.Want(4);  // no random states: nothing is made
    signals.WaitFor(1);
    const auto first = ahead.Take(2);
    ASSERT_TRUE(first);
    FaceletState net(2);
    ApplyScramble(net, first->Text);
    EXPECT_EQ(net, ToFacelets(first->Drawn, 2));
    signals.WaitFor(2);
    const auto second = ahead.Take(2);
    ASSERT_TRUE(second);
    EXPECT_NE(second->Drawn, first->Drawn);
    EXPECT_FALSE(ahead.Take(4));
    EXPECT_FALSE(ahead.Take(3));
}

TEST(Prefetcher, EndsWhileAScrambleIsReadyOrBeingMade) {
    for (int i = 0; i < 3; ++i) {
        ScramblePrefetcher ahead;
        ahead.Want(2);
    }
    ScramblePrefetcher idle;
}

}  // namespace
}  // namespace murvo
