/*
 * Loads a bitmap font file into glyph records, page textures and a map from character code to
 * glyph, then draws, wraps and measures UTF-16 text with them. LoadFont rebuilds this state from
 * empty, and the text methods read it. Drawing and measuring both take a character through
 * GlyphOrDefault and GetGlyphAdvance, which keeps their widths in step. DrawGlyph sends quads to
 * the sink inside a batch that may be nested. The scratch array and current texture are shared by
 * the calls, so one font object cannot serve two threads at once.
 */
#include "render/BitmapFont.h"

#include "Common/StdIO.h"
#include "core/AppError.h"
#include "platform/PlatPath.h"
#include "render/BitmapFontAdvances.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Characters that may hang past the right edge at the end of a line.
constexpr char16_t kLineEndCodes[] = {u'」', u'。', u'、', u'.', u','};
// Stand-ins for codes a font lacks, most wanted first.
constexpr char16_t kDefaultGlyphCodes[] = {u'・', u'*', u'-', u'/'};

// Counts 16-bit units up to the terminating zero, so a surrogate pair counts as two.
size_t TextLength(const char16_t* text)
{
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

bool IsPrintableAscii(char16_t code)
{
    return code >= 0x20 && code <= 0x7E;
}

bool IsWordChar(char16_t code)
{
    return (code >= u'0' && code <= u'9') || (code >= u'A' && code <= u'Z') || (code >= u'a' && code <= u'z');
}

// The whole file, or false when it does not open. A failing read throws, as
// the file classes do.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes)
{
    FILE* file = PlatFOpen(path ? path : "", "rb");
    if (!file)
        return false;
    bytes.clear();
    uint8_t chunk[65536];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        bytes.insert(bytes.end(), chunk, chunk + got);
        // A short read means either the end of the file or an error; ferror below tells them
        // apart.
        if (got < sizeof chunk)
            break;
    }
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may change errno.
    const int error = errno;
    std::fclose(file);
    if (failed)
        throw StdFileException(__LINE__, std::string("read error in ") + path + ": " + std::strerror(error));
    return true;
}

} // namespace

CBitmapFont::CBitmapFont() = default;

CBitmapFont::~CBitmapFont()
{
    Release();
}

// Returns the font to its empty state; LoadFont calls it first and again when a later step fails.
// The map and m_DefaultGlyph may point into m_Glyphs, so they have to be reset along with it.
// m_Effect is left as it is.
void CBitmapFont::Release()
{
    m_Pages.clear();
    m_CurrentTexture = nullptr;
    m_Glyphs.clear();
    m_Glyphs.shrink_to_fit();
    m_ColumnEdges.clear();
    m_RowEdges.clear();
    m_Scratch.clear();
    m_Scratch.shrink_to_fit();
    m_GlyphMap.clear();
    m_Header = BitmapFontHeader{0, 0, 0, 0, 0, 0, 0};
    m_GlyphCount = 0;
    m_GlyphsPerPage = 0;
    m_PageCount = 0;
    m_PageSize = 0.0f;
    m_CellWidth = 0.0f;
    m_CellHeight = 0.0f;
    m_FullAdvance = 0.0f;
    m_HalfAdvance = 0.0f;
    m_DefaultGlyph = &m_IdeographicSpace;
}

