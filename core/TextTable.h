#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The scrambled text tables "Data\lan.dat" (the interface texts) and
// "Data\ngd.dat" (the names of the new-game maps): UTF-16 little-endian text
// of rows ended by line feed and cells separated by tab (carriage return is
// ignored), eight language columns, scrambled block by block.
//
// Scrambling: the file is taken in blocks of 2,048 bytes (1,024 units); the
// unit at position p of its block (p restarts at 0 in every block) is
// combined by exclusive or with TextScrambleKey(p, modulus). Exclusive or is
// its own inverse, so the one routine scrambles and descrambles; the reader
// and the tool that writes the tables both use it.

constexpr int kTextTableColumns = 8;
constexpr size_t kTextTableBlockBytes = 2048;

// "Data\lan.dat": up to 4,140 rows of cells of 101 units.
constexpr const char* kLanguageTextFile = "Data\\lan.dat";
constexpr int kLanguageTextRows = 4140;
constexpr int kLanguageTextUnits = 101;
constexpr uint32_t kLanguageTextModulus = 977;
// "Data\ngd.dat": up to 50 rows of cells of 251 units.
constexpr const char* kNewGameTextFile = "Data\\ngd.dat";
constexpr int kNewGameTextRows = 50;
constexpr int kNewGameTextUnits = 251;
constexpr uint32_t kNewGameTextModulus = 499;

// The 16-bit value the unit at position `position` of a block is combined
// with.
uint16_t TextScrambleKey(uint32_t position, uint32_t modulus);

// Scrambles or descrambles `count` units that start a block.
void ScrambleTextBlock(char16_t* units, size_t count, uint32_t modulus);

// Reads a table into `grid`: `maxRows` rows of 8 cells of `unitsPerCell`
// units each. A non-empty cell is stored with its terminator; an empty cell
// leaves the grid's cell as it was. Fails (false) when the file does not
// open or cannot be read, at a row at or beyond `maxRows`, at a ninth cell in
// a row, or at a cell of `unitsPerCell` units or more; the cells read before
// stay. `rowCount` receives the number of rows ended by a line feed; text
// after the last line feed is not stored.
bool ReadTextTable(std::string_view path, char16_t* grid, int maxRows, int unitsPerCell, int* rowCount,
                   uint32_t modulus);

// Writes a table: each row's cells joined by tabs and ended by a line feed,
// scrambled with `modulus`. The previous file survives a failed write.
bool WriteTextTable(std::string_view path, const std::vector<std::vector<std::u16string>>& rows, uint32_t modulus);
