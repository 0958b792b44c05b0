/*
 * Runs the main window and turns what SDL reports into a queue of messages. PeekMessage takes from
 * m_Queue and calls PumpEvents when it is empty; there an event of this window first updates the
 * placement record in OnWindowEvent and then goes to m_Input for translation. After a change made
 * here, the size and position are read back from SDL and given to both m_Input and m_Placement,
 * because the window manager may grant something else than was asked. A rectangle set before the
 * first Show is kept and applied again once the frame's thickness is known.
 */
#include "platform/PlatWindow.h"

#include "platform/PlatTextInput.h"
#include "platform/GfxGL.h"
#include "platform/PlatClock.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

void PlatWindowPlacement::Reset(const PlatRect& client)
{
    m_Client = client;
    m_Minimized = false;
}

void PlatWindowPlacement::OnMoved(int32_t clientX, int32_t clientY)
{
    if (m_Minimized)
        return;
    // The size is kept and the corner shifted: a client of 800 x 600 moved to 100, 50 becomes 100,
    // 50, 900, 650.
    const int32_t width = m_Client.Width();
    const int32_t height = m_Client.Height();
    m_Client = PlatRect{clientX, clientY, clientX + width, clientY + height};
}

void PlatWindowPlacement::OnResized(int32_t clientWidth, int32_t clientHeight)
{
    // A size reported while minimised would overwrite the one that has to come back on restore.
    if (m_Minimized)
        return;
    m_Client.Right = m_Client.Left + clientWidth;
    m_Client.Bottom = m_Client.Top + clientHeight;
}

PlatWindow::~PlatWindow()
{
    Destroy();
}

bool PlatWindow::Create(const std::string& titleUtf8, int32_t clientWidth, int32_t clientHeight)
{
    if (m_Window)
        return false;
    // Every request to end (the window manager's, SIGINT, SIGTERM) arrives
    // as SDL's quit; the hidden windows of the graphics layer must not make
    // the main window's close button count twice.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    PlatPrepareTextInput();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // SDL counts the starts of a subsystem; this flag makes sure that one start is matched by one
    // quit.
    m_VideoStarted = true;
    // The window is drawn with OpenGL: the driver stays loaded from now on,
    // as the graphics layer keeps it.
    GfxKeepDriverLoaded();
    // The attributes the graphics layer makes its contexts with: the
    // window's surface must suit them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // SDL chooses the window's surface from the attributes when the window is made, so they have
    // to be set before this call.
    m_Window = SDL_CreateWindow(titleUtf8.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, clientWidth,
                                clientHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!m_Window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_VideoStarted = false;
        return false;
    }
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(m_Window, &x, &y);
    SDL_GetWindowSize(m_Window, &w, &h);
    // The translator is made anew for this window's id, so its size and origin are set after this
    // line.
    m_Input = PlatInputTranslator(SDL_GetWindowID(m_Window));
    m_Input.SetClientSize(w, h);
    m_Input.SetWindowOrigin(x, y);
    m_Placement.Reset(PlatRect{x, y, x + w, y + h});
    m_Shown = false;
    m_RectPending = false;
    return true;
}

void PlatWindow::Destroy()
{
    if (m_Window) {
        // The capture is released while the window still exists.
        if (m_Captured)
            SDL_CaptureMouse(SDL_FALSE);
        m_Captured = false;
        SDL_DestroyWindow(m_Window);
        m_Window = nullptr;
    }
    if (m_VideoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_VideoStarted = false;
    }
    // Messages not taken yet are dropped with the window, a posted quit message included.
    m_Queue.clear();
}

void PlatWindow::SetIcon(const uint32_t* argb, int32_t width, int32_t height)
{
    if (!m_Window || !argb || width <= 0 || height <= 0)
        return;
    // The surface borrows the caller's pixels and SDL_SetWindowIcon copies them, so the caller may
    // free them after the return. Rows are packed: 32 pixels make a pitch of 128 bytes.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon)
        return;
    SDL_SetWindowIcon(m_Window, icon);
    SDL_FreeSurface(icon);
}