// Returns false for a file that does not open, is malformed or runs out of memory, but a read
// error leaves as an exception, since only bad_alloc is caught. The previous font is gone in every
// case, because Release runs before the file is opened.
bool CBitmapFont::LoadFont(const char* path, IBitmapFontSink* effect)
{
    Release();
    m_Effect = effect;

    std::vector<uint8_t> file;
    try {
        if (!ReadWholeFile(path, file))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }

    BitmapFontFileError error;
    // ParseBitmapFontHeader gets only a pointer and no size, so the length has to be checked
    // first.
    if (file.size() < kBitmapFontHeaderSize) {
        TracePrintf("bitmap font %s: header cut short\n", path);
        return false;
    }
    const BitmapFontHeader header = ParseBitmapFontHeader(file.data());
    // Checked before the header's numbers are used to size buffers and to find the records.
    if (!ValidateBitmapFontLayout(header, file.data() + kBitmapFontHeaderSize, file.size(), &error)) {
        TracePrintf("bitmap font %s: %s\n", path, error.Text.c_str());
        return false;
    }

    try {
        m_Header = header;
        m_GlyphCount = static_cast<int32_t>(header.GlyphCount);
        m_GlyphsPerPage = static_cast<int32_t>(header.Columns) * header.Rows;
        m_PageCount = static_cast<int32_t>(BitmapFontPageCount(header));
        m_Glyphs.resize(header.GlyphCount);
        const uint8_t* records = file.data() + kBitmapFontHeaderSize;
        for (uint32_t i = 0; i < header.GlyphCount; ++i)
            m_Glyphs[i] = ParseBitmapGlyphRecord(records + static_cast<size_t>(i) * kBitmapGlyphRecordSize);

        m_PageSize = static_cast<float>(header.PageSize);
        m_CellWidth = static_cast<float>(header.CellWidth);
        m_CellHeight = static_cast<float>(header.CellHeight);
        m_FullAdvance = m_CellWidth;
        // Rounds half a cell to whole pixels: a cell 25 wide gives 12.5 + 0.5 = 13, one 24 wide
        // gives 12.
        m_HalfAdvance = static_cast<float>(static_cast<int>(m_CellWidth * 0.5f + 0.5f));

        // The pages: each must decode to exactly one page of coverage.
        const uint32_t pageBytes = static_cast<uint32_t>(header.PageSize) * header.PageSize;
        // The page data begins right behind the last glyph record.
        size_t position = kBitmapFontHeaderSize + static_cast<size_t>(header.GlyphCount) * kBitmapGlyphRecordSize;
        std::vector<uint8_t> coverage;
        m_Pages.reserve(static_cast<size_t>(m_PageCount));
        for (int32_t page = 0; page < m_PageCount; ++page) {
            if (!DecodeBitmapFontPage(file.data(), file.size(), position, pageBytes, coverage)) {
                TracePrintf("bitmap font %s: page %d damaged\n", path, page);
                Release();
                return false;
            }
            // Without a sink the pages are still decoded, which checks the file, but m_Pages stays
            // empty. DrawGlyph returns early in that case and never indexes it.
            if (m_Effect) {
                std::unique_ptr<IFontTexture> texture = m_Effect->CreatePageTexture(header.PageSize, coverage.data());
                if (!texture) {
                    TracePrintf("bitmap font %s: page texture %d not made\n", path, page);
                    Release();
                    return false;
                }
                m_Pages.push_back(std::move(texture));
            }
        }

        // The map: the first record of a code wins; the built-in blanks fill
        // in only what the file lacks.
        m_GlyphMap.reserve(m_Glyphs.size() + 2);
        // The map stores pointers into m_Glyphs, so the vector must not grow or be reassigned
        // while the map is in use.
        for (auto& glyph : m_Glyphs)
            m_GlyphMap.emplace(glyph.Code, &glyph);
        m_GlyphMap.emplace(m_IdeographicSpace.Code, &m_IdeographicSpace);
        m_GlyphMap.emplace(m_Space.Code, &m_Space);

        // One edge more than there are columns, so that column c spans edges c and c + 1. With a
        // 256-pixel page and cells 24 wide, edge 10 is 240 / 256 = 0.9375; an edge past the page
        // is held at 1.
        m_ColumnEdges.resize(static_cast<size_t>(header.Columns) + 1);
        for (size_t i = 0; i < m_ColumnEdges.size(); ++i)
            m_ColumnEdges[i] = std::min(static_cast<float>(i) * m_CellWidth / m_PageSize, 1.0f);
        m_RowEdges.resize(static_cast<size_t>(header.Rows) + 1);
        for (size_t j = 0; j < m_RowEdges.size(); ++j)
            m_RowEdges[j] = std::min(static_cast<float>(j) * m_CellHeight / m_PageSize, 1.0f);
    } catch (const std::bad_alloc&) {
        Release();
        return false;
    }

    for (char16_t code : kLineEndCodes) {
        // The flag is set on the record itself through the map, so it has to come after the map is
        // filled. Codes the font lacks are skipped.
        auto it = m_GlyphMap.find(code);
        if (it != m_GlyphMap.end())
            it->second->Flags |= kGlyphLineEnd;
    }
    m_BatchDepth = 0;
    m_DefaultGlyph = &m_IdeographicSpace;
    for (char16_t code : kDefaultGlyphCodes) {
        // FindGlyph and not GlyphOrDefault, since a missing candidate must give null for the next
        // one to be tried. If none exists, the blank ideographic space stays the default.
        if (const BitmapGlyphRecord* glyph = FindGlyph(code)) {
            m_DefaultGlyph = glyph;
            break;
        }
    }
    return true;
}

