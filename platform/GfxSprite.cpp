/*
 * Draws textured rectangles through the device's fixed-function pipeline, inside a Begin/End pair
 * that borrows the device's state. Begin copies the states it is about to change into m_Saved and
 * holds the bound objects; Restore, reached through End, writes them back and releases them. Draw
 * works only between the two and computes screen positions on the CPU from the matrix that
 * SetTransform stored. The state tables drive both saving and restoring, so a state newly set in
 * Begin must be listed in them too.
 */
#include "platform/GfxSprite.h"

#include <cstring>
#include <iterator>

namespace {

// The states Begin changes, in the order of Saved::RenderStates.
constexpr uint32_t kSpriteRenderStates[] = {
    kRsAlphaBlendEnable, kRsSrcBlend,    kRsDestBlend,       kRsAlphaTestEnable,     kRsZEnable,
    kRsZWriteEnable,     kRsCullMode,    kRsFogEnable,       kRsStencilEnable,       kRsScissorTestEnable,
    kRsLighting,         kRsColorWriteEnable,
};
constexpr uint32_t kSpriteSamplerStates[] = {kSampMinFilter, kSampMagFilter, kSampMipFilter, kSampAddressU,
                                             kSampAddressV};
constexpr uint32_t kSpriteStageStates[] = {kTssColorOp, kTssColorArg1, kTssColorArg2,
                                           kTssAlphaOp, kTssAlphaArg1, kTssAlphaArg2};
// Saved::RenderStates has room for 16 values; a longer table would make Begin write past its end.
// The sampler and stage tables fill their arrays of 5 and 6 exactly, so those arrays must grow
// with them.
static_assert(std::size(kSpriteRenderStates) <= 16);

// Member order and the 28-byte size must match kSpriteFvf, because Draw hands the array to the
// device as raw vertices with this stride.
struct SpriteVertex {
    float X, Y, Z, Rhw;
    uint32_t Colour; // bytes B, G, R, A
    float U, V;
};
constexpr uint32_t kSpriteFvf = kFvfXyzRhw | kFvfDiffuse | kFvfTex1;

// Takes a reference so that the object survives being unbound while the sprite draws. The old slot
// value is overwritten without a release, so the slot must be empty.
template <class T> void Keep(T*& slot, T* value)
{
    if (value)
        value->AddRef();
    slot = value;
}

// Clearing the slot after the release leaves m_Saved ready for the next Begin.
template <class T> void Drop(T*& slot)
{
    if (slot)
        slot->Release();
    slot = nullptr;
}

} // namespace

// A sprite destroyed between Begin and End still restores the state, so the device must outlive it
// in that case.
GfxSprite::~GfxSprite()
{
    if (m_Begun)
        End();
}

GfxResult GfxSprite::Begin(uint32_t flags)
{
    // A second Begin without End is refused: it would save the sprite's own states over the
    // caller's.
    if (!m_Device || m_Begun)
        return kGfxErrInvalidCall;
    const GfxState& state = m_Device->State();
    for (size_t i = 0; i < std::size(kSpriteRenderStates); ++i)
        m_Device->GetRenderState(kSpriteRenderStates[i], &m_Saved.RenderStates[i]);
    for (size_t i = 0; i < std::size(kSpriteSamplerStates); ++i)
        m_Device->GetSamplerState(0, kSpriteSamplerStates[i], &m_Saved.SamplerStates[i]);
    for (uint32_t stage = 0; stage < 2; ++stage)
        for (size_t i = 0; i < std::size(kSpriteStageStates); ++i)
            m_Device->GetTextureStageState(stage, kSpriteStageStates[i], &m_Saved.StageStates[stage][i]);
    // No Keep here, although Restore drops this pointer too: that release is meant for the
    // reference GetTexture hands over.
    m_Device->GetTexture(0, &m_Saved.Texture);
    Keep(m_Saved.VertexShader, state.VertexShader);
    Keep(m_Saved.PixelShader, state.PixelShader);
    Keep(m_Saved.Declaration, state.Declaration);
    m_Saved.Fvf = state.Fvf;
    m_Begun = true;

    const bool blend = (flags & kAlphaBlend) != 0;
    m_Device->SetRenderState(kRsAlphaBlendEnable, blend ? 1 : 0);
    m_Device->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    m_Device->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    m_Device->SetRenderState(kRsAlphaTestEnable, 0);
    m_Device->SetRenderState(kRsZEnable, 0);
    m_Device->SetRenderState(kRsZWriteEnable, 0);
    m_Device->SetRenderState(kRsCullMode, kCullNone);
    m_Device->SetRenderState(kRsFogEnable, 0);
    m_Device->SetRenderState(kRsStencilEnable, 0);
    m_Device->SetRenderState(kRsScissorTestEnable, 0);
    m_Device->SetRenderState(kRsLighting, 0);
    m_Device->SetRenderState(kRsColorWriteEnable, 0xF);
    m_Device->SetSamplerState(0, kSampMinFilter, kFilterLinear);
    m_Device->SetSamplerState(0, kSampMagFilter, kFilterLinear);
    m_Device->SetSamplerState(0, kSampMipFilter, kFilterNone);
    // Clamping keeps linear filtering at an edge from mixing in texels of the opposite edge.
    m_Device->SetSamplerState(0, kSampAddressU, kAddressClamp);
    m_Device->SetSamplerState(0, kSampAddressV, kAddressClamp);
    m_Device->SetTextureStageState(0, kTssColorOp, kTopModulate);
    m_Device->SetTextureStageState(0, kTssColorArg1, kTaTexture);
    m_Device->SetTextureStageState(0, kTssColorArg2, kTaDiffuse);
    m_Device->SetTextureStageState(0, kTssAlphaOp, kTopModulate);
    m_Device->SetTextureStageState(0, kTssAlphaArg1, kTaTexture);
    m_Device->SetTextureStageState(0, kTssAlphaArg2, kTaDiffuse);
    // Disabling stage 1 ends the chain of texture stages, so later stages need neither saving nor
    // changing.
    m_Device->SetTextureStageState(1, kTssColorOp, kTopDisable);
    m_Device->SetTextureStageState(1, kTssAlphaOp, kTopDisable);
    m_Device->SetVertexShader(nullptr);
    m_Device->SetPixelShader(nullptr);
    m_Device->SetFVF(kSpriteFvf);
    return kGfxOk;
}

