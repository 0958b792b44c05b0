/*
 * Paints the start-up pictures in memory from constants and a small built-in font, then packs them
 * as bitmaps. Each Draw function starts from a fully transparent picture and paints from back to
 * front, so the order of its calls decides what covers what. Canvas clips every pixel to the
 * picture, which lets shapes run over the edge. MakePackedDib24 turns a finished picture into
 * bytes with a header.
 */
#include "app/StartupPictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// 5 x 7 capitals, one byte a row, bit 4 the leftmost column.
struct Glyph {
    char Letter;
    // The top row of 'A', 0x0E, is 01110 in binary, so it sets columns 1 to 3. The table holds
    // just the letters that the texts drawn below use; a new text may need new glyphs.
    uint8_t Rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
};

const Glyph* FindGlyph(char letter)
{
    for (const Glyph& g : kGlyphs)
        if (g.Letter == letter)
            return &g;
    return nullptr;
}

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Blends each channel by step / steps in whole numbers, dropping fractions. With step from 0 to
// steps the result stays between the two ends, so no channel spills into its neighbour. Blue from
// 51 to 90 at step 68 of 136 is 51 + 19 = 70. The lower limit of 1 avoids a division by zero for a
// picture one row high.
uint32_t Mix(uint32_t from, uint32_t to, int32_t step, int32_t steps)
{
    auto channel = [&](int shift) {
        const int32_t a = static_cast<int32_t>((from >> shift) & 0xFF);
        const int32_t b = static_cast<int32_t>((to >> shift) & 0xFF);
        return static_cast<uint32_t>(a + (b - a) * step / std::max(1, steps)) << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

class Canvas {
public:
    explicit Canvas(StartupPicture& picture) : m_P(picture) {}

    void Set(int32_t x, int32_t y, uint32_t argb)
    {
        if (x >= 0 && y >= 0 && x < m_P.Width && y < m_P.Height)
            m_P.Argb[static_cast<size_t>(y) * static_cast<size_t>(m_P.Width) + static_cast<size_t>(x)] = argb;
    }
    // The right and bottom edges are exclusive, so x1 - x0 is the width and an empty or reversed
    // range paints nothing.
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t argb)
    {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
                Set(x, y, argb);
    }
    // Capitals of the 5 x 7 font, each dot `scale` pixels square.
    void Text(const char* text, int32_t x, int32_t y, int32_t scale, int32_t spacing, uint32_t argb)
    {
        for (const char* c = text; *c; ++c) {
            if (const Glyph* g = FindGlyph(*c)) {
                for (int32_t row = 0; row < 7; ++row)
                    for (int32_t column = 0; column < 5; ++column)
                        if (g->Rows[row] & (0x10 >> column))
                            Fill(x + column * scale, y + row * scale, x + (column + 1) * scale,
                                 y + (row + 1) * scale, argb);
            }
            // The pen moves on for a letter without a glyph too, leaving a blank cell. At scale 6
            // and spacing 6 each letter takes 36 pixels.
            x += 5 * scale + spacing;
        }
    }

private:
    StartupPicture& m_P;
};

StartupPicture MakePicture(int32_t width, int32_t height)
{
    StartupPicture p;
    p.Width = width;
    p.Height = height;
    p.Argb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return p;
}

// A fixed sequence for the skyline, the same everywhere.
uint32_t NextRandom(uint32_t& state)
{
    // The product wraps modulo 2^32, which is defined for unsigned numbers and gives the same
    // values everywhere. The low bits of such a generator repeat quickly, so the shift drops eight
    // of them.
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

constexpr uint32_t kPanelTop = 0xFF0B1A33;
constexpr uint32_t kPanelBottom = 0xFF14405A;
constexpr uint32_t kTitle = 0xFFFFFFFF;
constexpr uint32_t kTitleShadow = 0xFF050C18;
constexpr uint32_t kSubtitle = 0xFF8FC8FF;
constexpr uint32_t kAccent = 0xFFF0A030;
constexpr uint32_t kSkyline = 0xFF0A2436;
constexpr uint32_t kWindowLight = 0xFFE8C868;
constexpr uint32_t kRail = 0xFFB8C0C8;
constexpr uint32_t kSleeper = 0xFF5A4232;

// The twelve dots of the spinner on a circle of radius 11 about the middle:
// cosines and sines of 0, 30, ... 330 degrees.
constexpr float kHalf = 0.5f;
constexpr float kRoot3Half = 0.8660254f;
constexpr float kDotDirections[12][2] = {
    {1.0f, 0.0f},        {kRoot3Half, kHalf},  {kHalf, kRoot3Half},   {0.0f, 1.0f},
    {-kHalf, kRoot3Half}, {-kRoot3Half, kHalf}, {-1.0f, 0.0f},        {-kRoot3Half, -kHalf},
    {-kHalf, -kRoot3Half}, {0.0f, -1.0f},       {kHalf, -kRoot3Half}, {kRoot3Half, -kHalf},
};

} // namespace

StartupPicture DrawStartupLogo(int32_t height)
{
    StartupPicture p = MakePicture(kStartupLogoWidth, height);
    Canvas c(p);
    const int32_t w = kStartupLogoWidth;
    for (int32_t y = 0; y < height; ++y)
        c.Fill(0, y, w, y + 1, Mix(kPanelTop, kPanelBottom, y, height - 1));

    // Skyline along the bottom, with a few lit windows.
    uint32_t seed = 0x5EED1234u;
    // Sixteen rows stay free below the buildings for the track. In a panel 137 rows high the
    // ground is row 121, and the tallest building, 47 rows, starts at row 74, well below the
    // spinner's square.
    const int32_t ground = height - 16;
    for (int32_t x = 300; x < w - 4;) {
        // Width and height, then the windows, draw from one sequence, and the number of window
        // draws depends on the building's size. Adding, removing or reordering a draw therefore
        // changes everything to its right.
        const int32_t bw = 10 + static_cast<int32_t>(NextRandom(seed) % 14);
        const int32_t bh = 14 + static_cast<int32_t>(NextRandom(seed) % 34);
        c.Fill(x, ground - bh, std::min(x + bw, w - 4), ground, kSkyline);
        // Windows are 2 x 2 dots set 6 rows and 5 columns apart, with about one in four lit. The
        // limits keep them off the walls and the ground: the smallest building, 10 x 14, has room
        // for a single one.
        for (int32_t wy = ground - bh + 4; wy + 2 < ground - 2; wy += 6)
            for (int32_t wx = x + 3; wx + 2 < std::min(x + bw, w - 4) - 2; wx += 5)
                if (NextRandom(seed) % 4 == 0)
                    c.Fill(wx, wy, wx + 2, wy + 2, kWindowLight);
        x += bw + 2;
    }

    // Track: sleepers under two rails.
    for (int32_t x = 6; x < w - 6; x += 8)
        c.Fill(x, height - 14, x + 4, height - 5, kSleeper);
    // The rails come after the sleepers so that they lie on top of them.
    c.Fill(4, height - 12, w - 4, height - 10, kRail);
    c.Fill(4, height - 8, w - 4, height - 6, kRail);

    // Title and subtitle.
    c.Text("DOVRIN", 28, 22, 6, 6, kTitleShadow);
    c.Text("DOVRIN", 24, 18, 6, 6, kTitle);
    // The line ends at column 300, where the skyline begins.
    c.Fill(24, 68, 300, 71, kAccent);
    c.Text("BENCHMARK", 26, 78, 2, 4, kSubtitle);

    // Rounded corners: transparent (the loading screen shows black there).
    static const int32_t kCorner[4] = {4, 2, 1, 1};
    // Each entry is the number of pixels cleared from the edge in that row, mirrored into all four
    // corners. This has to follow the gradient, which fills the full width and would paint the
    // corners again.
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t column = 0; column < kCorner[row]; ++column) {
            c.Set(column, row, 0);
            c.Set(w - 1 - column, row, 0);
            c.Set(column, height - 1 - row, 0);
            c.Set(w - 1 - column, height - 1 - row, 0);
        }
    }
    return p;
}

