/*
 * Runs a worker thread whose life is steered by three manual-reset events: resume lets it begin,
 * started reports that it has, and stop asks it to end. CreateThread launches Run, which passes
 * through these gates and then calls the derived class's hooks. Stop joins the thread before it
 * drops the events.
 */
#include "app/BaseThread.h"

#include <chrono>
#include <system_error>

void CThreadEvent::Set()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Set = true;
    }
    m_Changed.notify_all();
}

void CThreadEvent::Reset()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Set = false;
}

bool CThreadEvent::Wait(uint32_t timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (timeoutMs == kInfinite) {
        m_Changed.wait(lock, [this] { return m_Set; });
        return true;
    }
    return m_Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_Set; });
}

CBaseThread::CBaseThread()
    : m_StopEvent(std::make_unique<CThreadEvent>()), m_StartedEvent(std::make_unique<CThreadEvent>())
{
}

CBaseThread::~CBaseThread()
{
    Stop(this, false);
}

bool CBaseThread::CreateThread(uint32_t flags)
{
    // A finished thread stays joinable until Stop joins it, so the object cannot be started twice.
    if (m_Thread.joinable() || !m_StopEvent || !m_StartedEvent)
        return false;
    if (!(flags & kCreateSuspended))
        m_Resume.Set();
    try {
        m_Thread = std::thread(&CBaseThread::ThreadProc, this);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CBaseThread::ResumeThread()
{
    m_Resume.Set();
}

void CBaseThread::ThreadProc(CBaseThread* self)
{
    // The code is stored before the flag, so an owner that sees HasEnded true reads the final exit
    // code.
    self->m_ExitCode.store(self->Run(), std::memory_order_release);
    self->m_Ended.store(true, std::memory_order_release);
}

uint32_t CBaseThread::Run()
{
    m_Resume.Wait();
    // The events live until Stop, which waits for this thread first.
    m_StartedEvent->Set();
    if (m_StopEvent->Wait(0))
        return 1;
    bool ok = false;
    if (ThreadInit())
        ok = ThreadMain();
    // Runs even when ThreadInit failed, so an override must cope with a partial setup.
    ThreadExit();
    return ok ? 0 : 1;
}

bool CBaseThread::ThreadMain()
{
    m_StopEvent->Wait();
    return true;
}

bool CBaseThread::WaitForStop(uint32_t timeoutMs)
{
    return m_StopEvent && m_StopEvent->Wait(timeoutMs);
}

void CBaseThread::Stop(CBaseThread* thread, bool deleteIt)
{
    if (!thread)
        return;
    if (thread->m_StopEvent) {
        // Set before the resume below, so a suspended thread wakes to find the stop and skips its
        // body.
        thread->m_StopEvent->Set();
        if (thread->m_Thread.joinable()) {
            thread->m_Resume.Set();
            thread->m_StartedEvent->Wait();
            thread->m_Thread.join();
        }
        thread->m_StopEvent.reset();
        thread->m_StartedEvent.reset();
    }
    if (deleteIt)
        delete thread;
}
