/*
 * Packs named blocks of bytes into one archive image in memory, then puts that image on disk
 * through a temporary file. The image holds the entry count, a table with a name, offset and size
 * for each entry, the data blocks back to back, and a check sum. The sizes are totalled in a first
 * pass because the table, which comes first, must already tell where each block will start.
 */
#include "render/ShaderArchiveWriter.h"

#include "platform/PlatPath.h"
#include "render/ShaderArchive.h"

#include <cstdio>

namespace {

// Writes the low byte first whatever the machine's own byte order: 0x0102 becomes 02 01 00 00.
void PutU32(std::vector<uint8_t>* out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

} // namespace

bool BuildShaderArchive(const std::vector<ShaderArchiveFile>& files, std::vector<uint8_t>* bytes)
{
    uint64_t tableSize = 4;
    uint64_t dataSize = 0;
    for (const ShaderArchiveFile& f : files) {
        if (f.Name.size() > 255)
            return false;
        // A length byte, the name, then offset and size of four bytes each. A single file "sky"
        // with 10 data bytes makes the table 4 + 12 = 16 bytes, so its data starts at offset 16.
        tableSize += 1 + f.Name.size() + 8;
        dataSize += f.Data.size();
    }
    if (tableSize + dataSize + 4 > 0x7FFFFFFFu)
        return false;
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(tableSize + dataSize + 4));
    PutU32(&out, static_cast<uint32_t>(files.size()));
    uint32_t offset = static_cast<uint32_t>(tableSize);
    for (const ShaderArchiveFile& f : files) {
        out.push_back(static_cast<uint8_t>(f.Name.size()));
        out.insert(out.end(), f.Name.begin(), f.Name.end());
        PutU32(&out, offset);
        PutU32(&out, static_cast<uint32_t>(f.Data.size()));
        offset += static_cast<uint32_t>(f.Data.size());
    }
    for (const ShaderArchiveFile& f : files)
        out.insert(out.end(), f.Data.begin(), f.Data.end());
    // The sum is taken over the bytes after scrambling, wraps at 32 bits and is itself appended
    // unscrambled. A reader must therefore check it before undoing the key.
    uint32_t sum = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<uint8_t>(out[i] - kShaderArchiveKey[i % kShaderArchiveKeyLength]);
        sum += out[i];
    }
    PutU32(&out, sum);
    *bytes = std::move(out);
    return true;
}

bool WriteShaderArchive(const std::string& path, const std::vector<ShaderArchiveFile>& files)
{
    std::vector<uint8_t> bytes;
    if (!BuildShaderArchive(files, &bytes))
        return false;
    const std::string target = PlatResolvePath(path);
    const std::string temp = target + ".part";
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered bytes, so it can fail even when every write succeeded. The rename
    // waits for both results.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || !PlatRenameFile(temp, target)) {
        PlatRemoveFile(temp);
        return false;
    }
    return true;
}
