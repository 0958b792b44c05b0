#pragma once
#include "Common/BaseDIBObject.h"

#include <memory>

// A bitmap whose bits live in a plain allocation, aligned to 8 bytes.
class CDIB : public CBaseDIBObject {
public:
    CDIB() = default;
    ~CDIB() override;

    // Copies min(own entries, other's entries, 256) colours from the other
    // bitmap. A table that holds only bit-field masks counts as none, on
    // either side.
    bool CopyColorTable(const CBaseDIBObject& other) override;
    // Mode 1: the colour table takes the palette's colours, as many as both
    // hold (at most 256). Other modes change nothing.
    bool SetPalette(std::span<const PaletteEntry> palette, int mode) override;
    // Allocates `size` bytes of bits, cleared to 0.
    bool AllocBits(uint32_t size) override;
    void FreeBits() override;

private:
    std::unique_ptr<uint8_t[]> m_Allocation;
};
