#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The time-of-day light table "Data\light.dat": a 4-byte header word, then
// 12 records of 28 bytes. Record i holds the values for (2 i + 7) mod 24
// o'clock: record 0 is 07:00, record 8 23:00, record 11 05:00.
struct LightRecord {
    uint8_t SkyColor1[3]; // red, green, blue
    uint8_t SkyColor2[3];
    uint8_t SunColor[3];
    uint8_t FogColor[3];
    float FogStart;
    float FogEnd;
    uint8_t AmbientColor[3];
    uint8_t Reserved;
    // Share of the ambient colour in the lighting, 0 to 1.
    float AmbientShare;
};

constexpr int kLightRecordCount = 12;
constexpr size_t kLightRecordSize = 28;
constexpr size_t kLightTableFileSize = 4 + kLightRecordCount * kLightRecordSize;
constexpr const char* kLightTablePath = "Data\\light.dat";

extern LightRecord g_LightTable[kLightRecordCount];

// The table the program starts with, and keeps when the file is missing or
// damaged: a plain day from dawn to night.
const LightRecord* DefaultLightTable();

// Reads the table file into g_LightTable. Only a whole table is taken: a
// missing or short file leaves the table as it was. The three floats of each
// record are stored big-endian.
bool LoadLightTable(const char* path = kLightTablePath);

// The bytes of a table file (header word 0), and the file written through a
// temporary that then replaces it.
std::vector<unsigned char> EncodeLightTable(const LightRecord* records);
bool WriteLightTable(const char* path, const LightRecord* records);
