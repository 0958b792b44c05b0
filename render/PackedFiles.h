#pragma once
#include "render/PackFormat.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A packed archive read whole into one buffer, with plain (unscrambled)
// entries. Nested directory blocks are marked by flag bytes: when the last
// entry's data ends before the end of its block, one flag byte per entry
// follows, and a non-zero flag makes that entry a nested block whose files
// lie in the folder named after the entry (up to its first '.').
// Entries are checked against their blocks as in CMappedPackFile; a damaged
// archive does not open.
class CPackedFiles {
public:
    // The one archive the shader sets probe for; it is not installed.
    static constexpr const char* kShaderPackPath = "game:\\media\\shaders.bin";

    CPackedFiles() = default;
    virtual ~CPackedFiles();
    CPackedFiles(const CPackedFiles&) = delete;
    CPackedFiles& operator=(const CPackedFiles&) = delete;

    // 1 when the archive was read, 0 when it does not exist, cannot be read
    // or is damaged.
    int Open(const char* path = kShaderPackPath);
    void Close();

    // The entry of a full path (offset counted from the start of the file),
    // or null.
    const PackEntry* Find(const char* path) const;
    const unsigned char* GetData(const char* path) const;
    uint32_t GetSize(const char* path) const;
    size_t GetFileSize() const { return m_Buffer.size(); }
    const std::map<std::string, PackEntry>& Files() const { return m_Files; }

private:
    bool ParseDirectory(std::string prefix, uint64_t blockOffset, uint64_t blockSize, int depth);

    std::vector<unsigned char> m_Buffer;
    std::map<std::string, PackEntry> m_Files;
    uint64_t m_EntryBudget = 0;
};
