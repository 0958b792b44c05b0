/*
 * Finds a bit by division and remainder: bit 10 is byte 1, mask 0x20, and the stream then holds
 * mask 0x10.
 */
#include "trains/StationTimetableBitStream.h"

int BitStream::ReadBitAt(int n, const uint8_t* buffer)
{
    m_Data = buffer;
    m_ByteIndex = n / 8;
    m_Mask = static_cast<uint8_t>(0x80 >> (n % 8));
    const int set = (m_Data[m_ByteIndex] & m_Mask) != 0 ? 1 : 0;
    if (m_Mask == 0x01) {
        ++m_ByteIndex;
        m_Mask = 0x80;
    } else {
        m_Mask = static_cast<uint8_t>(m_Mask >> 1);
    }
    return set;
}
