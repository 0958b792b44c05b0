/*
 * Builds the declaration and the default-pool buffer for position-normal-texture vertices. Only
 * the buffer is dropped on a device loss and made again on reset; the declaration stays until
 * Unregister or the next Create.
 */
#include "Common/CDynamicVertexBufferPNT.h"

#include "Common/CDirectGraphics.h"

void CDynamicVertexBufferPNT::Unregister()
{
    GfxSafeRelease(m_pDecl);
    CDirect3DDeviceObject::Unregister();
    GfxSafeRelease(m_pVB);
}

void CDynamicVertexBufferPNT::OnLostDevice()
{
    GfxSafeRelease(m_pVB);
}

void CDynamicVertexBufferPNT::OnResetDevice()
{
    // Create stores the capacity only once everything was made, so a reset before that makes
    // nothing.
    if (!g_pD3DDevice || m_Capacity == 0)
        return;
    GfxSafeRelease(m_pVB);
    g_pD3DDevice->CreateVertexBuffer(m_Capacity * m_Stride, kUsageDynamic | kUsageWriteOnly, 0, kPoolDefault, &m_pVB);
}

bool CDynamicVertexBufferPNT::Create()
{
    if (!g_pD3DDevice)
        return false;
    static const GfxVertexElement kElements[] = {{0, 0, kDeclFloat3, 0, kUsagePosition, 0},
                                                 {0, 12, kDeclFloat3, 0, kUsageNormal, 0},
                                                 {0, 24, kDeclFloat2, 0, kUsageTexCoord, 0},
                                                 kGfxDeclEnd};
    GfxSafeRelease(m_pDecl);
    if (GfxFailed(g_pD3DDevice->CreateVertexDeclaration(kElements, &m_pDecl)))
        return false;
    // The size agrees with the offsets above: 24 + 8 = 32 bytes, so 65,535 vertices take 2,097,120
    // bytes.
    const uint32_t stride = GfxFvfVertexSize(kFvf);
    GfxSafeRelease(m_pVB);
    if (GfxFailed(g_pD3DDevice->CreateVertexBuffer(kCapacity * stride, kUsageDynamic | kUsageWriteOnly, 0,
                                                   kPoolDefault, &m_pVB)))
        return false;
    m_Stride = stride;
    m_Capacity = kCapacity;
    return true;
}
