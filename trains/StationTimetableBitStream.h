#pragma once
// A small reader of single bits in the minute-map order of the timetables
// and point schedules: bit n lies in byte n / 8 under the mask
// 0x80 >> (n mod 8).
#include <cstdint>

class BitStream {
public:
    BitStream() = default;
    virtual ~BitStream() = default;

    // Positions the stream on bit `n` of `buffer`, answers 1 when that bit
    // is set, and leaves the stream on the following bit (the next byte
    // with mask 0x80 after the last bit of a byte). The caller keeps n
    // inside the buffer.
    int ReadBitAt(int n, const uint8_t* buffer);

    const uint8_t* Data() const { return m_Data; }
    int32_t ByteIndex() const { return m_ByteIndex; }
    uint8_t Mask() const { return m_Mask; }

private:
    const uint8_t* m_Data = nullptr;
    int32_t m_ByteIndex = 0;
    uint8_t m_Mask = 0x80;
};
