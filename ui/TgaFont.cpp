/*
 * Turns a scrambled colour-mapped picture into a glyph texture and draws text from it, one quad a
 * character. Loading reads the file, unscrambles it, decodes it into 32-bit texels and hands those
 * to the device. Drawing and measuring both map characters through SheetCode and take their
 * advances from the same width table, so the two agree at scale 1. Measuring works without a
 * texture; drawing needs both a texture and a device.
 */
#include "ui/TgaFont.h"

#include "Common/LittleEndian.h"
#include "platform/PlatPath.h"

#include <array>
#include <cstdio>

namespace {

constexpr int32_t kCellSize = 16;
constexpr char16_t kFirstCode = 32;
constexpr char16_t kLineHeightCode = 127;
constexpr char16_t kStandInCode = u'*';

// Advances in pixels of the codes 32 to 127, one row a font; the entry of
// code 127 is the line height.
constexpr uint8_t kWidthTable[1][96] = {{
    3, 6, 5, 8, 8, 13, 9, 4, 5, 5, 8, 8, 4, 7, 7, 7,     // 32-47
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 4, 8, 7, 8, 8,      // 48-63
    12, 8, 7, 8, 8, 6, 6, 9, 8, 5, 6, 8, 6, 10, 9, 9,    // 64-79
    7, 9, 7, 6, 8, 9, 8, 12, 8, 8, 8, 4, 8, 4, 9, 8,     // 80-95
    5, 7, 7, 6, 8, 7, 5, 8, 7, 4, 5, 6, 4, 11, 7, 7,     // 96-111
    7, 7, 5, 5, 5, 7, 7, 10, 7, 7, 7, 6, 4, 6, 10, 13,   // 112-127
}};

// Codes outside the sheet, control codes among them, stand as "*".
char16_t SheetCode(char16_t code)
{
    // The result lies in 32 to 127, which keeps every table index built from it within 0 to 95.
    return code < kFirstCode || code >= 128 ? kStandInCode : code;
}

} // namespace

uint8_t TextureFontScrambleKey(size_t position)
{
    // The unsigned products wrap at 32 bits and the key depends on that. A change to any constant
    // or shift here makes existing font files unreadable.
    uint32_t x = static_cast<uint32_t>(position) * 0x9E3779B1u + 0x7F4A7C15u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    return static_cast<uint8_t>(x >> 8);
}

void ScrambleTextureFont(uint8_t* bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        bytes[i] ^= TextureFontScrambleKey(i);
}

bool DecodeTgaFontPicture(const uint8_t* bytes, size_t size, TgaFontPicture& picture)
{
    constexpr size_t kHeaderSize = 18;
    // This check comes first because the header reads below and the later subtraction from size
    // both need at least 18 bytes.
    if (size < kHeaderSize)
        return false;
    const uint8_t idLength = bytes[0];
    const uint8_t colourMapType = bytes[1];
    const uint8_t imageType = bytes[2];
    const uint16_t mapLength = LeRead16(bytes + 5);
    const uint8_t entryBits = bytes[7];
    const uint16_t width = LeRead16(bytes + 12);
    const uint16_t height = LeRead16(bytes + 14);
    const uint8_t pixelBits = bytes[16];
    // The colour map is read from right after the header, so there may be no
    // image id; the picture must be uncompressed and colour-mapped with 8-bit
    // indices.
    if (idLength != 0 || colourMapType != 1 || imageType != 1 || pixelBits != 8)
        return false;
    // The upper bound of 256 keeps the palette loop inside its fixed array.
    if (mapLength == 0 || mapLength > 256 || (entryBits != 24 && entryBits != 32))
        return false;
    if (width == 0 || height == 0)
        return false;
    const size_t entryBytes = entryBits / 8u;
    const size_t mapBytes = static_cast<size_t>(mapLength) * entryBytes;
    const size_t pixelCount = static_cast<size_t>(width) * height;
    // A map of 256 four-byte entries and a 256 x 256 picture need 1024 + 65536 = 66560 bytes after
    // the header. Bytes left over behind the pixels are accepted.
    if (mapBytes + pixelCount > size - kHeaderSize)
        return false;

    // Entries beyond the map stay 0, so a pixel index past mapLength becomes a fully transparent
    // texel.
    std::array<uint32_t, 256> palette{};
    const uint8_t* map = bytes + kHeaderSize;
    for (size_t i = 0; i < mapLength; ++i) {
        const uint8_t* e = map + i * entryBytes;
        // The entry bytes run blue, green, red and, with 32 bits, alpha, which in this order form
        // an A8R8G8B8 word. A 24-bit entry has no alpha and is made opaque.
        if (entryBits == 32)
            palette[i] = static_cast<uint32_t>(e[0]) | (static_cast<uint32_t>(e[1]) << 8) |
                         (static_cast<uint32_t>(e[2]) << 16) | (static_cast<uint32_t>(e[3]) << 24);
        else
            palette[i] = static_cast<uint32_t>(e[0]) | (static_cast<uint32_t>(e[1]) << 8) |
                         (static_cast<uint32_t>(e[2]) << 16) | 0xFF000000u;
    }

    picture.Width = width;
    picture.Height = height;
    picture.Texels.resize(pixelCount);
    const uint8_t* pixels = map + mapBytes;
    for (size_t r = 0; r < height; ++r) {
        // Flips the picture: with 256 rows, target row 0 is read from stored row 255.
        const uint8_t* source = pixels + (height - 1 - r) * static_cast<size_t>(width);
        uint32_t* target = picture.Texels.data() + r * width;
        for (size_t c = 0; c < width; ++c)
            target[c] = palette[source[c]];
    }
    return true;
}

