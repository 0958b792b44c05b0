#pragma once
// For the tests that draw generated models on the graphics device: the
// textures of resource packages of "Data\xpr.bin" as the model loader's
// texture tables (the meshes go to the device through its own upload).
#include "Common/CDirectGraphics.h"
#include "render/MappedPackFile.h"
#include "render/ModelTexture.h"
#include "render/ResourcePackageNames.h"
#include "render/TextureLoaders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

// The textures of packages of the generated "Data\xpr.bin", made on the
// device and found by name; packages not loaded have none.
class DeviceTextureTables : public IModelTextureTables {
public:
    ~DeviceTextureTables() override
    {
        for (auto& [package, textures] : m_Packages)
            for (auto& [name, texture] : textures)
                GfxSafeRelease(texture);
    }

    // Checked with ASSERT_NO_FATAL_FAILURE.
    void Load(const std::string& archivePath, int package)
    {
        CMappedPackFile archive;
        ASSERT_TRUE(archive.Open(archivePath.c_str()));
        const std::string prefix = std::string(g_ResourcePackageNames[package]) + "\\";
        const uint32_t count = archive.HasDirectory(prefix.c_str());
        ASSERT_GT(count, 0u);
        for (uint32_t i = 0; i < count; ++i) {
            std::string file;
            archive.GetFileNameAt(file, prefix.c_str(), i);
            GfxTexture* texture = nullptr;
            GfxImageInfo info;
            ASSERT_TRUE(LoadTextureFromMemory(0, &texture, archive.GetData(file.c_str()),
                                              archive.GetSize(file.c_str()), &info))
                << file;
            m_Packages[package][Lower(file.substr(prefix.size()))] = texture;
        }
    }

    CTextureTable* GetCurrentTextureTable() override { return m_Current; }
    void SetCurrentTextureTable(CTextureTable* table) override { m_Current = table; }
    // A table is the address of its package's map.
    CTextureTable* GetPackageTextureTable(int package) override
    {
        const auto it = m_Packages.find(package);
        return it == m_Packages.end() ? nullptr : reinterpret_cast<CTextureTable*>(&it->second);
    }
    XTexture* FindTexture(CTextureTable* table, const char* name) override
    {
        for (auto& [package, textures] : m_Packages) {
            if (table != reinterpret_cast<CTextureTable*>(&textures))
                continue;
            const auto it = textures.find(Lower(name));
            return it == textures.end() ? nullptr : it->second;
        }
        return nullptr;
    }

private:
    static std::string Lower(std::string text)
    {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return text;
    }

    std::map<int, std::map<std::string, GfxTexture*>> m_Packages;
    CTextureTable* m_Current = nullptr;
};
