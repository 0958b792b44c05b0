#pragma once
// The catalogue of structure types: every kind of thing that can stand on a
// cell of the structure grid (trees, fields, buildings, stations, track
// parts, roads, yards, ports, landmarks), one static table of 496 records
// found by (category, index); the crane points on the top pieces of towers
// under construction and the aircraft-warning lights of tall buildings; and
// the night-lighting schedule, one cell per map column holding the light-on
// and light-off times of the lit structure standing there.
//
// One catalogue, created by the world load right before the structure grid
// and reached through g_pStructCatalog (core/WorldPointers.h). The free
// accessors below read that global catalogue; while there is none they
// answer as for a type without a record.
#include "math/VectorTypes.h"
#include "world/StructMap.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

// Categories 0..44 (the structure kinds, world/StructMap.h) may have
// records; the grid's kind byte of an owner cell is its type's category.
constexpr int32_t kStructIndexCount = 256;          // indices 0..255 within a category
constexpr int32_t kStructTypeCount = 496;           // records of the static table
constexpr uint16_t kStructNoRecord = 0xFFFF;        // type index entry without a record
constexpr int32_t kStructNameLength = 32;           // UTF-16 characters of a type's name
constexpr int32_t kElevatedModelOffset = 61;        // model row of a track part's elevated variant

// Type flags (StructTypeRecord::flags).
constexpr uint16_t kStructFlagSharedTrack = 0x0001;      // track part that may share a cell with another one
constexpr uint16_t kStructFlagTrackMark = 0x0002;        // carried by some track parts; nothing reads it
constexpr uint16_t kStructFlagLit = 0x0004;              // lit at night: gets a light schedule when placed
constexpr uint16_t kStructFlagWaterside = 0x0008;        // only on water or shore cells, at level 2
constexpr uint16_t kStructFlagOnWater = 0x0010;          // may stand on water or shore cells (port, marina)
constexpr uint16_t kStructFlagNoSlope = 0x0020;          // refused on sloped cells
constexpr uint16_t kStructFlagLargeBuilding = 0x0040;    // carried by a few large buildings; nothing reads it
constexpr uint16_t kStructFlagConstructionSite = 0x0080; // built through a construction site
constexpr uint16_t kStructFlagElevatedModel = 0x8000;    // track part drawn with modelIndex + 61 above level 0

// One structure type, 84 bytes, little-endian.
struct StructTypeRecord {
    char16_t name[kStructNameLength]; // zero-padded; may be empty
    uint8_t category;                 // 0..44
    uint8_t index;                    // number within the category
    uint8_t sizeX;                    // footprint cells along x for direction 0
    uint8_t sizeY;                    // footprint cells along y for direction 0
    uint8_t heightLevels;             // grid levels occupied, 1..12
    uint8_t orientations;             // distinct directions: 0 or 1, 2, 4
    uint16_t flags;                   // kStructFlag...
    uint16_t lightOnMinute;           // minute of the day, 0..1439
    uint16_t lightOffMinute;
    uint8_t lightOnFade;              // minutes of the fade
    uint8_t lightOffFade;
    uint16_t reserved;                // always 0
    int32_t modelIndex;               // row of the structure model table, -1 for none
};
static_assert(sizeof(StructTypeRecord) == 84);
static_assert(offsetof(StructTypeRecord, category) == 64);
static_assert(offsetof(StructTypeRecord, index) == 65);
static_assert(offsetof(StructTypeRecord, sizeX) == 66);
static_assert(offsetof(StructTypeRecord, sizeY) == 67);
static_assert(offsetof(StructTypeRecord, heightLevels) == 68);
static_assert(offsetof(StructTypeRecord, orientations) == 69);
static_assert(offsetof(StructTypeRecord, flags) == 70);
static_assert(offsetof(StructTypeRecord, lightOnMinute) == 72);
static_assert(offsetof(StructTypeRecord, lightOffMinute) == 74);
static_assert(offsetof(StructTypeRecord, lightOnFade) == 76);
static_assert(offsetof(StructTypeRecord, lightOffFade) == 77);
static_assert(offsetof(StructTypeRecord, reserved) == 78);
static_assert(offsetof(StructTypeRecord, modelIndex) == 80);

