#pragma once
// A small lockable render target (128 x 128, A8R8G8B8, with a D24S8 depth
// surface) whose picture End copies into level 0 of a texture: how a texture
// is shrunk to a slot thumbnail.
#include "Common/CDirect3DDeviceObject.h"
#include "platform/GfxResources.h"

#include <cstdint>

class CRenderTargetSurface : public CDirect3DDeviceObject {
public:
    void Unregister() override;
    const char* GetClassName() const override { return "CRenderTargetSurface"; }
    void OnLostDevice() override;
    void OnResetDevice() override;

    // Makes both surfaces; true only when both were made.
    bool Create();
    // Saves the viewport, the render target and the depth surface, sets its
    // own and clears them (colour 0, the depth value, stencil 0).
    void Begin(GfxTexture* destination, float depthClear);
    // Copies the picture into level 0 of the destination, restores what
    // Begin saved and unbinds stream 0 and the index buffer.
    void End();

    GfxSurface* GetColourSurface() const { return m_pColour; }

    GfxSurface* m_pColour = nullptr;
    GfxSurface* m_pDepth = nullptr;
    uint32_t m_Width = 128;
    uint32_t m_Height = 128;
    int32_t m_Format = kFmtA8R8G8B8;
    int32_t m_MultiSampleType = 0;
    uint32_t m_MultiSampleQuality = 0;
    bool m_Lockable = true;
    bool m_NoOwnDepth = false;
    GfxSurface* m_pSavedTarget = nullptr;
    GfxSurface* m_pSavedDepth = nullptr;
    GfxTexture* m_pDestination = nullptr;
    GfxViewport m_SavedViewport;

private:
    bool MakeSurfaces();
    void CopyToDestination();
};
