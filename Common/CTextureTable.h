#pragma once
// A named table of the textures of one resource package, searched by file
// name without regard to case.
#include "platform/GfxResources.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TextureTableEntry {
    GfxTexture* Texture = nullptr;
    std::string Name;  // the file name within the package
    std::string Info1; // filled by the texture loader
    std::string Info2;
    uint32_t Words[3] = {0, 0, 0};
};

// What loading a package needs of the packed archive it lives in.
class ITexturePackageSource {
public:
    virtual ~ITexturePackageSource() = default;
    // Files directly in the package's folder.
    virtual uint32_t CountFiles(const std::string& package) = 0;
    // The full path of file `index` in key order (empty when there is none).
    virtual std::string GetFilePath(const std::string& package, uint32_t index) = 0;
    // The bytes of a file.
    virtual bool GetFileData(const std::string& path, const void** data, uint32_t* size) = 0;
};

// Makes a texture from a picture in memory with the loader flags; true on
// success (the graphics library's texture loader).
using TextureMemoryLoader =
    std::function<bool(const void* data, uint32_t size, uint32_t flags, TextureTableEntry* entry)>;

class CTextureTable {
public:
    // Loads every file of the package in key order. The first texture that
    // fails stops the loading with false; the entries loaded before it stay.
    static bool LoadPackage(ITexturePackageSource* archive, const std::string& package, CTextureTable* table,
                            uint32_t loaderFlags, const TextureMemoryLoader& loader);
    // The texture of the first entry of that name, or null.
    static GfxTexture* Find(const CTextureTable* table, const std::string& name);
    // Releases every texture and empties the table.
    static void Release(CTextureTable* table);

    std::string m_PackageName;
    std::vector<TextureTableEntry> m_Entries;
    uint32_t m_Count = 0;
};
