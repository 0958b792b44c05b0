/*
 * Runs the splash animation on its own thread. Start prepares the pictures and the window before
 * the thread exists; from then until the join the pictures and the angle belong to the thread, and
 * only the flags are used by both sides at once.
 */
#include "app/SplashWindow.h"

#include "app/AppResources.h"
#include "platform/PlatClock.h"

#include <cstring>

CSplashWindow* g_pSplashWindow = nullptr;

CSplashWindow::CSplashWindow()
{
    g_pSplashWindow = this;
}

CSplashWindow::~CSplashWindow()
{
    Stop();
    m_Frame.Release();
    m_Background.Release();
    m_Spinner.Release();
    if (g_pSplashWindow == this)
        g_pSplashWindow = nullptr;
}

bool CSplashWindow::Start()
{
    if (IsStarted())
        return true;
    if (!m_Frame.Create(kSplashWidth, kSplashHeight))
        return false;
    const std::vector<uint8_t> background = LoadBitmapResource(kIdbSplash);
    const std::vector<uint8_t> spinner = LoadBitmapResource(kIdbSplashSpinner);
    m_Background.CopyFrom24(background.data(), background.size());
    m_Spinner.CopyFrom24(spinner.data(), spinner.size());
    // A background that is too small is skipped here and refused by RenderSplashSpinner as well,
    // so the splash still opens, without picture or spinner.
    if (m_Background.GetWidth() >= kSplashWidth && m_Background.GetHeight() >= kSplashHeight) {
        for (int32_t y = 0; y < kSplashHeight; ++y)
            std::memcpy(m_Frame.GetRow(y), m_Background.GetRow(y), size_t(kSplashWidth) * 4);
    }
    if (!m_Window.Create(kSplashWidth, kSplashHeight))
        return false;
    // Values left from an earlier run would end the waits too soon, so they are cleared before the
    // thread starts.
    m_Flags.Created.store(0);
    m_Flags.StopRequest.store(0);
    m_Flags.Stopped.store(0);
    m_Thread = std::thread(&CSplashWindow::ThreadMain, this);
    m_Flags.WaitUntilCreated();
    return true;
}

void CSplashWindow::ThreadMain()
{
    m_Window.Present(m_Frame.GetBits(), m_Frame.GetPitch());
    m_Flags.Created.store(1);
    uint32_t t0 = PlatTimeMs();
    while (!m_Flags.TakeStopRequest()) {
        m_Angle = AdvanceSplashSpinner(m_Angle, &t0, PlatTimeMs());
        RenderSplashSpinner(m_Background, m_Spinner, m_Frame, m_Angle);
        m_Window.Present(m_Frame.GetBits(), m_Frame.GetPitch());
        PlatSleepMs(kFrameMs);
    }
    m_Background.Release();
    m_Spinner.Release();
    m_Flags.Stopped.store(1);
}

void CSplashWindow::Stop()
{
    if (!IsStarted())
        return;
    m_Flags.RequestStopAndWait();
    m_Thread.join();
    // ThreadMain presents into the window, so it may go only after the join, which also makes
    // IsStarted false.
    m_Window.Destroy();
}
