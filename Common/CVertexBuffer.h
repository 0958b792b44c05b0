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
