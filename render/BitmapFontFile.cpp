#include "render/BitmapFontFile.h"

#include "Common/LittleEndian.h"

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Writes out a run of n equal values: a triple when it is long enough to pay
// or when the value is the marker itself, else the value n times.
void PutRun(std::vector<uint8_t>& out, uint8_t value, int count)
{
    if (count == 0)
        return;
    if (count >= 4 || value == kBitmapFontRunMarker) {
        out.push_back(kBitmapFontRunMarker);
        out.push_back(value);
        out.push_back(static_cast<uint8_t>(count));
        return;
    }
    for (int i = 0; i < count; ++i)
        out.push_back(value);
}

bool Fail(BitmapFontFileError* error, const std::string& text)
{
    if (error)
        error->Text = text;
    return false;
}

} // namespace

void StoreBitmapFontHeader(const BitmapFontHeader& header, std::vector<uint8_t>& out)
{
    Put32(out, header.GlyphCount);
    Put16(out, header.PageSize);
    Put16(out, header.HeaderWord);
    Put16(out, header.CellWidth);
    Put16(out, header.CellHeight);
    Put16(out, header.Columns);
    Put16(out, header.Rows);
}

void StoreBitmapGlyphRecord(const BitmapGlyphRecord& record, std::vector<uint8_t>& out)
{
    Put16(out, record.Code);
    out.push_back(record.Page);
    out.push_back(record.Column);
    out.push_back(record.Row);
    out.push_back(record.Flags);
}

BitmapFontHeader ParseBitmapFontHeader(const uint8_t* bytes)
{
    BitmapFontHeader header;
    header.GlyphCount = LeRead32(bytes);
    header.PageSize = LeRead16(bytes + 4);
    header.HeaderWord = LeRead16(bytes + 6);
    header.CellWidth = LeRead16(bytes + 8);
    header.CellHeight = LeRead16(bytes + 10);
    header.Columns = LeRead16(bytes + 12);
    header.Rows = LeRead16(bytes + 14);
    return header;
}

BitmapGlyphRecord ParseBitmapGlyphRecord(const uint8_t* bytes)
{
    BitmapGlyphRecord record;
    record.Code = LeRead16(bytes);
    record.Page = bytes[2];
    record.Column = bytes[3];
    record.Row = bytes[4];
    record.Flags = bytes[5];
    return record;
}

uint32_t BitmapFontPageCount(const BitmapFontHeader& header)
{
    const uint64_t perPage = static_cast<uint64_t>(header.Columns) * header.Rows;
    if (perPage == 0)
        return 0;
    return static_cast<uint32_t>((header.GlyphCount + perPage - 1) / perPage);
}

void EncodeBitmapFontPage(const uint8_t* coverage, size_t length, std::vector<uint8_t>& out)
{
    Put32(out, static_cast<uint32_t>(length));
    if (length == 0)
        return;
    // The current run: a value and how often it came (1 to 255). A run that
    // reaches 255 is written at once and counts on from 0.
    uint8_t value = coverage[0];
    int count = 1;
    for (size_t i = 1; i < length; ++i) {
        const uint8_t byte = coverage[i];
        if (byte == value) {
            if (++count == 255) {
                PutRun(out, value, count);
                count = 0;
            }
        } else {
            PutRun(out, value, count);
            value = byte;
            count = 1;
        }
    }
    PutRun(out, value, count);
}

bool DecodeBitmapFontPage(const uint8_t* data, size_t size, size_t& position, uint32_t expectedLength,
                          std::vector<uint8_t>& coverage)
{
    if (position > size || size - position < 4)
        return false;
    const uint32_t length = LeRead32(data + position);
    position += 4;
    if (length != expectedLength)
        return false;
    // The stream must be able to fill the page before room is made for it:
    // a run of at most 255 bytes takes 3 bytes of the stream, any other byte
    // stands for itself.
    if (static_cast<uint64_t>(length) / 255 * 3 > size - position)
        return false;
    coverage.resize(length);
    size_t written = 0;
    while (written < length) {
        if (position >= size)
            return false;
        const uint8_t byte = data[position++];
        if (byte != kBitmapFontRunMarker) {
            coverage[written++] = byte;
            continue;
        }
        if (size - position < 2)
            return false;
        const uint8_t value = data[position];
        const uint8_t count = data[position + 1];
        position += 2;
        if (count > length - written)
            return false;
        for (uint8_t i = 0; i < count; ++i)
            coverage[written++] = value;
    }
    return true;
}

bool ValidateBitmapFontLayout(const BitmapFontHeader& header, const uint8_t* records, size_t fileSize,
                              BitmapFontFileError* error)
{
    const uint32_t s = header.PageSize;
    if (s == 0 || s > kBitmapFontMaxPageSize)
        return Fail(error, "page size " + std::to_string(s) + " out of range");
    if (header.CellWidth == 0 || header.CellHeight == 0)
        return Fail(error, "empty glyph cell");
    if (header.Columns == 0 || header.Rows == 0)
        return Fail(error, "a page without cells");
    // Cells may overhang the page: their texture edges are clamped to it.
    // The glyphs per page are a signed 32-bit count.
    if (static_cast<uint64_t>(header.Columns) * header.Rows > static_cast<uint64_t>(INT32_MAX))
        return Fail(error, "more cells a page than can be counted");
    const uint64_t recordBytes = static_cast<uint64_t>(header.GlyphCount) * kBitmapGlyphRecordSize;
    if (fileSize < kBitmapFontHeaderSize || recordBytes > fileSize - kBitmapFontHeaderSize)
        return Fail(error, "glyph table cut short");
    const uint32_t pages = BitmapFontPageCount(header);
    // Every page costs at least its length word.
    if (static_cast<uint64_t>(pages) * 4 > fileSize - kBitmapFontHeaderSize - recordBytes)
        return Fail(error, "pages missing");
    for (uint32_t i = 0; i < header.GlyphCount; ++i) {
        const BitmapGlyphRecord r = ParseBitmapGlyphRecord(records + static_cast<size_t>(i) * kBitmapGlyphRecordSize);
        if (r.Page >= pages || r.Column >= header.Columns || r.Row >= header.Rows)
            return Fail(error, "glyph " + std::to_string(i) + " outside the pages");
    }
    return true;
}
