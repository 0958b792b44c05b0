/*
 * Hands out write windows of 30,000 indices from one dynamic index buffer in the default pool.
 * Device memory of that pool does not survive a reset, so the buffer is released on loss and made
 * again from the stored capacity, index size and format.
 */
#include "Common/CDynamicIndexBuffer.h"

#include "Common/CDirectGraphics.h"

void CDynamicIndexBuffer::Unregister()
{
    CDirect3DDeviceObject::Unregister();
    GfxSafeRelease(m_pIB);
}

void CDynamicIndexBuffer::OnLostDevice()
{
    GfxSafeRelease(m_pIB);
}

void CDynamicIndexBuffer::OnResetDevice()
{
    Create();
}

bool CDynamicIndexBuffer::Create()
{
    GfxSafeRelease(m_pIB);
    return g_pD3DDevice && GfxSucceeded(g_pD3DDevice->CreateIndexBuffer(m_Capacity * m_IndexSize,
                                                                       kUsageDynamic | kUsageWriteOnly, m_Format,
                                                                       kPoolDefault, &m_pIB));
}

void* CDynamicIndexBuffer::Lock()
{
    // Every lock takes 30,000 indices, also after a wrap: a smaller buffer
    // would be written past its end.
    if (!m_pIB || m_Capacity < kLockCount)
        return nullptr;
    uint32_t flags = kLockNoOverwrite;
    // With a capacity of 65,000, locks start at 0 and 30,000; a third would end at 90,000, so it
    // goes back to 0 and discards.
    if (m_NextPosition + kLockCount > m_Capacity) {
        m_NextPosition = 0;
        flags = kLockDiscard;
    }
    m_LockStart = m_NextPosition;
    void* data = nullptr;
    if (GfxFailed(m_pIB->Lock(m_IndexSize * m_NextPosition, m_IndexSize * kLockCount, &data, flags))) {
        m_pLocked = nullptr;
        return nullptr;
    }
    m_pLocked = data;
    m_NextPosition += kLockCount;
    m_LockedCount = kLockCount;
    m_IndicesWritten = 0;
    return m_pLocked;
}