StartupPicture DrawStartupSpinner()
{
    StartupPicture p = MakePicture(kStartupSpinnerSize, kStartupSpinnerSize);
    // The middle of pixels 0 to 31 is 15.5. The dots reach at most 11 + 2.6 + 0.5 = 14.1 from it,
    // so the ring is not cut off at the edges and stays whole when turned.
    constexpr float kCentre = 15.5f;
    constexpr float kRadius = 11.0f;
    constexpr float kDotRadius = 2.6f;
    for (int32_t y = 0; y < kStartupSpinnerSize; ++y) {
        for (int32_t x = 0; x < kStartupSpinnerSize; ++x) {
            // Neighbouring dots are about 5.7 pixels apart and their soft edges reach 3.1, so they
            // overlap slightly. Taking the larger value instead of the sum avoids bright seams
            // between them.
            float coverage = 0.0f;
            for (int32_t k = 0; k < 12; ++k) {
                const float dx = static_cast<float>(x) - (kCentre + kRadius * kDotDirections[k][0]);
                const float dy = static_cast<float>(y) - (kCentre + kRadius * kDotDirections[k][1]);
                // Full inside 2.1 pixels, zero beyond 3.1 and a straight ramp between, which
                // smooths the rim.
                const float edge = std::clamp(kDotRadius + 0.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // The dots fade along the ring: the brightest leads.
                coverage = std::max(coverage, edge * static_cast<float>(k + 1) / 12.0f);
            }
            // Rounds to the nearest level: the first dot peaks at 255 / 12, stored as 21, and the
            // last at 255. Pixels that round to 0 are stored as transparent black, not transparent
            // white, so they stay black if the alpha is dropped.
            const uint32_t a = static_cast<uint32_t>(coverage * 255.0f + 0.5f);
            p.Argb[static_cast<size_t>(y) * kStartupSpinnerSize + static_cast<size_t>(x)] =
                a ? Argb(a, 255, 255, 255) : 0;
        }
    }
    return p;
}

StartupPicture DrawProgramIcon()
{
    StartupPicture p = MakePicture(kStartupIconSize, kStartupIconSize);
    Canvas c(p);
    const int32_t s = kStartupIconSize;
    // The outermost ring of pixels is left transparent, and the four calls after the loop cut the
    // corners of the panel inside it.
    for (int32_t y = 1; y < s - 1; ++y)
        c.Fill(1, y, s - 1, y + 1, Mix(kPanelTop, kPanelBottom, y, s));
    c.Set(1, 1, 0);
    c.Set(s - 2, 1, 0);
    c.Set(1, s - 2, 0);
    c.Set(s - 2, s - 2, 0);
    // At scale 3 the letter covers columns 9 to 23 and rows 4 to 24, just above the rails.
    c.Text("D", 9, 4, 3, 0, kTitle);
    c.Fill(4, 26, s - 4, 27, kRail);
    c.Fill(4, 28, s - 4, 29, kRail);
    return p;
}

std::vector<uint8_t> MakePackedDib24(const StartupPicture& picture, bool coverageAsGrey)
{
    // Rows get no padding, while the format wants row lengths in multiples of 4 bytes, so the
    // width must be a multiple of 4. Widths 512 and 32 give 1536 and 96 bytes.
    const uint32_t rowBytes = static_cast<uint32_t>(picture.Width) * 3;
    const uint32_t imageSize = rowBytes * static_cast<uint32_t>(picture.Height);
    // Zero filling also sets the header fields not written below, among them the compression
    // field, where 0 means plain pixels. A 32 x 32 picture takes 40 + 3072 = 3112 bytes.
    std::vector<uint8_t> dib(40 + imageSize, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            dib[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, static_cast<uint32_t>(picture.Width));
    put32(8, static_cast<uint32_t>(picture.Height)); // positive: bottom row first
    dib[12] = 1;                                      // planes
    dib[14] = 24;                                     // bits per pixel
    put32(20, imageSize);
    put32(24, 2835); // 72 dots per inch
    put32(28, 2835);
    for (int32_t y = 0; y < picture.Height; ++y) {
        // Row 0 of the picture lands in the last row of the bitmap, as the positive height
        // demands.
        uint8_t* row = dib.data() + 40 + static_cast<size_t>(picture.Height - 1 - y) * rowBytes;
        for (int32_t x = 0; x < picture.Width; ++x) {
            const uint32_t v = picture.Argb[static_cast<size_t>(y) * static_cast<size_t>(picture.Width) +
                                            static_cast<size_t>(x)];
            if (coverageAsGrey) {
                // Blue gets the alpha too, the channel RenderSplashSpinner reads as coverage.
                const uint8_t a = static_cast<uint8_t>(v >> 24);
                row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = a;
            } else {
                row[3 * x] = static_cast<uint8_t>(v);
                row[3 * x + 1] = static_cast<uint8_t>(v >> 8);
                row[3 * x + 2] = static_cast<uint8_t>(v >> 16);
            }
        }
    }
    return dib;
}
