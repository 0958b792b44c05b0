#pragma once
#include "platform/PlatFont.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The description of one bitmap font: which system font to render, how, and
// from which character list into which file.
struct BitmapFontDesc {
    int32_t PageSize;       // side of a glyph page in pixels
    int32_t CharHeight;     // character height in pixels (the em)
    int32_t Weight;         // 400 normal, 500 medium, 600 semibold
    int32_t Charset;        // 128 Japanese, 0 Western
    char FaceName[32];      // the face as a Windows machine names it (UTF-8)
    int32_t Grade;          // anti-aliasing: 0 none; 2, 4, 8 for 5, 17, 65 levels
    char Directory[32];     // "Data\bmf\"
    char CharacterList[32]; // UTF-16LE list of the characters, in the directory
    char FontFile[32];      // the bitmap font file, in the directory
};

// The work state of one generation; made empty before it, dropped after.
struct BitmapFontGenContext {
    BitmapFontDesc Desc{};
    std::unique_ptr<PlatFont> Font;
    // The page surface: page size x page size coverage bytes, top row first.
    std::vector<uint8_t> Page;
    int32_t PageSize = 0;
    // Entry i = i x 255 / levels: the coverage of level i.
    std::vector<uint8_t> LevelTable;
    int32_t Levels = 0;
    // Bytes a glyph's coverage may take (rows padded to 4 bytes); a larger
    // glyph renders empty.
    size_t OutlineBufferSize = 0;
    std::set<char16_t> Characters;
};

// The grade the generator uses for a requested one: 0 for none or less, 2,
// 4 or 8 as they are, 2 for any other.
int32_t NormalizeBitmapFontGrade(int32_t grade);

// Coverage of each of `levels` + 1 levels: i x 255 / levels.
std::vector<uint8_t> MakeBitmapFontLevelTable(int32_t levels);

// Reads a UTF-16LE character list into the set (ascending, no repeats): every
// code unit up to the end of the file or a U+FFFF, a leading byte-order mark
// skipped and a carriage return before a line feed dropped. False, with the
// set empty, when the file does not open.
bool ReadBitmapFontCharacterList(const std::string& path, std::set<char16_t>& characters);

// Renders every character of the description's list with the system font it
// names into glyph pages and writes the bitmap font file. True when the file
// was written; no file appears otherwise.
bool GenerateBitmapFont(BitmapFontGenContext& context, const BitmapFontDesc& desc);
