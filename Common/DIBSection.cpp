/*
 * Adds a second colour table to the plain bitmap and copies pictures between bitmaps of equal
 * depth. AllocBits starts the section and fills its table from the header's. From then on
 * CopyColorTable changes only the section's table, and SyncColorTable carries the colours back.
 * Without a section, the table operations leave the section's colours alone.
 */
#include "Common/DIBSection.h"

#include <algorithm>
#include <cstring>

namespace {

// Pixel value of a 1- or 4-bit row at column x.
uint32_t GetPackedPixel(const uint8_t* row, int bitCount, int32_t x)
{
    const uint32_t perByte = 8u / static_cast<uint32_t>(bitCount);
    // The leftmost pixel sits in the highest bits. For 4 bits and x = 3, the pixel is in byte 1
    // with shift 0, the low half; for 1 bit and x = 10, it is in byte 1 with shift 5.
    const uint32_t shift = (perByte - 1 - static_cast<uint32_t>(x) % perByte) * static_cast<uint32_t>(bitCount);
    const uint32_t mask = (1u << bitCount) - 1;
    return (row[static_cast<uint32_t>(x) / perByte] >> shift) & mask;
}

void SetPackedPixel(uint8_t* row, int bitCount, int32_t x, uint32_t value)
{
    const uint32_t perByte = 8u / static_cast<uint32_t>(bitCount);
    const uint32_t shift = (perByte - 1 - static_cast<uint32_t>(x) % perByte) * static_cast<uint32_t>(bitCount);
    const uint32_t mask = ((1u << bitCount) - 1) << shift;
    uint8_t& byte = row[static_cast<uint32_t>(x) / perByte];
    // Replaces the bits of this pixel only; its neighbours in the byte keep their values.
    byte = static_cast<uint8_t>((byte & ~mask) | ((value << shift) & mask));
}

} // namespace

CDIBSection::~CDIBSection()
{
    FreeBits();
}

bool CDIBSection::CopyColorTable(const CBaseDIBObject& other)
{
    if (!m_HasSection || !other.HasHeader() || other.GetColorTable().empty() || other.HasOnlyMasks())
        return false;
    const auto source = other.GetColorTable();
    const size_t count = std::min({m_SectionColors.size(), source.size(), size_t(256)});
    std::copy_n(source.begin(), count, m_SectionColors.begin());
    return true;
}

bool CDIBSection::SetPalette(std::span<const PaletteEntry> palette, int mode)
{
    if (!CDIB::SetPalette(palette, mode))
        return false;
    // This also runs for modes other than 1, where the base succeeds without changing anything:
    // the section's table is then reloaded from the header's, replacing colours not yet synced.
    if (m_HasSection) {
        const size_t count = std::min(m_SectionColors.size(), m_ColorTable.size());
        std::copy_n(m_ColorTable.begin(), count, m_SectionColors.begin());
    }
    return true;
}

bool CDIBSection::SyncColorTable()
{
    if (!m_HasSection)
        return false;
    const size_t count = std::min({m_ColorTable.size(), m_SectionColors.size(), size_t(256)});
    std::copy_n(m_SectionColors.begin(), count, m_ColorTable.begin());
    return true;
}

bool CDIBSection::Save(_StdIO& file)
{
    // The result can be ignored: without a section there is nothing to copy, and the header's own
    // table is saved.
    SyncColorTable();
    return CDIB::Save(file);
}

bool CDIBSection::AllocBits(uint32_t size)
{
    FreeBits();
    if (!HasHeader())
        return false;
    // The larger size wins, so passing 0 still gives the header's full image. The base method
    // calls the virtual FreeBits, which lands in this class and clears the section's table and
    // flag; both must therefore be set after this call.
    if (!CDIB::AllocBits(std::max(size, m_Header.SizeImage))) {
        FreeBits();
        return false;
    }
    // Only bitmaps of 8 bits or fewer draw through a colour table.
    if (m_Header.BitCount <= 8)
        m_SectionColors = m_ColorTable;
    m_HasSection = true;
    return true;
}

void CDIBSection::FreeBits()
{
    m_SectionColors.clear();
    m_HasSection = false;
    CDIB::FreeBits();
}

bool CDIBSection::Draw(CBaseDIBObject& target, int32_t x, int32_t y) const
{
    const int bitCount = GetBitCount();
    if (!GetBits() || !target.GetBits() || target.GetBitCount() != bitCount)
        return false;
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    // The columns of the picture that land inside the target.
    const int64_t first = std::max<int64_t>(0, -int64_t(x));
    // With a 10-pixel picture, an 8-pixel target and x = -3, first is 3 and last is min(10, 11) =
    // 10, so columns 3 to 9 land on 0 to 6. The 64-bit sums keep extreme positions from
    // overflowing.
    const int64_t last = std::min<int64_t>(width, int64_t(target.GetWidth()) - x);
    // A picture wholly beside the target is a success with nothing drawn.
    if (first >= last)
        return true;
    for (int32_t sy = 0; sy < height; ++sy) {
        const int64_t ty = int64_t(y) + sy;
        if (ty < 0 || ty >= target.GetHeight())
            continue;
        const uint8_t* from = GetRow(sy);
        uint8_t* to = target.GetRow(static_cast<int32_t>(ty));
        if (!from || !to)
            continue;
        // Pixels of whole bytes are copied a row at a time. memcpy needs separate memory, so the
        // target must not share bits with this bitmap.
        if (bitCount >= 8) {
            const size_t bytesPerPixel = static_cast<size_t>(bitCount) / 8;
            std::memcpy(to + (x + first) * bytesPerPixel, from + first * bytesPerPixel,
                        static_cast<size_t>(last - first) * bytesPerPixel);
        } else {
            // Smaller pixels can sit at different bit positions in the two rows, so they are moved
            // one by one.
            for (int64_t sx = first; sx < last; ++sx)
                SetPackedPixel(to, bitCount, static_cast<int32_t>(x + sx),
                               GetPackedPixel(from, bitCount, static_cast<int32_t>(sx)));
        }
    }
    return true;
}
