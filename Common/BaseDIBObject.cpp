/*
 * Builds, parses and writes a bitmap's header, colour table and row pitch, while a child class
 * supplies the memory for the pixels. Create makes a header and default table and stops there; the
 * caller then allocates the bits. Load reads a whole BMP, fills the members once the headers have
 * passed their checks, then calls AllocBits and ReadBits in that order. Save and SaveFile need
 * both header and bits. Create reads the colour mask record to choose bit fields, and a successful
 * Load replaces it.
 */
#include "Common/BaseDIBObject.h"

#include "Common/LittleEndian.h"
#include "Common/StdFile.h"
#include "platform/PlatPath.h"

#include <algorithm>
#include <cstring>
#include <string>

// Fields run kind, bit count, channel maxima, channel widths, shifts. For 5-6-5 the red mask is 31
// << 11 = 0xF800 and the green one 63 << 5 = 0x07E0.
const ColorMaskRecord g_ColorMaskTable[3] = {
    {kColorMask565, 16, 31, 63, 31, 5, 6, 5, 11, 5, 0},
    {kColorMask555, 16, 31, 31, 31, 5, 5, 5, 10, 5, 0},
    {kColorMask888, 32, 255, 255, 255, 8, 8, 8, 16, 8, 0},
};

// Gives null for kColorMaskNone, which has no row. Load dereferences the result unchecked because
// it passes just the three kinds listed above.
const ColorMaskRecord* FindColorMask(uint32_t kind)
{
    for (const ColorMaskRecord& record : g_ColorMaskTable) {
        if (record.Kind == kind)
            return &record;
    }
    return nullptr;
}

namespace {

// The largest picture this class makes or reads.
constexpr uint64_t kMaxImageBytes = 1u << 30;

// The 16 colours of the VGA palette, in palette order.
constexpr RgbQuad kVgaColors[16] = {
    {0, 0, 0, 0},       {0, 0, 128, 0},     {0, 128, 0, 0},   {0, 128, 128, 0},
    {128, 0, 0, 0},     {128, 0, 128, 0},   {128, 128, 0, 0}, {192, 192, 192, 0},
    {128, 128, 128, 0}, {0, 0, 255, 0},     {0, 255, 0, 0},   {0, 255, 255, 0},
    {255, 0, 0, 0},     {255, 0, 255, 0},   {255, 255, 0, 0}, {255, 255, 255, 0},
};

bool IsSupportedBitCount(int bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

// Bytes of one row, rounded up to whole bytes and then to a multiple of 4.
uint64_t RowPitch(int bitCount, int32_t width)
{
    // 24 bits by 5 pixels: (120 + 7) / 8 = 15 bytes, padded to 16. The width must be positive,
    // since a negative one would turn into a huge unsigned value.
    return ((static_cast<uint64_t>(bitCount) * static_cast<uint64_t>(width) + 7) / 8 + 3) & ~uint64_t(3);
}

uint64_t RowCount(int32_t height)
{
    // Widened before the negation, because -INT32_MIN does not fit in 32 bits.
    return height < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(height)) : static_cast<uint64_t>(height);
}

// Reads field by field at fixed offsets, so neither padding nor the machine's byte order matters.
// FormatInfoHeader uses the same offsets and has to change together with it.
BmpInfoHeader ParseInfoHeader(const uint8_t* p)
{
    BmpInfoHeader h;
    h.Size = LeRead32(p);
    h.Width = static_cast<int32_t>(LeRead32(p + 4));
    h.Height = static_cast<int32_t>(LeRead32(p + 8));
    h.Planes = LeRead16(p + 12);
    h.BitCount = LeRead16(p + 14);
    h.Compression = LeRead32(p + 16);
    h.SizeImage = LeRead32(p + 20);
    h.XPelsPerMeter = static_cast<int32_t>(LeRead32(p + 24));
    h.YPelsPerMeter = static_cast<int32_t>(LeRead32(p + 28));
    h.ClrUsed = LeRead32(p + 32);
    h.ClrImportant = LeRead32(p + 36);
    return h;
}

void FormatInfoHeader(const BmpInfoHeader& h, uint8_t* p)
{
    LeWrite32(p, h.Size);
    LeWrite32(p + 4, static_cast<uint32_t>(h.Width));
    LeWrite32(p + 8, static_cast<uint32_t>(h.Height));
    LeWrite16(p + 12, h.Planes);
    LeWrite16(p + 14, h.BitCount);
    LeWrite32(p + 16, h.Compression);
    LeWrite32(p + 20, h.SizeImage);
    LeWrite32(p + 24, static_cast<uint32_t>(h.XPelsPerMeter));
    LeWrite32(p + 28, static_cast<uint32_t>(h.YPelsPerMeter));
    LeWrite32(p + 32, h.ClrUsed);
    LeWrite32(p + 36, h.ClrImportant);
}

// Spreads a 32-bit mask over a table entry, low byte in Blue, so that it lands little-endian in
// the file; GetMask puts it back together. 0xF800 becomes Blue 0, Green 0xF8, Red 0.
RgbQuad MaskEntry(uint32_t mask)
{
    return {static_cast<uint8_t>(mask), static_cast<uint8_t>(mask >> 8), static_cast<uint8_t>(mask >> 16),
            static_cast<uint8_t>(mask >> 24)};
}

// Writes all `size` bytes; judged by how far the position moved, since a
// memory file reports no count.
bool WriteAll(_StdIO& file, const void* data, size_t size)
{
    if (size == 0)
        return true;
    const long before = file.Tell();
    file.Write(data, 1, size);
    return before >= 0 && static_cast<uint64_t>(file.Tell() - before) == size;
}

} // namespace

