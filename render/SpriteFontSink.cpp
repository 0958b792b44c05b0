/*
 * Draws bitmap font glyphs through the 2D sprite effect and turns glyph coverage into device
 * textures. A batch saves the effect's texture, switches to the glyph technique and begins the
 * effect; page changes and quads follow, and ending the batch puts a texture back. Text colour and
 * page texture are effect parameters, so a change made while the effect is begun is also written
 * straight through. Sampler states are kept on a separate stack, so pushes may nest but need
 * matching pops.
 */
#include "render/SpriteFontSink.h"

#include "Common/CDirectGraphics.h"
#include "Common/CEffect2D.h"
#include "render/GfxFontTexture.h"

#include <cstring>

namespace {

// One page's texels in a format: white, the alpha the coverage byte.
void WritePage(int32_t format, int size, const uint8_t* coverage, const GfxLockedRect& locked)
{
    auto* rows = static_cast<uint8_t*>(locked.Bits);
    for (int y = 0; y < size; ++y) {
        const uint8_t* c = coverage + static_cast<size_t>(y) * static_cast<size_t>(size);
        // The step between rows is the locked pitch, not size times texel bytes, because the
        // device may pad rows.
        uint8_t* row = rows + static_cast<ptrdiff_t>(y) * locked.Pitch;
        if (format == kFmtA4R4G4B4) {
            for (int x = 0; x < size; ++x) {
                // Only the top four coverage bits survive: 0xC7 becomes texel 0xCFFF.
                const uint16_t texel = static_cast<uint16_t>(((c[x] >> 4) << 12) | 0x0FFF);
                std::memcpy(row + 2 * x, &texel, 2);
            }
        } else {
            for (int x = 0; x < size; ++x) {
                // The full coverage byte is kept: 0xC7 becomes 0xC7FFFFFF.
                const uint32_t texel = (static_cast<uint32_t>(c[x]) << 24) | 0xFFFFFFu;
                std::memcpy(row + 4 * x, &texel, 4);
            }
        }
    }
}

} // namespace

void CSpriteFontSink::SetTextColour(uint32_t argb, bool inBatch)
{
    if (!m_Effect)
        return;
    m_Effect->SetTextColor(argb);
    if (!inBatch)
        return;
    // The effect writes its parameters at every pass it begins, so the
    // parameter follows the register.
    if (GfxEffect* effect = m_Effect->GetEffect())
        effect->SetVector(m_Effect->m_hTextColor, m_Effect->m_TextColor);
    if (g_pD3DDevice)
        g_pD3DDevice->SetPixelShaderConstantF(kTextColourRegister, m_Effect->m_TextColor, 1);
}

std::unique_ptr<IFontTexture> CSpriteFontSink::CreatePageTexture(int size, const uint8_t* coverage)
{
    if (!g_pD3DDevice || size <= 0 || !coverage)
        return nullptr;
    // Tries the formats in order and moves on when creation fails; null is returned only after
    // both have failed.
    for (int32_t format : kPageFormats) {
        GfxTexture* texture = nullptr;
        if (GfxFailed(g_pD3DDevice->CreateTexture(static_cast<uint32_t>(size), static_cast<uint32_t>(size), 1, 0,
                                                  format, kPoolManaged, &texture)))
            continue;
        GfxLockedRect locked;
        if (GfxSucceeded(texture->LockRect(0, &locked, nullptr, 0))) {
            WritePage(format, size, coverage, locked);
            texture->UnlockRect(0);
        }
        return std::make_unique<GfxFontTexture>(texture);
    }
    return nullptr;
}

void CSpriteFontSink::BeginGlyphBatch()
{
    if (!m_Effect)
        return;
    // There is a single saved texture, so batches must not nest: a second begin would overwrite
    // it.
    m_SavedTexture = m_Effect->GetTexture();
    m_Effect->SetTechnique(kGlyphTechnique);
    m_Effect->Begin();
}

void CSpriteFontSink::EndGlyphBatch()
{
    if (!m_Effect)
        return;
    m_Effect->End();
    // If no texture was set before the batch, white takes its place, so the last glyph page does
    // not stay bound to the effect.
    m_Effect->SetTexture(m_SavedTexture ? m_SavedTexture : m_Effect->GetWhiteTexture());
    m_SavedTexture = nullptr;
}

void CSpriteFontSink::PushTextSamplerStates()
{
    SamplerStates saved{};
    if (g_pD3DDevice) {
        g_pD3DDevice->GetSamplerState(0, kSampMinFilter, &saved.MinFilter);
        g_pD3DDevice->GetSamplerState(0, kSampMagFilter, &saved.MagFilter);
        g_pD3DDevice->GetSamplerState(0, kSampAddressU, &saved.AddressU);
        g_pD3DDevice->GetSamplerState(0, kSampAddressV, &saved.AddressV);
        g_pD3DDevice->SetSamplerState(0, kSampMinFilter, kFilterLinear);
        g_pD3DDevice->SetSamplerState(0, kSampMagFilter, kFilterLinear);
        g_pD3DDevice->SetSamplerState(0, kSampAddressU, kAddressClamp);
        g_pD3DDevice->SetSamplerState(0, kSampAddressV, kAddressClamp);
    }
    // Pushed even without a device, as zeros, so that each push still has an entry for its pop to
    // remove.
    m_SavedSamplers.push_back(saved);
}

void CSpriteFontSink::PopTextSamplerStates()
{
    if (m_SavedSamplers.empty())
        return;
    const SamplerStates saved = m_SavedSamplers.back();
    // Removed before the device test, which keeps the stack balanced when there is no device to
    // restore.
    m_SavedSamplers.pop_back();
    if (!g_pD3DDevice)
        return;
    g_pD3DDevice->SetSamplerState(0, kSampMinFilter, saved.MinFilter);
    g_pD3DDevice->SetSamplerState(0, kSampMagFilter, saved.MagFilter);
    g_pD3DDevice->SetSamplerState(0, kSampAddressU, saved.AddressU);
    g_pD3DDevice->SetSamplerState(0, kSampAddressV, saved.AddressV);
}

void CSpriteFontSink::SetGlyphTexture(IFontTexture* page)
{
    if (!m_Effect)
        return;
    GfxTexture* texture = GfxFontTexture::Of(page);
    m_Effect->SetTexture(texture);
    // Inside a begun effect the stored texture alone would come too late for the current pass, so
    // the parameter is set directly too.
    if (GfxEffect* effect = m_Effect->GetEffect(); effect && m_Effect->m_BeginDepth > 0)
        effect->SetTexture(m_Effect->m_hTex, texture);
}

void CSpriteFontSink::DrawGlyphQuad(const BitmapGlyphQuad& quad)
{
    if (!m_Effect)
        return;
    SpriteVertex* v = m_Effect->LockVertices(4);
    if (!v)
        return;
    // A corner at x 10 is sent as 9.5. Vertices are white because the text colour comes from the
    // pixel register.
    for (int i = 0; i < 4; ++i)
        v[i] = SpriteVertex{quad.X[i] - 0.5f, quad.Y[i] - 0.5f, 0xFFFFFFFFu, quad.U[i], quad.V[i]};
    m_Effect->UnlockVertices();
    // Four strip vertices make two triangles, so the corners must arrive in strip order.
    m_Effect->DrawVertices(kPrimTriangleStrip, 2);
}
