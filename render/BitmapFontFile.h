#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The bitmap font file: a 16-byte header, the glyph records in ascending code
// order, then the glyph pages, each a 32-bit decoded length followed by a
// run-length stream. All numbers are little-endian.
//
// Run-length stream: the byte 0xFE is always a marker followed by a value v
// and a count n (n copies of v, 0 to 255); every other byte stands for
// itself. A page decodes to S rows of S coverage bytes, top row first.

constexpr uint8_t kBitmapFontRunMarker = 0xFE;
constexpr size_t kBitmapFontHeaderSize = 16;
constexpr size_t kBitmapGlyphRecordSize = 6;
// The largest page side the loader accepts; the program's fonts use 512 and
// 256.
constexpr uint32_t kBitmapFontMaxPageSize = 4096;

// Glyph flags.
constexpr uint8_t kGlyphHalfWidth = 0x01;   // advances by half a cell
constexpr uint8_t kGlyphLineEnd = 0x02;     // may hang past the right edge (set in memory only)
constexpr uint8_t kGlyphBlank = 0x04;       // advances but draws nothing

struct BitmapFontHeader {
    uint32_t GlyphCount = 0;
    uint16_t PageSize = 0;
    uint16_t HeaderWord = 1;
    uint16_t CellWidth = 0;
    uint16_t CellHeight = 0;
    uint16_t Columns = 0;
    uint16_t Rows = 0;
};

// Six bytes, the same in the file and in memory.
struct BitmapGlyphRecord {
    uint16_t Code = 0;
    uint8_t Page = 0;
    uint8_t Column = 0;
    uint8_t Row = 0;
    uint8_t Flags = 0;
};
static_assert(sizeof(BitmapGlyphRecord) == kBitmapGlyphRecordSize);

// Header and records as stored, ready for writing or after reading.
void StoreBitmapFontHeader(const BitmapFontHeader& header, std::vector<uint8_t>& out);
void StoreBitmapGlyphRecord(const BitmapGlyphRecord& record, std::vector<uint8_t>& out);
BitmapFontHeader ParseBitmapFontHeader(const uint8_t* bytes);
BitmapGlyphRecord ParseBitmapGlyphRecord(const uint8_t* bytes);

// Pages the header's glyphs fill: the glyph count over the cells of a page,
// rounded up. 0 when a page has no cell.
uint32_t BitmapFontPageCount(const BitmapFontHeader& header);

// Appends one encoded page: the decoded length, then the runs.
void EncodeBitmapFontPage(const uint8_t* coverage, size_t length, std::vector<uint8_t>& out);

// Decodes the page at `position` of `data`, which must decode to exactly
// `expectedLength` bytes (its length word must say so), into `coverage`, and
// moves `position` past it. False when the stream is cut short, a run passes
// the page's end or the length word differs; `position` is then undefined.
bool DecodeBitmapFontPage(const uint8_t* data, size_t size, size_t& position, uint32_t expectedLength,
                          std::vector<uint8_t>& coverage);

// Why a font file was refused, for the trace.
struct BitmapFontFileError {
    std::string Text;
};

// Checks the header and the glyph records against each other: a page with at
// least one cell (cells may overhang the page; the font clamps their texture
// edges to it), records whose page, column and row lie inside the header's
// ranges, a record table that fits the file. The pages themselves are
// checked as they are decoded.
bool ValidateBitmapFontLayout(const BitmapFontHeader& header, const uint8_t* records, size_t fileSize,
                              BitmapFontFileError* error);