uint32_t CBaseDIBObject::ColorTableSize(const BmpInfoHeader& header)
{
    if (header.BitCount < 8)
        return header.ClrUsed != 0 ? header.ClrUsed : 1u << header.BitCount;
    if (header.BitCount == 8)
        return 256;
    if ((header.BitCount == 16 || header.BitCount == 32) && header.Compression == kBmpCompressionBitFields)
        return 3;
    return 0;
}

bool CBaseDIBObject::HasOnlyMasks() const
{
    return m_HasHeader && m_Header.Compression == kBmpCompressionBitFields && m_ColorTable.size() == 3;
}

uint32_t CBaseDIBObject::GetMask(int index) const
{
    if (!HasOnlyMasks() || index < 0 || index > 2)
        return 0;
    const RgbQuad& q = m_ColorTable[static_cast<size_t>(index)];
    return static_cast<uint32_t>(q.Blue) | (static_cast<uint32_t>(q.Green) << 8) |
           (static_cast<uint32_t>(q.Red) << 16) | (static_cast<uint32_t>(q.Reserved) << 24);
}

uint8_t* CBaseDIBObject::GetRow(int32_t y)
{
    return const_cast<uint8_t*>(static_cast<const CBaseDIBObject*>(this)->GetRow(y));
}

const uint8_t* CBaseDIBObject::GetRow(int32_t y) const
{
    const int32_t rows = GetHeight();
    if (!m_Bits || y < 0 || y >= rows)
        return nullptr;
    // Bottom-up storage turns the order round: with 10 rows, picture row 0 is stored row 9.
    const uint32_t stored = m_Header.Height > 0 ? static_cast<uint32_t>(rows - 1 - y) : static_cast<uint32_t>(y);
    const uint64_t offset = static_cast<uint64_t>(stored) * m_Pitch;
    if (offset + m_Pitch > m_BitsSize)
        return nullptr;
    return m_Bits + offset;
}

// Leaves m_ColorMask alone, so a record set through SetColorMask survives the clearing at the
// start of Create.
void CBaseDIBObject::FreeHeader()
{
    m_HasHeader = false;
    m_Header = BmpInfoHeader();
    m_ColorTable.clear();
    m_Pitch = 0;
}

