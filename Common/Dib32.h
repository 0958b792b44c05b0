#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct PixelFormatRecord;

// CDib: a top-down 32-bit picture (format 22: blue, green, red and an unused
// byte per pixel) in cleared memory, the form the splash window draws in.
class CDib {
public:
    CDib() = default;
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;
    virtual ~CDib();

    // Makes a cleared width x height picture, dropping any earlier one.
    // False for a size of 0 or a picture too large to make.
    bool Create(int32_t width, int32_t height);
    // Converts a packed 24-bit picture: a 40-byte info header followed
    // directly by its bottom-up rows of exactly width x 3 bytes (blue, green,
    // red). A source of another bit count is left alone (true, nothing made).
    // False when the source is shorter than its header says or its size is
    // not a picture.
    bool CopyFrom24(const void* source, size_t size);
    // Drops the picture: format -1, sizes and pointers 0.
    void Release();

    int32_t GetFormat() const { return m_Format; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    uint32_t GetImageSize() const { return m_ImageSize; }
    uint32_t GetPitch() const { return m_Pitch; }
    uint8_t* GetBits() { return m_Bits; }
    const uint8_t* GetBits() const { return m_Bits; }
    // Row y from the top, or null outside the picture.
    uint8_t* GetRow(int32_t y) { return y >= 0 && y < m_Height ? m_Bits + size_t(y) * m_Pitch : nullptr; }
    const uint8_t* GetRow(int32_t y) const { return y >= 0 && y < m_Height ? m_Bits + size_t(y) * m_Pitch : nullptr; }
    // The format's masks (red, green, blue, alpha), from the format table.
    const PixelFormatRecord* GetFormatRecord() const { return m_Record; }

private:
    int32_t m_Format = -1;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    uint32_t m_ImageSize = 0;
    uint32_t m_Pitch = 0;
    const PixelFormatRecord* m_Record = nullptr;
    std::vector<uint8_t> m_Memory;
    uint8_t* m_Bits = nullptr;
};
