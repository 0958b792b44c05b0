#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

// A four-character code as it lies in a RIFF file ("RIFF", "WAVE", "fmt ").
constexpr uint32_t PlatFourCC(char a, char b, char c, char d)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) | (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24);
}

constexpr uint32_t kPlatRiffId = PlatFourCC('R', 'I', 'F', 'F');
constexpr uint32_t kPlatListId = PlatFourCC('L', 'I', 'S', 'T');

// One chunk of a RIFF file as Descend finds it.
struct PlatRiffChunk {
    uint32_t Id = 0;
    uint32_t Size = 0;       // bytes of data after the 8-byte header
    uint32_t FormType = 0;   // "RIFF" and "LIST" chunks only
    int64_t DataOffset = 0;  // file offset of the data; of the form type for "RIFF" and "LIST"
};

// How Descend looks for a chunk.
constexpr uint32_t kPlatRiffFindChunk = 0x10; // the next chunk with the given Id
constexpr uint32_t kPlatRiffFindRiff = 0x20;  // the next "RIFF" chunk with the given FormType
constexpr uint32_t kPlatRiffFindList = 0x40;  // the next "LIST" chunk with the given FormType

// A RIFF file open for buffered reading: sequential reads, seeks, and descent
// into and out of chunks.
class PlatRiffFile {
public:
    // Opens for reading; null when the file cannot be opened. The name may be
    // written the Windows way ("data\sou\t1.bin").
    static std::unique_ptr<PlatRiffFile> Open(std::string_view path);
    ~PlatRiffFile();
    PlatRiffFile(const PlatRiffFile&) = delete;
    PlatRiffFile& operator=(const PlatRiffFile&) = delete;

    // Bytes read: 0 at the end of the file, -1 on a read error.
    int32_t Read(void* buffer, int32_t count);
    // SEEK_SET, SEEK_CUR or SEEK_END; the new offset, or -1.
    int64_t Seek(int64_t offset, int origin);

    // Reads the header of the chunk at the current offset, or with a find
    // flag the first such chunk from here on, and leaves the offset at its
    // data (after the form type for "RIFF" and "LIST"). With `parent` the
    // search ends at the parent's end. False when no chunk is found.
    bool Descend(PlatRiffChunk* chunk, const PlatRiffChunk* parent, uint32_t flags);
    // Moves to the end of the chunk (its pad byte included).
    bool Ascend(const PlatRiffChunk& chunk);

private:
    explicit PlatRiffFile(FILE* file) : m_File(file) {}
    bool ReadWord(uint32_t* word);

    FILE* m_File;
};