void GfxSprite::SetTransform(const float matrix[16])
{
    std::memcpy(m_Transform, matrix, sizeof m_Transform);
}

GfxResult GfxSprite::Draw(GfxTexture* texture, const GfxRect* source, const float center[2], const float position[2],
                          uint32_t colour)
{
    if (!m_Begun || !texture)
        return kGfxErrInvalidCall;
    const float textureWidth = static_cast<float>(texture->GetWidth(0));
    const float textureHeight = static_cast<float>(texture->GetHeight(0));
    // Both sizes are divisors for the texture coordinates below.
    if (textureWidth <= 0.0f || textureHeight <= 0.0f)
        return kGfxErrInvalidCall;
    GfxRect r{0, 0, static_cast<int32_t>(textureWidth), static_cast<int32_t>(textureHeight)};
    if (source)
        r = *source;
    const float width = static_cast<float>(r.Right - r.Left);
    const float height = static_cast<float>(r.Bottom - r.Top);
    // The offset is applied before the matrix, so the matrix moves `position` as well: position
    // 100 and center 32 give 68, which a scale of 2 turns into 136.
    const float ox = (position ? position[0] : 0.0f) - (center ? center[0] : 0.0f);
    const float oy = (position ? position[1] : 0.0f) - (center ? center[1] : 0.0f);
    // A source from 16 to 48 in a texture 64 wide gives u from 0.25 to 0.75.
    const float u0 = static_cast<float>(r.Left) / textureWidth;
    const float v0 = static_cast<float>(r.Top) / textureHeight;
    const float u1 = static_cast<float>(r.Right) / textureWidth;
    const float v1 = static_cast<float>(r.Bottom) / textureHeight;

    // Corners of the picture, transformed; half a pixel back so that texels
    // land on pixel centres.
    const float corners[4][4] = {
        {ox, oy, u0, v0}, {ox + width, oy, u1, v0}, {ox, oy + height, u0, v1}, {ox + width, oy + height, u1, v1}};
    const float* m = m_Transform;
    SpriteVertex v[4];
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i][0];
        const float y = corners[i][1];
        // Only the 2D part of the matrix is used. With the identity, a picture 64 wide at x 10
        // spans 9.5 to 73.5, so pixel 10 samples u = 0.5 / 64, the centre of the first texel.
        v[i].X = x * m[0] + y * m[4] + m[12] - 0.5f;
        v[i].Y = x * m[1] + y * m[5] + m[13] - 0.5f;
        v[i].Z = 0.0f;
        v[i].Rhw = 1.0f;
        v[i].Colour = colour;
        v[i].U = corners[i][2];
        v[i].V = corners[i][3];
    }
    m_Device->SetTexture(0, texture);
    return m_Device->DrawPrimitiveUP(kPrimTriangleStrip, 2, v, sizeof(SpriteVertex));
}

GfxResult GfxSprite::End()
{
    if (!m_Begun)
        return kGfxErrInvalidCall;
    Restore();
    m_Begun = false;
    return kGfxOk;
}

// The references are dropped last, after the device has been given the pointers back, so an object
// that only m_Saved keeps alive still exists when it is bound again.
void GfxSprite::Restore()
{
    for (size_t i = 0; i < std::size(kSpriteRenderStates); ++i)
        m_Device->SetRenderState(kSpriteRenderStates[i], m_Saved.RenderStates[i]);
    for (size_t i = 0; i < std::size(kSpriteSamplerStates); ++i)
        m_Device->SetSamplerState(0, kSpriteSamplerStates[i], m_Saved.SamplerStates[i]);
    for (uint32_t stage = 0; stage < 2; ++stage)
        for (size_t i = 0; i < std::size(kSpriteStageStates); ++i)
            m_Device->SetTextureStageState(stage, kSpriteStageStates[i], m_Saved.StageStates[stage][i]);
    m_Device->SetTexture(0, m_Saved.Texture);
    m_Device->SetVertexShader(m_Saved.VertexShader);
    m_Device->SetPixelShader(m_Saved.PixelShader);
    if (m_Saved.Declaration)
        m_Device->SetVertexDeclaration(m_Saved.Declaration);
    else
        m_Device->SetFVF(m_Saved.Fvf);
    Drop(m_Saved.Texture);
    Drop(m_Saved.VertexShader);
    Drop(m_Saved.PixelShader);
    Drop(m_Saved.Declaration);
}
