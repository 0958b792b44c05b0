/*
 * Paints soft-edged shapes and text into an image held in memory. Each shape measures, for a
 * pixel's centre, a signed distance to its edge, negative inside, and turns it into a cover of 0.5
 * minus that distance, clamped to 0..1, so an edge fades over one pixel. Text takes its cover from
 * rendered glyphs instead. Everything ends in one blend that mixes colour and alpha with what the
 * pixel already holds, so later calls lie over earlier ones. Fonts stay open between calls in a
 * cache shared by all text.
 */
#include "GenUiTexturesPaint.h"

#include "platform/PlatFont.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

float UiClamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// Distance from (px, py) to the rounded rectangle's edge, negative inside.
float UiRoundRectDistance(float px, float py, float x0, float y0, float x1, float y1, float radius)
{
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // Half sizes of the inner box that holds the corner centres. Callers limit the radius first,
    // so that these do not go negative.
    const float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
    const float dx = std::fabs(px - cx) - hx, dy = std::fabs(py - cy) - hy;
    const float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
    // The root measures outside the inner box, which rounds the corners; the min term counts only
    // inside it. For a 20 x 10 box of radius 2, the centre gives dx = -8 and dy = -3, so 0 - 3 - 2
    // = -5, the depth below the nearest side.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f) - radius;
}

UiPaintColour UiMix(const UiPaintColour& a, const UiPaintColour& b, float t)
{
    auto m = [t](int u, int v) { return static_cast<int>(std::lround(u + (v - u) * t)); };
    return {m(a.R, b.R), m(a.G, b.G), m(a.B, b.B), m(a.A, b.A)};
}

std::u32string UiUtf8ToCodes(const std::string& text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // The lead byte keeps 5, 4 or 3 payload bits for 1, 2 or 3 following bytes. C3 A9 gives 3,
        // then 3 x 64 + 0x29 = 0xE9. A sequence cut off by the end of the text yields the bits
        // read so far.
        char32_t code = extra == 0 ? c : (c & (0x3F >> extra));
        ++i;
        for (; extra > 0 && i < text.size(); --extra, ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        out.push_back(code);
    }
    return out;
}

PlatFont* UiFont(int height, int weight)
{
    static std::map<std::pair<int, int>, std::unique_ptr<PlatFont>> fonts;
    auto& slot = fonts[{height, weight}];
    // An open that yields null leaves the slot empty, so the next call tries again. The map owns
    // the fonts; callers must not delete the pointer.
    if (!slot) {
        PlatFontRequest request;
        request.FaceName = "Verdana";
        request.CharHeight = height;
        request.Weight = weight;
        slot = PlatFont::Open(request);
    }
    return slot.get();
}

} // namespace

void UiBlend(GenImage& image, int x, int y, const UiPaintColour& colour, float cover)
{
    // Text relies on this clipping, since its glyphs may hang over the image's edge.
    if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height())
        return;
    const float a = UiClamp01(cover) * static_cast<float>(colour.A) / 255.0f;
    if (a <= 0.0f)
        return;
    const uint32_t d = image.Get(x, y);
    const float da = static_cast<float>(d >> 24) / 255.0f;
    // Source-over with colours not premultiplied by alpha, hence the division by the resulting
    // alpha below. Half cover of an opaque colour on a fully transparent pixel stores the colour
    // unchanged with alpha 128, so no dark fringe appears.
    const float oa = a + da * (1.0f - a);
    auto channel = [&](int src, int shift) {
        const float dst = static_cast<float>((d >> shift) & 0xFF);
        const float v = (static_cast<float>(src) * a + dst * da * (1.0f - a)) / std::max(oa, 1e-6f);
        return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
    };
    image.Set(x, y, GenArgb(std::clamp(static_cast<int>(std::lround(oa * 255.0f)), 0, 255), channel(colour.R, 16),
                            channel(colour.G, 8), channel(colour.B, 0)));
}

void UiRoundRect(GenImage& image, float x0, float y0, float x1, float y1, float radius, const UiPaintColour& top,
                 const UiPaintColour& bottom)
{
    // A 40 x 10 box asked for radius 20 gets 5, which makes its ends half circles.
    radius = std::min({radius, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f});
    for (int y = std::max(0, static_cast<int>(y0) - 1); y < std::min(image.Height(), static_cast<int>(y1) + 1); ++y)
        for (int x = std::max(0, static_cast<int>(x0) - 1); x < std::min(image.Width(), static_cast<int>(x1) + 1);
             ++x) {
            const float d = UiRoundRectDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, x0, y0, x1,
                                              y1, radius);
            // The gradient is sampled at row centres: a box 4 pixels high from y0 = 0 uses 0.125,
            // 0.375, 0.625 and 0.875. The lower limit of 1 avoids dividing by a zero height.
            const float t = (static_cast<float>(y) + 0.5f - y0) / std::max(y1 - y0, 1.0f);
            UiBlend(image, x, y, UiMix(top, bottom, UiClamp01(t)), UiClamp01(0.5f - d));
        }
}