bool CBaseDIBObject::Create(int bitCount, int width, int height)
{
    FreeBits();
    FreeHeader();
    // INT32_MIN is refused because GetHeight negates the height in 32 bits.
    if (!IsSupportedBitCount(bitCount) || width <= 0 || height == 0 || height == INT32_MIN)
        return false;

    bool bitFields = false;
    if (bitCount == 16 || bitCount == 32) {
        // A record of the other bit count is dropped: a 16-bit record with a 32-bit bitmap gives a
        // plain RGB header.
        if (m_ColorMask.BitCount == bitCount)
            bitFields = true;
        else
            m_ColorMask = ColorMaskRecord();
    }

    const uint64_t pitch = RowPitch(bitCount, width);
    const uint64_t imageSize = pitch * RowCount(height);
    // The pitch is below 2^33 and the row count below 2^31, so the product cannot wrap in 64 bits.
    // Passing this limit also makes the 32-bit casts below lossless.
    if (imageSize > kMaxImageBytes)
        return false;

    BmpInfoHeader h;
    h.Size = kBmpInfoHeaderSize;
    h.Width = width;
    h.Height = height;
    h.Planes = 1;
    h.BitCount = static_cast<uint16_t>(bitCount);
    h.Compression = bitFields ? kBmpCompressionBitFields : kBmpCompressionRgb;
    h.ClrUsed = bitCount <= 8 ? 1u << bitCount : 0;
    h.SizeImage = static_cast<uint32_t>(imageSize);

    // ClrUsed and Compression have to be set by now, as the table size is derived from them.
    std::vector<RgbQuad> table(ColorTableSize(h));
    if (bitCount < 8) {
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = kVgaColors[i % 16];
    } else if (bitCount == 8) {
        for (size_t i = 0; i < table.size(); ++i) {
            const uint8_t v = static_cast<uint8_t>(i);
            table[i] = {v, v, v, 0};
        }
    } else if (bitFields) {
        table[0] = MaskEntry(m_ColorMask.RedMask());
        table[1] = MaskEntry(m_ColorMask.GreenMask());
        table[2] = MaskEntry(m_ColorMask.BlueMask());
    }

    m_Header = h;
    m_ColorTable = std::move(table);
    m_Pitch = static_cast<uint32_t>(pitch);
    m_HasHeader = true;
    return true;
}

bool CBaseDIBObject::Save(_StdIO& file)
{
    if (!m_HasHeader || !GetBits() || GetBitsSize() < m_Header.SizeImage)
        return false;
    const uint32_t entries = static_cast<uint32_t>(m_ColorTable.size());

    uint8_t head[kBmpFileHeaderSize + kBmpInfoHeaderSize] = {};
    LeWrite16(head, kBmpFileType);
    // An 8-bit picture from Create has 256 entries, so its bits start at 14 + 40 + 1024 = 1078.
    // Bytes 6 to 9 stay zero from the initialiser.
    LeWrite32(head + 2, kBmpFileHeaderSize + kBmpInfoHeaderSize + 4 * entries + m_Header.SizeImage);
    LeWrite32(head + 10, kBmpFileHeaderSize + kBmpInfoHeaderSize + 4 * entries);
    FormatInfoHeader(m_Header, head + kBmpFileHeaderSize);

    // RgbQuad is four bytes in file order, so the table goes out as it lies in memory. The chain
    // stops at the first short write.
    return WriteAll(file, head, sizeof head) && WriteAll(file, m_ColorTable.data(), 4 * size_t(entries)) &&
           WriteAll(file, GetBits(), m_Header.SizeImage);
}

bool CBaseDIBObject::SaveFile(const char* name)
{
    if (!name || !*name || !m_HasHeader)
        return false;
    // Written beside the target and renamed over it once complete.
    const std::string target = name;
    const std::string temp = target + ".tmp";
    // Save is virtual: an override that writes another length fails the size comparison below, and
    // the target is then not replaced.
    const long long expected = static_cast<long long>(kBmpFileHeaderSize) + kBmpInfoHeaderSize +
                               4 * static_cast<long long>(m_ColorTable.size()) + m_Header.SizeImage;
    bool ok = false;
    try {
        StdFile file;
        file.Open(temp.c_str(), "wb");
        ok = Save(file);
        file.Close();
    } catch (const StdFileException&) {
        ok = false;
    }
    ok = ok && PlatFileSize(temp) == expected && PlatRenameFile(temp, target);
    if (!ok)
        PlatRemoveFile(temp);
    return ok;
}

bool CBaseDIBObject::ReadBits(_StdIO& file)
{
    // This may exceed pitch times rows when the file holds extra bytes after them.
    const uint32_t size = m_Header.SizeImage;
    if (!m_HasHeader || !GetBits() || GetBitsSize() < size)
        return false;
    return size == 0 || file.Read(GetBits(), 1, size) == size;
}

