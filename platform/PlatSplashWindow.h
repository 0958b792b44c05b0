#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

struct SDL_Window;
struct SDL_Surface;

// A small borderless window that stays on top, has no taskbar entry and sits
// in the middle of the primary display: the splash of a windowed start. The
// main thread makes, shows and destroys it (SDL's window calls stay there);
// one other thread may show pictures in it in the meantime, which touches
// nothing but the window's own pixels.
class PlatSplashWindow {
public:
    PlatSplashWindow() = default;
    ~PlatSplashWindow() { Destroy(); }
    PlatSplashWindow(const PlatSplashWindow&) = delete;
    PlatSplashWindow& operator=(const PlatSplashWindow&) = delete;

    // Main thread: makes and shows the window. False when it cannot be made.
    bool Create(int32_t width, int32_t height);
    // Main thread, once no thread shows pictures any more.
    void Destroy();
    bool IsCreated() const { return m_Window != nullptr; }

    // Shows a picture of the window's size: 32-bit pixels (blue, green, red,
    // unused), top row first, `pitch` bytes apart. False when there is no
    // window or its pixels cannot be reached.
    bool Present(const uint8_t* pixels, uint32_t pitch);

    // Where the window's top-left corner is on the screen.
    void GetPosition(int32_t* x, int32_t* y) const;
    // What the window shows, in the same form as Present takes.
    bool ReadPixels(std::vector<uint8_t>* pixels) const;

private:
    SDL_Window* m_Window = nullptr;
    SDL_Surface* m_Surface = nullptr;
    bool m_VideoStarted = false;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    mutable std::mutex m_Lock;
};
