#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class _StdIO;

// The headers of a BMP file, in memory form (the file stores them
// little-endian, without padding).
constexpr uint16_t kBmpFileType = 0x4D42; // "BM"
constexpr uint32_t kBmpFileHeaderSize = 14;
constexpr uint32_t kBmpInfoHeaderSize = 40;
constexpr uint32_t kBmpCompressionRgb = 0;
constexpr uint32_t kBmpCompressionBitFields = 3;

struct BmpInfoHeader {
    uint32_t Size = 0;
    int32_t Width = 0;
    int32_t Height = 0; // positive: rows stored bottom-up; negative: top-down
    uint16_t Planes = 0;
    uint16_t BitCount = 0;
    uint32_t Compression = 0;
    uint32_t SizeImage = 0;
    int32_t XPelsPerMeter = 0;
    int32_t YPelsPerMeter = 0;
    uint32_t ClrUsed = 0;
    uint32_t ClrImportant = 0;
};

// One colour-table entry, in file order.
struct RgbQuad {
    uint8_t Blue = 0;
    uint8_t Green = 0;
    uint8_t Red = 0;
    uint8_t Reserved = 0;
};
static_assert(sizeof(RgbQuad) == 4);

// One entry of a logical palette, the form SetPalette takes.
struct PaletteEntry {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    uint8_t Flags = 0;
};

// The bit-field layouts of 16- and 32-bit bitmaps.
enum ColorMaskKind : uint32_t {
    kColorMaskNone = 0,
    kColorMask555 = 1,
    kColorMask565 = 2,
    kColorMask888 = 3,
};

struct ColorMaskRecord {
    uint32_t Kind = kColorMaskNone;
    uint8_t BitCount = 0;
    uint8_t RedMax = 0, GreenMax = 0, BlueMax = 0;
    uint8_t RedBits = 0, GreenBits = 0, BlueBits = 0;
    uint8_t RedShift = 0, GreenShift = 0, BlueShift = 0;

    // Each channel's mask: its maximum shifted into place.
    uint32_t RedMask() const { return static_cast<uint32_t>(RedMax) << RedShift; }
    uint32_t GreenMask() const { return static_cast<uint32_t>(GreenMax) << GreenShift; }
    uint32_t BlueMask() const { return static_cast<uint32_t>(BlueMax) << BlueShift; }
};

// The three built-in records: 5-6-5, 5-5-5, 8-8-8.
extern const ColorMaskRecord g_ColorMaskTable[3];
// The built-in record of a kind, or null.
const ColorMaskRecord* FindColorMask(uint32_t kind);

// A device-independent bitmap: the info header with its colour table, the
// pixel bits and the row pitch, with BMP reading and writing. The children
// decide where the bits live (CDIB, CDIBSection). Every operation returns
// false on failure and throws nothing; a failed Load or Create leaves the
// object without header and bits.
class CBaseDIBObject {
public:
    CBaseDIBObject() = default;
    CBaseDIBObject(const CBaseDIBObject&) = delete;
    CBaseDIBObject& operator=(const CBaseDIBObject&) = delete;
    virtual ~CBaseDIBObject() = default;

    // Copies colour entries from another bitmap.
    virtual bool CopyColorTable(const CBaseDIBObject& other) = 0;
    // Mode 1: sets the colour table from the palette's entries.
    virtual bool SetPalette(std::span<const PaletteEntry> palette, int mode) = 0;
    // Brings the header's colour table up to date with the bits' own.
    virtual bool SyncColorTable() { return true; }
    // Writes a BMP file: the 14-byte file header, the info header with its
    // colour table, the SizeImage bytes of bits.
    virtual bool Save(_StdIO& file);
    // Saves to a file of that name; the file appears whole or not at all.
    virtual bool SaveFile(const char* name);
    // Makes the header (and default colour table) of a bitmap; the bits are
    // not allocated here. Bit counts 1, 4, 8, 16, 24 and 32; 16 and 32 use
    // bit fields when the object's colour mask record has that bit count.
    virtual bool Create(int bitCount, int width, int height);
    // Reads a BMP file from the current position, header and bits. On
    // failure the position is back where it was.
    virtual bool Load(_StdIO& file);
    // Reads SizeImage bytes into the bits; true when all came.
    virtual bool ReadBits(_StdIO& file);
    virtual bool AllocBits(uint32_t size) = 0;
    virtual void FreeBits() = 0;

    // The number of colour-table entries a header has room for: 1- and 4-bit:
    // ClrUsed, or 2 to the bit count when it is 0; 8-bit: 256; 16- and
    // 32-bit: 3 (the masks) with bit fields, else 0; 24-bit: 0.
    static uint32_t ColorTableSize(const BmpInfoHeader& header);

    bool HasHeader() const { return m_HasHeader; }
    const BmpInfoHeader& GetHeader() const { return m_Header; }
    std::span<RgbQuad> GetColorTable() { return m_ColorTable; }
    std::span<const RgbQuad> GetColorTable() const { return m_ColorTable; }
    // True when the colour table holds only the three bit-field masks.
    bool HasOnlyMasks() const;
    // The masks of a bit-field bitmap (entries 0, 1, 2 as 32-bit values).
    uint32_t GetMask(int index) const;

    uint8_t* GetBits() { return m_Bits; }
    const uint8_t* GetBits() const { return m_Bits; }
    uint32_t GetBitsSize() const { return m_BitsSize; }
    uint32_t GetPitch() const { return m_Pitch; }
    int32_t GetWidth() const { return m_Header.Width; }
    // The number of rows, whatever the storage order.
    int32_t GetHeight() const { return m_Header.Height < 0 ? -m_Header.Height : m_Header.Height; }
    int GetBitCount() const { return m_Header.BitCount; }
    // Row y counted from the top of the picture; null without bits or
    // outside the picture.
    uint8_t* GetRow(int32_t y);
    const uint8_t* GetRow(int32_t y) const;

    const ColorMaskRecord& GetColorMask() const { return m_ColorMask; }
    // The record Create uses for 16- and 32-bit bitmaps.
    void SetColorMask(const ColorMaskRecord& mask) { m_ColorMask = mask; }

protected:
    void FreeHeader();
    // The bits' storage, for AllocBits and FreeBits.
    void SetBitsPointer(uint8_t* bits, uint32_t size)
    {
        m_Bits = bits;
        m_BitsSize = size;
    }

    bool m_HasHeader = false;
    BmpInfoHeader m_Header;
    std::vector<RgbQuad> m_ColorTable;
    uint32_t m_Pitch = 0;
    ColorMaskRecord m_ColorMask;

private:
    uint8_t* m_Bits = nullptr;
    uint32_t m_BitsSize = 0;
};
