#pragma once
// A dynamic buffer of position-normal-texture vertices (32 bytes: position
// 3 floats, normal 3 floats, texture coordinate 2 floats) with its vertex
// declaration. Its users lock and fill it through their own positions.
#include "Common/CDirect3DDeviceObject.h"
#include "platform/GfxResources.h"

#include <cstdint>

// The dynamic vertex buffers' common base; it adds nothing.
class CDynamicVertexBuffer : public CDirect3DDeviceObject {};

class CDynamicVertexBufferPNT : public CDynamicVertexBuffer {
public:
    static constexpr uint32_t kFvf = kFvfXyz | kFvfNormal | kFvfTex1;
    static constexpr uint32_t kCapacity = 65535;

    // Releases the declaration, unlinks itself and releases the buffer.
    void Unregister() override;
    void OnLostDevice() override;
    void OnResetDevice() override;

    // Makes the declaration and the buffer; the caller registered the object
    // first.
    bool Create();

    GfxVertexBuffer* GetBuffer() const { return m_pVB; }
    GfxVertexDeclaration* GetDeclaration() const { return m_pDecl; }

    GfxVertexBuffer* m_pVB = nullptr;
    uint32_t m_Stride = 0;
    uint32_t m_Capacity = 0;
    // Kept for the users' own ring positions.
    uint32_t m_WritePosition = 0;
    uint32_t m_LockStart = 0;
    GfxVertexDeclaration* m_pDecl = nullptr;
};
