/*
 * Turns the scrambled directory of a mapped archive into two lookup maps and serves file bytes,
 * textures and folder listings from them. Opening parses the whole directory once, recursing into
 * nested archives; later lookups use only the maps, and the view is needed just for the bytes
 * themselves. Reading an address leaves the view mapped, while making a texture drops it, and both
 * work on the same single view. The texture source at the end turns package names into folder
 * prefixes and forwards to the archive.
 */
#include "render/MappedPackFile.h"

#include "render/TextureLoaders.h"

#include <algorithm>
#include <cstring>

int CMappedPackFile::Open(const char* path)
{
    // Entries are added with emplace, which keeps what is already there, so leftovers of an
    // earlier archive would win over the new ones.
    Close();
    if (!path || !m_Mapping.Open(path))
        return 0;
    // Entry tables of well-formed archives never overlap, so all of them
    // together fit in the file; more entries than that means blocks that
    // overlap, which could otherwise make the parse take forever.
    m_EntryBudget = m_Mapping.Size() / kPackEntrySize;
    // The root block is the whole file with an empty prefix. A parse that fails half way has
    // already filled part of the maps, so Close empties them again.
    if (!MapView() || !ParseDirectory(std::string(), 0, m_Mapping.Size(), 0)) {
        Close();
        return 0;
    }
    return 1;
}

void CMappedPackFile::Close()
{
    m_FileMap.clear();
    m_DirectoryMap.clear();
    UnmapView();
    m_Mapping.Close();
}

bool CMappedPackFile::MapView()
{
    if (!m_View)
        m_View = m_Mapping.MapView();
    return m_View != nullptr;
}

void CMappedPackFile::UnmapView()
{
    m_Mapping.UnmapView(m_View);
    m_View = nullptr;
}

// A block is a 4-byte count, the entry table, then the data; entry offsets count from the start of
// the block. Plain files go into the file map, and nested archives are parsed by the same method
// with a longer prefix.
bool CMappedPackFile::ParseDirectory(const std::string& prefix, uint64_t blockOffset, uint64_t blockSize, int depth)
{
    if (depth > kPackMaxNesting || blockSize < 4)
        return false;
    const unsigned char* block = m_View + blockOffset;
    const uint64_t count = ReadPackU32(block);
    // Computed in 64 bits, so a huge 32-bit count cannot wrap to a small table size and slip past
    // the next test.
    const uint64_t tableEnd = 4 + count * kPackEntrySize;
    if (tableEnd > blockSize || count > m_EntryBudget)
        return false;
    // The budget is shared by the whole recursion, not renewed per block: with 100 at the start, a
    // root of 60 entries leaves 40 for all nested blocks together.
    m_EntryBudget -= count;

    // Copy the entries out of the view and descramble the copies.
    std::vector<PackEntry> entries(static_cast<size_t>(count));
    for (size_t i = 0; i < entries.size(); ++i) {
        unsigned char stored[kPackEntrySize];
        std::memcpy(stored, block + 4 + i * kPackEntrySize, kPackEntrySize);
        DescramblePackEntry(stored);
        if (!DecodePackEntry(stored, entries[i]))
            return false;
        // The sum is widened first: offset 0xFFFFFFF0 plus size 0x20 gives 0x100000010 and is
        // refused, where 32 bits would wrap to 0x10. An entry that ends exactly at the block's end
        // passes.
        if (static_cast<uint64_t>(entries[i].Offset) + entries[i].Size > blockSize)
            return false;
    }

    std::vector<std::string> plainFiles;
    for (const PackEntry& entry : entries) {
        const std::string_view name(entry.Name);
        if (IsNestedPackName(name)) {
            // A nested block lies after this block's entry table, so it is
            // strictly smaller than this block and cannot contain it.
            if (entry.Offset < tableEnd)
                return false;
            if (!ParseDirectory(NestedPackPrefix(prefix, name), blockOffset + entry.Offset, entry.Size, depth + 1))
                return false;
            continue;
        }
        std::string fullPath = prefix;
        fullPath.append(name);
        PackEntry absolute = entry;
        // Makes the offset count from the start of the file, as GetData adds it straight to the
        // view: an entry at 68 in a block at 1000 is stored as 1068.
        absolute.Offset = static_cast<uint32_t>(blockOffset + entry.Offset);
        // The first entry of a path stays.
        m_FileMap.emplace(fullPath, absolute);
        plainFiles.push_back(std::move(fullPath));
    }

    // A folder that holds nothing but nested archives gets no record, so HasDirectory answers 0
    // for it.
    if (!plainFiles.empty()) {
        std::sort(plainFiles.begin(), plainFiles.end());
        // A path listed twice in this block counts once, in step with the file map. unique drops
        // only neighbouring duplicates, hence the sort before it.
        plainFiles.erase(std::unique(plainFiles.begin(), plainFiles.end()), plainFiles.end());
        PackDirectoryInfo info;
        info.Count = static_cast<uint32_t>(plainFiles.size());
        info.Files = std::move(plainFiles);
        m_DirectoryMap.emplace(prefix, std::move(info));
    }
    return true;
}