// The static table of all types (StructCatalogTable.cpp). A record's number
// is its place in this table.
extern const StructTypeRecord g_StructTypeTable[kStructTypeCount];

// The night-lighting times of one map column, 10 bytes. An unlit column
// holds 0, 255, 0, 0, 0, 0, 0.
struct LightScheduleCell {
    uint8_t reserved0;  // written 0
    uint8_t reserved1;  // written 255
    uint8_t onFade;     // minutes
    uint8_t offFade;
    int16_t onMinute;   // minute of the day
    int16_t offMinute;
    uint16_t reserved2; // written 0
};
static_assert(sizeof(LightScheduleCell) == 10);
static_assert(offsetof(LightScheduleCell, onFade) == 2);
static_assert(offsetof(LightScheduleCell, onMinute) == 4);
static_assert(offsetof(LightScheduleCell, offMinute) == 6);
static_assert(offsetof(LightScheduleCell, reserved2) == 8);

constexpr LightScheduleCell kUnlitLightScheduleCell = {0, 255, 0, 0, 0, 0, 0};
constexpr int32_t kLightScheduleCellCount = 256 * 256; // index y x 256 + x

// Points in the model space of a type's model (y up). A crane-point list
// has no phases; a warning-light list has one blink group (0 or 1) a light.
struct StructPointList {
    const Vector3* points = nullptr;
    const uint8_t* phases = nullptr;
    int32_t count = 0;
};
using StructLightList = StructPointList;

// The key of both list maps: category << 16 | index.
constexpr uint32_t StructListKey(int32_t category, int32_t index)
{
    return static_cast<uint32_t>(category) << 16 | static_cast<uint32_t>(index);
}

// The built-in lists (StructPointLists.cpp), registered by InitStructCatalog.
struct StructListEntry {
    uint8_t category;
    uint8_t index;
    StructPointList list;
};
constexpr int32_t kStructCranePointListCount = 8;
constexpr int32_t kStructWarningLightListCount = 34;
extern const StructListEntry g_StructCranePointLists[kStructCranePointListCount];
extern const StructListEntry g_StructWarningLightLists[kStructWarningLightListCount];

class CStructCatalog {
public:
    // Both maps empty, no table, no schedule, no records.
    CStructCatalog() = default;
    CStructCatalog(const CStructCatalog&) = delete;
    CStructCatalog& operator=(const CStructCatalog&) = delete;

    // Points the catalogue at the static table, builds the type index and
    // the category counts, allocates the lighting schedule with every column
    // unlit and registers the point and light lists.
    void Init();

    // The record of (category, index); null when the pair has no record
    // (any category outside 0..44 or index outside 0..255 included).
    const StructTypeRecord* FindRecord(int32_t category, int32_t index) const;
    // The record number of (category, index), -1 when there is none.
    int32_t FindRecordNumber(int32_t category, int32_t index) const;
    // Record number r, null outside 0..recordCount - 1.
    const StructTypeRecord* RecordAt(int32_t number) const;
    // Records of a category, 0 outside 0..44.
    uint32_t CategoryCount(int32_t category) const;

    // Point count and points of a list, 0 and null when the key is absent.
    int32_t FindPointList(int32_t category, int32_t index, const Vector3** outPoints) const;
    int32_t FindLightList(int32_t category, int32_t index, const Vector3** outPoints,
                          const uint8_t** outPhases) const;

