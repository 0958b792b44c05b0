#pragma once
#include "ui/TextureFontDevice.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The texture font: a fixed grid of 16 x 16 glyph cells on one texture, made
// from a colour-mapped TGA picture, with the advance of every character taken
// from a width table built into the program. It knows the printable ASCII
// characters; every other code draws and measures as "*".

struct TextExtent {
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const TextExtent&) const = default;
};

struct TgaGlyphRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

// The texture font file "Data\fm.bin" is stored scrambled: every byte XORed
// with a value derived from its position in the file alone. Scrambling twice
// gives the bytes back.
uint8_t TextureFontScrambleKey(size_t position);
void ScrambleTextureFont(uint8_t* bytes, size_t size);

// Files of this size or more are refused.
constexpr size_t kTgaFontMaxFileSize = 102400;

// An unscrambled TGA picture, checked and turned into texels.
struct TgaFontPicture {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint32_t> Texels; // A8R8G8B8, rows top first
};

// Reads the picture from the unscrambled file bytes: an uncompressed
// colour-mapped TGA without an image id, a colour map of 1 to 256 entries of
// 24 or 32 bits, 8-bit indices, rows bottom first. False when the header
// says otherwise or the map and the pixels do not fit the file.
bool DecodeTgaFontPicture(const uint8_t* bytes, size_t size, TgaFontPicture& picture);

class CTgaFont {
public:
    explicit CTgaFont(ITextureFontDevice* device = nullptr);
    CTgaFont(const CTgaFont&) = delete;
    CTgaFont& operator=(const CTgaFont&) = delete;

    // Releases the texture.
    virtual ~CTgaFont();
    // (advance of the code, line height 13).
    virtual TextExtent GetCharSize(char16_t code) const;
    // (sum of the advances, 13); a null text measures (0, 0).
    virtual TextExtent GetTextExtent(const char16_t* text) const;
    // Texture, texture size and cell size back to nothing.
    virtual void Reset();
    virtual void ReleaseTexture();
    // The cell of the code on the texture, in texels.
    virtual TgaGlyphRect GetGlyphRect(char16_t code) const;

    // Draws with DrawFontText; false without a texture or a text.
    bool DrawText(const char16_t* text, float x, float y, uint32_t colour, float scaleX, float scaleY);

    ITextureFontDevice* GetDevice() const { return m_Device; }
    IFontTexture* GetTexture() const { return m_Texture.get(); }
    int32_t GetTextureWidth() const { return m_TextureWidth; }
    int32_t GetTextureHeight() const { return m_TextureHeight; }
    int32_t GetCellWidth() const { return m_CellWidth; }
    int32_t GetCellHeight() const { return m_CellHeight; }

private:
    friend bool LoadTgaFont(const char* fileName, CTgaFont* font);

    int32_t m_FontRow = 0;
    std::unique_ptr<IFontTexture> m_Texture;
    int32_t m_TextureWidth = 0;
    int32_t m_TextureHeight = 0;
    int32_t m_CellWidth = 0;
    int32_t m_CellHeight = 0;
    ITextureFontDevice* m_Device = nullptr;
};

// Loads the glyph sheet from the scrambled file into a texture of the font's
// device. False, with the font holding no texture, when the file is missing,
// too large or damaged, or the texture cannot be made.
bool LoadTgaFont(const char* fileName, CTgaFont* font);

// Draws the text as one quad a character from (x, y), the top-left of the
// first cell, with every vertex in `colour` and the cells scaled. False for
// a null text or texture.
bool DrawFontText(const CTgaFont* font, uint32_t colour, float x, float y, const char16_t* text,
                  IFontTexture* texture, float scaleX, float scaleY);
