#pragma once
#include <cstdint>
#include <vector>

// A small RGBA image for the sample textures, written as an uncompressed
// 32-bit TGA with its first row at the top.
class GenImage {
public:
    GenImage(int width, int height, uint32_t argb = 0xFF000000u);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    void Set(int x, int y, uint32_t argb);
    uint32_t Get(int x, int y) const;
    void Fill(int x0, int y0, int x1, int y1, uint32_t argb);
    // Darkens or lightens every pixel by up to `amount` (0 to 255) with a
    // fixed pseudo-random pattern of the seed.
    void Noise(uint32_t seed, int amount);

    std::vector<unsigned char> EncodeTga() const;

private:
    int m_Width;
    int m_Height;
    std::vector<uint32_t> m_Pixels;
};

uint32_t GenArgb(int a, int r, int g, int b);
// A fixed pseudo-random sequence, the same on every machine.
class GenRandom {
public:
    explicit GenRandom(uint32_t seed) : m_State(seed * 2654435761u + 1u) {}
    uint32_t Next()
    {
        m_State = m_State * 1664525u + 1013904223u;
        return m_State >> 8;
    }
    // 0 to n - 1.
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint32_t m_State;
};
// A stable number for a name.
uint32_t GenHash(const char* text);
