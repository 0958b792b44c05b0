/*
 * Turns a description of a font into a bitmap font file. GenerateBitmapFont resets the work
 * context, opens the system font, reads the character list and hands over to WriteFontFile, which
 * chooses the cell grid, stores header and glyph records, and renders and encodes one page after
 * another. The context carries the font, level table, character set and page surface between these
 * steps, so they must run in that order. The whole file is built in memory before anything is
 * written to disk.
 */
#include "render/BitmapFontGenerator.h"

#include "core/AppError.h"
#include "platform/PlatPath.h"
#include "render/BitmapFontFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

std::string FixedString(const char (&field)[32])
{
    // The length is capped at the field size, so a name that fills all 32 bytes without a
    // terminator is still read correctly.
    return std::string(field, strnlen(field, sizeof field));
}

bool CreateFont(BitmapFontGenContext& context)
{
    const BitmapFontDesc& desc = context.Desc;
    const int32_t grade = NormalizeBitmapFontGrade(desc.Grade);
    // A grade of 2 gives 4 levels above zero and a table of 5 entries. For grade 0 `Levels` stays
    // 0, which tells RenderGlyph to copy the coverage unchanged.
    if (grade > 0) {
        context.Levels = grade * grade;
        context.LevelTable = MakeBitmapFontLevelTable(context.Levels);
    }
    PlatFontRequest request;
    request.FaceName = FixedString(desc.FaceName);
    request.CharHeight = desc.CharHeight;
    request.Weight = desc.Weight;
    request.Charset = desc.Charset;
    request.Antialiased = grade > 0;
    context.Font = PlatFont::Open(request);
    return context.Font != nullptr;
}

// Renders one character into the cell whose top-left pixel is (x, y); the
// glyph is clipped to its cell.
void RenderGlyph(BitmapFontGenContext& context, char16_t code, int x, int y, int cellWidth, int cellHeight)
{
    PlatGlyphImage image;
    // A character that cannot be rendered leaves its cell blank, but its record in the glyph table
    // remains.
    if (!context.Font->RenderGlyph(code, image))
        return;
    if (context.Levels > 0) {
        // Rows are counted at a width rounded up to a multiple of 4, so 13 pixels count as 16. The
        // limit is twice the cell's area: a 20 x 24 cell allows 960 bytes.
        const size_t needed = static_cast<size_t>((image.Width + 3) & ~3) * static_cast<size_t>(image.Rows);
        if (needed > context.OutlineBufferSize)
            return;
    }
    const int ascent = context.Font->GetMetrics().Ascent;
    const int originX = x + image.Left;
    // `y + ascent` is the baseline row, and the image begins `Top` rows above it. With y = 24,
    // ascent 20 and Top 15, the first row is 29.
    const int originY = y + ascent - image.Top;
    // The intersection of image and cell. It keeps a glyph out of its neighbours' cells and, as
    // the cells of the grid fit the page, inside the page buffer. An empty intersection runs no
    // loop.
    const int x0 = std::max(originX, x);
    const int y0 = std::max(originY, y);
    const int x1 = std::min(originX + image.Width, x + cellWidth);
    const int y1 = std::min(originY + image.Rows, y + cellHeight);
    const int side = context.PageSize;
    for (int py = y0; py < y1; ++py) {
        const uint8_t* source = image.Coverage.data() + static_cast<size_t>(py - originY) * image.Width;
        uint8_t* target = context.Page.data() + static_cast<size_t>(py) * side;
        for (int px = x0; px < x1; ++px) {
            uint8_t value = source[px - originX];
            if (context.Levels > 0) {
                // The font's coverage to the description's levels.
                const int level = (value * context.Levels + 127) / 255;
                // Rounded to the nearest level. With 4 levels, a value of 128 gives (512 + 127) /
                // 255 = 2, which the table turns into 127; 255 gives level 4, the last entry.
                value = context.LevelTable[static_cast<size_t>(level)];
            }
            target[px] = value;
        }
    }
}

