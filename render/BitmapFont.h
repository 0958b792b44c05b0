#pragma once
#include "render/BitmapFontFile.h"
#include "render/BitmapFontSink.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// A rectangle of screen pixels: left and top inside, right and bottom the
// edges past the last column and row.
struct TextRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

// Alignments of CBitmapFont::DrawTextAligned; any other value is left.
constexpr int kTextAlignLeft = 0;
constexpr int kTextAlignCentre = 1;
constexpr int kTextAlignRight = 2;

// Number of font slots: which of the interface's seven bitmap fonts a font
// stands for. Slots 3 to 6 space their characters by built-in width tables.
constexpr int kBitmapFontSlotCount = 7;

// A proportional anti-aliased font of pre-rendered glyph pages, loaded from a
// bitmap font file. Measures and lays out UTF-16 text on the CPU and hands
// the glyphs, as screen-space quads, to the sink it was loaded with.
class CBitmapFont {
public:
    CBitmapFont();
    ~CBitmapFont();
    CBitmapFont(const CBitmapFont&) = delete;
    CBitmapFont& operator=(const CBitmapFont&) = delete;

    // Loads the font file at `path` (a Windows-style name such as
    // "Data\bmf\fg01.bin"); the pages become textures of `effect`. Without an
    // effect the font measures and lays out but draws nothing. Releases
    // earlier content first. False, with the font empty, when the file does
    // not open or is damaged or a page texture cannot be made. A read error
    // of the file throws StdFileException.
    bool LoadFont(const char* path, IBitmapFontSink* effect);
    // The font is empty afterwards.
    void Release();

    // Values not greater than 0 become 0.
    void SetScale(float horizontal, float vertical);
    // The glyph of the code, or null when the font lacks it.
    const BitmapGlyphRecord* FindGlyph(char16_t code) const;
    // The record that stands for every code the font lacks.
    const BitmapGlyphRecord* GetDefaultGlyph() const { return m_DefaultGlyph; }
    // Advance in pixels of the glyph when `next` follows it (0 at the end).
    float GetGlyphAdvance(const BitmapGlyphRecord* glyph, char16_t next) const;

    // One or more lines (line feeds start a new one) from the top-left (x, y).
    void DrawText(int32_t x, int32_t y, const char16_t* text);
    // Word-wrapped at the rectangle's right edge, aligned in it.
    void DrawTextAligned(const TextRect& rect, const char16_t* text, int alignment);
    // Size of the text wrapped at `wrapWidth`; with `stopAtLineFeed` only the
    // first line. A null text leaves the outputs alone.
    void MeasureText(const char16_t* text, float wrapWidth, float* width, float* height, int32_t stopAtLineFeed);
    // Width of the first `count` characters (count <= 0 or >= the length: all).
    float MeasureString(const char16_t* text, int32_t count);
    // start < 0: the character boundary nearest to the x position `width`.
    // start >= 0: the number of characters of the line that begins at
    // `start` and fits `width`, broken after a word.
    int32_t FitChars(const char16_t* text, int32_t start, float width);

    // Bracket any number of glyph draws; batches nest, and only the outermost
    // begins and ends the effect.
    void BeginBatch();
    void EndBatch();
    int32_t GetBatchDepth() const { return m_BatchDepth; }

    IBitmapFontSink* GetEffect() const { return m_Effect; }
    const BitmapFontHeader& GetHeader() const { return m_Header; }
    int32_t GetGlyphCount() const { return m_GlyphCount; }
    int32_t GetGlyphsPerPage() const { return m_GlyphsPerPage; }
    int32_t GetPageCount() const { return m_PageCount; }
    int32_t GetFontSlot() const { return m_FontSlot; }
    void SetFontSlot(int32_t slot) { m_FontSlot = slot; }
    float GetPageSize() const { return m_PageSize; }
    float GetCellWidth() const { return m_CellWidth; }
    float GetCellHeight() const { return m_CellHeight; }
    float GetScaleX() const { return m_ScaleX; }
    float GetScaleY() const { return m_ScaleY; }
    float GetFullAdvance() const { return m_FullAdvance; }
    float GetHalfAdvance() const { return m_HalfAdvance; }
    // Texture u of the left edge of column i (0 to columns), v of the top
    // edge of row j (0 to rows).
    float GetColumnEdge(int i) const { return m_ColumnEdges[static_cast<size_t>(i)]; }
    float GetRowEdge(int j) const { return m_RowEdges[static_cast<size_t>(j)]; }

private:
    const BitmapGlyphRecord* GlyphOrDefault(char16_t code) const;
    void DrawGlyph(const BitmapGlyphRecord* glyph, float penX, float penY);
    void ReserveScratch(size_t entries);

    IBitmapFontSink* m_Effect = nullptr;
    BitmapFontHeader m_Header{0, 0, 0, 0, 0, 0, 0};
    std::vector<BitmapGlyphRecord> m_Glyphs;
    BitmapGlyphRecord m_IdeographicSpace{0x3000, 255, 255, 255, kGlyphBlank};
    BitmapGlyphRecord m_Space{0x0020, 255, 255, 255, kGlyphHalfWidth | kGlyphBlank};
    std::vector<float> m_ColumnEdges;
    std::vector<float> m_RowEdges;
    int32_t m_GlyphCount = 0;
    int32_t m_GlyphsPerPage = 0;
    int32_t m_PageCount = 0;
    int32_t m_FontSlot = 0;
    float m_PageSize = 0.0f;
    float m_CellWidth = 0.0f;
    float m_CellHeight = 0.0f;
    float m_ScaleX = 1.0f;
    float m_ScaleY = 1.0f;
    float m_FullAdvance = 0.0f;
    float m_HalfAdvance = 0.0f;
    std::vector<std::unique_ptr<IFontTexture>> m_Pages;
    IFontTexture* m_CurrentTexture = nullptr;
    std::unordered_map<uint16_t, BitmapGlyphRecord*> m_GlyphMap;
    int32_t m_BatchDepth = 0;
    const BitmapGlyphRecord* m_DefaultGlyph = &m_IdeographicSpace;
    std::vector<const BitmapGlyphRecord*> m_Scratch;
};
