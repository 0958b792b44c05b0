#pragma once
// The one owner of the graphics device: chooses the display mode, the depth
// format and the multisampling from the settings, makes the device with its
// depth-stencil surface and viewport (or, when that fails, a more
// conservative one), resets it after a loss and releases it at exit.
// Failures are reported only through the program-wide error code.
#include "platform/GfxSystem.h"

#include <cstdint>
#include <memory>

// The graphics system and the device, reached program-wide; null until made
// and again after CDirectGraphics::Release.
extern GfxSystem* g_pD3D;
extern GfxDevice* g_pD3DDevice;

// Makes g_pD3D (on the OpenGL back end unless told otherwise). False, with
// g_pD3D null, when no display can be reached: start-up then calls
// SetD3DCreateError.
bool CreateGraphicsSystem(GfxBackendKind kind = GfxBackendKind::OpenGL);

// Error 2: the graphics system could not be made.
void SetD3DCreateError();

class CDirectGraphics {
public:
    static CDirectGraphics* GetInstance();
    virtual ~CDirectGraphics();

    // The first way of making the device: the settings' adapter, window mode,
    // device size, format and multisample type.
    void CreateDevice(SDL_Window* window, uint32_t width, uint32_t height, int32_t format, int32_t multiSampleType,
                      uint32_t adapter, bool windowed);
    // The second way, after the first failed (the caller clears the error
    // code first).
    void CreateFallbackDevice(uint32_t adapter, uint32_t width, uint32_t height, int32_t format, bool windowed,
                              SDL_Window* window);

    // D32, D24X8 or D16, or 0 when none fits the back-buffer format.
    int32_t ChooseDepthFormat(uint32_t adapter, int32_t backBufferFormat);
    void ChooseMultiSampleType(uint32_t adapter, bool windowed, int32_t backBufferFormat, int32_t depthFormat,
                               int32_t* type, uint32_t* quality);
    bool ChooseDisplayMode(uint32_t adapter, int32_t format, uint32_t width, uint32_t height, bool windowed,
                           DisplayMode* mode);
    bool CreateDepthStencil(int32_t depthFormat);

    // After every device object let its resources go: resets the device and
    // makes the depth surface again. False (error 5) when the reset failed.
    bool Reset();
    // Sets the stored requested size as the viewport.
    void SetViewport();
    void Release();

    SDL_Window* GetWindow() const { return m_Window; }
    const DisplayAdapterCaps& GetCaps() const { return m_Caps; }
    const GfxPresentParameters& GetPresentParameters() const { return m_Params; }
    uint32_t GetRequestedWidth() const { return m_RequestedWidth; }
    uint32_t GetRequestedHeight() const { return m_RequestedHeight; }
    // The window-fit step stores the new client size here before SetViewport.
    void SetRequestedSize(uint32_t width, uint32_t height)
    {
        m_RequestedWidth = width;
        m_RequestedHeight = height;
    }
    uint32_t GetBackBufferWidth() const { return m_BackBufferWidth; }
    uint32_t GetBackBufferHeight() const { return m_BackBufferHeight; }
    GfxSurface* GetDepthStencilSurface() const { return m_DepthStencil; }
    int32_t GetDepthFormat() const { return m_DepthFormat; }
    float GetAspect() const { return m_Aspect; }
    void SetAspect(float aspect) { m_Aspect = aspect; }
    const GfxViewport& GetViewport() const { return m_Viewport; }

private:
    CDirectGraphics() = default;
    bool MakeDevice(uint32_t adapter);
    bool CreateFallbackWindowed();
    bool CreateFallbackFullScreen();
    bool TryFallbackDepthFormats();
    void StoreAspectAndViewport();

    SDL_Window* m_Window = nullptr;
    DisplayAdapterCaps m_Caps;
    GfxPresentParameters m_Params;
    uint32_t m_RequestedWidth = 0;
    uint32_t m_RequestedHeight = 0;
    uint32_t m_BackBufferWidth = 0;
    uint32_t m_BackBufferHeight = 0;
    GfxSurface* m_DepthStencil = nullptr;
    int32_t m_DepthFormat = 0;
    float m_Aspect = 0.0f;
    GfxViewport m_Viewport;
};
