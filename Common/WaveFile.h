#pragma once
#include "platform/PlatAudio.h"
#include "platform/PlatRiffFile.h"

#include <cstdint>
#include <vector>

// A reader of the sample data of a RIFF wave file. The file handle is opened
// and closed by the owner of the reader; only this reader reads through it.
class CWaveFile {
public:
    CWaveFile() = default;
    virtual ~CWaveFile() = default;
    CWaveFile(const CWaveFile&) = delete;
    CWaveFile& operator=(const CWaveFile&) = delete;

    void SetHandle(PlatRiffFile* handle) { m_Handle = handle; }
    PlatRiffFile* GetHandle() const { return m_Handle; }

    // Reads the format and finds the sample data. Returns 1 when the file is
    // a wave file the music streams can play (PCM, 44,100 Hz, 2 channels,
    // 16 bits) and the reader stands at its first data byte, else 0.
    int Open();
    // Back to the first data byte: 1, or 0 when the data chunk is not found.
    int Rewind();
    // Copies up to `count` data bytes and returns the number copied.
    uint32_t Read(void* destination, uint32_t count);

    // The format block as read: the 16 bytes of the format chunk, the 2-byte
    // size of its extra bytes and those bytes (18 bytes for PCM). Empty
    // before Open has read a format.
    const std::vector<uint8_t>& GetFormatBlock() const { return m_FormatBlock; }
    const PlatWaveFormat& GetFormat() const { return m_Format; }

    uint32_t GetDataSize() const { return m_DataSize; }
    int64_t GetDataStart() const { return m_DataStart; }
    uint32_t GetReadPosition() const { return m_ReadPosition; }

private:
    std::vector<uint8_t> m_FormatBlock;
    PlatWaveFormat m_Format;
    PlatRiffFile* m_Handle = nullptr;
    PlatRiffChunk m_RiffChunk;
    PlatRiffChunk m_DataChunk;
    uint32_t m_DataSize = 0;
    int64_t m_DataStart = 0;
    uint32_t m_ReadPosition = 0;
};