void CBitmapFont::SetScale(float horizontal, float vertical)
{
    // Written as a negated test so that NaN also becomes 0, as negative scales do.
    if (!(horizontal > 0.0f))
        horizontal = 0.0f;
    if (!(vertical > 0.0f))
        vertical = 0.0f;
    m_ScaleX = horizontal;
    m_FullAdvance = horizontal * m_CellWidth;
    m_HalfAdvance = m_FullAdvance * 0.5f;
    m_ScaleY = vertical;
}

const BitmapGlyphRecord* CBitmapFont::FindGlyph(char16_t code) const
{
    auto it = m_GlyphMap.find(code);
    return it == m_GlyphMap.end() ? nullptr : it->second;
}

const BitmapGlyphRecord* CBitmapFont::GlyphOrDefault(char16_t code) const
{
    const BitmapGlyphRecord* glyph = FindGlyph(code);
    return glyph ? glyph : m_DefaultGlyph;
}

// Gives the distance from this glyph to the next. It goes by the code of the glyph, not of the
// character asked for, so a default glyph is spaced as itself. Slots without a width table use the
// cell width, apart from a narrowed full stop; table slots use scaled table widths and adjust for
// the following character.
float CBitmapFont::GetGlyphAdvance(const BitmapGlyphRecord* glyph, char16_t next) const
{
    const char16_t code = glyph->Code;
    const float cell = (glyph->Flags & kGlyphHalfWidth) ? m_HalfAdvance : m_FullAdvance;
    if (!IsTableFontSlot(m_FontSlot)) {
        // With a cell advance of 12 the full stop takes 12 * 0.5 + 1.5 = 7.5, cut to 7.
        if (code == u'.')
            return static_cast<float>(static_cast<int>(cell * 0.5f + 1.5f));
        return cell;
    }

    const int extra = FindExtraAdvanceCode(code);
    int advance;
    if (extra >= 0) {
        advance = static_cast<int>(static_cast<float>(GetExtraTableAdvance(m_FontSlot, extra)) * m_ScaleX + 0.5f);
    } else if (IsPrintableAscii(code)) {
        // A table width of 11 at scale 1.5 gives 16.5 + 0.5 = 17, and the extra pixel makes 18.
        advance = static_cast<int>(static_cast<float>(GetAsciiTableAdvance(m_FontSlot, code)) * m_ScaleX + 0.5f) + 1;
    } else {
        // The tables know only Western characters; anything else keeps the
        // width of its cell.
        return static_cast<float>(static_cast<int>(cell + 0.5f));
    }

    // Only a pair of printable ASCII characters is adjusted; a line feed or the terminating zero
    // as next changes nothing. Matching classes add 1 for class 0, nothing for class 1 and take 1
    // away for the rest.
    if (extra < 0 && IsPrintableAscii(next)) {
        const int right = GetPairRightClass(code);
        const int left = GetPairLeftClass(next);
        if (right == left)
            advance += right == 0 ? 1 : right == 1 ? 0 : -1;
        else if (right == 0 && next == u'T')
            advance += 1;
    }
    return static_cast<float>(advance);
}

// Batches nest: only the outermost begin and end reach the sink, so a caller can wrap several draw
// calls in one batch.
void CBitmapFont::BeginBatch()
{
    if (m_BatchDepth++ == 0 && m_Effect)
        m_Effect->BeginGlyphBatch();
}

void CBitmapFont::EndBatch()
{
    // An end without a begin is ignored, which keeps the depth from going negative.
    if (m_BatchDepth <= 0)
        return;
    if (--m_BatchDepth == 0 && m_Effect)
        m_Effect->EndGlyphBatch();
}

void CBitmapFont::DrawGlyph(const BitmapGlyphRecord* glyph, float penX, float penY)
{
    if ((glyph->Flags & kGlyphBlank) || !m_Effect)
        return;
    // Records are checked against the pages when the font loads; the
    // built-in records are blank.
    IFontTexture* page = m_Pages[glyph->Page].get();
    // The texture is set only when the page changes, so a run of glyphs from one page costs a
    // single call.
    if (page != m_CurrentTexture) {
        m_CurrentTexture = page;
        m_Effect->SetGlyphTexture(page);
    }
    // The pen is cut to a whole pixel across, so 10.7 draws at 10, while the caller's pen keeps
    // its fraction. The vertical position is used as given.
    const float x = static_cast<float>(static_cast<int32_t>(penX));
    const float w = m_ScaleX * m_CellWidth;
    const float h = m_ScaleY * m_CellHeight;
    const float left = m_ColumnEdges[glyph->Column];
    const float right = m_ColumnEdges[glyph->Column + 1u];
    const float top = m_RowEdges[glyph->Row];
    const float bottom = m_RowEdges[glyph->Row + 1u];
    // Corners run top left, top right, bottom left, bottom right, in positions and texture
    // coordinates alike.
    const BitmapGlyphQuad quad{
        {x, x + w, x, x + w},
        {penY, penY, penY + h, penY + h},
        {left, right, left, right},
        {top, top, bottom, bottom},
    };
    m_Effect->DrawGlyphQuad(quad);
}

