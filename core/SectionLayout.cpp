/*
 * Copies a section's blocks between live state and one flat buffer by walking the same field table
 * in both directions; each field must end within layout.Size, since neither loop checks it.
 */
#include "core/SectionLayout.h"

#include <cstring>

void WriteSectionLayout(const SectionLayout& layout, uint8_t* dest)
{
    std::memset(dest, 0, layout.Size);
    for (size_t i = 0; i < layout.Count; ++i)
        std::memcpy(dest + layout.Fields[i].Offset, layout.Fields[i].Data, layout.Fields[i].Size);
}

bool ReadSectionLayout(const SectionLayout& layout, const uint8_t* bytes, uint64_t size)
{
    if (bytes == nullptr || size != layout.Size)
        return false;
    for (size_t i = 0; i < layout.Count; ++i)
        std::memcpy(layout.Fields[i].Data, bytes + layout.Fields[i].Offset, layout.Fields[i].Size);
    return true;
}
