/*
 * Draws the settings program's icon and banner from plain shapes, without any image file. Each
 * shape method of Canvas reduces its shape to an inside test and a paint function; Fill samples
 * these and Blend lays the result over what is already in the buffer, so the order of the drawing
 * calls decides what covers what. Finish turns the float buffer into the bytes of an ArtImage. The
 * banner takes its stars and buildings from one Sequence with a fixed seed, so a number drawn
 * earlier or later changes everything random after it.
 */
#include "configtool/DovrinConfigArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Channels run from 0 to 1 and the colour is straight, not multiplied by A; only the buffer of
// Canvas holds multiplied values.
struct Colour {
    float R, G, B, A;
};

// The three colour channels come as 0 to 255, while alpha is already a fraction.
constexpr Colour Rgb(int r, int g, int b, float a = 1.0f)
{
    return Colour{r / 255.0f, g / 255.0f, b / 255.0f, a};
}

Colour Mix(const Colour& a, const Colour& b, float t)
{
    // Holding t in range lets callers run past the end of a gradient: the banner's sky passes t
    // above 1 below y = 86 and simply stays at the horizon colour.
    t = std::clamp(t, 0.0f, 1.0f);
    return Colour{a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

// A picture drawn in design units (the picture's natural size) onto pixels.
// Every shape is sampled 4 x 4 times a pixel, so edges come out smooth at
// any scale. The buffer holds premultiplied colour.
class Canvas {
public:
    // The two axes scale separately, so a size of other proportions stretches the picture. A
    // banner 772 pixels wide has a horizontal scale of 2. The buffer starts at zero, which is
    // fully transparent.
    Canvas(int width, int height, float designWidth, float designHeight)
        : m_Width(width), m_Height(height), m_ScaleX(width / designWidth), m_ScaleY(height / designHeight),
          m_Pixels(static_cast<size_t>(width) * height * 4, 0.0f)
    {
    }

    using Inside = std::function<bool(float x, float y)>;
    using Paint = std::function<Colour(float x, float y)>;

    // Fills the part of the design box (x0, y0)-(x1, y1) for which `inside`
    // holds with the colour `paint` gives there.
    void Fill(float x0, float y0, float x1, float y1, const Inside& inside, const Paint& paint)
    {
        // The box is widened to whole pixels, so that partly covered edge pixels are sampled too,
        // then cut to the picture. Shapes may therefore reach outside it: at scale 1, x from -4 to
        // 5.3 visits pixels 0 to 5.
        const int px0 = std::max(0, static_cast<int>(std::floor(x0 * m_ScaleX)));
        const int py0 = std::max(0, static_cast<int>(std::floor(y0 * m_ScaleY)));
        const int px1 = std::min(m_Width, static_cast<int>(std::ceil(x1 * m_ScaleX)));
        const int py1 = std::min(m_Height, static_cast<int>(std::ceil(y1 * m_ScaleY)));
        for (int py = py0; py < py1; ++py) {
            for (int px = px0; px < px1; ++px) {
                int hits = 0;
                // The samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel on each axis, taken back
                // to design units for the inside test.
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += inside((px + (sx + 0.5f) / 4.0f) / m_ScaleX, (py + (sy + 0.5f) / 4.0f) / m_ScaleY);
                if (hits == 0)
                    continue;
                // The paint is asked once, at the pixel's centre, and coverage goes into the
                // alpha: 8 hits of 16 with a colour of alpha 0.5 blend at 0.25.
                const Colour c = paint((px + 0.5f) / m_ScaleX, (py + 0.5f) / m_ScaleY);
                Blend(px, py, c, c.A * hits / 16.0f);
            }
        }
    }

    void Rect(float x0, float y0, float x1, float y1, const Colour& c)
    {
        // The right and bottom edges are left out, so two rectangles that share an edge never both
        // claim the same sample.
        Fill(
            x0, y0, x1, y1, [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; },
            [=](float, float) { return c; });
    }

    void RoundRect(float x0, float y0, float x1, float y1, float r, const Paint& paint)
    {
        Fill(
            x0, y0, x1, y1,
            [=](float x, float y) {
                if (x < x0 || x >= x1 || y < y0 || y >= y1)
                    return false;
                // This is the point of the inner rectangle nearest to the sample; the sample is
                // inside when it lies within r of it. With a box from (7, 5) and r = 4.5, the
                // sample (7.5, 5.5) is compared with (11.5, 9.5): 32 is more than 20.25, so the
                // corner is cut. r must not exceed half of either side, or the clamp's limits
                // cross.
                const float cx = std::clamp(x, x0 + r, x1 - r);
                const float cy = std::clamp(y, y0 + r, y1 - r);
                return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
            },
            paint);
    }

    void RoundRect(float x0, float y0, float x1, float y1, float r, const Colour& c)
    {
        RoundRect(x0, y0, x1, y1, r, [=](float, float) { return c; });
    }

    void Circle(float cx, float cy, float r, const Colour& c)
    {
        Fill(
            cx - r, cy - r, cx + r, cy + r,
            [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; },
            [=](float, float) { return c; });
    }

    // A polygon, inside by the even-odd rule.
    void Polygon(const std::vector<std::pair<float, float>>& points, const Colour& c)
    {
        // The bounding box starts from the first point, so the list must not be empty.
        float x0 = points[0].first, x1 = x0, y0 = points[0].second, y1 = y0;
        for (auto [x, y] : points) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
        Fill(
            x0, y0, x1, y1,
            [&points](float x, float y) {
                bool in = false;
                // A ray runs from the sample to the right and each edge it crosses flips the
                // answer; j trails i, which closes the polygon from the last point to the first.
                // The test on y also passes over level edges, so the division never meets yj ==
                // yi.
                for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const auto [xi, yi] = points[i];
                    const auto [xj, yj] = points[j];
                    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                        in = !in;
                }
                return in;
            },
            [=](float, float) { return c; });
    }

    ArtImage Finish() const
    {
        ArtImage image;
        image.Width = m_Width;
        image.Height = m_Height;
        image.Rgba.resize(m_Pixels.size());
        for (size_t i = 0; i < m_Pixels.size(); i += 4) {
            const float a = m_Pixels[i + 3];
            for (int k = 0; k < 3; ++k) {
                // Divides the alpha back out, because ArtImage holds straight colour. A stored
                // 0.25 at alpha 0.5 becomes 0.5 and is written as 128; an untouched pixel gives 0
                // instead of dividing by zero.
                const float straight = a > 0.0f ? m_Pixels[i + k] / a : 0.0f;
                image.Rgba[i + k] = static_cast<uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
            }
            image.Rgba[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
        }
        return image;
    }

private:
    // Lays c over the pixel. `a` already contains the colour's own alpha and the coverage, so c.A
    // is not used here. Alpha 0.5 over 0.5 leaves 0.75.
    void Blend(int px, int py, const Colour& c, float a)
    {
        float* p = &m_Pixels[(static_cast<size_t>(py) * m_Width + px) * 4];
        p[0] = c.R * a + p[0] * (1.0f - a);
        p[1] = c.G * a + p[1] * (1.0f - a);
        p[2] = c.B * a + p[2] * (1.0f - a);
        p[3] = a + p[3] * (1.0f - a);
    }

    int m_Width;
    int m_Height;
    float m_ScaleX;
    float m_ScaleY;
    std::vector<float> m_Pixels;
};

// The same numbers on every run and every machine.
class Sequence {
public:
    explicit Sequence(uint32_t seed) : m_State(seed) {}
    // A number in [0, 1).
    float Next()
    {
        // The unsigned product wraps at 32 bits, which is defined behaviour and the same
        // everywhere.
        m_State = m_State * 1664525u + 1013904223u;
        // Only the upper 24 bits are used: a float holds them exactly, so the largest result is
        // 16777215 / 16777216 and 1 is never reached.
        return static_cast<float>(m_State >> 8) / 16777216.0f;
    }
    float Between(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t m_State;
};

// Capital letters of 5 x 7 cells, enough for the program's name.
const char* Glyph(char c)
{
    // Each string is seven rows of five cells, top row first, without separators. In 'H'
    // characters 15 to 19 are the crossbar. A new letter needs all 35 characters, since Text reads
    // up to index 34.
    switch (c) {
    case 'A': return " ### #   ##   #######   ##   ##   #";
    case 'B': return "#### #   ##   ##### #   ##   ##### ";
    case 'C': return " ### #   ##    #    #    #   # ### ";
    case 'D': return "#### #   ##   ##   ##   ##   ##### ";
    case 'E': return "######    #    #### #    #    #####";
    case 'H': return "#   ##   ##   #######   ##   ##   #";
    case 'I': return " ###   #    #    #    #    #   ### ";
    case 'K': return "#   ##  # # #  ##   # #  #  # #   #";
    case 'M': return "#   ### ### # ##   ##   ##   ##   #";
    case 'N': return "#   ###  ## # ##  ###   ##   ##   #";
    case 'O': return " ### #   ##   ##   ##   ##   # ### ";
    case 'R': return "#### #   ##   ##### # #  #  # #   #";
    case 'V': return "#   ##   ##   ##   ##   # # #   #  ";
    default: return nullptr;
    }
}

void Text(Canvas& canvas, const char* text, float x, float y, float cell, const Colour& c)
{
    // A letter takes five cells and a gap of one, so 1.6 units a cell moves x by 9.6. The step
    // also happens for a character without a glyph, which is how the space in the name works.
    for (const char* p = text; *p; ++p, x += 6 * cell) {
        const char* glyph = Glyph(*p);
        if (!glyph)
            continue;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (glyph[row * 5 + col] == '#')
                    canvas.Rect(x + col * cell, y + row * cell, x + (col + 1) * cell, y + (row + 1) * cell, c);
    }
}

// A row of buildings standing on `ground`, with lit windows.
void Skyline(Canvas& canvas, Sequence& rnd, float ground, float minHeight, float maxHeight, const Colour& body,
             float litShare)
{
    const Colour lit = Rgb(255, 214, 130);
    // Starting left of the picture lets its edge cut through the first building.
    float x = -4.0f;
    while (x < kConfigBannerWidth) {
        // Width and height are drawn in separate statements, which fixes their order in the
        // sequence; as arguments of one call the order would be left to the compiler.
        const float w = rnd.Between(9.0f, 24.0f);
        const float h = rnd.Between(minHeight, maxHeight);
        canvas.Rect(x, ground - h, x + w - 1.0f, ground, body);
        // Every window place draws one number, lit or not. Changing litShare therefore changes
        // which windows shine but not the sizes of the buildings that follow.
        for (float wy = ground - h + 2.5f; wy < ground - 3.0f; wy += 3.5f)
            for (float wx = x + 2.0f; wx < x + w - 3.0f; wx += 3.0f)
                if (rnd.Next() < litShare)
                    canvas.Rect(wx, wy, wx + 1.3f, wy + 1.7f, lit);
        x += w;
    }
}

} // namespace

ArtImage DrawConfigIcon(int size)
{
    // All coordinates below are for a 32 x 32 tile, so a 16 pixel icon halves them. What lies
    // outside the rounded tile stays transparent.
    Canvas canvas(size, size, 32.0f, 32.0f);
    const Colour top = Rgb(58, 130, 232);
    const Colour bottom = Rgb(22, 52, 132);
    canvas.RoundRect(1.0f, 1.0f, 31.0f, 31.0f, 6.0f, [&](float, float y) { return Mix(top, bottom, y / 32.0f); });

    // Rails running into the distance under the train.
    const Colour rail = Rgb(200, 210, 230);
    // The rails reach up to y = 24, but the train's body, drawn after them down to y = 26, hides
    // their ends.
    canvas.Polygon({{9.0f, 31.0f}, {11.5f, 31.0f}, {14.5f, 24.0f}, {13.5f, 24.0f}}, rail);
    canvas.Polygon({{20.5f, 31.0f}, {23.0f, 31.0f}, {18.5f, 24.0f}, {17.5f, 24.0f}}, rail);

    // The front of the train.
    canvas.RoundRect(7.0f, 5.0f, 25.0f, 26.0f, 4.5f, Rgb(244, 244, 248));
    canvas.RoundRect(9.0f, 8.0f, 23.0f, 15.0f, 2.0f, Rgb(28, 40, 72));
    canvas.Rect(7.0f, 17.0f, 25.0f, 19.0f, Rgb(220, 40, 48));
    canvas.Circle(11.5f, 22.0f, 1.8f, Rgb(255, 226, 120));
    canvas.Circle(20.5f, 22.0f, 1.8f, Rgb(255, 226, 120));
    return canvas.Finish();
}

ArtImage DrawConfigBanner(int width, int height)
{
    Canvas canvas(width, height, kConfigBannerWidth, kConfigBannerHeight);
    const float w = kConfigBannerWidth;
    const float h = kConfigBannerHeight;
    Sequence rnd(20240611u);

    // Dusk sky, sun and the first stars.
    const Colour night = Rgb(16, 24, 64);
    const Colour dusk = Rgb(92, 64, 132);
    const Colour horizon = Rgb(246, 156, 92);
    // The sky fills the whole picture at full alpha, so the finished banner has no transparent
    // pixels.
    canvas.Fill(
        0, 0, w, h, [](float, float) { return true; },
        [&](float, float y) {
            // Both gradients give dusk at y = 40, so there is no visible step between them.
            return y < 40.0f ? Mix(night, dusk, y / 40.0f) : Mix(dusk, horizon, (y - 40.0f) / 46.0f);
        });
    for (int i = 0; i < 40; ++i) {
        const float x = rnd.Between(0.0f, w);
        const float y = rnd.Between(0.0f, 36.0f);
        canvas.Rect(x, y, x + 0.7f, y + 0.7f, Rgb(255, 255, 255, rnd.Between(0.4f, 0.9f)));
    }
    // Four faint discs of radius 30, 25, 20 and 15 overlap, so the glow grows towards the sun: one
    // layer gives 0.10 at the rim, all four about 0.34 near the middle.
    for (int i = 4; i >= 1; --i)
        canvas.Circle(318.0f, 74.0f, 10.0f + i * 5.0f, Rgb(255, 196, 120, 0.10f));
    canvas.Circle(318.0f, 74.0f, 11.0f, Rgb(255, 228, 170));

    // Two rows of buildings, the nearer one darker.
    Skyline(canvas, rnd, 88.0f, 16.0f, 44.0f, Rgb(62, 54, 104), 0.18f);
    Skyline(canvas, rnd, 90.0f, 8.0f, 26.0f, Rgb(34, 30, 64), 0.30f);

    // The viaduct, its piers and the ground.
    canvas.Rect(0, 92.0f, w, h, Rgb(18, 16, 34));
    // The deck is drawn after the buildings and covers their feet at 88 and 90.
    canvas.Rect(0, 88.5f, w, 92.5f, Rgb(44, 44, 62));
    canvas.Rect(0, 88.5f, w, 89.3f, Rgb(120, 116, 140));
    for (float x = 14.0f; x < w; x += 44.0f)
        canvas.Rect(x, 92.5f, x + 5.0f, h, Rgb(36, 36, 54));

    // A train of three cars running right, headlight on.
    const Colour body = Rgb(232, 234, 242);
    const Colour stripe = Rgb(38, 96, 208);
    const Colour window = Rgb(255, 232, 168);
    const float carTop = 78.0f;
    const float carBottom = 88.0f;
    for (int car = 0; car < 3; ++car) {
        // Cars are 44 units long and start 46 apart, which leaves a gap of 2. The leading one
        // spans 162 to 206, and its nose reaches 210.
        const float x0 = 70.0f + car * 46.0f;
        const float x1 = x0 + 44.0f;
        if (car < 2) {
            canvas.RoundRect(x0, carTop, x1, carBottom, 1.5f, body);
        } else {
            // The leading car ends in a sloped nose.
            canvas.Polygon({{x0, carTop + 1.5f},
                            {x0 + 1.5f, carTop},
                            {x1 - 6.0f, carTop},
                            {x1 + 4.0f, carBottom - 2.0f},
                            {x1 + 4.0f, carBottom},
                            {x0, carBottom}},
                           body);
            canvas.Polygon({{x1 - 6.5f, carTop + 1.0f}, {x1 - 3.0f, carTop + 1.0f}, {x1 + 1.0f, carTop + 4.5f},
                            {x1 - 6.5f, carTop + 4.5f}},
                           Rgb(28, 40, 72));
            // The headlight's beam widens from the nose to the picture's right edge; its low alpha
            // lets the city show through.
            canvas.Polygon({{x1 + 4.0f, carBottom - 2.2f},
                            {w, carBottom - 9.0f},
                            {w, carBottom + 3.0f},
                            {x1 + 4.0f, carBottom - 0.8f}},
                           Rgb(255, 240, 190, 0.22f));
            canvas.Circle(x1 + 2.8f, carBottom - 1.5f, 0.9f, Rgb(255, 250, 220));
        }
        canvas.Rect(x0, carBottom - 3.6f, x1 + (car == 2 ? 2.0f : 0.0f), carBottom - 2.4f, stripe);
        // Windows stop short of the car's end, and earlier in the leading car to leave room for
        // the nose: it gets seven, the others eight.
        const float windowsEnd = car == 2 ? x1 - 8.0f : x1 - 2.5f;
        for (float wx = x0 + 3.0f; wx + 3.0f < windowsEnd; wx += 4.5f)
            canvas.Rect(wx, carTop + 1.8f, wx + 3.0f, carTop + 4.3f, window);
    }

    // The program's name with a soft shadow.
    Text(canvas, "DOVRIN BENCHMARK", 11.0f, 11.0f, 1.6f, Rgb(0, 0, 24, 0.55f));
    Text(canvas, "DOVRIN BENCHMARK", 10.0f, 10.0f, 1.6f, Rgb(250, 250, 255));
    return canvas.Finish();
}
