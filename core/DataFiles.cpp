/*
 * Reads and writes small binary files of fixed size, reporting every failure as false. Writes go
 * through a temporary file that is renamed over the target, so WriteSystemFile only supplies the
 * bytes.
 */
#include "core/DataFiles.h"

#include "platform/PlatPath.h"

#include <cstdint>
#include <string>
#include <unistd.h>

bool WriteFileReplacing(std::string_view path, const std::function<bool(FILE*)>& write)
{
    const std::string target = PlatResolvePath(path);
    const std::string temporary = target + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool ok = write(file);
    // Each call stands left of the && so that it runs even after an earlier failure; the file must
    // be closed in any case. Flushing comes before fsync, which sees only what has left the stdio
    // buffer, and the rename comes last.
    ok = std::fflush(file) == 0 && ok;
    ok = ::fsync(::fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok)
        ok = std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok)
        std::remove(temporary.c_str());
    return ok;
}

bool WriteSystemFile(const void* block)
{
    return WriteFileReplacing(kSystemFileName, [block](FILE* file) {
        return std::fwrite(block, 1, kSystemFileSize, file) == kSystemFileSize;
    });
}

bool ReadSystemFile(void* block)
{
    FILE* file = PlatFOpen(kSystemFileName, "rb");
    if (!file)
        return false;
    const bool ok = std::fread(block, 1, kSystemFileSize, file) == kSystemFileSize;
    std::fclose(file);
    return ok;
}

bool ReadDataFile(std::string_view path, void* dest, size_t payloadSize)
{
    FILE* file = PlatFOpen(path, "rb");
    if (!file)
        return false;
    uint32_t headerWord = 0;
    bool ok = std::fread(&headerWord, 1, sizeof(headerWord), file) == sizeof(headerWord);
    // The header word must be present even when no payload is wanted.
    if (ok && payloadSize != 0)
        ok = std::fread(dest, 1, payloadSize, file) == payloadSize;
    std::fclose(file);
    return ok;
}
