/*
 * Keeps the twelve time-of-day light records and converts them to and from their packed byte form.
 * The live table starts as a copy of the built-in defaults; a successful load decodes the bytes
 * into a local table and then overwrites the live one in a single copy. Writing runs the other
 * way, from the caller's records through an encoded buffer to the file. Both directions use the
 * same byte offsets within a record, so a change to one needs the same change in the other.
 */
#include "render/LightTable.h"

#include "core/DataFiles.h"
#include "platform/PlatPath.h"

#include <cstdio>
#include <cstring>

namespace {

// 07:00, 09:00, ... 05:00: morning, day, evening, night, dawn. Fog always
// starts before it ends, the sun colour is never black and the ambient
// share stays between 0 and 1.
constexpr LightRecord kDefaultLightTable[kLightRecordCount] = {
    {{150, 190, 230}, {220, 225, 235}, {255, 235, 205}, {200, 205, 215}, 300.0f, 1600.0f, {120, 125, 140}, 0, 0.35f},
    {{110, 170, 235}, {200, 220, 240}, {255, 250, 240}, {195, 210, 230}, 400.0f, 1800.0f, {130, 135, 145}, 0, 0.30f},
    {{95, 160, 235}, {190, 215, 245}, {255, 255, 250}, {190, 210, 235}, 450.0f, 1900.0f, {135, 140, 150}, 0, 0.30f},
    {{105, 165, 230}, {205, 220, 240}, {255, 245, 230}, {195, 210, 230}, 400.0f, 1800.0f, {130, 130, 140}, 0, 0.32f},
    {{160, 140, 160}, {250, 180, 120}, {255, 190, 130}, {210, 170, 150}, 300.0f, 1500.0f, {120, 105, 110}, 0, 0.40f},
    {{50, 50, 95}, {120, 80, 100}, {170, 120, 130}, {90, 80, 110}, 200.0f, 1200.0f, {70, 70, 100}, 0, 0.55f},
    {{15, 20, 50}, {30, 35, 70}, {90, 100, 140}, {30, 35, 60}, 150.0f, 1000.0f, {50, 55, 85}, 0, 0.65f},
    {{10, 15, 40}, {20, 25, 55}, {80, 90, 130}, {20, 25, 50}, 150.0f, 900.0f, {45, 50, 80}, 0, 0.70f},
    {{8, 12, 35}, {18, 22, 50}, {75, 85, 125}, {18, 22, 45}, 150.0f, 900.0f, {40, 45, 75}, 0, 0.70f},
    {{8, 12, 35}, {18, 22, 50}, {75, 85, 125}, {18, 22, 45}, 150.0f, 900.0f, {40, 45, 75}, 0, 0.70f},
    {{15, 20, 50}, {40, 40, 75}, {100, 100, 140}, {40, 40, 70}, 150.0f, 1000.0f, {55, 55, 85}, 0, 0.65f},
    {{80, 90, 140}, {230, 160, 120}, {240, 180, 150}, {150, 140, 160}, 200.0f, 1300.0f, {90, 90, 115}, 0, 0.50f},
};

// Joins the bytes by shifts, highest first, so the result does not depend on the machine's own
// byte order. The bytes 43 96 00 00 (hex) become 0x43960000, which is 300.0f.
float ReadBigEndianFloat(const unsigned char* p)
{
    // Each byte is widened before its shift; as a plain int, a first byte of 0x80 or more would be
    // shifted into the sign bit.
    const uint32_t bits = static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                          static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
    float value;
    // Copies the bit pattern. An ordinary conversion would turn the integer's numeric value into a
    // float instead.
    std::memcpy(&value, &bits, 4);
    return value;
}

void WriteBigEndianFloat(unsigned char* p, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    p[0] = static_cast<unsigned char>(bits >> 24);
    p[1] = static_cast<unsigned char>(bits >> 16);
    p[2] = static_cast<unsigned char>(bits >> 8);
    p[3] = static_cast<unsigned char>(bits);
}

} // namespace

// Copied element by element because one array cannot initialise another. The defaults themselves
// stay constant, so they remain available after a load has replaced this table.
LightRecord g_LightTable[kLightRecordCount] = {
    kDefaultLightTable[0], kDefaultLightTable[1], kDefaultLightTable[2], kDefaultLightTable[3],
    kDefaultLightTable[4], kDefaultLightTable[5], kDefaultLightTable[6], kDefaultLightTable[7],
    kDefaultLightTable[8], kDefaultLightTable[9], kDefaultLightTable[10], kDefaultLightTable[11],
};

const LightRecord* DefaultLightTable()
{
    return kDefaultLightTable;
}

bool LoadLightTable(const char* path)
{
    // Only a whole table is taken; a missing or short file changes nothing.
    unsigned char bytes[kLightRecordCount * kLightRecordSize];
    if (!path || !ReadDataFile(path, bytes, sizeof bytes))
        return false;

    // Decoded here first, so g_LightTable is not touched until all twelve records are complete.
    LightRecord table[kLightRecordCount];
    for (int i = 0; i < kLightRecordCount; ++i) {
        const unsigned char* p = bytes + i * kLightRecordSize;
        LightRecord& r = table[i];
        std::memcpy(r.SkyColor1, p, 3);
        std::memcpy(r.SkyColor2, p + 3, 3);
        std::memcpy(r.SunColor, p + 6, 3);
        std::memcpy(r.FogColor, p + 9, 3);
        r.FogStart = ReadBigEndianFloat(p + 12);
        r.FogEnd = ReadBigEndianFloat(p + 16);
        std::memcpy(r.AmbientColor, p + 20, 3);
        r.Reserved = p[23];
        r.AmbientShare = ReadBigEndianFloat(p + 24);
    }
    std::memcpy(g_LightTable, table, sizeof table);
    return true;
}

// Expects twelve readable records at the pointer and does not check it for null.
std::vector<unsigned char> EncodeLightTable(const LightRecord* records)
{
    std::vector<unsigned char> bytes(kLightTableFileSize, 0);
    for (int i = 0; i < kLightRecordCount; ++i) {
        // The records start behind the header word, which keeps the zeros of the fill: record 1
        // begins at byte 4 + 28 = 32.
        unsigned char* p = bytes.data() + 4 + i * kLightRecordSize;
        const LightRecord& r = records[i];
        std::memcpy(p, r.SkyColor1, 3);
        std::memcpy(p + 3, r.SkyColor2, 3);
        std::memcpy(p + 6, r.SunColor, 3);
        std::memcpy(p + 9, r.FogColor, 3);
        WriteBigEndianFloat(p + 12, r.FogStart);
        WriteBigEndianFloat(p + 16, r.FogEnd);
        std::memcpy(p + 20, r.AmbientColor, 3);
        p[23] = r.Reserved;
        WriteBigEndianFloat(p + 24, r.AmbientShare);
    }
    return bytes;
}

bool WriteLightTable(const char* path, const LightRecord* records)
{
    const std::vector<unsigned char> bytes = EncodeLightTable(records);
    const std::string target(path);
    // Either kind of separator ends the folder part: "Data\light.dat" gives the folder "Data",
    // while a bare file name skips the folder step.
    const size_t slash = target.find_last_of("\\/");
    if (slash != std::string::npos && !PlatMakeDirectories(target.substr(0, slash)))
        return false;
    return WriteFileReplacing(target, [&bytes](FILE* file) {
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    });
}
