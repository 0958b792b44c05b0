#pragma once
#include "render/BitmapFont.h"
#include "render/BitmapFontGenerator.h"

#include <array>
#include <cstdint>
#include <memory>

// The seven bitmap fonts of the interface: which system font each is made
// from and where its file lies. A row of the table is the description the
// generator is given.
using BitmapFontRecord = BitmapFontDesc;
using BitmapFontWorkspace = BitmapFontGenContext;

constexpr int kBitmapFontCount = 7;
extern const BitmapFontRecord g_BitmapFontRecords[kBitmapFontCount];

// The fonts the graphics library object owns, by record index, and the one
// the text operations use (borrowed; null until the fonts are loaded).
struct BitmapFontSet {
    std::array<std::unique_ptr<CBitmapFont>, kBitmapFontCount> Fonts;
    CBitmapFont* Current = nullptr;
};

// Loads the seven fonts in record order, each from its file under "Data\bmf\";
// a file that is missing or empty is generated first. True when all seven are
// loaded; false at the first that fails, later ones untouched. Afterwards font
// 0 is current at scale 1. Throws StdFileException when an empty read-only
// font file cannot be made writable, or a font file cannot be read.
bool LoadBitmapFonts(BitmapFontSet& fonts, IBitmapFontSink* effect);

// Releases and deletes every font; no font is current afterwards.
void ReleaseBitmapFonts(BitmapFontSet& fonts);

// Error codes of the font step.
constexpr int32_t kBitmapFontsErrorCode = 15;
constexpr int32_t kBitmapFontFileErrorCode = 29;

// The start-up's font step (GLib::Init runs it): LoadBitmapFonts with its
// outcome stored in the program's error code: 29 (kBitmapFontFileErrorCode)
// for a file exception, 15 (kBitmapFontsErrorCode) for a font not loaded.
bool InitBitmapFonts(BitmapFontSet& fonts, IBitmapFontSink* effect);
