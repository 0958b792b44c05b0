#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

// A manual-reset event: once set it stays set, releasing every waiter, until
// reset.
class CThreadEvent {
public:
    static constexpr uint32_t kInfinite = 0xFFFFFFFF;

    void Set();
    void Reset();
    // True when the event is set, waiting at most `timeoutMs` for it
    // (kInfinite: without limit, 0: only a look).
    bool Wait(uint32_t timeoutMs = kInfinite);

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Set = false;
};

// Base of the worker threads with a body. The owner creates the object and
// starts it with CreateThread; the thread signals that it has started,
// runs ThreadInit, ThreadMain (when ThreadInit succeeded) and ThreadExit, and
// ends. Stop sets the stop event and waits for the thread's end; a thread
// that finds the stop event already set when it starts ends at once without
// ThreadMain.
//
// A derived class whose ThreadMain uses its own members stops the thread in
// its own destructor (or is only ever deleted through Stop), so that the
// thread never outlives those members.
class CBaseThread {
public:
    // CreateThread flag: the thread waits for ResumeThread before it begins.
    static constexpr uint32_t kCreateSuspended = 0x4;

    CBaseThread();
    CBaseThread(const CBaseThread&) = delete;
    CBaseThread& operator=(const CBaseThread&) = delete;
    // Stop, without deleting.
    virtual ~CBaseThread();

    // Starts the thread. False when it could not be started, when it was
    // started before, or after Stop.
    bool CreateThread(uint32_t flags = 0);
    // Lets a thread created suspended begin.
    void ResumeThread();

    // Stops the thread and waits for its end; with `deleteIt` deletes the
    // object afterwards. A thread created suspended is let go first, so it
    // sees the stop and ends. Does nothing more after the first call but the
    // deletion.
    static void Stop(CBaseThread* thread, bool deleteIt);

    // True once the thread function has returned (the owner's poll).
    bool HasEnded() const { return m_Ended.load(std::memory_order_acquire); }
    // 0 when ThreadMain returned true, 1 otherwise (also when it never ran).
    uint32_t GetExitCode() const { return m_ExitCode.load(std::memory_order_acquire); }

protected:
    virtual bool ThreadInit() { return true; }
    virtual void ThreadExit() {}
    // Waits for the stop event; returns true.
    virtual bool ThreadMain();

    // For the thread: true when the stop event is set, waiting at most
    // `timeoutMs` (0: only a look).
    bool WaitForStop(uint32_t timeoutMs);

private:
    static void ThreadProc(CBaseThread* self);
    uint32_t Run();

    std::thread m_Thread;
    // Both exist from construction to the first Stop.
    std::unique_ptr<CThreadEvent> m_StopEvent;
    std::unique_ptr<CThreadEvent> m_StartedEvent;
    CThreadEvent m_Resume;
    std::atomic<bool> m_Ended{false};
    std::atomic<uint32_t> m_ExitCode{1};
};
