#pragma once
// A plain vertex buffer as a device object: one in the default pool is made
// again with the same length, usage and format after a device reset.
#include "Common/CDirect3DDeviceObject.h"
#include "platform/GfxResources.h"

#include <cstdint>

class CVertexBuffer : public CDirect3DDeviceObject {
public:
    CVertexBuffer() = default;

    // Forgets (does not release) the buffer pointer and appends itself.
    void Register() override;
    // Releases the buffer and unlinks itself.
    void Unregister() override;
    const char* GetClassName() const override { return "CVertexBuffer"; }
    void OnLostDevice() override;
    void OnResetDevice() override;

    // Makes the buffer; on failure nothing is stored.
    bool Create(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool);

    GfxVertexBuffer* GetBuffer() const { return m_pVB; }
    uint32_t GetLength() const { return m_Length; }
    uint32_t GetUsage() const { return m_Usage; }
    uint32_t GetFVF() const { return m_FVF; }
    uint32_t GetPool() const { return m_Pool; }
    uint32_t GetStride() const { return m_Stride; }

private:
    GfxVertexBuffer* m_pVB = nullptr;
    uint32_t m_Length = 0;
    uint32_t m_Usage = 0;
    uint32_t m_FVF = 0;
    uint32_t m_Pool = 0;
    uint32_t m_Stride = 0;
};

// Locks `count` vertices of `stride` bytes at the write position of a buffer
// used as a ring: appended without overwriting while they fit, otherwise
// from the start with the old contents discarded. `lockStart` receives the
// first vertex locked. More vertices than the whole buffer, or none, lock
// nothing and return null.
void* LockVertexRing(const CVertexBuffer& buffer, uint32_t stride, uint32_t count, uint32_t& writePosition,
                     uint32_t& lockStart);
