#pragma once
// A 512 x 512 texture to draw into (the structure preview, the selection
// mask), with its own depth surface unless it shares the current one.
#include "Common/CDirect3DDeviceObject.h"
#include "platform/GfxResources.h"

#include <cstdint>

class CRenderTargetTexture : public CDirect3DDeviceObject {
public:
    void Unregister() override;
    const char* GetClassName() const override { return "CRenderTargetTexture"; }
    void OnLostDevice() override;
    void OnResetDevice() override;

    // True when the texture, its level surface and (unless sharing) a depth
    // surface (D32, D24X8 or D16) were made.
    bool Create(int32_t format, bool shareDepth);
    // Saves the render target and depth surface, sets its own and clears them
    // (only the colour when sharing the depth). The viewport is not saved.
    // Without its texture (one that did not come back after a device reset)
    // it only saves: the device keeps its surfaces and nothing is cleared.
    void Begin(uint32_t clearColour, float depthClear);
    // Restores and releases what Begin saved; unbinds stream 0 and the index
    // buffer.
    void End();

    GfxTexture* GetTexture() const { return m_pTexture; }

    GfxTexture* m_pTexture = nullptr;
    GfxSurface* m_pSurface = nullptr;
    GfxSurface* m_pDepth = nullptr;
    uint32_t m_Width = 512;
    uint32_t m_Height = 512;
    int32_t m_Format = 0;
    bool m_ShareDepth = false;
    GfxSurface* m_pSavedTarget = nullptr;
    GfxSurface* m_pSavedDepth = nullptr;

private:
    bool Make(int32_t format, bool shareDepth);
    void ReleaseAll();
};
