/*
 * Converts directory entries between their 72 stored bytes and PackEntry, scrambles and restores
 * those bytes with a fixed key, and tells from a name whether an entry is a nested archive. A
 * writer encodes first and scrambles after; a reader of scrambled entries must descramble before
 * it decodes.
 */
#include "render/PackFormat.h"

#include <cstring>
#include <string>

namespace {

// The archives' own key: the writer (tools/datagen) and the readers share it.
constexpr unsigned char kPackEntryKey[kPackEntrySize] = {
    0x5A, 0xC3, 0x17, 0x9E, 0x2B, 0x71, 0xE4, 0x08, 0xB6, 0x4D, 0x93, 0x3F, 0xD8, 0x62, 0x0B, 0xA5,
    0x7C, 0x31, 0xEE, 0x54, 0x99, 0x1A, 0xC7, 0x6E, 0x25, 0xF0, 0x83, 0x4A, 0xBD, 0x16, 0x68, 0xD1,
    0x3C, 0x97, 0x0E, 0x75, 0xAA, 0x5F, 0xE2, 0x29, 0x84, 0xCB, 0x13, 0x6A, 0xF5, 0x38, 0x9B, 0x46,
    0xDF, 0x02, 0x7B, 0xB4, 0x21, 0xEC, 0x57, 0x8E, 0x33, 0xC8, 0x6D, 0x1F, 0xA0, 0x45, 0xFA, 0x0C,
    0x91, 0x2E, 0xD5, 0x78, 0xBF, 0x64, 0x09, 0xE7,
};

} // namespace

bool DecodePackEntry(const unsigned char* bytes, PackEntry& entry)
{
    std::memcpy(entry.Name, bytes, kPackNameSize);
    // Name can be read as a C string only once this test has passed. On failure Name is already
    // overwritten, while Offset and Size are not.
    if (std::memchr(entry.Name, 0, kPackNameSize) == nullptr)
        return false;
    entry.Offset = ReadPackU32(bytes + 64);
    entry.Size = ReadPackU32(bytes + 68);
    return true;
}

void EncodePackEntry(const PackEntry& entry, unsigned char* bytes)
{
    std::memset(bytes, 0, kPackNameSize);
    // At most 63 characters are taken, so the zeroed last byte stays as the NUL.
    const size_t length = strnlen(entry.Name, kPackNameSize - 1);
    std::memcpy(bytes, entry.Name, length);
    WritePackU32(bytes + 64, entry.Offset);
    WritePackU32(bytes + 68, entry.Size);
}

void DescramblePackEntry(unsigned char* bytes)
{
    for (size_t i = 0; i < kPackEntrySize; ++i) {
        if (bytes[i] == 0)
            continue;
        // With a key byte of 0x20, a stored 0x61 gives 0x41, while a stored 0x20 would give 0 and
        // is therefore kept as 0x20.
        const unsigned char plain = bytes[i] ^ kPackEntryKey[i];
        if (plain != 0)
            bytes[i] = plain;
    }
}

void ScramblePackEntry(unsigned char* bytes)
{
    // The inverse of the rule above: a byte equal to its key byte is stored as
    // it is (it would otherwise become zero).
    for (size_t i = 0; i < kPackEntrySize; ++i) {
        if (bytes[i] == 0 || bytes[i] == kPackEntryKey[i])
            continue;
        bytes[i] ^= kPackEntryKey[i];
    }
}

bool IsNestedPackName(std::string_view name)
{
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos)
        return false;
    // "data.bin.old" and "data.binary" count as well; "DATA.BIN" does not, as case matters.
    return name.find(".bin", dot) != std::string_view::npos;
}

std::string NestedPackPrefix(std::string_view parentPrefix, std::string_view name)
{
    std::string prefix(parentPrefix);
    prefix.append(name.substr(0, name.find('.')));
    prefix.push_back('\\');
    return prefix;
}
