/*
 * Makes a borderless window centred on the first display and copies pictures into its surface.
 * Create paints the surface white before the window is shown, Present converts a picture into the
 * surface's own format and sends it to the screen, and ReadPixels converts the other way. Destroy,
 * Present and ReadPixels hold m_Lock, so a picture in progress is finished before the surface goes
 * away. Create takes no lock and has to return before another thread presents.
 */
#include "platform/PlatSplashWindow.h"

#include "platform/PlatTextInput.h"
#include <SDL2/SDL.h>

bool PlatSplashWindow::Create(int32_t width, int32_t height)
{
    if (m_Window || width <= 0 || height <= 0)
        return false;
    // The window's pixels are shown from the drawing thread: they must be
    // plain memory sent to the window system, not a texture of a renderer
    // whose context belongs to another thread.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    PlatPrepareTextInput();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // Set before the window is made, so that Destroy gives the video subsystem back when a later
    // step fails.
    m_VideoStarted = true;

    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(0, &screen) == 0) {
        // A display need not start at 0: with one at x 1920 that is 1920 wide, a window of 400
        // goes to 1920 + 960 - 200 = 2680.
        x = screen.x + screen.w / 2 - width / 2;
        y = screen.y + screen.h / 2 - height / 2;
    }
    m_Window = SDL_CreateWindow("", x, y, width, height,
                                SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR |
                                    SDL_WINDOW_UTILITY | SDL_WINDOW_HIDDEN);
    if (!m_Window) {
        // Destroy locks m_Lock itself and the mutex is not recursive, so Create must not hold it
        // here.
        Destroy();
        return false;
    }
    m_Surface = SDL_GetWindowSurface(m_Window);
    if (!m_Surface) {
        Destroy();
        return false;
    }
    m_Width = width;
    m_Height = height;
    SDL_FillRect(m_Surface, nullptr, SDL_MapRGB(m_Surface->format, 255, 255, 255));
    SDL_ShowWindow(m_Window);
    SDL_UpdateWindowSurface(m_Window);
    return true;
}

void PlatSplashWindow::Destroy()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Window) {
        SDL_DestroyWindow(m_Window);
        m_Window = nullptr;
        // The surface belongs to the window and went with it; freeing it here would free it twice.
        m_Surface = nullptr;
    }
    if (m_VideoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_VideoStarted = false;
    }
    m_Width = m_Height = 0;
}

bool PlatSplashWindow::Present(const uint8_t* pixels, uint32_t pitch)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_Window || !m_Surface || !pixels)
        return false;
    if (SDL_MUSTLOCK(m_Surface) && SDL_LockSurface(m_Surface) != 0)
        return false;
    const int converted = SDL_ConvertPixels(m_Width, m_Height, SDL_PIXELFORMAT_RGB888, pixels, static_cast<int>(pitch),
                                            m_Surface->format->format, m_Surface->pixels, m_Surface->pitch);
    // Unlocked before the result is looked at, so a failed conversion does not leave the surface
    // locked.
    if (SDL_MUSTLOCK(m_Surface))
        SDL_UnlockSurface(m_Surface);
    if (converted != 0)
        return false;
    return SDL_UpdateWindowSurface(m_Window) == 0;
}

void PlatSplashWindow::GetPosition(int32_t* x, int32_t* y) const
{
    int px = 0, py = 0;
    if (m_Window)
        SDL_GetWindowPosition(m_Window, &px, &py);
    *x = px;
    *y = py;
}

bool PlatSplashWindow::ReadPixels(std::vector<uint8_t>* pixels) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_Window || !m_Surface)
        return false;
    // Rows are packed without padding: a window 300 pixels wide gives a pitch of 1200 bytes.
    const int pitch = m_Width * 4;
    pixels->assign(static_cast<size_t>(pitch) * static_cast<size_t>(m_Height), 0);
    if (SDL_MUSTLOCK(m_Surface) && SDL_LockSurface(m_Surface) != 0)
        return false;
    const int converted = SDL_ConvertPixels(m_Width, m_Height, m_Surface->format->format, m_Surface->pixels,
                                            m_Surface->pitch, SDL_PIXELFORMAT_RGB888, pixels->data(), pitch);
    if (SDL_MUSTLOCK(m_Surface))
        SDL_UnlockSurface(m_Surface);
    return converted == 0;
}
