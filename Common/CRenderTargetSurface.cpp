/*
 * Redirects drawing into a private colour and depth surface, then copies the result to a texture
 * through the CPU. Begin and End form a pair: Begin keeps the device's current target, depth
 * surface and viewport in members, and End copies the picture and puts them back. Both surfaces
 * are dropped on a device loss and made again on reset.
 */
#include "Common/CRenderTargetSurface.h"

#include "Common/CDirectGraphics.h"

#include <algorithm>
#include <cstring>

void CRenderTargetSurface::Unregister()
{
    CDirect3DDeviceObject::Unregister();
    GfxSafeRelease(m_pColour);
    GfxSafeRelease(m_pDepth);
}

void CRenderTargetSurface::OnLostDevice()
{
    GfxSafeRelease(m_pColour);
    GfxSafeRelease(m_pDepth);
}

void CRenderTargetSurface::OnResetDevice()
{
    MakeSurfaces();
}

bool CRenderTargetSurface::MakeSurfaces()
{
    GfxSafeRelease(m_pColour);
    GfxSafeRelease(m_pDepth);
    if (!g_pD3DDevice)
        return false;
    const bool colour = GfxSucceeded(g_pD3DDevice->CreateRenderTarget(
        m_Width, m_Height, m_Format, m_MultiSampleType, m_MultiSampleQuality, m_Lockable, &m_pColour));
    const bool depth = GfxSucceeded(
        g_pD3DDevice->CreateDepthStencilSurface(m_Width, m_Height, kFmtD24S8, 0, 0, false, &m_pDepth));
    return colour && depth;
}

bool CRenderTargetSurface::Create()
{
    return MakeSurfaces();
}

void CRenderTargetSurface::Begin(GfxTexture* destination, float depthClear)
{
    if (!g_pD3DDevice)
        return;
    m_pDestination = destination;
    // Read before the target changes, because setting a render target resets the viewport to cover
    // the whole target.
    g_pD3DDevice->GetViewport(&m_SavedViewport);
    // Both getters add a reference that End releases; a second Begin before End would overwrite
    // these pointers and lose the first pair.
    g_pD3DDevice->GetRenderTarget(0, &m_pSavedTarget);
    g_pD3DDevice->GetDepthStencilSurface(&m_pSavedDepth);
    if (m_pColour)
        g_pD3DDevice->SetRenderTarget(0, m_pColour);
    g_pD3DDevice->SetDepthStencilSurface(m_pDepth);
    g_pD3DDevice->Clear(0, nullptr, kClearTarget | kClearZBuffer | kClearStencil, 0, depthClear, 0);
}

void CRenderTargetSurface::CopyToDestination()
{
    if (!m_pColour || !m_pDestination)
        return;
    GfxSurfaceDesc source, target;
    m_pColour->GetDesc(&source);
    if (GfxFailed(m_pDestination->GetLevelDesc(0, &target)))
        return;
    GfxLockedRect from, to;
    if (GfxFailed(m_pColour->LockRect(&from, nullptr, kLockReadOnly)))
        return;
    if (GfxSucceeded(m_pDestination->LockRect(0, &to, nullptr, 0))) {
        // As many rows as both pictures have (a smaller destination would be
        // written past its end), each as long as the shorter row.
        const uint32_t rows = std::min(source.Height, target.Height);
        // The picture is cropped, not scaled: from 128 rows of 512 bytes to 64 rows of 256, the
        // top left quarter is copied. Bytes move unconverted, so both pixel formats must agree.
        const size_t bytes = static_cast<size_t>(std::min(from.Pitch, to.Pitch));
        const uint8_t* src = static_cast<const uint8_t*>(from.Bits);
        uint8_t* dst = static_cast<uint8_t*>(to.Bits);
        for (uint32_t y = 0; y < rows; ++y) {
            std::memcpy(dst, src, bytes);
            // Each side steps by its own pitch, since rows may be padded differently.
            src += from.Pitch;
            dst += to.Pitch;
        }
        m_pDestination->UnlockRect(0);
    }
    m_pColour->UnlockRect();
}

void CRenderTargetSurface::End()
{
    if (!g_pD3DDevice)
        return;
    CopyToDestination();
    if (m_pSavedTarget)
        g_pD3DDevice->SetRenderTarget(0, m_pSavedTarget);
    g_pD3DDevice->SetDepthStencilSurface(m_pSavedDepth);
    GfxSafeRelease(m_pSavedTarget);
    GfxSafeRelease(m_pSavedDepth);
    m_pDestination = nullptr;
    g_pD3DDevice->SetStreamSource(0, nullptr, 0, 0);
    g_pD3DDevice->SetIndices(nullptr);
    // Set after the render target, which would otherwise replace this viewport with its own full
    // size.
    g_pD3DDevice->SetViewport(&m_SavedViewport);
}
