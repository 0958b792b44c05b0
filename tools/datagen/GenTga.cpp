/*
 * Holds a picture as packed 32-bit ARGB values, row after row from the top, and encodes it as the
 * bytes of a TGA file. Pixel (x, y) sits at y * width + x, and EncodeTga keeps that order. The
 * noise and the hash depend on their arguments alone, so repeated runs give the same result.
 */
#include "GenTga.h"

#include <algorithm>

GenImage::GenImage(int width, int height, uint32_t argb)
    : m_Width(width), m_Height(height), m_Pixels(static_cast<size_t>(width) * height, argb)
{
}

void GenImage::Set(int x, int y, uint32_t argb)
{
    // Positions outside the image are ignored; Get has no such check and needs a position inside.
    if (x >= 0 && y >= 0 && x < m_Width && y < m_Height)
        m_Pixels[static_cast<size_t>(y) * m_Width + x] = argb;
}

uint32_t GenImage::Get(int x, int y) const
{
    return m_Pixels[static_cast<size_t>(y) * m_Width + x];
}

void GenImage::Fill(int x0, int y0, int x1, int y1, uint32_t argb)
{
    for (int y = std::max(0, y0); y < std::min(m_Height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(m_Width, x1); ++x)
            m_Pixels[static_cast<size_t>(y) * m_Width + x] = argb;
}

void GenImage::Noise(uint32_t seed, int amount)
{
    GenRandom random(seed);
    for (uint32_t& p : m_Pixels) {
        // One delta serves all three colour channels, so brightness changes rather than tint:
        // amount 3 draws 0 to 6 and gives -3 to 3.
        const int delta = random.Below(2 * amount + 1) - amount;
        uint32_t out = p & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const int c = std::clamp(static_cast<int>((p >> shift) & 0xFF) + delta, 0, 255);
            out |= static_cast<uint32_t>(c) << shift;
        }
        p = out;
    }
}

std::vector<unsigned char> GenImage::EncodeTga() const
{
    std::vector<unsigned char> out(18, 0);
    out[2] = 2; // uncompressed true colour
    // Sizes are 16 bits, low byte first: a width of 300 becomes 44, 1.
    out[12] = static_cast<unsigned char>(m_Width);
    out[13] = static_cast<unsigned char>(m_Width >> 8);
    out[14] = static_cast<unsigned char>(m_Height);
    out[15] = static_cast<unsigned char>(m_Height >> 8);
    out[16] = 32;
    out[17] = 0x28; // 8 alpha bits, first row at the top
    out.reserve(out.size() + m_Pixels.size() * 4);
    for (uint32_t p : m_Pixels) {
        // Low byte first gives the blue, green, red, alpha order of TGA.
        out.push_back(static_cast<unsigned char>(p));
        out.push_back(static_cast<unsigned char>(p >> 8));
        out.push_back(static_cast<unsigned char>(p >> 16));
        out.push_back(static_cast<unsigned char>(p >> 24));
    }
    return out;
}

uint32_t GenArgb(int a, int r, int g, int b)
{
    auto c = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

uint32_t GenHash(const char* text)
{
    uint32_t h = 2166136261u;
    for (; *text; ++text)
        h = (h ^ static_cast<unsigned char>(*text)) * 16777619u;
    return h;
}