// Needs an open font and a non-empty character set in the context.
bool WriteFontFile(BitmapFontGenContext& context)
{
    const BitmapFontDesc& desc = context.Desc;
    const int32_t side = desc.PageSize;
    if (side <= 0 || static_cast<uint32_t>(side) > kBitmapFontMaxPageSize) {
        TracePrintf("bitmap font %s: page size %d out of range\n", desc.FontFile, side);
        return false;
    }
    const PlatFontMetrics& metrics = context.Font->GetMetrics();
    const int32_t cellWidth = metrics.MaxCharWidth;
    const int32_t cellHeight = metrics.Height;
    // Whole cells only; the remainder of the page stays empty. A cell larger than the page gives 0
    // and is refused below.
    const int32_t columns = cellWidth > 0 ? side / cellWidth : 0;
    const int32_t rows = cellHeight > 0 ? side / cellHeight : 0;
    if (columns == 0 || rows == 0) {
        TracePrintf("bitmap font %s: a %d x %d cell does not fit a page of %d\n", desc.FontFile, cellWidth,
                    cellHeight, side);
        return false;
    }
    // Records keep column, row and page in one byte each, so 0 to 255 are the possible values and
    // 256 is the largest count.
    if (columns > 256 || rows > 256) {
        TracePrintf("bitmap font %s: %d x %d cells a page are more than a record can name\n", desc.FontFile,
                    columns, rows);
        return false;
    }
    const uint32_t glyphs = static_cast<uint32_t>(context.Characters.size());
    const uint32_t perPage = static_cast<uint32_t>(columns * rows);
    // Rounded up: 300 glyphs at 256 a page need 2 pages.
    const uint32_t pages = (glyphs + perPage - 1) / perPage;
    if (pages > 256) {
        TracePrintf("bitmap font %s: %u pages are more than a record can name\n", desc.FontFile, pages);
        return false;
    }

    // Header and glyph table: the characters in ascending order fill the
    // cells of page 0 row by row, then page 1 and so on.
    std::vector<uint8_t> bytes;
    BitmapFontHeader header;
    header.GlyphCount = glyphs;
    // The 16-bit casts lose nothing, since the page side is at most kBitmapFontMaxPageSize and a
    // cell is no larger than the page.
    header.PageSize = static_cast<uint16_t>(side);
    header.HeaderWord = 1;
    header.CellWidth = static_cast<uint16_t>(cellWidth);
    header.CellHeight = static_cast<uint16_t>(cellHeight);
    header.Columns = static_cast<uint16_t>(columns);
    header.Rows = static_cast<uint16_t>(rows);
    StoreBitmapFontHeader(header, bytes);
    uint32_t index = 0;
    for (char16_t code : context.Characters) {
        BitmapGlyphRecord record;
        record.Code = code;
        // With 10 columns and 8 rows, glyph 95 is on page 1 with 15 left over, hence column 5, row
        // 1. The rendering loop below must walk the cells in this same order, or records would
        // point at the wrong glyphs.
        record.Page = static_cast<uint8_t>(index / perPage);
        record.Column = static_cast<uint8_t>(index % perPage % static_cast<uint32_t>(columns));
        record.Row = static_cast<uint8_t>(index % perPage / static_cast<uint32_t>(columns));
        record.Flags = code < 0x0100 ? kGlyphHalfWidth : 0;
        StoreBitmapGlyphRecord(record, bytes);
        ++index;
    }

    context.OutlineBufferSize = static_cast<size_t>(cellHeight) * cellWidth * 2;
    context.PageSize = side;
    context.Page.assign(static_cast<size_t>(side) * side, 0);
    auto next = context.Characters.begin();
    while (next != context.Characters.end()) {
        // Cleared for each page, because RenderGlyph writes only the pixels a glyph image covers
        // and the last page may be partly filled.
        std::fill(context.Page.begin(), context.Page.end(), 0);
        for (int32_t r = 0; r < rows && next != context.Characters.end(); ++r)
            for (int32_t c = 0; c < columns && next != context.Characters.end(); ++c, ++next)
                RenderGlyph(context, *next, c * cellWidth, r * cellHeight, cellWidth, cellHeight);
        EncodeBitmapFontPage(context.Page.data(), context.Page.size(), bytes);
    }

    // Written under a temporary name and then renamed, so that a failed
    // write never leaves a damaged font behind.
    const std::string path = FixedString(desc.Directory) + FixedString(desc.FontFile);
    const std::string temporary = path + ".tmp";
    FILE* file = PlatFOpen(temporary, "wb");
    if (!file) {
        TracePrintf("bitmap font %s: cannot be created\n", path.c_str());
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Flush and close run even when the write came up short, so the file is closed in every case.
    // Buffered data may fail to reach the disk only at these calls, so their results count too.
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed) {
        PlatRemoveFile(temporary);
        TracePrintf("bitmap font %s: write failed\n", path.c_str());
        return false;
    }
    if (!PlatRenameFile(temporary, path)) {
        PlatRemoveFile(temporary);
        TracePrintf("bitmap font %s: cannot be put in place\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

// Unsupported positive grades fall back to 2, for example 3 or 16.
int32_t NormalizeBitmapFontGrade(int32_t grade)
{
    if (grade <= 0)
        return 0;
    if (grade == 2 || grade == 4 || grade == 8)
        return grade;
    return 2;
}

std::vector<uint8_t> MakeBitmapFontLevelTable(int32_t levels)
{
    // `levels` must be greater than 0, as it is the divisor below. For 4 the entries are 0, 63,
    // 127, 191 and 255.
    std::vector<uint8_t> table(static_cast<size_t>(levels) + 1);
    for (int32_t i = 0; i <= levels; ++i)
        table[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 255 / levels);
    return table;
}

bool ReadBitmapFontCharacterList(const std::string& path, std::set<char16_t>& characters)
{
    characters.clear();
    FILE* file = PlatFOpen(path, "rb");
    if (!file)
        return false;
    std::vector<uint8_t> bytes;
    uint8_t chunk[16384];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);

    // An odd last byte is ignored.
    const size_t units = bytes.size() / 2;
    auto unit = [&](size_t i) { return static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)); };
    size_t i = units > 0 && unit(0) == 0xFEFF ? 1 : 0;
    for (; i < units; ++i) {
        const char16_t code = unit(i);
        if (code == 0xFFFF)
            break;
        // Only the carriage return of a pair is dropped; the line feed, like a carriage return
        // standing alone, enters the set as a character.
        if (code == u'\r' && i + 1 < units && unit(i + 1) == u'\n')
            continue;
        characters.insert(code);
    }
    return true;
}

bool GenerateBitmapFont(BitmapFontGenContext& context, const BitmapFontDesc& desc)
{
    context.Desc = desc;
    context.Font.reset();
    context.LevelTable.clear();
    // Must be reset here, because CreateFont leaves it alone for grade 0 and an earlier run's
    // levels would otherwise apply without their table.
    context.Levels = 0;

    bool result = false;
    if (!CreateFont(context)) {
        TracePrintf("bitmap font %.32s: no system font for \"%.32s\"\n", desc.FontFile, desc.FaceName);
    } else {
        // The result is not needed: the list is cleared before the file is opened, so a missing
        // file and an empty one both show as an empty set.
        ReadBitmapFontCharacterList(FixedString(desc.Directory) + FixedString(desc.CharacterList),
                                    context.Characters);
        if (context.Characters.empty())
            TracePrintf("bitmap font %.32s: character list %.32s missing or empty\n", desc.FontFile,
                        desc.CharacterList);
        else
            result = WriteFontFile(context);
    }

    // Reached on success and failure alike. Clearing alone would keep the page's memory, so the
    // shrink asks for its return.
    context.LevelTable.clear();
    context.Font.reset();
    context.Page.clear();
    context.Page.shrink_to_fit();
    return result;
}
