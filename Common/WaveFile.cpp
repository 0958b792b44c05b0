#include "Common/WaveFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kWaveForm = PlatFourCC('W', 'A', 'V', 'E');
constexpr uint32_t kFormatId = PlatFourCC('f', 'm', 't', ' ');
constexpr uint32_t kDataId = PlatFourCC('d', 'a', 't', 'a');
constexpr uint32_t kFormatBytes = 16; // the format chunk without extra bytes

uint16_t Word(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Dword(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

} // namespace

int CWaveFile::Open()
{
    if (!m_Handle)
        return 0;
    if (m_Handle->Seek(0, SEEK_SET) < 0)
        return 0;
    if (!m_Handle->Descend(&m_RiffChunk, nullptr, 0) || m_RiffChunk.Id != kPlatRiffId ||
        m_RiffChunk.FormType != kWaveForm)
        return 0;

    PlatRiffChunk format;
    format.Id = kFormatId;
    if (!m_Handle->Descend(&format, &m_RiffChunk, kPlatRiffFindChunk) || format.Size < kFormatBytes)
        return 0;
    uint8_t fields[kFormatBytes];
    if (m_Handle->Read(fields, kFormatBytes) != static_cast<int32_t>(kFormatBytes))
        return 0;
    m_Format.FormatTag = Word(fields + 0);
    m_Format.Channels = Word(fields + 2);
    m_Format.SamplesPerSec = Dword(fields + 4);
    m_Format.AvgBytesPerSec = Dword(fields + 8);
    m_Format.BlockAlign = Word(fields + 12);
    m_Format.BitsPerSample = Word(fields + 14);

    uint16_t extra = 0;
    if (m_Format.FormatTag != kPlatWaveFormatPcm) {
        uint8_t size[2];
        if (m_Handle->Read(size, 2) != 2)
            return 0;
        extra = Word(size);
        // The extra bytes lie inside the format chunk.
        if (kFormatBytes + 2u + static_cast<uint64_t>(extra) > format.Size)
            return 0;
    }
    m_FormatBlock.assign(kFormatBytes + 2 + extra, 0);
    std::memcpy(m_FormatBlock.data(), fields, kFormatBytes);
    m_FormatBlock[kFormatBytes] = static_cast<uint8_t>(extra & 0xFF);
    m_FormatBlock[kFormatBytes + 1] = static_cast<uint8_t>(extra >> 8);
    if (extra != 0 && m_Handle->Read(m_FormatBlock.data() + kFormatBytes + 2, extra) != extra)
        return 0;

    if (!m_Handle->Ascend(format))
        return 0;

    // The streams copy sample data into their buffers unchanged: a file in
    // any other format would play as noise or at the wrong speed, so it is
    // not used.
    if (!PlatIsMixFormat(m_Format))
        return 0;
    return Rewind();
}

int CWaveFile::Rewind()
{
    if (!m_Handle)
        return 0;
    if (m_Handle->Seek(m_RiffChunk.DataOffset + 4, SEEK_SET) < 0)
        return 0;
    m_DataChunk = PlatRiffChunk{};
    m_DataChunk.Id = kDataId;
    if (!m_Handle->Descend(&m_DataChunk, &m_RiffChunk, kPlatRiffFindChunk))
        return 0;
    // Whole sample frames only: a looping source must start again on a frame
    // boundary.
    const uint32_t frame = std::max<uint32_t>(m_Format.BlockAlign, 1);
    m_DataSize = m_DataChunk.Size - m_DataChunk.Size % frame;
    const int64_t start = m_Handle->Seek(0, SEEK_CUR);
    if (start < 0)
        return 0;
    m_DataStart = start;
    m_ReadPosition = 0;
    return 1;
}

uint32_t CWaveFile::Read(void* destination, uint32_t count)
{
    if (!m_Handle)
        return 0;
    count = std::min(count, m_DataSize - m_ReadPosition);
    auto* out = static_cast<uint8_t*>(destination);
    uint32_t copied = 0;
    while (copied < count) {
        const uint32_t ask = std::min<uint32_t>(count - copied, 0x7FFFFFFF);
        const int32_t got = m_Handle->Read(out + copied, static_cast<int32_t>(ask));
        if (got == 0) {
            // The file ends before its data chunk says: the data is used up.
            m_ReadPosition = m_DataSize;
            break;
        }
        if (got < 0)
            break;
        copied += static_cast<uint32_t>(got);
        m_ReadPosition += static_cast<uint32_t>(got);
    }
    return copied;
}
