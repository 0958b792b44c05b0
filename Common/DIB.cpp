/*
 * Holds a bitmap's pixels in an allocation of its own and fills its colour table from another
 * bitmap or a palette. The base class sees only the aligned pointer, while m_Allocation owns the
 * memory.
 */
#include "Common/DIB.h"

#include <algorithm>
#include <cstdint>
#include <new>

CDIB::~CDIB()
{
    FreeBits();
}

bool CDIB::CopyColorTable(const CBaseDIBObject& other)
{
    if (!HasHeader() || !other.HasHeader() || HasOnlyMasks() || other.HasOnlyMasks())
        return false;
    const auto source = other.GetColorTable();
    const size_t count = std::min({m_ColorTable.size(), source.size(), size_t(256)});
    std::copy_n(source.begin(), count, m_ColorTable.begin());
    return true;
}

bool CDIB::SetPalette(std::span<const PaletteEntry> palette, int mode)
{
    if (!HasHeader())
        return false;
    if (mode != 1)
        return true;
    const size_t count = std::min({m_ColorTable.size(), palette.size(), size_t(256)});
    for (size_t i = 0; i < count; ++i)
        m_ColorTable[i] = {palette[i].Blue, palette[i].Green, palette[i].Red, 0};
    return true;
}

bool CDIB::AllocBits(uint32_t size)
{
    FreeBits();
    // The 8 spare bytes leave room for moving the start up to an aligned address.
    m_Allocation.reset(new (std::nothrow) uint8_t[size_t(size) + 8]());
    if (!m_Allocation)
        return false;
    const uintptr_t raw = reinterpret_cast<uintptr_t>(m_Allocation.get());
    // An address ending in hex 3 moves up by 5 to one ending in 8; the shift is at most 7.
    const uintptr_t aligned = (raw + 7) & ~uintptr_t(7);
    SetBitsPointer(m_Allocation.get() + (aligned - raw), size);
    return true;
}

void CDIB::FreeBits()
{
    // Cleared before the memory goes, so the base never points at freed bits.
    SetBitsPointer(nullptr, 0);
    m_Allocation.reset();
}
