#pragma once
#include "app/BaseThread.h"

#include <cstdint>

class GfxDevice;
class GfxThreadContext;

// The full-screen loading screen: the logo in the middle of the screen with a
// spinner turning beside it, drawn with the device on a thread of its own
// while the main thread starts up and loads the world. The thread draws on
// its own OpenGL context (shared with the main one) and presents to the
// device window, which the main thread lends it for the thread's life.
class CBootThread : public CBaseThread {
public:
    static constexpr const char* kLogoFile = "Data\\startup\\logo.tga";
    static constexpr const char* kSpinnerFile = "Data\\startup\\load.tga";
    // Frame period, and how far the spinner turns each drawn frame.
    static constexpr uint32_t kFrameMs = 33;
    static constexpr int32_t kSpinnerStepDegrees = 7;

    // `clientWidth` x `clientHeight`: the device window's client size.
    CBootThread(GfxDevice* device, int32_t clientWidth, int32_t clientHeight);
    // Stops the thread, then gives the window back and drops the context.
    // On the main thread.
    ~CBootThread() override;

    // Main thread: makes the thread's context, lends it the window and
    // starts the thread. False when any of it fails (nothing is drawn then).
    bool Start();

    // Frames presented so far, and whether the device was found lost.
    uint32_t GetFramesDrawn() const { return m_FramesDrawn.load(); }
    bool IsLost() const { return m_Lost.load(); }

protected:
    bool ThreadMain() override;

private:
    void Draw(class GfxSprite& sprite, class GfxTexture* logo, class GfxTexture* spinner, int32_t angle);

    GfxDevice* m_Device;
    GfxThreadContext* m_Context = nullptr;
    int32_t m_ClientWidth;
    int32_t m_ClientHeight;
    std::atomic<uint32_t> m_FramesDrawn{0};
    std::atomic<bool> m_Lost{false};
};
