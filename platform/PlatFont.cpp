/*
 * Turns a font request into a rendering font in two stages. PlatFont::Open asks fontconfig, under
 * a lock, for the best file, face index and need for drawn bold; FreeTypeFont then opens that file
 * with a FreeType library and face of its own. Rendering reuses the face's single glyph slot, so
 * one font must not be used by two threads at once.
 */
#include "platform/PlatFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace {

// Windows faces the engine names, and the installed families that stand for
// them here, most wanted first.
struct FaceSubstitute {
    const char* WindowsName;
    std::vector<std::string> Families;
};

const std::vector<FaceSubstitute>& FaceSubstitutes()
{
    static const std::vector<std::string> japaneseGothic = {
        "IPAGothic", "IPAexGothic", "Noto Sans CJK JP", "Noto Sans JP", "VL Gothic", "TakaoGothic",
    };
    static const std::vector<FaceSubstitute> table = {
        {"ＭＳ ゴシック", japaneseGothic},
        {"MS Gothic", japaneseGothic},
        {"ＭＳ Ｐゴシック", {"IPAPGothic", "IPAexGothic", "Noto Sans CJK JP", "VL PGothic"}},
        {"Verdana", {"DejaVu Sans", "Verdana", "Bitstream Vera Sans"}},
    };
    return table;
}

// Fontconfig's configuration: loading it scans the installed fonts, so it
// happens once; it is dropped, with fontconfig's own caches, at exit.
FcConfig* g_FontConfig = nullptr;

// The configuration belongs to this code, so it is destroyed here, before FcFini tears down the
// rest of fontconfig.
void ReleaseFontConfig()
{
    if (g_FontConfig)
        FcConfigDestroy(g_FontConfig);
    g_FontConfig = nullptr;
    FcFini();
}

FcConfig* FontConfig()
{
    static std::once_flag once;
    // Runs once even if loading fails: the pointer then stays null and later font requests fail
    // without another scan.
    std::call_once(once, [] {
        g_FontConfig = FcInitLoadConfigAndFonts();
        if (g_FontConfig)
            std::atexit(ReleaseFontConfig);
    });
    return g_FontConfig;
}

std::mutex& FontConfigMutex()
{
    static std::mutex mutex;
    return mutex;
}

// FreeType measures in 1/64 pixel; this rounds up to whole pixels: 64 gives 1, 65 gives 2.
int CeilPixels(FT_Pos value)
{
    return static_cast<int>((value + 63) >> 6);
}

class FreeTypeFont final : public PlatFont {
public:
    // The face goes before the library that owns it. The tests cover an Open that stopped halfway.
    ~FreeTypeFont() override
    {
        if (m_Face)
            FT_Done_Face(m_Face);
        if (m_Library)
            FT_Done_FreeType(m_Library);
    }

    bool Open(const std::string& file, int index, const std::string& family, bool embolden,
              const PlatFontRequest& request)
    {
        m_FilePath = file;
        m_FamilyName = family;
        m_Embolden = embolden;
        m_Antialiased = request.Antialiased;
        if (FT_Init_FreeType(&m_Library) != 0) {
            // Nulled so that the destructor does not release a handle that was never made.
            m_Library = nullptr;
            return false;
        }
        if (FT_New_Face(m_Library, file.c_str(), index, &m_Face) != 0) {
            m_Face = nullptr;
            return false;
        }
        FT_Select_Charmap(m_Face, FT_ENCODING_UNICODE);
        // A width of 0 means the same as the height.
        if (FT_Set_Pixel_Sizes(m_Face, 0, static_cast<FT_UInt>(request.CharHeight)) != 0)
            return false;
        const FT_Size_Metrics& size = m_Face->size->metrics;
        m_Metrics.Ascent = CeilPixels(size.ascender);
        // FreeType gives the descender as negative below the baseline, so it is negated before
        // rounding up: -200 becomes 200, then 4 pixels.
        m_Metrics.Descent = CeilPixels(-size.descender);
        m_Metrics.Height = m_Metrics.Ascent + m_Metrics.Descent;
        // A drawn-bold face is a pixel wider, as its characters are.
        m_Metrics.MaxCharWidth = CeilPixels(size.max_advance) + (m_Embolden ? 1 : 0);
        return m_Metrics.Height > 0 && m_Metrics.MaxCharWidth > 0;
    }

    const PlatFontMetrics& GetMetrics() const override { return m_Metrics; }
    const std::string& GetFamilyName() const override { return m_FamilyName; }
    const std::string& GetFilePath() const override { return m_FilePath; }

    // Index 0 is the font's missing-glyph shape.
    bool HasGlyph(char32_t code) const override { return FT_Get_Char_Index(m_Face, code) != 0; }

