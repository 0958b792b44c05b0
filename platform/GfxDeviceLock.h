#pragma once
// The graphics device's lock: a recursive lock whose re-entry by the thread
// that holds it costs no atomic operation and no call into the thread
// library. A pass that makes thousands of device calls holds the device once
// (GfxDevice::Hold) and each call's own locking is then a compare and a
// count; other threads wait until the hold ends.
#include <atomic>
#include <cstdint>
#include <mutex>

class GfxDeviceLock {
public:
    void lock()
    {
        const void* self = ThreadTag();
        // Only the holding thread writes its own tag here, so a thread that
        // reads its tag holds the lock; any other value means it does not.
        if (m_Owner.load(std::memory_order_relaxed) == self) {
            ++m_Depth;
            return;
        }
        m_Mutex.lock();
        m_Owner.store(self, std::memory_order_relaxed);
        m_Depth = 1;
    }
    bool try_lock()
    {
        const void* self = ThreadTag();
        if (m_Owner.load(std::memory_order_relaxed) == self) {
            ++m_Depth;
            return true;
        }
        if (!m_Mutex.try_lock())
            return false;
        m_Owner.store(self, std::memory_order_relaxed);
        m_Depth = 1;
        return true;
    }
    void unlock()
    {
        if (--m_Depth != 0)
            return;
        m_Owner.store(nullptr, std::memory_order_relaxed);
        m_Mutex.unlock();
    }
    // Whether the calling thread holds the lock.
    bool HeldHere() const { return m_Owner.load(std::memory_order_relaxed) == ThreadTag(); }

private:
    // A per-thread address: distinct for every live thread.
    static const void* ThreadTag()
    {
        static thread_local char tag;
        return &tag;
    }

    std::mutex m_Mutex;
    std::atomic<const void*> m_Owner{nullptr};
    uint32_t m_Depth = 0; // touched only by the holding thread
};
