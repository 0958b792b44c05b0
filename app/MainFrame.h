#pragma once
#include "platform/PlatWindow.h"

#include <cstdint>
#include <functional>

// What a close request does, from the scene's state and the windows open.
enum class CloseAction {
    Defer,            // the scene is loading: the close waits until it runs
    Close,            // the window closes and the program ends
    OpenConfirmation, // the quit confirmation (window 64) opens
    Ignore,           // the confirmation is open and its yes button is not the current command
};

struct CloseQuery {
    bool SceneRunning = false;
    // The title screen or a benchmark run (window 9, 57 or 59) is open.
    bool BenchmarkScreenOpen = false;
    bool ConfirmationOpen = false; // window 64
    bool YesIsCurrent = false;     // the interface's current command is the confirmation's yes (part 510)
};

CloseAction DecideClose(const CloseQuery& query);

// The program-wide flags of the window procedure: the mouse is captured by
// the main window; a close was asked for while the scene was not running.
extern uint8_t g_MouseCaptured;
extern int32_t g_ClosePending;

// The benchmark's only window and the program's input entry. Its window
// procedure records the mouse into the input state, tells the application
// when it becomes active or inactive, and decides what a close request
// means. When it is destroyed in windowed mode its restored placement is
// written to the settings file.
class CMainFrame {
public:
    // `onActivateApp` receives the activation of every activation message.
    explicit CMainFrame(std::function<void(bool)> onActivateApp = {});
    // Destroys the window if it still exists.
    ~CMainFrame();
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // Makes the window, hidden: client area DEVICE_WIDTH x DEVICE_HEIGHT of
    // the settings, the program's title and icon. False when it cannot be
    // made.
    bool LoadFrame();

    void WindowProc(const PlatMessage& message);
    // A deferred close once the scene runs; the main loop asks every pass
    // (the messages that would carry it on another window system may not
    // come).
    void CheckDeferredClose();
    // Ends the window: OnDestroy, then it is hidden and the quit message is
    // posted. The window itself goes with the object, after the device.
    void DestroyWindow();
    bool IsDestroyed() const { return m_Destroyed; }

    PlatWindow& Window() { return m_Window; }
    const PlatWindow& Window() const { return m_Window; }

private:
    void OnActivateApp(bool active);
    void OnClose();
    void OnDestroy();
    void OnMouseMessage(const PlatMessage& message);
    CloseQuery MakeCloseQuery() const;

    PlatWindow m_Window;
    std::function<void(bool)> m_OnActivateApp;
    bool m_Destroyed = false;
};

// Writes the position and size of a window rectangle as the settings file's
// POS_X, POS_Y, WIDTH and HEIGHT.
class CDVNAppProfile;
void WriteWindowPlacement(const CDVNAppProfile& profile, const PlatRect& window);