CTgaFont::CTgaFont(ITextureFontDevice* device) : m_Device(device) {}

CTgaFont::~CTgaFont()
{
    ReleaseTexture();
}

TextExtent CTgaFont::GetCharSize(char16_t code) const
{
    const auto& row = kWidthTable[m_FontRow];
    return {row[SheetCode(code) - kFirstCode], row[kLineHeightCode - kFirstCode]};
}

TextExtent CTgaFont::GetTextExtent(const char16_t* text) const
{
    if (!text)
        return {};
    const auto& row = kWidthTable[m_FontRow];
    int32_t width = 0;
    // There is no line breaking: a newline measures as "*", and the height is one line even for an
    // empty text.
    for (const char16_t* p = text; *p; ++p)
        width += row[SheetCode(*p) - kFirstCode];
    return {width, row[kLineHeightCode - kFirstCode]};
}

void CTgaFont::Reset()
{
    // Nothing else refers to the texture, so it is freed rather than lost.
    m_Texture.reset();
    m_TextureWidth = 0;
    m_TextureHeight = 0;
    m_CellWidth = 0;
    m_CellHeight = 0;
}

void CTgaFont::ReleaseTexture()
{
    // Only the texture goes; the texture and cell sizes stay until Reset or the next successful
    // decode.
    m_Texture.reset();
}

TgaGlyphRect CTgaFont::GetGlyphRect(char16_t code) const
{
    // "A" is 65 - 32 = 33, so column 1 and row 2, giving the cell (16, 32) to (32, 48). The code
    // is not mapped here; DrawFontText passes it through SheetCode first.
    const int32_t i = static_cast<int32_t>(code) - kFirstCode;
    TgaGlyphRect rect;
    rect.Left = (i % 16) * kCellSize;
    rect.Top = (i / 16) * kCellSize;
    rect.Right = rect.Left + kCellSize;
    rect.Bottom = rect.Top + kCellSize;
    return rect;
}

bool CTgaFont::DrawText(const char16_t* text, float x, float y, uint32_t colour, float scaleX, float scaleY)
{
    if (!m_Texture || !text)
        return false;
    DrawFontText(this, colour, x, y, text, m_Texture.get(), scaleX, scaleY);
    return true;
}

bool LoadTgaFont(const char* fileName, CTgaFont* font)
{
    if (!font)
        return false;
    // Whatever happens, the old texture goes.
    font->ReleaseTexture();

    FILE* file = PlatFOpen(fileName ? fileName : "", "rb");
    if (!file)
        return false;
    std::vector<uint8_t> bytes(kTgaFontMaxFileSize);
    const size_t size = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    // The buffer is exactly as large as the limit, so a completely filled one means a file of that
    // size or more.
    if (size >= kTgaFontMaxFileSize)
        return false;
    ScrambleTextureFont(bytes.data(), size);

    TgaFontPicture picture;
    if (!DecodeTgaFontPicture(bytes.data(), size, picture))
        return false;
    // The sizes are stored before the device is needed, so they remain set even when no texture
    // can be made.
    font->m_TextureWidth = picture.Width;
    font->m_TextureHeight = picture.Height;
    font->m_CellWidth = kCellSize;
    font->m_CellHeight = kCellSize;
    if (!font->m_Device)
        return false;
    // The texels are freed when this function returns, so the device has to fill the texture
    // during the call.
    font->m_Texture = font->m_Device->CreateFontTexture(picture.Width, picture.Height, picture.Texels.data());
    return font->m_Texture != nullptr;
}

bool DrawFontText(const CTgaFont* font, uint32_t colour, float x, float y, const char16_t* text,
                  IFontTexture* texture, float scaleX, float scaleY)
{
    if (!text || !texture || !font || !font->GetDevice())
        return false;
    // Texel centres: the quads start half a pixel up and to the left.
    x -= 0.5f;
    y -= 0.5f;
    const float cellWidth = static_cast<float>(font->GetCellWidth());
    const float cellHeight = static_cast<float>(font->GetCellHeight());
    const float w = cellWidth * scaleX;
    const float h = cellHeight * scaleY;
    const float textureWidth = static_cast<float>(font->GetTextureWidth());
    const float textureHeight = static_cast<float>(font->GetTextureHeight());
    for (const char16_t* p = text; *p; ++p) {
        const char16_t code = SheetCode(*p);
        const TgaGlyphRect rect = font->GetGlyphRect(code);
        const int32_t advance = font->GetCharSize(code).Width;
        // On a 256 x 256 sheet "A" spans u 0.0625 to 0.125 and v 0.125 to 0.1875. The scales
        // change only the size on screen, not the part of the sheet that is sampled.
        const float u0 = static_cast<float>(rect.Left) / textureWidth;
        const float v0 = static_cast<float>(rect.Top) / textureHeight;
        const float u1 = u0 + cellWidth / textureWidth;
        const float v1 = v0 + cellHeight / textureHeight;
        const TgaFontVertex quad[4] = {
            {x, y, 0.0f, 1.0f, colour, u0, v0},
            {x + w, y, 0.0f, 1.0f, colour, u1, v0},
            {x, y + h, 0.0f, 1.0f, colour, u0, v1},
            {x + w, y + h, 0.0f, 1.0f, colour, u1, v1},
        };
        font->GetDevice()->DrawFontQuad(texture, quad);
        // The pen moves by the advance, not by the cell: "A" at scale 2 draws 32 pixels wide but
        // moves on 16, so neighbouring quads overlap.
        x += static_cast<float>(advance) * scaleX;
    }
    return true;
}
