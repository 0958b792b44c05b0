/*
 * Keeps a vertex buffer alive across device resets and hands out parts of it as a ring. Create
 * records the parameters that OnResetDevice needs to make a default-pool buffer again, empty.
 * LockVertexRing works on positions held by the caller.
 */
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
    // Direct3D 9 refuses a reset while default-pool resources exist; buffers in other pools
    // survive it.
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
    // Made in a local first, so a failure keeps the old buffer and its recorded parameters.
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

void* LockVertexRing(const CVertexBuffer& buffer, uint32_t stride, uint32_t count, uint32_t& writePosition,
                     uint32_t& lockStart)
{
    GfxVertexBuffer* vb = buffer.GetBuffer();
    const uint32_t length = buffer.GetLength();
    // More vertices than the whole buffer would be written past its end.
    if (!vb || count == 0 || static_cast<uint64_t>(count) * stride > length)
        return nullptr;
    uint32_t flags = kLockNoOverwrite;
    // With 24-byte vertices in 72,000 bytes and the position at 2,990, 10 more end exactly at the
    // limit and are appended. 11 would need 72,024 bytes, so writing restarts at 0. Discarding
    // then lets the driver supply fresh memory while earlier draws still read the old contents.
    if (static_cast<uint64_t>(writePosition + count) * stride > length) {
        writePosition = 0;
        flags = kLockDiscard;
    }
    lockStart = writePosition;
    writePosition += count;
    void* data = nullptr;
    if (GfxFailed(vb->Lock(lockStart * stride, count * stride, &data, flags)))
        return nullptr;
    return data;
}
