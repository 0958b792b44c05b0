#pragma once
#include <cstddef>
#include <cstdint>

// A save section that is a plain memory image of state: its blocks sit at
// fixed offsets of a section of fixed size. The writer copies each block
// into the buffer and zero-fills the gaps; the reader copies the same
// blocks back. The subsystem that owns the state owns its section's layout
// and its writer and reader; the program's shell puts them into the section
// table (core/SaveSections.h).

// One block a section carries: `Size` bytes at `Offset` of the section,
// copied from and to `Data`.
struct SectionField {
    uint32_t Offset;
    uint32_t Size;
    void* Data;
};

// The block `member` at `offset`.
template <typename T>
constexpr SectionField SectionFieldAt(uint32_t offset, T& member)
{
    return SectionField{offset, static_cast<uint32_t>(sizeof(T)), &member};
}

// A section's fields in offset order and its size.
struct SectionLayout {
    const SectionField* Fields;
    size_t Count;
    uint32_t Size;
};

template <size_t N>
constexpr SectionLayout MakeSectionLayout(const SectionField (&fields)[N], uint32_t size)
{
    return SectionLayout{fields, N, size};
}

// Writes exactly layout.Size bytes into `dest`: the gaps zero, each field's
// bytes at its offset.
void WriteSectionLayout(const SectionLayout& layout, uint8_t* dest);
// Copies each field back from `bytes`; false, and nothing taken, for null
// bytes or a size other than layout.Size.
bool ReadSectionLayout(const SectionLayout& layout, const uint8_t* bytes, uint64_t size);
