#pragma once
// The development table: per structure type (kind x 32 + index, kinds 0..45)
// what a new structure costs the development, which grade test its cell must
// pass, how much it is worth, the stamp it lays into the influence grid, the
// passenger categories it serves and the sides that need a road.
#include <array>
#include <cstdint>

constexpr int kDevelopTableKinds = 46;
constexpr int kDevelopTableIndexes = 32;
constexpr int kDevelopTableSize = kDevelopTableKinds * kDevelopTableIndexes;
// Road side byte: no road needed on this side.
constexpr uint8_t kDevelopNoRoadSide = 255;
// Category flag: the type is always allowed.
constexpr uint8_t kDevelopAlwaysAllowed = 128;

struct DevelopRecord {
    int32_t Cost;         // development points / 10 a new structure takes
    int32_t Grade;        // 0..6, the grade test of the cell
    uint8_t Weight;       // 0..10
    uint8_t Stamp;        // the influence stamp, 255 none
    uint8_t Flags;        // bit 7 always allowed; bits 1..6 passenger categories 1..6
    uint8_t RoadAnywhere; // 1: a road on any side of the footprint will do
    uint8_t RoadSide[4];  // per direction 0..3 the side that needs a road, 255 none
};
static_assert(sizeof(DevelopRecord) == 16);

extern const std::array<DevelopRecord, kDevelopTableSize> g_DevelopTable;

// The record at kind x 32 + index; the all-zero record when that position
// lies outside the table (a negative kind or index, or past kind 45).
const DevelopRecord& GetDevelopRecord(int kind, int index);