    // The lighting schedule of column (x, y); the unlit cell for a column
    // off the map or before Init.
    const LightScheduleCell& LightSchedule(int32_t x, int32_t y) const;
    // Seeds column (x, y) from base times with the random jitter: four
    // draws of PlatRand, in the order onMinute (+0..59), onFade (+0..29),
    // offMinute (+0..119), offFade (+0..29). Nothing for a column off the map.
    void SeedLightSchedule(int32_t x, int32_t y, uint16_t onMinute, uint8_t onFade, uint16_t offMinute,
                           uint8_t offFade);
    // Seeds column (x, y) from the times of type (category, index) when the
    // type is lit (flag bit 2); 1 when seeded, 0 (and no draw of PlatRand)
    // for an unlit type, a pair without record or a column off the map.
    int SeedTypeLightSchedule(int32_t x, int32_t y, int32_t category, int32_t index);
    // Column (x, y) back to unlit.
    void ClearLightSchedule(int32_t x, int32_t y);
    // Every column unlit.
    void ClearAllLightSchedules();

    std::map<uint32_t, StructPointList> PointLists;  // crane points of tower tops
    std::map<uint32_t, StructLightList> LightLists;  // aircraft-warning lights
    const StructTypeRecord* Records = nullptr;
    std::unique_ptr<LightScheduleCell[]> Schedule;   // kLightScheduleCellCount cells, after Init
    uint16_t TypeIndex[kStructKindCount][kStructIndexCount] = {};
    uint32_t CategoryCounts[kStructKindCount] = {};
    int32_t RecordCount = 0;
};

// InitStructCatalog on g_pStructCatalog; nothing while there is none.
void InitStructCatalog();

// The accessors of the global catalogue. A (category, index) pair without a
// record answers the defaults of an empty type: size 1 x 1, height 1,
// flags 0, model -1. Categories 45 and above are answered by rule: kind 56
// index 0 (the slope column) is 1 x 4 cells and 2 levels, 4 x 1 for odd
// directions; everything else 1 x 1 and 1 level.
int32_t GetStructBaseSizeX(int32_t category, int32_t index);
int32_t GetStructBaseSizeY(int32_t category, int32_t index);
// Extents for a direction 0..3: odd directions exchange x and y.
int32_t GetStructSizeX(int32_t category, int32_t index, int32_t direction);
int32_t GetStructSizeY(int32_t category, int32_t index, int32_t direction);
int32_t GetStructHeightLevels(int32_t category, int32_t index);
uint16_t GetStructFlags(int32_t category, int32_t index);
// The record number of (category, index), -1 when there is none.
int32_t GetStructRecordNumber(int32_t category, int32_t index);
// The record itself, null when there is none.
const StructTypeRecord* GetStructRecord(int32_t category, int32_t index);
// modelIndex of record number `record`, plus 61 for a category-6 part with
// kStructFlagElevatedModel at level 1 or above; -1 for a number without
// record (kStructNoRecord included).
int32_t GetStructModelIndex(int32_t record, int32_t level, int32_t category);

int32_t FindStructPointList(int32_t category, int32_t index, const Vector3** outPoints);
int32_t FindStructLightList(int32_t category, int32_t index, const Vector3** outPoints, const uint8_t** outPhases);

// Footprint of a whole placement of (kind, index) in direction 0..3: width
// along x, depth along y. Factories and the port count with their yards,
// the large material yards with their full square.
void GetStructureFootprint(int32_t kind, int32_t index, int32_t direction, int32_t* outWidth, int32_t* outDepth);
// Cost class 0..15 of a track part index; 0 for any part not listed.
int32_t GetStructureClass(int32_t trackPart);

// The lighting schedule of the global catalogue (see CStructCatalog).
const LightScheduleCell& GetLightScheduleCell(int32_t x, int32_t y);
void SeedLightScheduleCell(int32_t x, int32_t y, uint16_t onMinute, uint8_t onFade, uint16_t offMinute,
                           uint8_t offFade);
int SeedStructLightSchedule(int32_t x, int32_t y, int32_t category, int32_t index);
void ClearLightScheduleCell(int32_t x, int32_t y);
void ClearAllLightScheduleCells();
