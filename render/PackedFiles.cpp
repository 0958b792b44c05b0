/*
 * Reads a packed archive into one buffer and lists its files, nested ones included, under full
 * paths in a map. Open drops the former archive, loads the new one and lets ParseDirectory go down
 * block by block; a failure at any depth clears everything again. The map's offsets count from the
 * start of the buffer, so a lookup adds them to its address and copies no file data.
 */
#include "render/PackedFiles.h"

#include "platform/PlatPath.h"

#include <cstdio>
#include <cstring>

CPackedFiles::~CPackedFiles()
{
    Close();
}

void CPackedFiles::Close()
{
    m_Files.clear();
    m_Buffer.clear();
    m_Buffer.shrink_to_fit();
}

int CPackedFiles::Open(const char* path)
{
    Close();
    if (!path || !PlatFileExists(path))
        return 0;
    const long long size = PlatFileSize(path);
    if (size <= 0)
        return 0;
    FILE* file = PlatFOpen(path, "rb");
    if (!file)
        return 0;
    m_Buffer.resize(static_cast<size_t>(size));
    const size_t read = std::fread(m_Buffer.data(), 1, m_Buffer.size(), file);
    std::fclose(file);
    // A file cannot hold more separate entries than its size divided by 72. The budget is shared
    // by all blocks, so overlapping nested blocks cannot multiply the work.
    m_EntryBudget = m_Buffer.size() / kPackEntrySize;
    if (read != m_Buffer.size() || !ParseDirectory(std::string(), 0, m_Buffer.size(), 0)) {
        Close();
        return 0;
    }
    return 1;
}

bool CPackedFiles::ParseDirectory(std::string prefix, uint64_t blockOffset, uint64_t blockSize, int depth)
{
    if (!prefix.empty() && prefix.back() != '\\')
        prefix.push_back('\\');
    if (depth > kPackMaxNesting || blockSize < 4)
        return false;
    const unsigned char* block = m_Buffer.data() + blockOffset;
    const uint64_t count = ReadPackU32(block);
    const uint64_t tableEnd = 4 + count * kPackEntrySize;
    if (tableEnd > blockSize || count > m_EntryBudget)
        return false;
    m_EntryBudget -= count;

    std::vector<PackEntry> entries(static_cast<size_t>(count));
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!DecodePackEntry(block + 4 + i * kPackEntrySize, entries[i]))
            return false;
        if (static_cast<uint64_t>(entries[i].Offset) + entries[i].Size > blockSize)
            return false;
    }

    // The flag bytes follow the last entry's data, when there is room for them.
    const unsigned char* flags = nullptr;
    if (!entries.empty()) {
        const uint64_t lastEnd = static_cast<uint64_t>(entries.back().Offset) + entries.back().Size;
        if (lastEnd < blockSize) {
            if (lastEnd + count > blockSize)
                return false;
            flags = block + lastEnd;
        }
    }

    for (size_t i = 0; i < entries.size(); ++i) {
        const PackEntry& entry = entries[i];
        const std::string_view name(entry.Name);
        if (flags && flags[i] != 0) {
            // A nested block must start behind the table that names it, so it cannot be this same
            // block again.
            if (entry.Offset < tableEnd)
                return false;
            std::string nested = prefix;
            nested.append(name.substr(0, name.find('.')));
            if (!ParseDirectory(std::move(nested), blockOffset + entry.Offset, entry.Size, depth + 1))
                return false;
        }
        PackEntry absolute = entry;
        absolute.Offset = static_cast<uint32_t>(blockOffset + entry.Offset);
        // A nested block is listed under its own name too, besides its files. When a path occurs
        // twice, emplace keeps the first entry.
        m_Files.emplace(prefix + std::string(name), absolute);
    }
    return true;
}

// The path must match exactly, case included. The pointer holds until Close or the next Open.
const PackEntry* CPackedFiles::Find(const char* path) const
{
    if (!path)
        return nullptr;
    const auto it = m_Files.find(path);
    return it == m_Files.end() ? nullptr : &it->second;
}

const unsigned char* CPackedFiles::GetData(const char* path) const
{
    const PackEntry* entry = Find(path);
    return entry ? m_Buffer.data() + entry->Offset : nullptr;
}

// Gives 0 for a missing file as for an empty one; Find tells the two apart.
uint32_t CPackedFiles::GetSize(const char* path) const
{
    const PackEntry* entry = Find(path);
    return entry ? entry->Size : 0;
}
