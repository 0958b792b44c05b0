/*
 * Loads the files of one package into a table of named textures and looks them up by name.
 * LoadPackage sizes the table from the archive's file count, then passes the bytes of each file to
 * the loader, which fills that file's entry. When loading stops early, the remaining entries stay
 * blank until Release empties the table.
 */
#include "Common/CTextureTable.h"

#include <cctype>

namespace {

// The casts matter because std::tolower is undefined for negative char values, which bytes above
// 127 can be.
bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The name within the package: the path without the package's folder.
std::string NameInPackage(const std::string& path, const std::string& package)
{
    if (path.size() > package.size() + 1 && SameName(path.substr(0, package.size()), package) &&
        (path[package.size()] == '\\' || path[package.size()] == '/'))
        return path.substr(package.size() + 1);
    return path;
}

} // namespace

bool CTextureTable::LoadPackage(ITexturePackageSource* archive, const std::string& package, CTextureTable* table,
                                uint32_t loaderFlags, const TextureMemoryLoader& loader)
{
    if (!archive || !table || !loader)
        return false;
    table->m_PackageName = package;
    const uint32_t count = archive->CountFiles(package);
    // Replacing the entries does not release their textures, so a filled table has to go through
    // Release before it is loaded again.
    table->m_Entries.assign(count, TextureTableEntry());
    table->m_Count = count;
    bool result = true;
    for (uint32_t i = 0; i < count; ++i) {
        const std::string path = archive->GetFilePath(package, i);
        if (path.empty())
            return false;
        TextureTableEntry& entry = table->m_Entries[i];
        // Set before the data is read, so a file that fails leaves an entry with a name but
        // possibly no texture.
        entry.Name = NameInPackage(path, package);
        const void* data = nullptr;
        uint32_t size = 0;
        if (!archive->GetFileData(path, &data, &size))
            return false;
        result = loader(data, size, loaderFlags, &entry);
        if (!result)
            return false;
    }
    // An empty package skips the loop and counts as success.
    return result;
}

GfxTexture* CTextureTable::Find(const CTextureTable* table, const std::string& name)
{
    if (!table)
        return nullptr;
    // A linear search in load order. Null can mean an unknown name or a named entry without a
    // texture. No reference is added for the caller, and the table keeps its own until Release.
    for (const TextureTableEntry& entry : table->m_Entries)
        if (SameName(entry.Name, name))
            return entry.Texture;
    return nullptr;
}

void CTextureTable::Release(CTextureTable* table)
{
    if (!table)
        return;
    for (TextureTableEntry& entry : table->m_Entries)
        GfxSafeRelease(entry.Texture);
    table->m_Entries.clear();
    table->m_Count = 0;
    table->m_PackageName.clear();
}
