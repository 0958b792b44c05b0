#include "Common/CVertexBuffer.h"

#include "Common/CDirectGraphics.h"

void CVertexBuffer::Register()
{
    m_pVB = nullptr;
    CDirect3DDeviceObject::Register();
}

void CVertexBuffer::Unregister()
{
    GfxSafeRelease(m_pVB);
    CDirect3DDeviceObject::Unregister();
}

void CVertexBuffer::OnLostDevice()
{
    if (m_Pool == kPoolDefault)
        GfxSafeRelease(m_pVB);
}

void CVertexBuffer::OnResetDevice()
{
    if (m_Pool != kPoolDefault || !g_pD3DDevice)
        return;
    GfxSafeRelease(m_pVB);
    g_pD3DDevice->CreateVertexBuffer(m_Length, m_Usage, m_FVF, kPoolDefault, &m_pVB);
}

bool CVertexBuffer::Create(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool)
{
    GfxVertexBuffer* buffer = nullptr;
    if (!g_pD3DDevice || GfxFailed(g_pD3DDevice->CreateVertexBuffer(length, usage, fvf, pool, &buffer)))
        return false;
    GfxSafeRelease(m_pVB);
    m_pVB = buffer;
    m_Length = length;
    m_Usage = usage;
    m_FVF = fvf;
    m_Pool = pool;
    m_Stride = GfxFvfVertexSize(fvf);
    return true;
}
