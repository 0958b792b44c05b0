// The 2D drawing of the graphics library object: text, rectangles, lines,
// images, rotated sprites and thumbnails, all through the sprite effect in
// screen pixels.
#include "math/ScalarMath.h"
#include "render/GLib.h"

#include "Common/CDirectGraphics.h"
#include "Common/CRenderTargetSurface.h"
#include "math/InverseFactorials.h"

#include <algorithm>
#include <cmath>

namespace {

// The shape and image calls set up the shared m_pSpriteEffect, begin it and pass corners to
// DrawSpriteQuad, DrawLinePrimitive or DrawBands, which fill locked vertices, draw and end the
// effect. Begin and End thus sit in different methods, so code that begins the effect must go on
// to exactly one of these helpers. Rotated sprites first get their corners from
// MakeRotatedSpriteQuad, which relies on the sine and cosine series below. Text takes another
// path, through the current bitmap font and m_FontSink. ShrinkTexture sends the same quad into an
// off-screen target and then puts back the device states it changed.
constexpr float kTwoPiF = 6.28318530717959f;

// The angle less the whole turns of (angle + pi sign(angle)) / 2 pi,
// truncated: within [-pi, pi].
float ReduceAngle(float angle)
{
    // Half a turn is added away from zero so that the truncation below rounds to the nearest whole
    // turn. For 7.0, (7.0 + 3.1416) / 6.2832 = 1.61 gives one turn and leaves 0.7168; for -4.0 the
    // quotient -1.14 gives minus one turn and leaves 2.2832.
    const float half = angle < 0.0f ? -kPi : (angle > 0.0f ? kPi : 0.0f);
    const float turns = std::trunc((angle + half) / kTwoPiF);
    return angle - kTwoPiF * turns;
}

// Sum of the twelve terms (-1)^i a^(first + 2 i) / (first + 2 i)!.
float Series(float a, int first)
{
    // With first 1 this is the sine series, with first 0 the cosine. The highest index used is 1 +
    // 2 * 11 = 23, so kInverseFactorials needs at least 24 entries. Within [-pi, pi] the last term
    // is below 1e-10, too small to matter in a float, but for large angles the powers would swamp
    // the sum, hence ReduceAngle first.
    const float a2 = a * a;
    float power = first == 0 ? 1.0f : a;
    float sum = 0.0f;
    for (int i = 0; i < 12; ++i) {
        const int n = first + 2 * i;
        const float term = power * kInverseFactorials[n];
        sum = (i % 2 == 0) ? sum + term : sum - term;
        power *= a2;
    }
    return sum;
}

// Texture coordinates of the four corners by horizontal and vertical flip.
constexpr float kFlipU[2][2][4] = {{{0, 1, 0, 1}, {0, 1, 0, 1}}, {{1, 0, 1, 0}, {1, 0, 1, 0}}};
// Both tables are indexed [horizontal][vertical][corner], corners running top left, top right,
// bottom left, bottom right. U changes with the horizontal index only and V with the vertical one
// only.
constexpr float kFlipV[2][2][4] = {{{0, 0, 1, 1}, {1, 1, 0, 0}}, {{0, 0, 1, 1}, {1, 1, 0, 0}}};

// Callers convert each coordinate before adding, so a sum such as x + width cannot overflow an
// int32_t. Whole numbers are exact up to 2^24.
float Float(int32_t value) { return static_cast<float>(value); }

} // namespace

float FastSin(float angle)
{
    return Series(ReduceAngle(angle), 1);
}

float FastCos(float angle)
{
    return Series(ReduceAngle(angle), 0);
}

// Scales the rectangle about the pivot, then turns it about the same point. The pivot is in the
// same screen coordinates as x and y, not relative to the sprite. With x 10, width 20, pivotX 20
// and scaleX 2, left is -20 and right is 20, so at angle 0 the quad spans 0 to 40.
bool MakeRotatedSpriteQuad(int32_t x, int32_t y, int32_t width, int32_t height, int32_t pivotX, int32_t pivotY,
                           float angle, float scaleX, float scaleY, int horizontalFlip, int verticalFlip,
                           SpriteQuad* quad)
{
    // Written as a negated comparison so that a NaN scale is refused along with zero and negative
    // ones. The quad is left untouched then.
    if (!(scaleX > 0.0f) || !(scaleY > 0.0f))
        return false;
    const float left = (Float(x) - Float(pivotX)) * scaleX;
    const float right = (Float(x) + Float(width) - Float(pivotX)) * scaleX;
    const float top = (Float(y) - Float(pivotY)) * scaleY;
    const float bottom = (Float(y) + Float(height) - Float(pivotY)) * scaleY;
    const float c = FastCos(angle);
    const float s = FastSin(angle);
    const float dx[4] = {left, right, left, right};
    const float dy[4] = {top, top, bottom, bottom};
    const int h = horizontalFlip != 0 ? 1 : 0;
    const int v = verticalFlip != 0 ? 1 : 0;
    for (int i = 0; i < 4; ++i) {
        // Y grows downwards on the screen, so a positive angle turns the sprite clockwise: at a
        // quarter turn a corner to the right of the pivot ends up below it.
        quad->X[i] = Float(pivotX) + dx[i] * c - dy[i] * s;
        quad->Y[i] = Float(pivotY) + dx[i] * s + dy[i] * c;
        // A flip only swaps texture coordinates; the corners stay where they are, so the pivot and
        // angle mean the same for a mirrored sprite.
        quad->U[i] = kFlipU[h][v][i];
        quad->V[i] = kFlipV[h][v][i];
    }
    return true;
}

