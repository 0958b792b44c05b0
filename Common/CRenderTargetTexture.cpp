/*
 * Owns a square texture used as a drawing target, together with the surfaces that go with it.
 * Create builds them through Make and records the format and depth choice, which OnResetDevice
 * uses to build them again after OnLostDevice has dropped them. Begin puts these surfaces on the
 * device and End puts the earlier ones back, so the two calls form a pair around the drawing.
 */
#include "Common/CRenderTargetTexture.h"

#include "Common/CDirectGraphics.h"

namespace {
constexpr uint32_t kSize = 512;
}

void CRenderTargetTexture::ReleaseAll()
{
    GfxSafeRelease(m_pSurface);
    GfxSafeRelease(m_pTexture);
    GfxSafeRelease(m_pDepth);
}

void CRenderTargetTexture::Unregister()
{
    CDirect3DDeviceObject::Unregister();
    ReleaseAll();
}

void CRenderTargetTexture::OnLostDevice()
{
    ReleaseAll();
}

void CRenderTargetTexture::OnResetDevice()
{
    // Format 0 means that no Create has succeeded yet, so there is nothing to rebuild.
    if (m_Format != 0)
        Make(m_Format, m_ShareDepth);
}

bool CRenderTargetTexture::Make(int32_t format, bool shareDepth)
{
    // The old resources go first, so a failed Make leaves the object without a texture rather than
    // with the previous one.
    ReleaseAll();
    if (!g_pD3DDevice)
        return false;
    if (GfxFailed(g_pD3DDevice->CreateTexture(kSize, kSize, 1, kUsageRenderTarget, format, kPoolDefault, &m_pTexture)) ||
        GfxFailed(m_pTexture->GetSurfaceLevel(0, &m_pSurface))) {
        ReleaseAll();
        return false;
    }
    if (!shareDepth) {
        // Tries the deepest format first and stops at the first one the device accepts.
        for (int32_t depth : {kFmtD32, kFmtD24X8, kFmtD16}) {
            if (GfxSucceeded(g_pD3DDevice->CreateDepthStencilSurface(kSize, kSize, depth, 0, 0, false, &m_pDepth)))
                break;
        }
        if (!m_pDepth) {
            ReleaseAll();
            return false;
        }
    }
    return true;
}

bool CRenderTargetTexture::Create(int32_t format, bool shareDepth)
{
    if (!Make(format, shareDepth))
        return false;
    // Recorded only after Make succeeded, so a reset repeats settings that have worked before.
    m_Width = kSize;
    m_Height = kSize;
    m_Format = format;
    m_ShareDepth = shareDepth;
    return true;
}

void CRenderTargetTexture::Begin(uint32_t clearColour, float depthClear)
{
    if (!g_pD3DDevice)
        return;
    // Saved in every case, so that End always has the device's own surfaces
    // to put back.
    g_pD3DDevice->GetRenderTarget(0, &m_pSavedTarget);
    g_pD3DDevice->GetDepthStencilSurface(&m_pSavedDepth);
    // A texture that did not come back after a reset has nothing to draw
    // into: the device keeps its surfaces and nothing is cleared.
    if (!m_pSurface)
        return;
    // In Direct3D 9 this call also sets the viewport to the whole new target, so the Clear below
    // covers the full texture. A caller that uses a smaller viewport has to set it again after
    // Begin and after End.
    g_pD3DDevice->SetRenderTarget(0, m_pSurface);
    if (!m_ShareDepth)
        g_pD3DDevice->SetDepthStencilSurface(m_pDepth);
    const uint32_t flags = m_ShareDepth ? kClearTarget : (kClearTarget | kClearZBuffer);
    g_pD3DDevice->Clear(0, nullptr, flags, clearColour, depthClear, 0);
}

void CRenderTargetTexture::End()
{
    if (!g_pD3DDevice)
        return;
    if (m_pSavedTarget)
        g_pD3DDevice->SetRenderTarget(0, m_pSavedTarget);
    // Null is passed on deliberately here: it means that no depth surface was bound at Begin, and
    // setting null restores that state.
    g_pD3DDevice->SetDepthStencilSurface(m_pSavedDepth);
    // The device's Get calls in Begin added a reference to each surface, which is given back here.
    GfxSafeRelease(m_pSavedTarget);
    GfxSafeRelease(m_pSavedDepth);
    g_pD3DDevice->SetStreamSource(0, nullptr, 0, 0);
    g_pD3DDevice->SetIndices(nullptr);
}