void PlatWindow::SetStyle(PlatWindowStyle style)
{
    if (!m_Window)
        return;
    const SDL_bool framed = style == PlatWindowStyle::Overlapped ? SDL_TRUE : SDL_FALSE;
    SDL_SetWindowBordered(m_Window, framed);
    SDL_SetWindowResizable(m_Window, framed);
}

void PlatWindow::SetTopmost(bool topmost)
{
    if (m_Window)
        SDL_SetWindowAlwaysOnTop(m_Window, topmost ? SDL_TRUE : SDL_FALSE);
}

void PlatWindow::Show()
{
    if (!m_Window)
        return;
    SDL_ShowWindow(m_Window);
    // Set before ApplyPendingRect, because SetWindowRect marks its rectangle as pending again
    // while m_Shown is false. Hide leaves the flag set, as the frame has been seen to by then.
    m_Shown = true;
    ApplyPendingRect();
}

void PlatWindow::Hide()
{
    if (m_Window)
        SDL_HideWindow(m_Window);
}

void PlatWindow::Raise()
{
    if (m_Window)
        SDL_RaiseWindow(m_Window);
}

bool PlatWindow::IsVisible() const
{
    return m_Window && (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_SHOWN) != 0;
}

bool PlatWindow::IsMinimized() const
{
    // Either source is enough: the record follows the events that PumpEvents takes, so it can
    // differ from SDL's flag for a while.
    return m_Window && ((SDL_GetWindowFlags(m_Window) & SDL_WINDOW_MINIMIZED) != 0 || m_Placement.IsMinimized());
}

void PlatWindow::GetClientSize(int32_t* width, int32_t* height) const
{
    int w = 0, h = 0;
    if (m_Window)
        SDL_GetWindowSize(m_Window, &w, &h);
    *width = w;
    *height = h;
}

void PlatWindow::SetClientSize(int32_t width, int32_t height)
{
    if (!m_Window)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(m_Window, &w, &h);
    if (w == width && h == height)
        return;
    SDL_SetWindowSize(m_Window, width, height);
    // Read back, since m_Input and the record must hold the size the window really has.
    SDL_GetWindowSize(m_Window, &w, &h);
    m_Input.SetClientSize(w, h);
    m_Placement.OnResized(w, h);
}

PlatRect PlatWindow::GetFrameBorders() const
{
    PlatRect borders;
    int top = 0, left = 0, bottom = 0, right = 0;
    // SDL reports top, left, bottom, right, while PlatRect takes left, top, right, bottom. The
    // four fields are thicknesses here, not coordinates.
    if (m_Window && SDL_GetWindowBordersSize(m_Window, &top, &left, &bottom, &right) == 0)
        borders = PlatRect{left, top, right, bottom};
    return borders;
}

PlatRect PlatWindow::GetWindowRect() const
{
    int x = 0, y = 0, w = 0, h = 0;
    if (m_Window) {
        SDL_GetWindowPosition(m_Window, &x, &y);
        SDL_GetWindowSize(m_Window, &w, &h);
    }
    const PlatRect b = GetFrameBorders();
    // A client of 800 x 600 at 100, 80 with borders of 4, 30, 4, 4 (left, top, right, bottom)
    // gives 96, 50, 904, 684.
    return PlatRect{x - b.Left, y - b.Top, x + w + b.Right, y + h + b.Bottom};
}

PlatRect PlatWindow::GetRestoredWindowRect() const
{
    if (!IsMinimized()) {
        // What the window says now; the record may lag by events not taken
        // yet.
        return GetWindowRect();
    }
    const PlatRect b = GetFrameBorders();
    const PlatRect& c = m_Placement.RestoredClient();
    return PlatRect{c.Left - b.Left, c.Top - b.Top, c.Right + b.Right, c.Bottom + b.Bottom};
}