const PackEntry* CMappedPackFile::Find(const char* path) const
{
    if (!path)
        return nullptr;
    // The path must equal the stored key byte for byte; no case folding or slash conversion
    // happens here.
    const auto it = m_FileMap.find(path);
    return it == m_FileMap.end() ? nullptr : &it->second;
}

const unsigned char* CMappedPackFile::GetData(const char* path)
{
    const PackEntry* entry = Find(path);
    if (!entry || !MapView())
        return nullptr;
    return m_View + entry->Offset;
}

uint32_t CMappedPackFile::GetSize(const char* path) const
{
    const PackEntry* entry = Find(path);
    return entry ? entry->Size : 0;
}

bool CMappedPackFile::UseEntryBytes(const char* path, const std::function<void(const unsigned char*, size_t)>& use)
{
    const PackEntry* entry = Find(path);
    bool used = false;
    if (entry && MapView()) {
        use(m_View + entry->Offset, entry->Size);
        used = true;
    }
    // Runs for an absent path too, so a view left mapped by an earlier GetData is also dropped.
    UnmapView();
    return used;
}

GfxTexture* CMappedPackFile::CreateTexture(const char* path)
{
    GfxTexture* texture = nullptr;
    // The texture has to be made inside the callback, because the bytes are gone once
    // UseEntryBytes returns.
    UseEntryBytes(path, [&](const unsigned char* bytes, size_t size) {
        if (!LoadTextureFromMemory(1, &texture, bytes, static_cast<uint32_t>(size), nullptr))
            texture = nullptr;
    });
    return texture;
}

uint32_t CMappedPackFile::HasDirectory(const char* prefix) const
{
    const auto it = m_DirectoryMap.find(prefix ? prefix : "");
    return it == m_DirectoryMap.end() ? 0 : it->second.Count;
}

void CMappedPackFile::GetFileNameAt(std::string& out, const char* prefix, uint32_t n) const
{
    out.clear();
    const auto it = m_DirectoryMap.find(prefix ? prefix : "");
    if (it != m_DirectoryMap.end() && n < it->second.Files.size())
        out = it->second.Files[n];
}

void CMappedPackFile::GetEntryName(char out[kPackNameSize], const char* path) const
{
    // Clearing all the bytes first gives an absent path its empty name.
    std::memset(out, 0, kPackNameSize);
    if (const PackEntry* entry = Find(path))
        std::memcpy(out, entry->Name, kPackNameSize);
}

std::string CMappedPackTextureSource::Folder(const std::string& package)
{
    // An empty package stays empty and so names the root folder; adding the separator would ask
    // for a folder "\" instead.
    if (package.empty() || package.back() == '\\')
        return package;
    return package + '\\';
}

uint32_t CMappedPackTextureSource::CountFiles(const std::string& package)
{
    return m_Archive.HasDirectory(Folder(package).c_str());
}

std::string CMappedPackTextureSource::GetFilePath(const std::string& package, uint32_t index)
{
    std::string path;
    m_Archive.GetFileNameAt(path, Folder(package).c_str(), index);
    return path;
}

bool CMappedPackTextureSource::GetFileData(const std::string& path, const void** data, uint32_t* size)
{
    // The address is lent from the view, not copied for the caller. On failure both outputs keep
    // their old values.
    const unsigned char* bytes = m_Archive.GetData(path.c_str());
    if (!bytes)
        return false;
    *data = bytes;
    *size = m_Archive.GetSize(path.c_str());
    return true;
}
