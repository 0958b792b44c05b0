/*
 * Puts the texture font's glyph sheet and its quads on the graphics device. A sheet of 32-bit
 * texels is copied row by row into a new one-level managed texture, and each glyph is drawn as a
 * strip of two triangles straight from the caller's four vertices. Both operations look at
 * g_pD3DDevice on every call and do nothing while it is null.
 */
#include "ui/GfxTextureFontDevice.h"

#include "Common/CDirectGraphics.h"
#include "render/GfxFontTexture.h"

#include <cstring>

// The header spells the format in plain numbers; the build stops here if they drift from the named
// flags.
static_assert(CGfxTextureFontDevice::kFvf == (kFvfXyzRhw | kFvfDiffuse | kFvfTex1));

std::unique_ptr<IFontTexture> CGfxTextureFontDevice::CreateFontTexture(int width, int height, const uint32_t* texels)
{
    if (!g_pD3DDevice || width <= 0 || height <= 0 || !texels)
        return nullptr;
    GfxTexture* texture = nullptr;
    if (GfxFailed(g_pD3DDevice->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, 0,
                                              kFmtA8R8G8B8, kPoolManaged, &texture)))
        return nullptr;
    auto result = std::make_unique<GfxFontTexture>(texture);
    GfxLockedRect locked;
    if (GfxFailed(texture->LockRect(0, &locked, nullptr, 0)))
        return nullptr;
    // Rows are copied one by one because the texture's pitch may exceed the packed row: at width
    // 100 each copy is 400 bytes, whatever the pitch.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(locked.Bits) + static_cast<ptrdiff_t>(y) * locked.Pitch,
                    texels + static_cast<size_t>(y) * static_cast<size_t>(width), rowBytes);
    texture->UnlockRect(0);
    return result;
}

void CGfxTextureFontDevice::DrawFontQuad(IFontTexture* texture, const TgaFontVertex (&vertices)[4])
{
    if (!g_pD3DDevice)
        return;
    g_pD3DDevice->SetFVF(kFvf);
    g_pD3DDevice->SetTexture(0, GfxFontTexture::Of(texture));
    g_pD3DDevice->DrawPrimitiveUP(kPrimTriangleStrip, 2, vertices, sizeof(TgaFontVertex));
}

CGfxTextureFontDevice* GetGfxTextureFontDevice()
{
    static CGfxTextureFontDevice device;
    return &device;
}
