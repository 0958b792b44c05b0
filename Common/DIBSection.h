#pragma once
#include "Common/DIB.h"

#include <vector>

// A bitmap that stands where a window-system bitmap with its own colour
// table would: its bits are cleared memory made for the header, and it keeps
// the colour table that drawing into it uses apart from the header's copy.
// The colour operations set that table; SyncColorTable (and Save, which runs
// it first) copies it back into the header. Glyphs are rendered straight into
// its bits; Draw copies it into another bitmap.
class CDIBSection : public CDIB {
public:
    CDIBSection() = default;
    ~CDIBSection() override;

    // Unless the other bitmap has no colours (none, or only bit-field
    // masks): the section's table takes the other's colours.
    bool CopyColorTable(const CBaseDIBObject& other) override;
    // As CDIB::SetPalette, then the section's table takes the header's.
    bool SetPalette(std::span<const PaletteEntry> palette, int mode) override;
    // The header's table takes the section's colours (at most 256).
    bool SyncColorTable() override;
    bool Save(_StdIO& file) override;
    // Makes the bits for the header (Create or Load first), at least `size`
    // bytes, cleared, and a section table from the header's. False without a
    // header, leaving no bits.
    bool AllocBits(uint32_t size) override;
    void FreeBits() override;

    // Copies the whole picture into `target` with its top-left pixel at
    // (x, y), cut to the target's edges. Both must have bits and the same bit
    // count; the pixel values are copied as they are.
    virtual bool Draw(CBaseDIBObject& target, int32_t x, int32_t y) const;

    std::span<const RgbQuad> GetSectionColorTable() const { return m_SectionColors; }
    bool HasSection() const { return m_HasSection; }

private:
    std::vector<RgbQuad> m_SectionColors;
    bool m_HasSection = false;
};