// The effect must exist and have been begun, since this method uses it unchecked and ends it. The
// corners must be in strip order, top pair before bottom pair, for the two triangles to cover the
// quad.
void GLib::DrawSpriteQuad(const SpriteQuad& quad)
{
    CEffect2D* effect = m_pSpriteEffect.get();
    if (SpriteVertex* v = effect->LockVertices(4)) {
        for (int i = 0; i < 4; ++i)
            v[i] = SpriteVertex{quad.X[i], quad.Y[i], 0xFFFFFFFFu, quad.U[i], quad.V[i]};
        effect->UnlockVertices();
        effect->DrawVertices(kPrimTriangleStrip, 2);
    }
    // Reached even when the vertices could not be locked, so that the caller's Begin is still
    // matched.
    effect->End();
}

void GLib::DrawQuad(float left, float top, float right, float bottom)
{
    const SpriteQuad quad{{left, right, left, right}, {top, top, bottom, bottom}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    DrawSpriteQuad(quad);
}

// The points are x, y pairs, so the array holds 2 * pointCount floats. As in DrawSpriteQuad, the
// effect must already be begun and is ended here.
void GLib::DrawLinePrimitive(uint32_t primitiveType, const float* points, uint32_t pointCount)
{
    CEffect2D* effect = m_pSpriteEffect.get();
    if (SpriteVertex* v = effect->LockVertices(pointCount)) {
        for (uint32_t i = 0; i < pointCount; ++i)
            v[i] = SpriteVertex{points[2 * i], points[2 * i + 1], 0xFFFFFFFFu, 0.0f, 0.0f};
        effect->UnlockVertices();
        // A strip of n points has n - 1 segments, while a list uses up two points for each: four
        // points make three segments or two.
        effect->DrawVertices(primitiveType, primitiveType == kPrimLineStrip ? pointCount - 1 : pointCount / 2);
    }
    effect->End();
}

void GLib::DrawBands(const float (*bands)[4], int count)
{
    // A count of zero draws nothing but still ends the effect, which FrameRect relies on for an
    // empty rectangle.
    CEffect2D* effect = m_pSpriteEffect.get();
    if (count > 0) {
        if (SpriteVertex* v = effect->LockVertices(static_cast<uint32_t>(6 * count))) {
            for (int i = 0; i < count; ++i) {
                const float l = bands[i][0], t = bands[i][1], r = bands[i][2], b = bands[i][3];
                // Two triangles per band, split along the diagonal from top right to bottom left
                // and wound the same way, so that culling treats both alike.
                const SpriteVertex corners[6] = {{l, t, 0xFFFFFFFFu, 0, 0}, {r, t, 0xFFFFFFFFu, 0, 0},
                                                 {l, b, 0xFFFFFFFFu, 0, 0}, {r, t, 0xFFFFFFFFu, 0, 0},
                                                 {r, b, 0xFFFFFFFFu, 0, 0}, {l, b, 0xFFFFFFFFu, 0, 0}};
                std::copy(corners, corners + 6, v + 6 * i);
            }
            effect->UnlockVertices();
            effect->DrawVertices(kPrimTriangleList, static_cast<uint32_t>(2 * count));
        }
    }
    effect->End();
}

void GLib::DrawText(int32_t x, int32_t y, const char16_t* text, uint32_t colour)
{
    CBitmapFont* font = m_BitmapFonts.Current;
    if (!font)
        return;
    // This colour is kept as the current one, which DrawTextInRect goes back to. Without a current
    // font it is not remembered.
    m_TextColor = colour;
    m_FontSink.SetTextColour(colour, font->GetBatchDepth() > 0);
    font->DrawText(x, y, text);
}

void GLib::DrawTextInRect(const TextRect& rect, const char16_t* text, int alignment, uint32_t colour)
{
    CBitmapFont* font = m_BitmapFonts.Current;
    if (!font)
        return;
    m_FontSink.SetTextColour(colour, font->GetBatchDepth() > 0);
    font->DrawTextAligned(rect, text, alignment);
    // The rectangle's colour holds for this text only; m_TextColor was not changed, so the sink is
    // given it again.
    m_FontSink.SetTextColour(m_TextColor, font->GetBatchDepth() > 0);
}

// A non-null result means the effect has been begun and the caller must pass it to a drawing
// helper that ends it. On null nothing was begun, and the caller must return without drawing.
CEffect2D* GLib::BeginConstantColour(uint32_t colour)
{
    CEffect2D* effect = m_pSpriteEffect.get();
    if (!effect)
        return nullptr;
    effect->SetConstantColor(colour);
    effect->SetTechnique(CEffect2D::kConstantColor);
    effect->Begin();
    return effect;
}

void GLib::FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour)
{
    if (!BeginConstantColour(colour))
        return;
    DrawQuad(Float(x), Float(y), Float(x) + Float(width), Float(y) + Float(height));
}

