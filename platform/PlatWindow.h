#pragma once
#include "platform/PlatInput.h"
#include "platform/PlatInputTranslator.h"

#include <cstdint>
#include <deque>
#include <string>

struct SDL_Window;
union SDL_Event;

// Messages of the window itself, beside the input messages of PlatInput.h.
constexpr uint32_t kPlatMsgDestroy = 0x0002;
constexpr uint32_t kPlatMsgSize = 0x0005; // wParam: kPlatSizeRestored, kPlatSizeMinimized or kPlatSizeMaximized
constexpr uint32_t kPlatMsgQuit = 0x0012; // wParam: the exit code
constexpr uintptr_t kPlatSizeRestored = 0;
constexpr uintptr_t kPlatSizeMinimized = 1;
constexpr uintptr_t kPlatSizeMaximized = 2;

// left <= x < right, top <= y < bottom, in screen pixels.
struct PlatRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    bool operator==(const PlatRect&) const = default;
};

// Overlapped: a frame with a title bar, resizable. Popup: no frame at all
// (the full-screen window).
enum class PlatWindowStyle { Overlapped, Popup };

// Where the window is while it is not minimised. The window system may move
// a minimised window anywhere (off the screen, or to an icon's place); what
// the user gets back when the window is restored is the placement before.
// Fed with what the window reports while it changes.
class PlatWindowPlacement {
public:
    void Reset(const PlatRect& client);
    void OnMoved(int32_t clientX, int32_t clientY);
    void OnResized(int32_t clientWidth, int32_t clientHeight);
    void OnMinimized() { m_Minimized = true; }
    void OnRestored() { m_Minimized = false; }
    bool IsMinimized() const { return m_Minimized; }
    // The client rectangle before the window was minimised (the current one
    // while it is not).
    const PlatRect& RestoredClient() const { return m_Client; }

private:
    PlatRect m_Client;
    bool m_Minimized = false;
};

// The program's main window on SDL, and the message queue of the thread that
// runs it (the main thread: SDL's window and event calls stay there). Every
// SDL event becomes the messages the window procedure expects: input through
// PlatInputTranslator, SDL's quit (the window manager's or a SIGINT or
// SIGTERM) as a close request, minimising and restoring as size messages.
class PlatWindow {
public:
    PlatWindow() = default;
    ~PlatWindow();
    PlatWindow(const PlatWindow&) = delete;
    PlatWindow& operator=(const PlatWindow&) = delete;

    // Makes the window hidden, in the overlapped style, with a client area
    // of the size, ready for OpenGL. False when SDL's video cannot start or
    // the window cannot be made.
    bool Create(const std::string& titleUtf8, int32_t clientWidth, int32_t clientHeight);
    void Destroy();
    bool IsCreated() const { return m_Window != nullptr; }
    SDL_Window* GetSdlWindow() const { return m_Window; }

    // 32-bit pixels 0xAARRGGBB, top row first.
    void SetIcon(const uint32_t* argb, int32_t width, int32_t height);
    void SetStyle(PlatWindowStyle style);
    void SetTopmost(bool topmost);
    void Show();
    void Hide();
    // Brings the window to the front.
    void Raise();
    bool IsVisible() const;
    bool IsMinimized() const;

    void GetClientSize(int32_t* width, int32_t* height) const;
    // Sizes the client area, keeping the window where it is.
    void SetClientSize(int32_t width, int32_t height);
    // The frame's thickness on each side of the client area as the window
    // manager reports it (0 where it reports nothing).
    PlatRect GetFrameBorders() const;
    // The window with its frame, in screen coordinates.
    PlatRect GetWindowRect() const;
    // The same for the placement the window has when it is not minimised.
    PlatRect GetRestoredWindowRect() const;
    // Places the window with its frame. When the frame is not known yet (the
    // window has not been shown) it is placed again once it is.
    void SetWindowRect(int32_t left, int32_t top, int32_t width, int32_t height);

    // The next message of the thread's queue, taken out of it; the queue is
    // filled from SDL's events when it is empty. False when there is none.
    bool PeekMessage(PlatMessage* message);
    void PostMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
    void PostQuitMessage(int32_t exitCode);
    // Takes every SDL event that is waiting into the queue.
    void PumpEvents();

    // Keeps the mouse reporting to this window while a button is held
    // outside it.
    void SetMouseCapture(bool capture);

    const PlatInputTranslator& Input() const { return m_Input; }
    PlatInputTranslator& Input() { return m_Input; }

private:
    void OnWindowEvent(const SDL_Event& event);
    void ApplyPendingRect();

    SDL_Window* m_Window = nullptr;
    bool m_VideoStarted = false;
    bool m_Captured = false;
    bool m_Shown = false;
    PlatInputTranslator m_Input;
    PlatWindowPlacement m_Placement;
    std::deque<PlatMessage> m_Queue;
    // A placement asked for before the frame was known.
    bool m_RectPending = false;
    PlatRect m_PendingRect;
};
