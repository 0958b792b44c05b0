/*
 * Runs small threads through start, stop and natural end, and checks which of their steps ran and
 * which exit code was left. One thread class counts its steps and then enters the base body, one
 * polls for the stop, and one returns at once. The tests wait on atomics the thread writes, or on
 * its end, before comparing results. A last test covers the event class on its own.
 */
#include "app/BaseThread.h"

#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Counts what the thread ran.
class CountingThread : public CBaseThread {
public:
    ~CountingThread() override
    {
        // Stopping has to happen here, in the most derived destructor: later the counters and
        // overrides are gone while the thread might still use them. The flag is false because the
        // object is already being destroyed.
        Stop(this, false);
        if (Deleted)
            *Deleted = true;
    }

    std::atomic<int> Inits{0};
    std::atomic<int> Mains{0};
    std::atomic<int> Exits{0};
    std::atomic<bool> InMain{false};
    // Not atomic, so it must be set before CreateThread and left alone while the thread runs.
    bool InitResult = true;
    bool* Deleted = nullptr;

protected:
    bool ThreadInit() override
    {
        ++Inits;
        return InitResult;
    }
    bool ThreadMain() override
    {
        ++Mains;
        InMain = true;
        return CBaseThread::ThreadMain();
    }
    void ThreadExit() override { ++Exits; }
};

// Works until asked to stop, looking at the stop event between frames the
// way the loading screen does.
class PollingThread : public CBaseThread {
public:
    ~PollingThread() override { Stop(this, false); }
    std::atomic<int> Frames{0};

protected:
    bool ThreadMain() override
    {
        while (!WaitForStop(0)) {
            ++Frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

// Ends by itself, as the map loading thread does.
class FinishingThread : public CBaseThread {
public:
    ~FinishingThread() override { Stop(this, false); }
    bool Result = true;

protected:
    bool ThreadMain() override { return Result; }
};

template <typename Predicate>
bool WaitFor(Predicate done)
{
    return test_wait::WaitUntil(done, std::chrono::milliseconds(1));
}

TEST(BaseThreadTest, StopBeforeTheThreadBeginsSkipsItsBody)
{
    CountingThread thread;
    // Suspended creation guarantees that the stop arrives before the body begins. The exit code is
    // then 1, as after a failed init.
    ASSERT_TRUE(thread.CreateThread(CBaseThread::kCreateSuspended));
    CBaseThread::Stop(&thread, false);
    EXPECT_TRUE(thread.HasEnded());
    EXPECT_EQ(thread.Inits, 0);
    EXPECT_EQ(thread.Mains, 0);
    EXPECT_EQ(thread.Exits, 0);
    EXPECT_EQ(thread.GetExitCode(), 1u);
}

TEST(BaseThreadTest, StopEndsARunningThread)
{
    CountingThread thread;
    ASSERT_TRUE(thread.CreateThread());
    // Without this wait the stop could win the race and leave all three counters at 0.
    ASSERT_TRUE(WaitFor([&] { return thread.InMain.load(); }));
    EXPECT_FALSE(thread.HasEnded());
    CBaseThread::Stop(&thread, false);
    EXPECT_TRUE(thread.HasEnded());
    EXPECT_EQ(thread.Inits, 1);
    EXPECT_EQ(thread.Mains, 1);
    EXPECT_EQ(thread.Exits, 1);
    EXPECT_EQ(thread.GetExitCode(), 0u);

    // Stopped once, for good: a second stop does nothing, a restart is refused.
    CBaseThread::Stop(&thread, false);
    EXPECT_FALSE(thread.CreateThread());
}

TEST(BaseThreadTest, StopRightAfterStartIsSafe)
{
    // Repeated because the stop may land before or after the body begins; the counters must agree
    // either way, all 0 or all 1.
    for (int i = 0; i < 50; ++i) {
        CountingThread thread;
        ASSERT_TRUE(thread.CreateThread());
        CBaseThread::Stop(&thread, false);
        EXPECT_TRUE(thread.HasEnded());
        // Either it saw the stop at once or it ran its body to the end.
        EXPECT_EQ(thread.Mains, thread.Exits);
        EXPECT_EQ(thread.Inits, thread.Exits);
    }
}

TEST(BaseThreadTest, FailedInitSkipsMainButRunsExit)
{
    CountingThread thread;
    thread.InitResult = false;
    ASSERT_TRUE(thread.CreateThread());
    ASSERT_TRUE(WaitFor([&] { return thread.HasEnded(); }));
    EXPECT_EQ(thread.Mains, 0);
    EXPECT_EQ(thread.Exits, 1);
    EXPECT_EQ(thread.GetExitCode(), 1u);
}

TEST(BaseThreadTest, ABodyThatReturnsEndsTheThreadWithItsResult)
{
    for (bool result : {true, false}) {
        FinishingThread thread;
        thread.Result = result;
        ASSERT_TRUE(thread.CreateThread());
        ASSERT_TRUE(WaitFor([&] { return thread.HasEnded(); }));
        EXPECT_EQ(thread.GetExitCode(), result ? 0u : 1u);
    }
}

TEST(BaseThreadTest, PollingBodySeesTheStop)
{
    PollingThread thread;
    ASSERT_TRUE(thread.CreateThread());
    ASSERT_TRUE(WaitFor([&] { return thread.Frames.load() >= 3; }));
    CBaseThread::Stop(&thread, false);
    EXPECT_TRUE(thread.HasEnded());
    EXPECT_EQ(thread.GetExitCode(), 0u);
}

TEST(BaseThreadTest, StopWithDeleteDeletesAndANeverStartedThreadStopsAtOnce)
{
    bool deleted = false;
    // On the heap, since Stop with true deletes it; the pointer is dead afterwards, so the result
    // is read from the local flag.
    auto* thread = new CountingThread;
    thread->Deleted = &deleted;
    ASSERT_TRUE(thread->CreateThread());
    CBaseThread::Stop(thread, true);
    EXPECT_TRUE(deleted);

    CountingThread idle;
    CBaseThread::Stop(&idle, false);
    // HasEnded stays false for a thread that never started, so false alone does not mean that one
    // is running.
    EXPECT_FALSE(idle.HasEnded());
    EXPECT_EQ(idle.Inits, 0);
    CBaseThread::Stop(nullptr, true);
}

TEST(ThreadEventTest, ManualResetReleasesEveryWaiterUntilReset)
{
    CThreadEvent event;
    EXPECT_FALSE(event.Wait(0));
    EXPECT_FALSE(event.Wait(5));
    std::atomic<int> released{0};
    // Set may come before either thread reaches Wait. Both still pass, because the event stays set
    // until Reset and a successful wait does not use it up.
    std::thread a([&] { event.Wait(); ++released; });
    std::thread b([&] { event.Wait(); ++released; });
    event.Set();
    a.join();
    b.join();
    EXPECT_EQ(released, 2);
    EXPECT_TRUE(event.Wait(0));
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
}

} // namespace
