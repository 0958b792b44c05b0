/*
 * Walks the chunks of a RIFF file over a stdio stream that the object owns from Open until its
 * destructor. Descend reads headers from the current position and skips whole chunks until one
 * matches, Read then takes the data, and Ascend moves behind the chunk so that the next Descend
 * sees its sibling. All of them share the one file position, so the order of calls matters.
 */
#include "platform/PlatRiffFile.h"

#include "platform/PlatPath.h"

#include <sys/types.h>

std::unique_ptr<PlatRiffFile> PlatRiffFile::Open(std::string_view path)
{
    FILE* file = PlatFOpen(path, "rb");
    if (!file)
        return nullptr;
    return std::unique_ptr<PlatRiffFile>(new PlatRiffFile(file));
}

PlatRiffFile::~PlatRiffFile()
{
    std::fclose(m_File);
}

int32_t PlatRiffFile::Read(void* buffer, int32_t count)
{
    // A count of 0 gives 0 and a negative one gives -1, before the cast to size_t could turn it
    // into a huge length.
    if (count <= 0)
        return count == 0 ? 0 : -1;
    const size_t got = std::fread(buffer, 1, static_cast<size_t>(count), m_File);
    // At the end of the file the result is 0 or a short count; -1 is kept for a read error that
    // delivered nothing.
    if (got == 0 && std::ferror(m_File)) {
        std::clearerr(m_File);
        return -1;
    }
    return static_cast<int32_t>(got);
}

int64_t PlatRiffFile::Seek(int64_t offset, int origin)
{
    if (::fseeko(m_File, static_cast<off_t>(offset), origin) != 0)
        return -1;
    return static_cast<int64_t>(::ftello(m_File));
}

bool PlatRiffFile::ReadWord(uint32_t* word)
{
    // Putting the word together from bytes reads little-endian order on any host.
    uint8_t bytes[4];
    if (std::fread(bytes, 1, 4, m_File) != 4)
        return false;
    *word = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
            (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    return true;
}

bool PlatRiffFile::Descend(PlatRiffChunk* chunk, const PlatRiffChunk* parent, uint32_t flags)
{
    if (!chunk)
        return false;
    // With none of the find flags set, the next chunk of any kind matches. Otherwise chunk is also
    // input: its Id or FormType says what to look for, and both are read before the result
    // overwrites it.
    const uint32_t find = flags & (kPlatRiffFindChunk | kPlatRiffFindRiff | kPlatRiffFindList);
    const uint32_t wantedId = find == kPlatRiffFindRiff   ? kPlatRiffId
                              : find == kPlatRiffFindList ? kPlatListId
                                                          : chunk->Id;
    const uint32_t wantedForm = chunk->FormType;
    // A parent's data ends after its size counted from its data offset (the
    // form type of a "RIFF" or "LIST" is part of its data).
    const int64_t end = parent ? parent->DataOffset + static_cast<int64_t>(parent->Size) : INT64_MAX;

    for (;;) {
        // The search starts wherever the file stands, so it must be at a chunk header. A header
        // that would cross the parent's end stops it.
        const int64_t start = static_cast<int64_t>(::ftello(m_File));
        if (start < 0 || start + 8 > end)
            return false;
        PlatRiffChunk found;
        if (!ReadWord(&found.Id) || !ReadWord(&found.Size))
            return false;
        found.DataOffset = start + 8;
        if (found.Id == kPlatRiffId || found.Id == kPlatListId) {
            // The form type is read here, so after a match on "RIFF" or "LIST" the file stands 4
            // bytes past DataOffset, at the first inner chunk; for other chunks it stands at
            // DataOffset.
            if (found.DataOffset + 4 > end || !ReadWord(&found.FormType))
                return false;
        }
        bool match = true;
        if (find != 0)
            match = found.Id == wantedId && (find == kPlatRiffFindChunk || found.FormType == wantedForm);
        if (match) {
            *chunk = found;
            return true;
        }
        // On to the next chunk at this level: data, then the pad byte of an
        // odd size.
        const int64_t next = found.DataOffset + static_cast<int64_t>(found.Size) + (found.Size & 1);
        // Data at 20 with size 5 puts the next header at 20 + 5 + 1 = 26. On failure chunk is
        // unchanged, but the file position has moved.
        if (next > end || ::fseeko(m_File, static_cast<off_t>(next), SEEK_SET) != 0)
            return false;
    }
}

bool PlatRiffFile::Ascend(const PlatRiffChunk& chunk)
{
    // The target comes from the chunk alone, so it does not matter how much of the data was read.
    // Seeking past the end of the file also succeeds, so true does not promise another chunk.
    const int64_t next = chunk.DataOffset + static_cast<int64_t>(chunk.Size) + (chunk.Size & 1);
    return ::fseeko(m_File, static_cast<off_t>(next), SEEK_SET) == 0;
}
