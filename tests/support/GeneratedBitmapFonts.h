#pragma once
// The bitmap fonts of the sample data as the start-up generates them from
// its character lists, generated once a test process by the program's own
// generator into a folder of their own.
#include "render/BitmapFontSetup.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// The folder holding "Data/bmf/<font file>" and the two character lists.
inline const std::filesystem::path& GeneratedBitmapFontFolder()
{
    namespace fs = std::filesystem;
    static std::unique_ptr<TempDir> folder;
    static fs::path path;
    if (folder)
        return path;
    folder = std::make_unique<TempDir>();
    path = folder->Path();
    const fs::path run(DOVRIN_RUN_DIR);
    fs::create_directories(path / "Data/bmf");
    for (const char* list : {"un01.bin", "un02.bin"})
        fs::copy_file(run / "Data/bmf" / list, path / "Data/bmf" / list);
    // The generator writes below the current folder, as the start-up does.
    const fs::path previous = fs::current_path();
    fs::current_path(path);
    for (const BitmapFontRecord& record : g_BitmapFontRecords) {
        BitmapFontWorkspace workspace;
        EXPECT_TRUE(GenerateBitmapFont(workspace, record)) << record.FontFile;
    }
    fs::current_path(previous);
    return path;
}
