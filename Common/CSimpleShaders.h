#pragma once
// The simple-geometry effect: world-space lines and triangles (24-byte
// vertices: position, colour, texture coordinate) in one colour or their own
// colours, through one matrix, batched in a dynamic buffer of 3,000 vertices.
#include "Common/CD3DXEffect.h"
#include "Common/CVertexBuffer.h"

#include <cstdint>

struct SimpleVertex {
    float X, Y, Z;
    uint32_t Colour; // bytes B, G, R, A
    float U, V;
};
static_assert(sizeof(SimpleVertex) == 24);

class CSimpleShaders : public CDirect3DDeviceObject {
public:
    static constexpr uint32_t kVertexSize = 24;
    static constexpr uint32_t kBufferLength = 72000;

    CSimpleShaders();
    ~CSimpleShaders() override;

    // Appends itself, then registers the effect member.
    void Register() override;
    // Releases the declaration, unregisters the buffer and the effect
    // members, unlinks itself.
    void Unregister() override;
    const char* GetClassName() const override { return "CSimpleShaders"; }
    // Its members are list entries of their own.
    void OnLostDevice() override {}
    void OnResetDevice() override {}

    // Makes the effect from "SimpleShaders.fx" and the resources.
    bool Create(const char* text, size_t length);
    // A write pointer for `count` vertices, or null (also for more than the
    // whole buffer holds). The caller unlocks the buffer.
    SimpleVertex* LockVertices(uint32_t count);
    void UnlockVertices();
    // Sets the declaration and the technique (one of the two handles) and
    // begins the effect and its pass 0. The caller sets the parameters,
    // draws, ends the pass and the effect.
    void Begin(GfxEffect::Handle technique);

    GfxEffect* GetEffect() const { return m_Effect.GetEffect(); }
    GfxVertexBuffer* GetVertexBuffer() const { return m_VertexBuffer.GetBuffer(); }

    CD3DXEffect m_Effect;
    GfxEffect::Handle m_hConstantColorTechnique = nullptr;
    GfxEffect::Handle m_hVertexColorTechnique = nullptr;
    GfxEffect::Handle m_hWorldViewProj = nullptr;
    GfxEffect::Handle m_hConstantColor = nullptr;
    GfxEffect::Handle m_hTex = nullptr;
    GfxVertexDeclaration* m_pDecl = nullptr;
    CVertexBuffer m_VertexBuffer;
    uint32_t m_WritePosition = 0;
    uint32_t m_LockStart = 0;
};

// The one instance while it exists.
extern CSimpleShaders* g_pSimpleShaders;