void GLib::FrameRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour)
{
    if (!BeginConstantColour(colour))
        return;
    // The outline on the rectangle's outermost pixels, each pixel once: the
    // top and bottom rows, then the left and right columns between them, as
    // bands one pixel wide. (A line strip through the corner pixels leaves
    // its end pixels to the driver's line rules, which differ: a corner, or
    // a whole 1 x 1 frame, can go missing.)
    const float left = Float(x), top = Float(y), right = Float(x) + Float(width), bottom = Float(y) + Float(height);
    float bands[4][4];
    int count = 0;
    auto band = [&](float l, float t, float r, float b) {
        bands[count][0] = l, bands[count][1] = t, bands[count][2] = r, bands[count][3] = b;
        ++count;
    };
    // A 5 x 3 frame gets two rows of 5 pixels and two columns of 1, the 12 outline pixels. Height
    // 1 leaves only the top row, height 2 has no columns, and width 1 needs no right column. The
    // bands must not overlap, because with blending on a translucent colour would show darker or
    // lighter where it is drawn twice.
    if (width > 0 && height > 0) {
        band(left, top, right, top + 1.0f);
        if (height > 1)
            band(left, bottom - 1.0f, right, bottom);
        if (height > 2) {
            band(left, top + 1.0f, left + 1.0f, bottom - 1.0f);
            if (width > 1)
                band(right - 1.0f, top + 1.0f, right, bottom - 1.0f);
        }
    }
    DrawBands(bands, count);
}

void GLib::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour)
{
    if (!BeginConstantColour(colour))
        return;
    const float points[4] = {Float(x1), Float(y1), Float(x2), Float(y2)};
    DrawLinePrimitive(kPrimLineList, points, 2);
}

void GLib::DrawImage(GfxTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour)
{
    CEffect2D* effect = m_pSpriteEffect.get();
    if (!effect)
        return;
    effect->SetConstantColor(colour);
    // A null texture is replaced by the effect's white one. The texture chosen here stays set on
    // the effect after the draw, unlike in ShrinkTexture.
    effect->SetTexture(texture ? texture : effect->GetWhiteTexture());
    effect->SetTechnique(CEffect2D::kTextureConstantColor);
    effect->Begin();
    DrawQuad(Float(x), Float(y), Float(x) + Float(width), Float(y) + Float(height));
}

void GLib::DrawPreviewImage(GfxTexture* texture, int32_t x, int32_t y)
{
    CEffect2D* effect = m_pSpriteEffect.get();
    if (!effect)
        return;
    effect->SetTexture(texture ? texture : effect->GetWhiteTexture());
    effect->SetTechnique(CEffect2D::kTextured);
    effect->Begin();
    DrawQuad(Float(x), Float(y), Float(x) + Float(kPreviewImageSize), Float(y) + Float(kPreviewImageSize));
}

// Returns silently without an effect, so callers check m_pSpriteEffect themselves before going on
// to DrawSpriteQuad.
void GLib::BeginTexturedSprite(GfxTexture* texture, uint32_t colour)
{
    CEffect2D* effect = m_pSpriteEffect.get();
    if (!effect)
        return;
    effect->SetConstantColor(colour);
    effect->SetTexture(texture ? texture : effect->GetWhiteTexture());
    effect->SetTechnique(CEffect2D::kTextureConstantColor);
    effect->Begin();
}