void PlatWindow::SetWindowRect(int32_t left, int32_t top, int32_t width, int32_t height)
{
    if (!m_Window)
        return;
    m_PendingRect = PlatRect{left, top, left + width, top + height};
    // Before the first Show the borders may still read as 0, and the window would end up too large
    // by its frame; ApplyPendingRect then repeats the call.
    m_RectPending = !m_Shown;
    const PlatRect b = GetFrameBorders();
    // SDL places and sizes the client area, so the frame is taken off: 808 x 634 at 96, 50 with
    // borders of 4, 30, 4, 4 becomes 800 x 600 at 100, 80. The floor of 1 keeps a rectangle
    // smaller than its frame from giving a zero or negative size.
    const int32_t clientWidth = std::max<int32_t>(1, width - b.Left - b.Right);
    const int32_t clientHeight = std::max<int32_t>(1, height - b.Top - b.Bottom);
    SDL_SetWindowPosition(m_Window, left + b.Left, top + b.Top);
    SDL_SetWindowSize(m_Window, clientWidth, clientHeight);
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(m_Window, &x, &y);
    SDL_GetWindowSize(m_Window, &w, &h);
    m_Input.SetClientSize(w, h);
    m_Input.SetWindowOrigin(x, y);
    // Reset is used because OnMoved and OnResized ignore what they get while minimised; it also
    // ends the minimised state in the record.
    m_Placement.Reset(PlatRect{x, y, x + w, y + h});
}

void PlatWindow::ApplyPendingRect()
{
    if (!m_RectPending)
        return;
    // The frame is known once the window manager has framed the window;
    // without a frame the placement was right already.
    const PlatRect b = GetFrameBorders();
    // The rectangle stays pending here, so a later Show or shown event tries again.
    if (b == PlatRect{})
        return;
    m_RectPending = false;
    const PlatRect r = m_PendingRect;
    SetWindowRect(r.Left, r.Top, r.Width(), r.Height());
}

bool PlatWindow::PeekMessage(PlatMessage* message)
{
    // SDL is asked only when nothing is queued, so messages posted earlier go out first. One pump
    // may bring several messages or none.
    if (m_Queue.empty())
        PumpEvents();
    if (m_Queue.empty())
        return false;
    *message = m_Queue.front();
    m_Queue.pop_front();
    return true;
}

void PlatWindow::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    PlatMessage m;
    m.Message = message;
    m.WParam = wParam;
    m.LParam = lParam;
    m.Time = PlatTimeMs();
    m_Queue.push_back(m);
}

void PlatWindow::PostQuitMessage(int32_t exitCode)
{
    // The step through uint32_t keeps a negative code from being sign-extended: -1 arrives as
    // 0xFFFFFFFF in a 64-bit wParam too.
    PostMessage(kPlatMsgQuit, static_cast<uintptr_t>(static_cast<uint32_t>(exitCode)));
}

void PlatWindow::PumpEvents()
{
    if (!m_VideoStarted)
        return;
    std::vector<PlatMessage> messages;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            // The window is not destroyed here: whoever handles the close message decides. The
            // event skips the translator.
            PostMessage(kPlatMsgClose);
            continue;
        }
        // Done before the translation, so a size message posted by OnWindowEvent stands in the
        // queue ahead of those translated from the same event.
        if (m_Window && event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(m_Window))
            OnWindowEvent(event);
        messages.clear();
        m_Input.Translate(event, messages);
        m_Queue.insert(m_Queue.end(), messages.begin(), messages.end());
    }
}

void PlatWindow::OnWindowEvent(const SDL_Event& event)
{
    const SDL_WindowEvent& e = event.window;
    switch (e.event) {
    case SDL_WINDOWEVENT_MOVED:
        m_Placement.OnMoved(e.data1, e.data2);
        break;
    // SDL can send both events for one change; recording the same size twice does no harm.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        m_Placement.OnResized(e.data1, e.data2);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        m_Placement.OnMinimized();
        PostMessage(kPlatMsgSize, kPlatSizeMinimized);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        // A minimised window may come back maximised, so this ends the minimised state as well.
        m_Placement.OnRestored();
        PostMessage(kPlatMsgSize, kPlatSizeMaximized);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        m_Placement.OnRestored();
        PostMessage(kPlatMsgSize, kPlatSizeRestored);
        break;
    case SDL_WINDOWEVENT_SHOWN:
        ApplyPendingRect();
        break;
    default:
        break;
    }
}

void PlatWindow::SetMouseCapture(bool capture)
{
    if (!m_Window || capture == m_Captured)
        return;
    // Destroy goes by this flag to know whether a capture has to be released.
    m_Captured = capture;
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}
