#pragma once
// The 2D sprite effect: draws pre-transformed screen-space vertices (20
// bytes: x, y, colour, u, v) with the nine techniques of "SpriteShaders.fx",
// batched through a dynamic vertex buffer of 4,000 vertices.
#include "Common/CD3DXEffect.h"
#include "Common/CVertexBuffer.h"

#include <cstdint>

struct SpriteVertex {
    float X, Y;
    uint32_t Colour; // bytes B, G, R, A
    float U, V;
};
static_assert(sizeof(SpriteVertex) == 20);

class CEffect2D : public CD3DXEffect {
public:
    enum Technique : int {
        kNone = 0,
        kConstantColor = 1,
        kVertexColor = 2,
        kModulateConstantVertexColor = 3,
        kTextured = 4,
        kTextureConstantColor = 5,
        kTextureVertexColor = 6,
        kTextureConstantVertexColor = 7,
        kTextureModulateConstantAlpha = 8,
        kDepthStencil = 9,
    };
    static constexpr uint32_t kVertexSize = 20;
    static constexpr uint32_t kBufferLength = 80000;

    // Completes the effect after its owner made it from "SpriteShaders.fx":
    // handles, vertex declaration, white texture and vertex buffer. On any
    // failure it unregisters itself and returns false.
    bool Create();

    void SetConstantColor(uint32_t argb);
    void SetTextColor(uint32_t argb);
    void SetTechnique(int index);
    // The texture the next draws sample (the white one for untextured ones).
    void SetTexture(GfxTexture* texture) { m_pCurrentTexture = texture; }
    GfxTexture* GetTexture() const { return m_pCurrentTexture; }
    GfxTexture* GetWhiteTexture() const { return m_pWhiteTexture; }

    // A write pointer for `count` vertices, or null (also for more vertices
    // than the whole buffer holds). The caller unlocks the buffer.
    SpriteVertex* LockVertices(uint32_t count);
    void UnlockVertices();
    // Draws the vertices of the last reservation.
    void DrawVertices(uint32_t primitiveType, uint32_t primitiveCount);

    void Begin() override;
    void End() override;
    void Unregister() override;
    // A current texture of the default pool (a render target) goes with the
    // device: the white texture takes its place.
    void OnLostDevice() override;

    uint32_t m_SavedFillMode = 0;
    uint32_t m_SavedCullMode = 0;
    uint32_t m_SavedZEnable = 0;
    uint32_t m_SavedStencilEnable = 0;
    int32_t m_SaveStates = 0;
    int32_t m_TechniqueIndex = 0;
    GfxVertexDeclaration* m_pDecl = nullptr;
    GfxEffect::Handle m_hTex = nullptr;
    GfxEffect::Handle m_hConstantColor = nullptr;
    GfxEffect::Handle m_hTextColor = nullptr;
    GfxEffect::Handle m_hScreenSize = nullptr;
    GfxEffect::Handle m_hTechniques[10] = {};
    float m_ConstantColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_TextColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    GfxTexture* m_pCurrentTexture = nullptr;
    GfxTexture* m_pWhiteTexture = nullptr;
    CVertexBuffer m_VertexBuffer;
    uint32_t m_WritePosition = 0;
    uint32_t m_LockStart = 0;
};

// Colour 0xAARRGGBB as (red, green, blue, alpha), each channel / 255.
void ColourToFloat4(uint32_t argb, float* out);