    bool RenderGlyph(char32_t code, PlatGlyphImage& image) override
    {
        image = PlatGlyphImage{};
        const FT_UInt index = FT_Get_Char_Index(m_Face, code);
        // Smooth rendering skips embedded bitmaps so that outlines are used; the mono mode may
        // still get a bitmap from the font.
        FT_Int32 flags = m_Antialiased ? (FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) : FT_LOAD_TARGET_MONO;
        if (FT_Load_Glyph(m_Face, index, flags) != 0)
            return false;
        FT_GlyphSlot slot = m_Face->glyph;
        // Embedded bitmaps have no outline to widen and keep their weight and advance.
        if (m_Embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            // One pixel wider strokes, as a drawn-bold face of the window
            // system has.
            FT_Outline_EmboldenXY(&slot->outline, 64, 0);
            // 64 units are one pixel, matching the pixel added to MaxCharWidth in Open.
            slot->advance.x += 64;
        }
        // An embedded bitmap is already an image and needs no rendering.
        if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
            FT_Render_Glyph(slot, m_Antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
            return false;
        const FT_Bitmap& bitmap = slot->bitmap;
        image.Width = static_cast<int>(bitmap.width);
        image.Rows = static_cast<int>(bitmap.rows);
        image.Left = slot->bitmap_left;
        image.Top = slot->bitmap_top;
        // Rounds to the nearest pixel: 600 gives 9, 608 gives 10.
        image.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
        // A blank glyph such as a space may have no pixels; it still succeeds and carries its
        // advance.
        image.Coverage.assign(static_cast<size_t>(image.Width) * image.Rows, 0);
        for (int y = 0; y < image.Rows; ++y) {
            // Rows are stepped by pitch, not width, because FreeType may pad them.
            const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
            uint8_t* out = image.Coverage.data() + static_cast<size_t>(y) * image.Width;
            for (int x = 0; x < image.Width; ++x) {
                switch (bitmap.pixel_mode) {
                case FT_PIXEL_MODE_MONO:
                    // Eight pixels to a byte, leftmost in the high bit: x = 10 reads byte 1 with
                    // mask 0x20.
                    out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                    break;
                case FT_PIXEL_MODE_GRAY: {
                    // Scales the bitmap's own range to 0..255: with 16 grays, 8 becomes 136 and 15
                    // becomes 255.
                    const int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
                    out[x] = static_cast<uint8_t>(row[x] * 255 / levels);
                    if (!m_Antialiased)
                        out[x] = out[x] >= 128 ? 255 : 0;
                    break;
                }
                default:
                    return false;
                }
            }
        }
        return true;
    }

private:
    FT_Library m_Library = nullptr;
    FT_Face m_Face = nullptr;
    PlatFontMetrics m_Metrics;
    std::string m_FamilyName;
    std::string m_FilePath;
    bool m_Embolden = false;
    bool m_Antialiased = true;
};

} // namespace

std::vector<std::string> PlatFontSubstitutes(const std::string& faceName)
{
    // Names must match byte for byte, so "ms gothic" finds no entry and is returned unchanged.
    for (const auto& entry : FaceSubstitutes())
        if (faceName == entry.WindowsName)
            return entry.Families;
    return {faceName};
}

std::unique_ptr<PlatFont> PlatFont::Open(const PlatFontRequest& request)
{
    if (request.CharHeight <= 0)
        return nullptr;

    std::string file;
    std::string family;
    int index = 0;
    FcBool embolden = FcFalse;
    {
        // Covers the fontconfig work only; FreeType opens the file after the lock is released.
        std::lock_guard<std::mutex> lock(FontConfigMutex());
        FcConfig* config = FontConfig();
        if (!config)
            return nullptr;
        FcPattern* pattern = FcPatternCreate();
        // The order of adding is the order of preference, so the most wanted family comes first.
        for (const auto& name : PlatFontSubstitutes(request.FaceName))
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        // Zero or less means normal weight, 400; a request of 1200 is held to 1000.
        const int weight = std::clamp(request.Weight <= 0 ? 400 : request.Weight, 1, 1000);
        FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcPatternAddDouble(pattern, FC_PIXEL_SIZE, request.CharHeight);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        if (request.Charset == kPlatFontCharsetShiftJis)
            FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
        // Both substitutions must precede the match: they apply the configured rules and fill in
        // values left unset.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // Fontconfig returns the nearest font, so a missing family usually yields another one
        // rather than null.
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match)
            return nullptr;
        FcChar8* text = nullptr;
        // The text belongs to `match`, so it is copied into a string before the pattern is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &text) == FcResultMatch && text)
            file = reinterpret_cast<const char*>(text);
        if (FcPatternGetString(match, FC_FAMILY, 0, &text) == FcResultMatch && text)
            family = reinterpret_cast<const char*>(text);
        // A collection file holds several faces; the index tells which one to open.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
        // A semibold or heavier request on a face of medium weight or less
        // is drawn bold, as the window system does.
        int matchWeight = FC_WEIGHT_REGULAR;
        if (FcPatternGetInteger(match, FC_WEIGHT, 0, &matchWeight) != FcResultMatch)
            matchWeight = FC_WEIGHT_REGULAR;
        // A request of 700 matched by a 400 face is emboldened; matched by a true 700 face it is
        // not, which avoids thickening it twice.
        embolden = weight >= 600 && FcWeightToOpenType(matchWeight) <= 500 ? FcTrue : FcFalse;
        FcPatternDestroy(match);
    }
    if (file.empty())
        return nullptr;

    auto font = std::make_unique<FreeTypeFont>();
    // A font that fails to open is destroyed here, so callers get only fully opened ones.
    if (!font->Open(file, index, family, embolden == FcTrue, request))
        return nullptr;
    return font;
}