void UiRoundFrame(GenImage& image, float x0, float y0, float x1, float y1, float radius, float width,
                  const UiPaintColour& colour)
{
    radius = std::min({radius, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f});
    for (int y = std::max(0, static_cast<int>(y0) - 1); y < std::min(image.Height(), static_cast<int>(y1) + 1); ++y)
        for (int x = std::max(0, static_cast<int>(x0) - 1); x < std::min(image.Width(), static_cast<int>(x1) + 1);
             ++x) {
            const float d = UiRoundRectDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, x0, y0, x1,
                                              y1, radius);
            // The product of an outer and an inner edge leaves a band lying wholly inside the box.
            // With width 2, a distance of -1 gives full cover, 0 and -2 give half, and -3 gives
            // none.
            UiBlend(image, x, y, colour, UiClamp01(0.5f - d) * UiClamp01(0.5f + d + width));
        }
}

void UiDisc(GenImage& image, float cx, float cy, float radius, const UiPaintColour& colour)
{
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) - radius;
            UiBlend(image, x, y, colour, UiClamp01(0.5f - d));
        }
}

void UiRing(GenImage& image, float cx, float cy, float radius, float width, const UiPaintColour& colour)
{
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            // Unlike the frame, the band straddles the radius: radius 10 and width 2 cover 9 to
            // 11.
            const float d = std::fabs(std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) -
                                      radius) -
                            width * 0.5f;
            UiBlend(image, x, y, colour, UiClamp01(0.5f - d));
        }
}

void UiLine(GenImage& image, float x0, float y0, float x1, float y1, float width, const UiPaintColour& colour)
{
    const float vx = x1 - x0, vy = y1 - y0;
    // The lower limit keeps a line of zero length from dividing by zero; it becomes a dot as wide
    // as the line.
    const float length2 = std::max(vx * vx + vy * vy, 1e-6f);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const float px = static_cast<float>(x) + 0.5f - x0, py = static_cast<float>(y) + 0.5f - y0;
            // Position of the nearest point along the segment. Clamping it to the end points gives
            // the line round caps.
            const float t = UiClamp01((px * vx + py * vy) / length2);
            const float d = std::hypot(px - t * vx, py - t * vy) - width * 0.5f;
            UiBlend(image, x, y, colour, UiClamp01(0.5f - d));
        }
}

int UiText(GenImage& image, const std::string& text, float cx, float cy, int height, int weight,
           const UiPaintColour& colour)
{
    PlatFont* font = UiFont(height, weight);
    if (!font)
        return 0;
    struct Placed {
        PlatGlyphImage Glyph;
        int Pen;
    };
    // Glyphs are collected before any is drawn, because centring needs the total advance. A
    // character that fails to render is left out and takes no room.
    std::vector<Placed> glyphs;
    int pen = 0;
    for (char32_t code : UiUtf8ToCodes(text)) {
        Placed placed;
        if (!font->RenderGlyph(code, placed.Glyph))
            continue;
        placed.Pen = pen;
        pen += placed.Glyph.Advance;
        glyphs.push_back(std::move(placed));
    }
    const PlatFontMetrics& m = font->GetMetrics();
    const int left = static_cast<int>(std::lround(cx - static_cast<float>(pen) * 0.5f));
    // The font's line box is centred, not the inked pixels, so texts in the same font share a
    // baseline for the same cy. With cy 50, height 20 and ascent 16 it is 40 + 16 = 56.
    const int baseline = static_cast<int>(std::lround(cy - static_cast<float>(m.Height) * 0.5f)) + m.Ascent;
    for (const Placed& p : glyphs)
        for (int r = 0; r < p.Glyph.Rows; ++r)
            for (int c = 0; c < p.Glyph.Width; ++c) {
                const uint8_t cover = p.Glyph.Coverage[static_cast<size_t>(r) * p.Glyph.Width + c];
                if (cover)
                    UiBlend(image, left + p.Pen + p.Glyph.Left + c, baseline - p.Glyph.Top + r, colour,
                            static_cast<float>(cover) / 255.0f);
            }
    return pen;
}
