// The resource packages: the named texture tables of "Data\xpr.bin" and of
// the texture archive, and how the model loaders look textures up in them.
#include "render/GLib.h"

#include "core/AppError.h"
#include "render/MappedPackFile.h"
#include "render/TextureLoaders.h"

#include <cstdio>
#include <string>

namespace {

// The texture tables' loader: the loader flags are the mip levels.
bool LoadTableTexture(const void* data, uint32_t size, uint32_t mipLevels, TextureTableEntry* entry)
{
    GfxImageInfo info;
    return LoadTextureFromMemory(mipLevels, &entry->Texture, data, size, &info);
}

// A table of every file of one folder, or null when the folder has no
// files or a texture of it cannot be made.
std::unique_ptr<CTextureTable> LoadPackageTable(CMappedPackFile& archive, const std::string& package,
                                                uint32_t mipLevels)
{
    const std::string prefix = package.empty() ? std::string() : package + "\\";
    if (archive.HasDirectory(prefix.c_str()) == 0)
        return nullptr;
    auto table = std::make_unique<CTextureTable>();
    CMappedPackTextureSource source(archive);
    if (!CTextureTable::LoadPackage(&source, package, table.get(), mipLevels, LoadTableTexture)) {
        TracePrintf("Texture package \"%s\" could not be loaded.\n",
                    package.empty() ? "(archive root)" : package.c_str());
        CTextureTable::Release(table.get());
        return nullptr;
    }
    return table;
}

} // namespace

int GLib::LoadResourcePackages()
{
    CMappedPackFile archive;
    if (!archive.Open(kTexturePackageArchive)) {
        *GetAppErrorCode() = kTexturePackagesErrorCode;
        return 0;
    }
    for (int index = 0; index < kResourcePackageCount; ++index) {
        if (index == kTexturePackageIndex)
            continue;
        // A package loaded before (a second call) is not loaded twice.
        if (m_PackageTables[static_cast<size_t>(index)])
            continue;
        const uint32_t mipLevels = index == kSkyPackageIndex ? 1 : 0;
        m_PackageTables[static_cast<size_t>(index)] =
            LoadPackageTable(archive, g_ResourcePackageNames[index], mipLevels);
    }

    char path[64];
    std::snprintf(path, sizeof path, kTexturePackageArchiveFormat, g_ResourcePackageNames[kTexturePackageIndex]);
    CMappedPackFile textures;
    if (!textures.Open(path)) {
        *GetAppErrorCode() = kTextureArchiveErrorCode;
        textures.Close();
        archive.Close();
        return 0;
    }
    if (!m_PackageTables[kTexturePackageIndex])
        m_PackageTables[kTexturePackageIndex] = LoadPackageTable(textures, "", 1);
    textures.Close();

    m_pCurrentTextureTable = m_PackageTables[0].get();
    if (!m_pWeatherTexture)
        m_pWeatherTexture = CTextureTable::Find(m_PackageTables[0].get(), kWeatherTextureName);
    if (!m_pWarningLightTexture)
        m_pWarningLightTexture = CTextureTable::Find(m_pCurrentTextureTable, kWarningLightTextureName);
    archive.Close();
    return 1;
}

void GLib::ReleaseResourcePackages()
{
    for (std::unique_ptr<CTextureTable>& table : m_PackageTables) {
        if (table) {
            CTextureTable::Release(table.get());
            table.reset();
        }
    }
    m_pCurrentTextureTable = nullptr;
    // The two textures belonged to package 0.
    m_pWeatherTexture = nullptr;
    m_pWarningLightTexture = nullptr;
}

CTextureTable* GLib::GetPackageTextureTable(int packageIndex)
{
    if (packageIndex < 0 || packageIndex >= kResourcePackageCount)
        return nullptr;
    return m_PackageTables[static_cast<size_t>(packageIndex)].get();
}

XTexture* GLib::FindTexture(CTextureTable* table, const char* name)
{
    if (!table || !name)
        return nullptr;
    return CTextureTable::Find(table, name);
}
