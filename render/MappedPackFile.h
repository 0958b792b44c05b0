#pragma once
#include "Common/CTextureTable.h"
#include "platform/GfxResources.h"
#include "platform/PlatFileMapping.h"
#include "render/PackFormat.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The record of one folder of a mapped archive: how many plain files lie
// directly in it and their full paths in ascending order (the first of them
// is the folder's first file).
struct PackDirectoryInfo {
    uint32_t Count = 0;
    std::vector<std::string> Files;
};

// A packed archive mapped read-only into memory, with its scrambled directory
// read into two ordered maps: full path to entry (offsets made absolute), and
// folder prefix to folder record. Nested ".bin" archives open folders of their
// own ("models.bin" holding "xpr.bin" gives the folder "models\xpr\").
//
// Every entry is checked against its block when the archive opens; an archive
// with any entry outside its block, a nested archive that does not lie inside
// its parent, nesting deeper than kPackMaxNesting or a name without its NUL is
// damaged, and a damaged archive does not open.
class CMappedPackFile {
public:
    CMappedPackFile() = default;
    ~CMappedPackFile() { Close(); }
    CMappedPackFile(const CMappedPackFile&) = delete;
    CMappedPackFile& operator=(const CMappedPackFile&) = delete;

    // 1 when the archive opened, 0 when the file cannot be opened or mapped,
    // is empty, or is damaged.
    int Open(const char* path);
    // Empties both maps and releases the view and the mapping.
    void Close();

    // Address of the file's bytes, or null when the path is not in the archive.
    // Maps the view again when a texture creation has unmapped it; the address
    // stays valid until the next UseEntryBytes or Close.
    const unsigned char* GetData(const char* path);
    // The file's size, 0 when absent. Works with or without the view.
    uint32_t GetSize(const char* path) const;
    // Maps the view when it is not mapped, hands the file's bytes to `use`,
    // then unmaps the view whatever happens: the pattern of texture creation,
    // which keeps the archive's address space free between creations. False
    // (and `use` not called) when the path is absent or the view cannot be
    // mapped.
    bool UseEntryBytes(const char* path, const std::function<void(const unsigned char*, size_t)>& use);
    // A new texture (one reference, managed pool, one level) made from the
    // file's picture with the settings' texture rules (LoadTextureFromMemory),
    // or null when the path is absent or the picture cannot be made. The view
    // is unmapped afterwards whatever the result (UseEntryBytes).
    GfxTexture* CreateTexture(const char* path);

    // Number of plain files directly in the folder ("models\xpr\sky\", with
    // its trailing "\", or "" for the root); 0 when it has none.
    uint32_t HasDirectory(const char* prefix) const;
    // Full path of the folder's n-th file in ascending order into `out`;
    // empty when the folder has no record or fewer files.
    void GetFileNameAt(std::string& out, const char* prefix, uint32_t n) const;
    // The entry's stored name (without the folder prefix) into 64 bytes; empty
    // when absent.
    void GetEntryName(char out[kPackNameSize], const char* path) const;

    bool IsOpen() const { return m_Mapping.IsOpen(); }
    bool IsViewMapped() const { return m_View != nullptr; }
    // The whole file map, in key order.
    const std::map<std::string, PackEntry>& Files() const { return m_FileMap; }

private:
    bool ParseDirectory(const std::string& prefix, uint64_t blockOffset, uint64_t blockSize, int depth);
    bool MapView();
    void UnmapView();
    const PackEntry* Find(const char* path) const;

    std::map<std::string, PackEntry> m_FileMap;
    std::map<std::string, PackDirectoryInfo> m_DirectoryMap;
    PlatFileMapping m_Mapping;
    const unsigned char* m_View = nullptr;
    uint64_t m_EntryBudget = 0;
};

// A mapped archive as the source of texture packages: a package is the
// folder of its name ("models\xpr\share_b" is the folder
// "models\xpr\share_b\"), its files are the plain files directly in it, in
// ascending order. The archive must stay open while packages load.
class CMappedPackTextureSource : public ITexturePackageSource {
public:
    explicit CMappedPackTextureSource(CMappedPackFile& archive) : m_Archive(archive) {}
    uint32_t CountFiles(const std::string& package) override;
    std::string GetFilePath(const std::string& package, uint32_t index) override;
    bool GetFileData(const std::string& path, const void** data, uint32_t* size) override;

private:
    static std::string Folder(const std::string& package);
    CMappedPackFile& m_Archive;
};
