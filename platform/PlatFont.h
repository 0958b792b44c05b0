#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A system font opened by the name and size the engine asks for, and the
// glyph images it renders. Stands in for the window system's font calls: the
// engine names its faces as a Windows machine knows them ("ＭＳ ゴシック",
// "Verdana") and gives sizes and weights in those terms; this layer maps them
// onto the fonts installed here and renders with FreeType.

// Character sets of a font request.
constexpr int kPlatFontCharsetAnsi = 0;
constexpr int kPlatFontCharsetShiftJis = 128;

struct PlatFontRequest {
    std::string FaceName;  // UTF-8
    int CharHeight = 0;    // character height in pixels (the em, without internal leading)
    int Weight = 400;      // 100 thin .. 400 normal .. 700 bold .. 900
    int Charset = kPlatFontCharsetAnsi;
    bool Antialiased = true; // false: every pixel is fully covered or empty
};

// Whole-pixel metrics of the opened size.
struct PlatFontMetrics {
    int Ascent = 0;       // baseline below the top of a line
    int Descent = 0;      // lowest pixel row below the baseline
    int Height = 0;       // Ascent + Descent: the line height
    int MaxCharWidth = 0; // advance of the widest character of the font
};

// One rendered glyph: Width x Rows coverage bytes, top row first, 0 empty to
// 255 fully covered. Left is the first column's offset from the pen, Top the
// first row's height above the baseline (positive up).
struct PlatGlyphImage {
    int Width = 0;
    int Rows = 0;
    int Left = 0;
    int Top = 0;
    int Advance = 0; // whole pixels
    std::vector<uint8_t> Coverage;
};

class PlatFont {
public:
    virtual ~PlatFont() = default;

    // Opens the installed font that best stands for the request, or returns
    // null when none can be opened or the size is not positive.
    static std::unique_ptr<PlatFont> Open(const PlatFontRequest& request);

    virtual const PlatFontMetrics& GetMetrics() const = 0;
    // The family and the file of the font that was chosen.
    virtual const std::string& GetFamilyName() const = 0;
    virtual const std::string& GetFilePath() const = 0;
    // True when the font has its own glyph for the code.
    virtual bool HasGlyph(char32_t code) const = 0;
    // Renders the code (the font's missing-glyph shape when it lacks it).
    // False when the glyph cannot be rendered; the image is then empty.
    virtual bool RenderGlyph(char32_t code, PlatGlyphImage& image) = 0;
};

// The installed families that stand for a Windows face name, most wanted
// first. A name without a stand-in of its own is looked for as it is.
std::vector<std::string> PlatFontSubstitutes(const std::string& faceName);
