/*
 * Checks that the device lock nests on the thread that holds it, shuts other threads out until the
 * outermost release, and can tell whether the calling thread holds it. One test walks through the
 * nesting depths and asks a second thread at each stage what it sees; the other lets several
 * threads compete for the lock and counts how many are inside together.
 */
#include "platform/GfxDeviceLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Whether another thread can take the lock now (it gives it back at once).
bool FreeForAnotherThread(GfxDeviceLock& lock)
{
    bool taken = false;
    bool heldThere = true;
    std::thread other([&] {
        heldThere = lock.HeldHere();
        taken = lock.try_lock();
        if (taken)
            lock.unlock();
    });
    // The join comes before the results are read, because the other thread writes them to plain
    // variables.
    other.join();
    EXPECT_FALSE(heldThere);
    return taken;
}

TEST(GfxDeviceLockTest, NestsOnItsThreadAndKeepsOthersOutUntilTheLastRelease)
{
    GfxDeviceLock lock;
    EXPECT_FALSE(lock.HeldHere());
    EXPECT_TRUE(FreeForAnotherThread(lock));

    lock.lock();
    EXPECT_TRUE(lock.try_lock()); // nested, through either call
    lock.lock();
    EXPECT_TRUE(lock.HeldHere());
    EXPECT_FALSE(FreeForAnotherThread(lock));
    // Three takes are outstanding here, so two releases leave a depth of one and the lock stays
    // closed to others.
    lock.unlock();
    lock.unlock();
    EXPECT_TRUE(lock.HeldHere());
    EXPECT_FALSE(FreeForAnotherThread(lock));
    lock.unlock();
    EXPECT_FALSE(lock.HeldHere());
    EXPECT_TRUE(FreeForAnotherThread(lock));

    // Taken by another thread, it is not held here and cannot be taken.
    std::unique_lock<GfxDeviceLock> held(lock);
    EXPECT_FALSE(FreeForAnotherThread(lock));
    held.unlock();
    EXPECT_TRUE(FreeForAnotherThread(lock));
}

TEST(GfxDeviceLockTest, ThreadsThatNestItNeverRunInsideTogether)
{
    GfxDeviceLock lock;
    int inside = 0;
    int most = 0;
    long total = 0;
    constexpr int kThreads = 4;
    constexpr int kRounds = 5000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                std::lock_guard<GfxDeviceLock> outer(lock);
                std::lock_guard<GfxDeviceLock> inner(lock);
                ++inside;
                // The counters are not atomic: the lock alone keeps them right. A second thread
                // inside at this point would raise inside to 2, and most would keep that.
                most = std::max(most, inside);
                ++total;
                --inside;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(total, static_cast<long>(kThreads) * kRounds);
    EXPECT_EQ(most, 1);
    EXPECT_FALSE(lock.HeldHere());
}

} // namespace
