#pragma once
// The graphics library made on the program's device in the current folder,
// as the start-up makes it, so that the slot thumbnails are really drawn;
// and those draws as the recording back end's call log holds them.
#include "Common/CDirectGraphics.h"
#include "platform/GfxDevice.h"
#include "render/GLib.h"
#include "render/ShaderArchive.h"
#include "ui/UiTextures.h"

#include "render/GLibTestSupport.h"

#include <vector>

// Made after the device (g_pD3DDevice) and gone before it: the library in
// g_pGLib, and the slot thumbnails drawn with it, are released when it goes.
class ThumbnailLibrary {
public:
    ThumbnailLibrary() = default;
    ThumbnailLibrary(const ThumbnailLibrary&) = delete;
    ThumbnailLibrary& operator=(const ThumbnailLibrary&) = delete;
    ~ThumbnailLibrary() { Release(); }

    // Copies the sample files the library reads (shader archive, texture
    // archives, bitmap fonts) into the current folder and makes the library
    // there; true when it was made.
    bool Make()
    {
        m_Previous = g_pGLib;
        m_Made = true;
        WriteGLibRunFiles();
        g_pGLib = new GLib();
        return g_pGLib->Init() == 1;
    }
    void Release()
    {
        if (!m_Made)
            return;
        m_Made = false;
        for (GfxTexture*& thumbnail : g_SlotThumbnails)
            GfxSafeRelease(thumbnail);
        delete g_pGLib;
        g_pGLib = m_Previous;
        FreeShaderArchive();
    }

private:
    GLib* m_Previous = nullptr;
    bool m_Made = false;
};

// For each draw into a slot thumbnail's target (kThumbnailSize square) that
// the recording device's call log holds, whether a device scene was open
// around it, in the order drawn.
inline std::vector<bool> ThumbnailDrawsInScene()
{
    std::vector<bool> inScene;
    bool open = false;
    size_t draw = 0;
    const std::vector<GfxDrawRecord>& draws = g_pD3DDevice->DrawRecords();
    for (const GfxCall& call : g_pD3DDevice->CallLog()) {
        switch (call.Kind) {
        case GfxCallKind::BeginScene:
            open = true;
            break;
        case GfxCallKind::EndScene:
            open = false;
            break;
        case GfxCallKind::DrawPrimitive:
        case GfxCallKind::DrawIndexedPrimitive:
        case GfxCallKind::DrawPrimitiveUP: {
            const GfxViewport& viewport = draws.at(draw++).State.Viewport;
            if (viewport.Width == kThumbnailSize && viewport.Height == kThumbnailSize)
                inScene.push_back(open);
            break;
        }
        default:
            break;
        }
    }
    return inScene;
}