void GLib::DrawRotatedSprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t pivotX, int32_t pivotY,
                             float angle, float scale, GfxTexture* texture, uint32_t colour)
{
    SpriteQuad quad;
    // The corners are worked out before the effect is begun, so a refused scale can return with no
    // Begin left open.
    if (!m_pSpriteEffect ||
        !MakeRotatedSpriteQuad(x, y, width, height, pivotX, pivotY, angle, scale, scale, 0, 0, &quad))
        return;
    BeginTexturedSprite(texture, colour);
    DrawSpriteQuad(quad);
}

void GLib::DrawRotatedSpriteMirrored(int32_t x, int32_t y, int32_t width, int32_t height, int32_t pivotX,
                                     int32_t pivotY, float angle, float scaleX, float scaleY, int verticalFlip,
                                     GfxTexture* texture, uint32_t colour, int horizontalFlip)
{
    SpriteQuad quad;
    // The flips arrive here in a different order, vertical before the texture and horizontal last,
    // whereas MakeRotatedSpriteQuad takes horizontal first.
    if (!m_pSpriteEffect || !MakeRotatedSpriteQuad(x, y, width, height, pivotX, pivotY, angle, scaleX, scaleY,
                                                   horizontalFlip, verticalFlip, &quad))
        return;
    BeginTexturedSprite(texture, colour);
    DrawSpriteQuad(quad);
}

// The caller's pointer is overwritten with null at the start without releasing what it held, and
// stays null on failure. On success the caller owns the new texture.
void GLib::ShrinkTexture(GfxTexture** destination, GfxTexture* source)
{
    if (!destination)
        return;
    *destination = nullptr;
    CEffect2D* effect = m_pSpriteEffect.get();
    GfxDevice* device = g_pD3DDevice;
    if (!effect || !device)
        return;

    CRenderTargetSurface surface;
    surface.Register();
    GfxTexture* result = nullptr;
    // Without the render target, or without the texture to copy it into,
    // there is no thumbnail.
    surface.Create();
    GfxSurface* colour = surface.GetColourSurface();
    if (!colour || GfxFailed(device->CreateTexture(kThumbnailSize, kThumbnailSize, 1, 0, colour->Desc().Format,
                                                   kPoolManaged, &result))) {
        GfxSafeRelease(result);
        surface.Unregister();
        return;
    }
    *destination = result;

    // These states belong to the device and outlast this call, so they are read before any is
    // changed and written back after the draw.
    uint32_t blend = 0, alphaTest = 0, alphaRef = 0, minFilter = 0, magFilter = 0, addressU = 0, addressV = 0;
    device->GetRenderState(kRsAlphaBlendEnable, &blend);
    device->GetRenderState(kRsAlphaTestEnable, &alphaTest);
    device->GetRenderState(kRsAlphaRef, &alphaRef);
    device->GetSamplerState(0, kSampMinFilter, &minFilter);
    device->GetSamplerState(0, kSampMagFilter, &magFilter);
    device->GetSamplerState(0, kSampAddressU, &addressU);
    device->GetSamplerState(0, kSampAddressV, &addressV);

    // With blending off the copy replaces the target's pixels instead of mixing with them. Linear
    // filtering smooths the reduction, and clamping keeps texels of the opposite edge from
    // bleeding in at the borders.
    device->SetRenderState(kRsAlphaBlendEnable, 0);
    device->SetRenderState(kRsAlphaTestEnable, 1);
    device->SetRenderState(kRsAlphaRef, 0);
    device->SetSamplerState(0, kSampMinFilter, kFilterLinear);
    device->SetSamplerState(0, kSampMagFilter, kFilterLinear);
    device->SetSamplerState(0, kSampAddressU, kAddressClamp);
    device->SetSamplerState(0, kSampAddressV, kAddressClamp);

    surface.Begin(result, 1.0f);
    // The source is the caller's and may go right after: the effect gets its
    // own texture back once the copy is drawn.
    GfxTexture* const effectTexture = effect->GetTexture();
    effect->SetTexture(source ? source : effect->GetWhiteTexture());
    effect->SetTechnique(CEffect2D::kTextured);
    effect->Begin();
    // The quad starts at 0, 0 because its coordinates are now pixels of the off-screen target.
    // DrawQuad also ends the effect, so the texture is put back only after that.
    DrawQuad(0.0f, 0.0f, Float(kThumbnailSize), Float(kThumbnailSize));
    effect->SetTexture(effectTexture);

    device->SetRenderState(kRsAlphaBlendEnable, blend);
    device->SetRenderState(kRsAlphaTestEnable, alphaTest);
    device->SetRenderState(kRsAlphaRef, alphaRef);
    device->SetSamplerState(0, kSampMinFilter, minFilter);
    device->SetSamplerState(0, kSampMagFilter, magFilter);
    device->SetSamplerState(0, kSampAddressU, addressU);
    device->SetSamplerState(0, kSampAddressV, addressV);
    surface.End();
    surface.Unregister();
}
