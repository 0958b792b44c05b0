/*
 * Reads and writes text tables whose UTF-16 units are XORed with a key made from each unit's
 * position in its block. The reader undoes this block by block and splits the text at tabs and
 * line feeds into a grid of fixed-size cells; the writer joins the cells and applies the same
 * step. Both must use the same modulus and block size, or the keys no longer line up.
 */
#include "core/TextTable.h"

#include "core/DataFiles.h"
#include "platform/PlatPath.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>

static_assert(std::endian::native == std::endian::little, "the tables are UTF-16 little-endian");

uint16_t TextScrambleKey(uint32_t position, uint32_t modulus)
{
    // A non-zero modulus makes the key repeat: with 7, positions 0, 7 and 14 share one. Zero
    // leaves the position unwrapped and must not reach the % operator.
    uint32_t x = (modulus != 0 ? position % modulus : position) * 0x9E3779B1u;
    x ^= modulus * 0x85EBCA77u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    return static_cast<uint16_t>(x ^ (x >> 16));
}

void ScrambleTextBlock(char16_t* units, size_t count, uint32_t modulus)
{
    // XOR undoes itself, so the same call scrambles and restores. Positions count from 0 on each
    // call, so a block must be passed from its first unit.
    for (size_t p = 0; p < count; ++p)
        units[p] = static_cast<char16_t>(units[p] ^ TextScrambleKey(static_cast<uint32_t>(p), modulus));
}

bool ReadTextTable(std::string_view path, char16_t* grid, int maxRows, int unitsPerCell, int* rowCount,
                   uint32_t modulus)
{
    *rowCount = 0;
    if (unitsPerCell <= 0 || maxRows < 0)
        return false;
    FILE* file = PlatFOpen(path, "rb");
    if (!file)
        return false;

    std::unique_ptr<char16_t[]> cell(new char16_t[unitsPerCell]);
    const size_t cellUnits = static_cast<size_t>(unitsPerCell);
    int row = 0;
    int column = 0;
    size_t length = 0;
    bool result = true;
    bool more = true;
    char16_t block[kTextTableBlockBytes / 2];

    // Row, column, length and the pending cell live outside the loop, so a cell may run across a
    // block boundary.
    while (more && result) {
        const size_t bytes = std::fread(block, 1, kTextTableBlockBytes, file);
        // A short read means the end of the file or an error; ferror tells them apart.
        if (bytes < kTextTableBlockBytes) {
            more = false;
            if (std::ferror(file)) {
                result = false;
                break;
            }
        }
        // An odd last byte is dropped.
        const size_t units = bytes / 2;
        ScrambleTextBlock(block, units, modulus);
        for (size_t i = 0; i < units && result; ++i) {
            const char16_t unit = block[i];
            if (unit == 13)
                continue;
            if (unit == 9 || unit == 10) {
                if (row >= maxRows || column >= kTextTableColumns || length >= cellUnits) {
                    result = false;
                    break;
                }
                // An empty cell leaves the grid as the caller prepared it. With 8 columns, row 2,
                // column 3 is cell 2 * 8 + 3 = 19.
                if (length != 0) {
                    cell[length] = 0;
                    char16_t* dest = grid + (static_cast<size_t>(row) * kTextTableColumns + column) * cellUnits;
                    std::memcpy(dest, cell.get(), (length + 1) * sizeof(char16_t));
                }
                if (unit == 9) {
                    ++column;
                } else {
                    column = 0;
                    ++row;
                }
                length = 0;
                continue;
            }
            // A cell needs room for its terminator.
            if (length + 1 >= cellUnits) {
                result = false;
                break;
            }
            cell[length++] = unit;
        }
    }
    // Only a line feed counts a row, and text after the last delimiter is not stored, so a table
    // must end with a line feed. After a failure, the cells already copied stay in the grid.
    std::fclose(file);
    *rowCount = row;
    return result;
}

bool WriteTextTable(std::string_view path, const std::vector<std::vector<std::u16string>>& rows, uint32_t modulus)
{
    // Cells must hold no tab, line feed or carriage return: the reader splits at the first two and
    // skips the third.
    std::u16string text;
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c != 0)
                text += u'\t';
            text += row[c];
        }
        text += u'\n';
    }
    return WriteFileReplacing(path, [&text, modulus](FILE* file) {
        constexpr size_t kBlockUnits = kTextTableBlockBytes / 2;
        char16_t block[kBlockUnits];
        for (size_t start = 0; start < text.size(); start += kBlockUnits) {
            const size_t count = std::min(kBlockUnits, text.size() - start);
            std::memcpy(block, text.data() + start, count * sizeof(char16_t));
            ScrambleTextBlock(block, count, modulus);
            if (std::fwrite(block, sizeof(char16_t), count, file) != count)
                return false;
        }
        return true;
    });
}