// Only ever grows the array, so its contents are stale and each caller must write an entry before
// reading it.
void CBitmapFont::ReserveScratch(size_t entries)
{
    if (m_Scratch.size() < entries)
        m_Scratch.resize(entries);
}

void CBitmapFont::DrawText(int32_t x, int32_t y, const char16_t* text)
{
    if (!text)
        return;
    BeginBatch();
    // Forgets the texture of the previous call, so the first visible glyph sets its page again
    // even if something else was set in between.
    m_CurrentTexture = nullptr;
    float penX = static_cast<float>(x);
    float penY = static_cast<float>(y);
    const float lineHeight = m_ScaleY * m_CellHeight;
    if (m_Effect)
        m_Effect->PushTextSamplerStates();
    for (const char16_t* p = text; *p; ++p) {
        if (*p == u'\r')
            continue;
        if (*p == u'\n') {
            penX = static_cast<float>(x);
            penY += lineHeight;
            continue;
        }
        const BitmapGlyphRecord* glyph = GlyphOrDefault(*p);
        // At the last character p[1] is the terminating zero, so looking ahead stays inside the
        // text.
        const float advance = GetGlyphAdvance(glyph, p[1]);
        DrawGlyph(glyph, penX, penY);
        penX += advance;
    }
    if (m_Effect)
        m_Effect->PopTextSamplerStates();
    EndBatch();
}

// Draws text wrapped to the rectangle's width. Glyphs are gathered in m_Scratch until a line is
// full, because its start cannot be known before its width is. The rectangle's bottom is not
// consulted, so long text runs on below it.
void CBitmapFont::DrawTextAligned(const TextRect& rect, const char16_t* text, int alignment)
{
    if (!text || !*text)
        return;
    if (m_Effect)
        m_Effect->PushTextSamplerStates();
    const size_t length = TextLength(text);
    ReserveScratch(length + 1);

    const float left = static_cast<float>(rect.Left);
    const float right = static_cast<float>(rect.Right);
    const float boxWidth = static_cast<float>(rect.Right - rect.Left);
    const float lineHeight = m_ScaleY * m_CellHeight;
    float penX = left;
    float lineY = static_cast<float>(rect.Top);
    float lineWidth = 0.0f;
    size_t lineGlyphs = 0;
    m_CurrentTexture = nullptr;
    BeginBatch();

    // Draws the gathered line and starts the next one. With no glyphs gathered it only moves down,
    // which is how a blank line comes from two line feeds in a row.
    auto drawLine = [&]() {
        if (lineGlyphs > 0) {
            float x = left;
            if (alignment == kTextAlignCentre)
                x += (boxWidth - lineWidth) / 2.0f;
            else if (alignment == kTextAlignRight)
                x += boxWidth - lineWidth;
            for (size_t k = 0; k < lineGlyphs; ++k) {
                // The last glyph of a line gets zero as its neighbour, so it is not adjusted
                // towards a character on the next line.
                const char16_t next = k + 1 < lineGlyphs ? m_Scratch[k + 1]->Code : u'\0';
                const float advance = GetGlyphAdvance(m_Scratch[k], next);
                DrawGlyph(m_Scratch[k], x, lineY);
                x += advance;
            }
        }
        penX = left;
        lineWidth = 0.0f;
        lineGlyphs = 0;
        lineY += lineHeight;
    };

    size_t i = 0;
    while (i < length) {
        const char16_t code = text[i];
        if (code == u'\r') {
            ++i;
            continue;
        }
        if (code == u'\n') {
            drawLine();
            ++i;
            continue;
        }
        const BitmapGlyphRecord* glyph = GlyphOrDefault(code);
        const float advance = GetGlyphAdvance(glyph, text[i + 1]);
        // A line takes at least one glyph, so a box narrower than a glyph
        // still shows the text, one glyph a line.
        const bool stays = penX + advance <= right ||
                           ((glyph->Flags & kGlyphLineEnd) && penX + advance * 0.5f <= right) || lineGlyphs == 0;
        if (stays) {
            m_Scratch[lineGlyphs++] = glyph;
            lineWidth += advance;
            penX += advance;
            ++i;
        } else {
            // i is not moved, so the same character is tried again on the new line, where the
            // empty line is sure to take it.
            drawLine();
        }
    }
    if (lineGlyphs > 0)
        drawLine();
    EndBatch();
    if (m_Effect)
        m_Effect->PopTextSamplerStates();
}