bool CBaseDIBObject::Load(_StdIO& file)
{
    FreeBits();
    FreeHeader();
    const long start = file.Tell();
    if (start < 0)
        return false;
    // Failures after this point go through here, so the position returns to the start and no
    // half-read header remains.
    const auto fail = [&] {
        file.Seek(start, 0);
        FreeBits();
        FreeHeader();
        return false;
    };

    // 1, 2: the two headers.
    uint8_t fileHeader[kBmpFileHeaderSize];
    if (file.Read(fileHeader, 1, sizeof fileHeader) != sizeof fileHeader || LeRead16(fileHeader) != kBmpFileType)
        return fail();
    const uint32_t bitsOffset = LeRead32(fileHeader + 10);
    uint8_t info[kBmpInfoHeaderSize];
    if (file.Read(info, 1, sizeof info) != sizeof info)
        return fail();
    BmpInfoHeader h = ParseInfoHeader(info);
    if (h.Size != kBmpInfoHeaderSize)
        return fail();

    // Only uncompressed pictures (bit fields for 16 and 32 bits) of a sane
    // shape.
    const bool bitFields = h.Compression == kBmpCompressionBitFields;
    if (!IsSupportedBitCount(h.BitCount) || h.Width <= 0 || h.Height == 0 || h.Height == INT32_MIN)
        return fail();
    if (h.Compression != kBmpCompressionRgb && !(bitFields && (h.BitCount == 16 || h.BitCount == 32)))
        return fail();

    // 3, 4: the colour entries the file holds, into a table of the size the
    // header's rule gives. A count larger than that table is damage.
    uint64_t entries = h.ClrUsed != 0 ? h.ClrUsed : (h.BitCount < 9 ? 1u << h.BitCount : 0);
    // The masks count as table entries. With bit fields a nonzero ClrUsed therefore gives more
    // than 3 and fails the comparison with the table size.
    if (bitFields)
        entries += 3;
    // Tested before the table is made, because ColorTableSize would return a damaged count
    // unchanged for 1- and 4-bit pictures.
    if (h.BitCount <= 8 && h.ClrUsed > (1u << h.BitCount))
        return fail();
    std::vector<RgbQuad> table(ColorTableSize(h));
    if (entries > table.size())
        return fail();
    if (entries != 0 && file.Read(table.data(), 4, static_cast<size_t>(entries)) != 4 * entries)
        return fail();

    // 5: an 8-bit table is always whole; the rest is the grey ramp.
    if (h.BitCount == 8 && entries < 256) {
        // With 16 entries in the file, 16 to 255 are filled in and the counts become 256, so a
        // later Save writes a header that fits its table.
        for (size_t i = static_cast<size_t>(entries); i < 256; ++i) {
            const uint8_t v = static_cast<uint8_t>(i);
            table[i] = {v, v, v, 0};
        }
        h.ClrUsed = 256;
        h.ClrImportant = 256;
    }

    // 6: the bits may lie elsewhere.
    if (bitsOffset != 0) {
        const long target = start + static_cast<long>(bitsOffset);
        if (file.Seek(target, 0) != target)
            return fail();
    }

    // 7: pitch, mask record, and the sizes the header may leave 0.
    const uint64_t pitch = RowPitch(h.BitCount, h.Width);
    const uint64_t imageSize = pitch * RowCount(h.Height);
    if (imageSize > kMaxImageBytes)
        return fail();
    ColorMaskRecord mask;
    if (bitFields) {
        const RgbQuad& g = table[1];
        const uint32_t green = static_cast<uint32_t>(g.Blue) | (static_cast<uint32_t>(g.Green) << 8) |
                               (static_cast<uint32_t>(g.Red) << 16) | (static_cast<uint32_t>(g.Reserved) << 24);
        // The green mask decides between the 16-bit layouts: 0x07E0 means 5-6-5, another value is
        // taken as 5-5-5.
        if (h.BitCount == 16)
            mask = *FindColorMask(green == 0x07E0 ? kColorMask565 : kColorMask555);
        else
            mask = *FindColorMask(kColorMask888);
    }
    if (h.SizeImage == 0)
        h.SizeImage = static_cast<uint32_t>(imageSize);
    if (h.ClrUsed == 0)
        h.ClrUsed = h.BitCount <= 8 ? 1u << h.BitCount : 0;
    // Fewer bytes than the rows need, or more than the file still holds.
    const long here = file.Tell();
    const long length = file.GetLength();
    // Checked before allocation, so a damaged size cannot ask for more memory than the file has
    // bytes. A SizeImage larger than the rows need is accepted.
    if (h.SizeImage < imageSize || here < 0 || length < here ||
        static_cast<uint64_t>(length - here) < h.SizeImage)
        return fail();

    // Set before the bits are read, as ReadBits takes its count from m_Header. If that fails,
    // fail() clears header, table and pitch again.
    m_Header = h;
    m_ColorTable = std::move(table);
    m_Pitch = static_cast<uint32_t>(pitch);
    m_ColorMask = mask;
    m_HasHeader = true;
    if (!AllocBits(h.SizeImage) || !ReadBits(file))
        return fail();
    return true;
}
