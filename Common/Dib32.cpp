/*
 * Builds a cleared picture in memory and converts packed 24-bit pictures into it. Create drops the
 * old picture and publishes the new fields only once the memory exists. CopyFrom24 checks its
 * source before calling Create, so a rejected source leaves the earlier picture in place.
 */
#include "Common/Dib32.h"

#include "Common/LittleEndian.h"
#include "Common/PixelFormat.h"

#include <new>

namespace {

constexpr uint64_t kMaxDib32Bytes = 1u << 30;
constexpr int32_t kDibFormat = 22;
constexpr size_t kInfoHeaderSize = 40;

} // namespace

CDib::~CDib()
{
    Release();
}

void CDib::Release()
{
    m_Memory.clear();
    // clear alone keeps the vector's capacity; this asks for the memory to be given back.
    m_Memory.shrink_to_fit();
    m_Bits = nullptr;
    m_Record = nullptr;
    m_Format = -1;
    m_Width = m_Height = 0;
    m_ImageSize = m_Pitch = 0;
}

bool CDib::Create(int32_t width, int32_t height)
{
    Release();
    const PixelFormatRecord* record = FindPixelFormat(kDibFormat);
    if (!record || width <= 0 || height <= 0)
        return false;
    // Rounds the row up to a multiple of 4 bytes. At 32 bits a width of 5 gives 20, which needs no
    // rounding.
    const uint64_t pitch = (uint64_t(record->BitCount) * uint64_t(width) / 8 + 3) & ~uint64_t(3);
    const uint64_t size = pitch * uint64_t(height);
    // This limit also makes the casts to 32 bits below lossless. A picture of 16,384 x 16,384 at 4
    // bytes per pixel just reaches it and is accepted.
    if (size > kMaxDib32Bytes)
        return false;
    try {
        m_Memory.assign(static_cast<size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_Bits = m_Memory.data();
    m_Record = record;
    m_Format = kDibFormat;
    m_Width = width;
    m_Height = height;
    m_ImageSize = static_cast<uint32_t>(size);
    m_Pitch = static_cast<uint32_t>(pitch);
    return true;
}

bool CDib::CopyFrom24(const void* source, size_t size)
{
    const uint8_t* src = static_cast<const uint8_t*>(source);
    if (!src || size < kInfoHeaderSize)
        return false;
    const uint32_t bitCount = static_cast<uint32_t>(src[14] | (src[15] << 8));
    if (bitCount != 24)
        return true;
    const int32_t width = static_cast<int32_t>(LeRead32(src + 4));
    const int32_t height = static_cast<int32_t>(LeRead32(src + 8));
    // A negative height, which marks a top-down bitmap in the info header, is refused here as
    // well.
    if (width <= 0 || height <= 0)
        return false;
    const uint64_t rowBytes = uint64_t(width) * 3;
    // Dividing avoids an overflowing product. For a width of 10 and a size of 340, the 300 bytes
    // after the header hold 10 rows of 30; a partial row does not count.
    if ((size - kInfoHeaderSize) / rowBytes < uint64_t(height))
        return false;
    if (!Create(width, height))
        return false;
    const uint8_t* pixels = src + kInfoHeaderSize;
    for (int32_t y = 0; y < height; ++y) {
        // Turns the picture over: for height 3, row 0 is read from source row 2.
        const uint8_t* from = pixels + size_t(height - 1 - y) * rowBytes;
        uint8_t* to = GetRow(y);
        for (int32_t x = 0; x < width; ++x) {
            to[4 * x + 0] = from[3 * x + 0];
            to[4 * x + 1] = from[3 * x + 1];
            to[4 * x + 2] = from[3 * x + 2];
            to[4 * x + 3] = 0;
        }
    }
    return true;
}
