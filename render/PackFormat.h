#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The packed archive format shared by the mapped reader, the whole-file reader
// and the writer. A directory block is a u32 entry count followed by that many
// 72-byte entries (name of 64 bytes, NUL-terminated; u32 offset of the file's
// bytes counted from the start of the block; u32 size), then the data. All
// fields are little-endian. A file whose bytes are themselves a directory
// block is a nested archive.

constexpr size_t kPackEntrySize = 72;
constexpr size_t kPackNameSize = 64;
// Nested archives deeper than this are taken for a damaged file.
constexpr int kPackMaxNesting = 16;

// One directory entry as stored (after descrambling).
struct PackEntry {
    char Name[kPackNameSize];
    uint32_t Offset;
    uint32_t Size;
};
static_assert(sizeof(PackEntry) == kPackEntrySize, "a directory entry is 72 bytes");

inline uint32_t ReadPackU32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

inline void WritePackU32(unsigned char* p, uint32_t value)
{
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
    p[2] = static_cast<unsigned char>(value >> 16);
    p[3] = static_cast<unsigned char>(value >> 24);
}

// Decodes 72 stored bytes into an entry. False when the name has no NUL
// within its 64 bytes (outside the format).
bool DecodePackEntry(const unsigned char* bytes, PackEntry& entry);
// The 72 stored bytes of an entry (name padded with NULs).
void EncodePackEntry(const PackEntry& entry, unsigned char* bytes);

// Mapped archives store every entry scrambled, byte by byte against a key of
// 72 bytes: a zero byte stays zero; any other byte is exclusive-or'ed with the
// key byte of its position, unless that would give zero, in which case it is
// stored as it is.
void DescramblePackEntry(unsigned char* bytes);
void ScramblePackEntry(unsigned char* bytes);

// A mapped archive treats a file as a nested archive when its name has a '.'
// and ".bin" occurs at or after the first '.'.
bool IsNestedPackName(std::string_view name);

// The folder prefix a nested archive opens: the full path up to (not
// including) its first '.', followed by "\" ("models.bin" gives "models\").
// The '.' is looked for in the entry's own name; the parent prefix comes first.
std::string NestedPackPrefix(std::string_view parentPrefix, std::string_view name);
