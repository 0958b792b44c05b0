/*
 * Loads the interface's bitmap fonts at start-up and releases them again. InitBitmapFonts wraps
 * LoadBitmapFonts and turns its outcome into an error code; the load walks the record table,
 * generates absent or empty font files, and moves each loaded font into the set. The set owns the
 * fonts while Current only borrows one, so ReleaseBitmapFonts clears both.
 */
#include "render/BitmapFontSetup.h"

#include "Common/StdIO.h"
#include "core/AppError.h"
#include "platform/PlatPath.h"

#include <filesystem>

// Page size, height, weight, character set, face, grade, folder, character
// list, font file.
const BitmapFontRecord g_BitmapFontRecords[kBitmapFontCount] = {
    {512, 15, 500, 128, "ＭＳ ゴシック", 8, "Data\\bmf\\", "un01.bin", "fg01.bin"},
    {512, 12, 400, 128, "ＭＳ ゴシック", 0, "Data\\bmf\\", "un01.bin", "fg02.bin"},
    {256, 16, 600, 128, "ＭＳ ゴシック", 8, "Data\\bmf\\", "un02.bin", "fa01.bin"},
    {512, 40, 600, 0, "Verdana", 8, "Data\\bmf\\", "un02.bin", "fv01.bin"},
    {256, 20, 500, 0, "Verdana", 8, "Data\\bmf\\", "un02.bin", "fv02.bin"},
    {256, 16, 600, 0, "Verdana", 8, "Data\\bmf\\", "un02.bin", "fv03.bin"},
    {256, 14, 600, 0, "Verdana", 8, "Data\\bmf\\", "un02.bin", "fv04.bin"},
};

namespace {

// An empty font file that is read-only is made writable before it is
// generated again; a failure is a file exception.
void MakeWritable(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path resolved = PlatResolvePath(path);
    std::error_code ec;
    const fs::perms perms = fs::status(resolved, ec).permissions();
    // A file whose status cannot be read is left alone, as is one its owner can already write.
    if (ec || (perms & fs::perms::owner_write) != fs::perms::none)
        return;
    fs::permissions(resolved, fs::perms::owner_write, fs::perm_options::add, ec);
    if (ec)
        throw StdFileException(__LINE__, "cannot make " + path + " writable: " + ec.message());
}

} // namespace

bool LoadBitmapFonts(BitmapFontSet& fonts, IBitmapFontSink* effect)
{
    for (int index = 0; index < kBitmapFontCount; ++index) {
        const BitmapFontRecord& record = g_BitmapFontRecords[index];
        auto font = std::make_unique<CBitmapFont>();
        const std::string path = std::string(record.Directory) + record.FontFile;

        const long long size = PlatFileSize(path);
        // Only size 0 needs the permission step; a negative size goes straight to generation.
        if (size <= 0) {
            if (size == 0)
                MakeWritable(path);
            // The workspace lives only in this block, so it is gone before the new file is loaded.
            BitmapFontWorkspace workspace;
            GenerateBitmapFont(workspace, record);
        }
        // The failing font is not in the set yet, so it is released here; fonts loaded earlier
        // stay there until ReleaseBitmapFonts.
        if (!font->LoadFont(path.c_str(), effect)) {
            font->Release();
            return false;
        }
        fonts.Fonts[static_cast<size_t>(index)] = std::move(font);
    }
    fonts.Current = fonts.Fonts[0].get();
    fonts.Current->SetScale(1.0f, 1.0f);
    return true;
}

void ReleaseBitmapFonts(BitmapFontSet& fonts)
{
    for (auto& font : fonts.Fonts) {
        // After a partial load the later slots are still null.
        if (font) {
            font->Release();
            font.reset();
        }
    }
    fonts.Current = nullptr;
}

bool InitBitmapFonts(BitmapFontSet& fonts, IBitmapFontSink* effect)
{
    try {
        if (LoadBitmapFonts(fonts, effect))
            return true;
        *GetAppErrorCode() = kBitmapFontsErrorCode;
    } catch (const StdFileException& e) {
        TracePrintf("%s\n", e.what());
        *GetAppErrorCode() = kBitmapFontFileErrorCode;
    }
    return false;
}