// Gives the width of the widest line and the height of all lines when wrapped at wrapWidth. Null
// text leaves both results untouched; otherwise both pointers must be valid. With a nonzero
// stopAtLineFeed only the text before the first line feed counts.
void CBitmapFont::MeasureText(const char16_t* text, float wrapWidth, float* width, float* height,
                              int32_t stopAtLineFeed)
{
    if (!text)
        return;
    if (!*text) {
        *width = 0.0f;
        *height = 0.0f;
        return;
    }
    const size_t length = TextLength(text);
    ReserveScratch(length);
    for (size_t i = 0; i < length; ++i)
        m_Scratch[i] = GlyphOrDefault(text[i]);

    // Text that is not empty has at least one line, and a line feed at the end adds another: "a"
    // and a line feed measure two lines high.
    int lines = 1;
    float line = 0.0f;
    float widest = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        const char16_t code = text[i];
        if (code == u'\r')
            continue;
        if (code == u'\n') {
            if (stopAtLineFeed)
                break;
            ++lines;
            line = 0.0f;
        } else {
            const BitmapGlyphRecord* glyph = m_Scratch[i];
            const float advance = GetGlyphAdvance(glyph, text[i + 1]);
            // With a wrap width of 50 and five glyphs of 20, the lines are 40, 40 and 20 wide:
            // width 40, three lines.
            if (line + advance <= wrapWidth ||
                ((glyph->Flags & kGlyphLineEnd) && line + advance * 0.5f <= wrapWidth)) {
                line += advance;
            } else {
                ++lines;
                line = advance;
            }
        }
        widest = std::max(widest, line);
    }
    *width = widest;
    *height = static_cast<float>(lines) * m_ScaleY * m_CellHeight;
}

float CBitmapFont::MeasureString(const char16_t* text, int32_t count)
{
    if (!text || !*text)
        return 0.0f;
    const size_t length = TextLength(text);
    // A count of zero or less, or one past the end, means the whole text.
    const size_t n = count > 0 && static_cast<size_t>(count) < length ? static_cast<size_t>(count) : length;
    float sum = 0.0f;
    // Even at the cut made by count, the character behind it is looked at, so the last advance is
    // the one it has in the full text.
    for (size_t i = 0; i < n; ++i)
        sum += GetGlyphAdvance(GlyphOrDefault(text[i]), text[i + 1]);
    return sum;
}

// Has two uses, chosen by the sign of start. From zero up, it returns how many characters from
// start go on a line of the given width, moving the break to suit words. Below zero, it measures
// from the beginning and returns the character boundary nearest to width.
int32_t CBitmapFont::FitChars(const char16_t* text, int32_t start, float width)
{
    if (!text || !*text)
        return 0;
    const int32_t length = static_cast<int32_t>(TextLength(text));
    // A line that would begin past the end of the text has no characters.
    if (start > length)
        return 0;
    ReserveScratch(static_cast<size_t>(length));
    int32_t i = std::max(start, 0);
    float sum = 0.0f;
    // Stops once the sum reaches width, so the last character added may reach past it.
    while (i < length && sum < width) {
        sum += GetGlyphAdvance(GlyphOrDefault(text[i]), text[i + 1]);
        ++i;
    }

    if (start < 0) {
        if (sum <= width)
            return i;
        if (i > 0)
            --i;
        // With advances of 20 and a width of 45, the sum stops at 60 and i steps back to 2; half
        // of 20 is not above 60 - 45 = 15, so the answer is 2. A width of 55 leaves 5 and gives 3.
        const float half = GetGlyphAdvance(GlyphOrDefault(text[i]), text[i + 1]) * 0.5f;
        return half > sum - width ? i + 1 : i;
    }

    // i may stand on the terminating zero, which is no word character.
    if (!IsWordChar(text[i]))
        return i + 1 - start;
    // The word ends with this character, so it and the space are taken in. With advances of 20 and
    // a width of 50, i is 3, and "abcd ef" gives 5.
    if (text[i + 1] == u' ')
        return i + 2 - start;
    // Only the first letter of a word was taken, so it is left for the next line: "a bcd" with the
    // same widths gives 2.
    if (1 < i && i < length && text[i - 2] == u' ')
        return i - 1 - start;
    return i - start;
}
