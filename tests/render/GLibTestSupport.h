#pragma once
// A run folder for the graphics library object's tests: the sample data
// set's archives and character lists copied into a folder, its shader archive
// loaded with any entries the test removes left out.
#include "core/AppError.h"
#include "render/ShaderArchive.h"
#include "render/ShaderArchiveWriter.h"
#include "render/ShaderSets.h"
#include "render/BitmapFontSetup.h"

#include "ShaderTestSupport.h"
#include "support/GeneratedBitmapFonts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Every program the four shader sets load, with its kind, in load order.
inline std::vector<std::pair<ShaderProgramKind, std::string>> ShaderSetProgramNames()
{
    FakeProgramSource source;
    ShaderSets sets;
    CreateShaderSets(&sets, &source);
    ReleaseShaderSets(&sets);
    *GetAppErrorCode() = 0;
    std::vector<std::pair<ShaderProgramKind, std::string>> names;
    for (size_t i = 0; i < source.Requested.size(); ++i)
        names.emplace_back(source.RequestedKinds[i], source.Requested[i]);
    return names;
}

// What a run folder for the graphics library object leaves out of the
// sample data.
struct GLibRunOptions {
    std::set<std::string> RemovedShaderEntries;
    bool WithoutXpr = false;
    bool WithoutTextureArchive = false;
    // The seven bitmap fonts as the start-up generates them when their files
    // are missing, copied in (false: left for GLib::Init to generate).
    bool WithGeneratedFonts = true;
};

// Copies the sample data the graphics library object reads into the current
// folder and loads the shader archive from there.
inline void WriteGLibRunFiles(const GLibRunOptions& options = GLibRunOptions())
{
    namespace fs = std::filesystem;
    const fs::path run(DOVRIN_RUN_DIR);
    fs::create_directories("Data/bmf");
    for (const char* list : {"un01.bin", "un02.bin"})
        fs::copy_file(run / "Data/bmf" / list, fs::path("Data/bmf") / list, fs::copy_options::overwrite_existing);
    if (options.WithGeneratedFonts)
        for (const BitmapFontRecord& record : g_BitmapFontRecords)
            fs::copy_file(GeneratedBitmapFontFolder() / "Data/bmf" / record.FontFile,
                          fs::path("Data/bmf") / record.FontFile, fs::copy_options::overwrite_existing);
    if (!options.WithoutXpr)
        fs::copy_file(run / "Data/xpr.bin", "Data/xpr.bin", fs::copy_options::overwrite_existing);
    if (!options.WithoutTextureArchive)
        fs::copy_file(run / "Data/texture.bin", "Data/texture.bin", fs::copy_options::overwrite_existing);
    fs::copy_file(run / "Data/Shader.bin", "Data/Shader.bin", fs::copy_options::overwrite_existing);

    // The sample archive's entries, less those the test removes.
    FreeShaderArchive();
    EXPECT_EQ(LoadShaderArchive(GetShaderArchive()), 1);
    std::vector<ShaderArchiveFile> files;
    std::set<std::string> present;
    const CShaderArchive* archive = GetShaderArchive();
    for (const ShaderArchiveEntry& entry : archive->m_Entries) {
        present.insert(entry.Name);
        if (options.RemovedShaderEntries.count(entry.Name))
            continue;
        const uint8_t* data = archive->m_Buffer.data() + entry.Offset;
        files.push_back({entry.Name, std::vector<uint8_t>(data, data + entry.Size)});
    }
    // The sample archive holds every program of the shader sets.
    for (const auto& [kind, name] : ShaderSetProgramNames())
        EXPECT_TRUE(present.count(name)) << name;
    FreeShaderArchive();
    EXPECT_TRUE(WriteShaderArchive("data\\Shader.bin", files));
    EXPECT_EQ(LoadShaderArchive(GetShaderArchive()), 1);
    *GetAppErrorCode() = 0;
}

// A fresh folder (entered) with those files; the shader archive is freed
// again when it goes.
class GLibRunFolder {
public:
    using Options = GLibRunOptions;

    GLibRunFolder() : GLibRunFolder(Options()) {}
    explicit GLibRunFolder(const Options& options) : m_Dir(true) { WriteGLibRunFiles(options); }
    ~GLibRunFolder()
    {
        FreeShaderArchive();
        *GetAppErrorCode() = 0;
    }
    GLibRunFolder(const GLibRunFolder&) = delete;
    GLibRunFolder& operator=(const GLibRunFolder&) = delete;

    const TempDir& Dir() const { return m_Dir; }

private:
    TempDir m_Dir;
};
