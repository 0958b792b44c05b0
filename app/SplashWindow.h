#pragma once
#include "Common/Dib32.h"
#include "app/SplashSpinner.h"
#include "platform/PlatSplashWindow.h"

#include <cstdint>
#include <thread>

// The splash of a windowed start: a 512 x 137 topmost window in the middle
// of the screen with the splash picture and a turning spinner, shown from
// right after the main window is made until the world has loaded. The main
// thread makes and removes the window; a thread of its own draws the frames
// into it every 33 ms while the main thread loads.
class CSplashWindow {
public:
    // Frame period of the drawing thread.
    static constexpr uint32_t kFrameMs = 33;

    CSplashWindow();
    // Stops the drawing thread and removes the window if still there.
    ~CSplashWindow();
    CSplashWindow(const CSplashWindow&) = delete;
    CSplashWindow& operator=(const CSplashWindow&) = delete;

    // Main thread: prepares the pictures, shows the window, starts the
    // drawing thread and returns once the first frame is shown. False, with
    // nothing shown, when the window cannot be made.
    bool Start();
    // Main thread: asks the drawing thread to end, waits until it has, then
    // removes the window. Nothing when the splash is not running.
    void Stop();
    bool IsStarted() const { return m_Thread.joinable(); }

    // The spinner's angle (read once the splash has stopped).
    double GetAngle() const { return m_Angle; }
    // The window (tests read what it shows).
    const PlatSplashWindow& GetWindow() const { return m_Window; }

private:
    void ThreadMain();

    PlatSplashWindow m_Window;
    std::thread m_Thread;
    SplashThreadFlags m_Flags;
    CDib m_Frame;
    CDib m_Background;
    CDib m_Spinner;
    double m_Angle = 0.0;
};

// The application's splash window, from its construction to its end.
extern CSplashWindow* g_pSplashWindow;
