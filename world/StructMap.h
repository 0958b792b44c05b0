#pragma once
// The structure grid: what stands on the map, 16 levels of 256 x 256 cells
// of 8 bytes, one layer per height level. Every structure has one owner cell
// (the corner of its footprint with the highest x and y, on its base level)
// that names its catalogue type and direction; the other cells of the
// footprint are continuation cells that point back to the owner. Beside the
// cells the grid object keeps per column the lowest and highest occupied
// level, the level-crossing flag and the crossing-closed flag, the working
// state of the rail-laying tool, the build tool and the scene builders.
//
// One grid, created by the world load and reached through g_pStructMap. The
// cells are save section 10 (a raw copy), g_CellFlagTable section 11.
//
// Cell coordinates are the caller's to keep within 0..255 and levels within
// 0..15 unless a function says otherwise. The functions that take no grid
// read g_pStructMap.
#include "core/WorldPointers.h"

#include <cstddef>
#include <cstdint>
#include <memory>

constexpr int kStructLevels = 16;
constexpr int kStructMapSide = 256;
constexpr int kStructColumnCount = kStructMapSide * kStructMapSide;
constexpr int kStructCellCount = kStructLevels * kStructColumnCount;

// Cell kinds with a meaning of their own: 0 empty, 1..42 and 44 the
// catalogue category of the structure whose owner the cell is, 43 a
// continuation cell.
constexpr uint8_t kKindEmpty = 0;
constexpr uint8_t kKindStation = 5;
constexpr uint8_t kKindTrack = 6;
constexpr uint8_t kKindHighSpeedLine = 7;
constexpr uint8_t kKindMaglevLine = 8;
constexpr uint8_t kKindRoad = 9;
constexpr uint8_t kKindUndergroundMall = 10;
constexpr uint8_t kKindHouse = 11;
constexpr uint8_t kKindCondominium = 13;
constexpr uint8_t kKindLowRise = 17;
constexpr uint8_t kKindHighRise = 19;
constexpr uint8_t kKindSuperHighRise = 20;
constexpr uint8_t kKindConvenienceStore = 21;
constexpr uint8_t kKindFamilyRestaurant = 22;
constexpr uint8_t kKindDepartmentStore = 23;
constexpr uint8_t kKindMarina = 27;
constexpr uint8_t kKindPort = 28;
constexpr uint8_t kKindSkiResort = 32;
constexpr uint8_t kKindAirport = 34;
constexpr uint8_t kKindAmusement = 35;
constexpr uint8_t kKindFactory = 36;
constexpr uint8_t kKindPark = 37;
constexpr uint8_t kKindConcourse = 38;
constexpr uint8_t kKindSchool = 39;
constexpr uint8_t kKindMaterialYard = 40;
constexpr uint8_t kKindLandmark = 41;
constexpr uint8_t kKindContinuation = 43;
constexpr uint8_t kKindWaterside = 44;
constexpr int kStructKindCount = 45; // kinds 0..44
// The item kinds beyond the structure kinds, which the structure price table
// and the build items share: 45..55 the track piece groups 0..10, 56 the
// gradient parts (slopes, piers and support columns), 57 the stations.
constexpr int kKindFirstTrackGroup = 45;
constexpr int kKindLastTrackGroup = 55;
constexpr int kKindGradientParts = 56;
constexpr int kKindStationItems = 57;
constexpr int kItemKindCount = 58;
// Sub-types (indices) 0..31 of an item kind.
constexpr int kItemSubCount = 32;
// The kinds that the kind classes cover (the ones that can be property).
constexpr int kFirstClassKind = 7;
constexpr int kLastClassKind = 42;

// Bytes 6 and 7 of a cell that holds no extra track part.
constexpr uint8_t kNoTrackPart = 255;
// Both bytes of an empty column's level range.
constexpr uint8_t kEmptyColumnLevel = 255;

// The track part of a slope: its foot cell holds the part.
constexpr int kSlopeTrackPart = 1;
// The upper parts of a slope, in the level above its four cells: each
// stands for the slope part below it, and a train reads the first as the
// slope's top, the slope itself one level down.
constexpr int kFirstSlopeUpperPart = 215;
constexpr int kLastSlopeUpperPart = 218;
constexpr bool IsSlopeUpperPart(int part) { return part >= kFirstSlopeUpperPart && part <= kLastSlopeUpperPart; }
// The first and last level-crossing track parts; the first one's model
// shows the gates up, the last one's the gates down.
constexpr int kFirstCrossingPart = 52;
constexpr int kLastCrossingPart = 54;

struct StructCell {
    uint8_t Kind;       // see above
    uint8_t Index;      // owner: the type's index in its category; continuation: 1
    uint8_t Direction;  // 0..3
    uint8_t State;      // track/station: train number + 1; yard cells: size bits 1..3
    uint8_t OwnerDx;    // continuation: owner x - x; yard cells: sign-magnitude offset
    uint8_t OwnerDy;    // the same along y
    uint8_t SecondPart; // track: a second part sharing the cell, 255 none
    uint8_t ThirdPart;  // track: a third part, 255 none
};
static_assert(sizeof(StructCell) == 8);

// The state every empty cell holds.
constexpr StructCell kEmptyStructCell = {0, 0, 0, 0, 0, 0, kNoTrackPart, kNoTrackPart};

inline bool IsEmptyStructCell(const StructCell& c)
{
    return c.Kind == 0 && c.Index == 0 && c.Direction == 0 && c.State == 0 && c.OwnerDx == 0 && c.OwnerDy == 0 &&
           c.SecondPart == kNoTrackPart && c.ThirdPart == kNoTrackPart;
}

// Position of cell (x, y) of level `level` in the cell array.
constexpr size_t StructCellOffset(int level, int x, int y)
{
    return (static_cast<size_t>(level) * kStructMapSide + static_cast<size_t>(y)) * kStructMapSide +
           static_cast<size_t>(x);
}
constexpr size_t StructColumnOffset(int x, int y)
{
    return static_cast<size_t>(y) * kStructMapSide + static_cast<size_t>(x);
}
constexpr bool IsStructMapCell(int x, int y)
{
    return x >= 0 && y >= 0 && x < kStructMapSide && y < kStructMapSide;
}
constexpr bool IsStructLevel(int level) { return level >= 0 && level < kStructLevels; }

// A decoded sign-magnitude offset byte of a yard cell: bits 0..6 the size,
// negative when bit 7 is set.
constexpr int DecodeYardOffset(uint8_t value)
{
    return (value & 0x80) != 0 ? -static_cast<int>(value & 0x7F) : static_cast<int>(value & 0x7F);
}
// Whether a cell that is itself an owner-kind cell carries a yard offset:
// factory yard cells (36, index 3 and above) and port yard cells (28, index
// 1 and above) point back to their owner (owner = cell - offset); material
// yard cells (40, any index) point to their parent (parent = cell + offset).
constexpr bool IsNegatedYardCell(const StructCell& c)
{
    return (c.Kind == kKindFactory && c.Index >= 3) || (c.Kind == kKindPort && c.Index >= 1);
}
constexpr bool IsMaterialYardCell(const StructCell& c) { return c.Kind == kKindMaterialYard; }

// ---- The rail-laying tool's working state ---------------------------------

// One planned piece of the rail tool's chain.
struct RailSegmentEntry {
    int16_t X;
    int16_t Y;
    int16_t Level;
    int16_t PieceId;
    int16_t HeightAboveGround; // level minus the cell's terrain level
    int16_t BuildStatus;       // 5 buildable, 1 not
    uint8_t Direction;         // heading after the piece / 16
    uint8_t Lay;               // 1: place this entry on commit
    uint8_t Pier;              // 1: build a pier under it
    uint8_t LongBridge;
};
static_assert(sizeof(RailSegmentEntry) == 16);

constexpr int kRailChainCapacity = 30;

struct RailToolState {
    int32_t StartX;
    int32_t StartY;
    int32_t StartLevel;
    int32_t State;          // 0 idle, 1 a segment is being dragged
    int32_t EntryCount;     // 0..30
    int32_t LevelSetting;   // 16: follow the ground
    int32_t ChainStatus;    // 5 the whole chain can be built, 1 not
    int32_t PierCounter;    // straights laid since the last pier
    RailSegmentEntry Chain[kRailChainCapacity];
    int32_t CursorX;
    int32_t CursorY;
    int32_t CursorLevel;
    int32_t GroundLevel;
    int32_t StartPiece;     // -1 none
    int32_t Heading;        // 0..63
    int32_t YMajor;
    int32_t HeadingFixed;
    int32_t DeltaX;
    int32_t DeltaY;
    int32_t CandidateIndex; // -1 none
    int32_t TrainIndex;     // the train the train placement tool puts down
    int32_t PieceDirection; // 0..3 of a single-piece placement
};

// ---- Lists the scene builders fill -----------------------------------------

constexpr int kSceneListCapacity = 4200;

struct LevelCrossingEntry {
    uint8_t X;
    uint8_t Y;
    uint8_t Level;
    uint8_t Direction;
};
static_assert(sizeof(LevelCrossingEntry) == 4);

struct SceneObjectEntry {
    uint32_t Kind;
    uint32_t Index;    // for construction sites the size class 0..11
    uint8_t X;
    uint8_t Y;
    uint8_t Level;
    uint8_t Direction;
    uint8_t Stage;     // construction stage - 1 for sites, else 0
    uint8_t Done;      // 1 a finished structure (warning lights), 0 a site (cranes)
    uint8_t Reserved[2];
};
static_assert(sizeof(SceneObjectEntry) == 16);

// Per column: the highest and the lowest occupied level, both 255 when the
// column is empty.
struct ColumnLevelRange {
    uint8_t Highest;
    uint8_t Lowest;
};
static_assert(sizeof(ColumnLevelRange) == 2);

class CStructMap {
public:
    // The four blocks, made by AllocateStructMap and freed with the object.
    std::unique_ptr<StructCell[]> Cells;                 // [16][256][256]
    std::unique_ptr<ColumnLevelRange[]> ColumnRanges;    // [256 x 256]
    std::unique_ptr<uint8_t[]> CrossingLayer;            // 1: the column holds a level crossing
    std::unique_ptr<uint8_t[]> CrossingClosedLayer;      // written by the trains every frame

    RailToolState RailTool{};
    int32_t Busy = 0;          // 1 while a placement runs
    int32_t BuildToolWords[2] = {};

    LevelCrossingEntry LevelCrossings[kSceneListCapacity]{};
    int32_t LevelCrossingCount = 0;
    SceneObjectEntry SceneObjects[kSceneListCapacity]{};
    int32_t SceneObjectCount = 0;

    bool Allocated() const { return Cells != nullptr; }
    StructCell& Cell(int level, int x, int y) { return Cells[StructCellOffset(level, x, y)]; }
    const StructCell& Cell(int level, int x, int y) const { return Cells[StructCellOffset(level, x, y)]; }
    ColumnLevelRange& Range(int x, int y) { return ColumnRanges[StructColumnOffset(x, y)]; }
    const ColumnLevelRange& Range(int x, int y) const { return ColumnRanges[StructColumnOffset(x, y)]; }
};

// One flag byte per column (y x 256 + x); bit 0: the column is owned by the
// player's company. Save section 11.
constexpr int kCellOwnedFlag = 1;
extern uint8_t g_CellFlagTable[kStructColumnCount];

// Allocates the four blocks, empties every cell and column range, clears
// both layers, g_CellFlagTable, the rail tool's state word, the busy flag
// and the scene object count. False when memory runs out (the grid then has
// no blocks).
bool AllocateStructMap(CStructMap* grid);

// The kind, index and direction bytes of the cell's owner: a continuation
// cell is followed to its owner, a factory or port yard cell back to its
// factory or port, a material yard cell to its parent. An owner position
// that leaves the map answers as an empty cell.
int GetCellKind(int level, int x, const CStructMap* grid, int y);
int GetCellIndex(int level, int x, const CStructMap* grid, int y);
int GetCellDirection(int level, int x, const CStructMap* grid, int y);
int GetCellKind(int level, int x, int y);
int GetCellIndex(int level, int x, int y);
int GetCellDirection(int level, int x, int y);

// Moves (level, x, y) to the owner cell; -1, -1, -1 for an empty cell. A
// continuation cell moves by its unsigned offsets, a factory, port or
// material yard cell by its decoded offset; the level never changes. An
// owner position off the map (never written by placement) answers as an
// empty cell, and so does the form without grid while there is none.
void ResolveOwnerCell(const CStructMap* grid, int* level, int* x, int* y);
void ResolveOwnerCell(int* level, int* x, int* y);

// 0 for a kind outside 7..42 or of class 0; otherwise the kind's class,
// class 1 split into 1 (the column is the company's) and 2 (it is not).
int GetCellOwnershipClass(const CStructMap* grid, int level, int x, int y);
int GetCellOwnershipClass(int level, int x, int y);

// The class of kind 7 + `kindOffset`: 4 high-speed and maglev lines; 0
// roads, underground mall, houses, villas; 3 parks, reserve and school; 1
// the rest. 0 for an offset outside 0..35.
int GetStructKindClass(int kindOffset);

// Cut levels of 16 and above mean no cut.
constexpr int kNoLevelCut = 16;
// 1 when a part of the structure whose owner cell is `owner`, standing at
// `cellLevel` over a column whose ground is `groundLevel`, is drawn under
// the level cut `cutLevel`.
int IsCellShownUnderLevelCut(const StructCell& owner, int cellLevel, int groundLevel, int cutLevel);

// Recomputes the column's lowest and highest occupied level.
void UpdateColumnLevelRange(CStructMap* grid, int x, int y);
void UpdateColumnLevelRange(int x, int y);
// Recomputes the column's level-crossing flag: with level -1 from every
// occupied level, else from that level alone.
void UpdateCrossingFlag(CStructMap* grid, int x, int y, int level);
// UpdateCrossingFlag(-1) on every column whose range is not empty.
void RebuildLevelCrossingFlags(CStructMap* grid);
void RebuildLevelCrossingFlags();

// Takes one track part out of a cell that may hold up to three.
void RemoveTrackPartFromCell(CStructMap* grid, int level, int x, int y, int part);

// The kind of the topmost occupied level of the column, 0 when empty.
int GetColumnTopStructureKind(int x, int y);
// Clears the company's bit of the column's flag byte and returns the byte.
uint8_t* ClearCellOwnedFlag(int x, int y);

// ---- Save section 10 ------------------------------------------------------

constexpr size_t kStructMapSectionSize = static_cast<size_t>(kStructCellCount) * sizeof(StructCell); // 8,388,608
constexpr size_t kCellFlagSectionSize = sizeof(g_CellFlagTable);                                      // 65,536
static_assert(kStructMapSectionSize == 8'388'608);
static_assert(kCellFlagSectionSize == 65'536);

// Why a section-10 image was refused.
enum class StructMapSectionError {
    Valid,
    WrongSize,
    UnknownKind,       // a kind of 45 or more
    MissingRecord,     // an owner (kind, index) the catalogue does not hold
    BadContinuation,   // a continuation offset off the map or onto no owner
    BadYardOffset,     // a yard offset off the map or onto the wrong owner
    BadTrainMark,      // a state byte above the last train's mark (60)
};

// Checks a section-10 image without applying it. `badCell`, when given,
// gets the cell offset of the first fault.
StructMapSectionError ValidateStructMapSection(const uint8_t* bytes, size_t size, size_t* badCell = nullptr);
// Section 10: validates the image and copies it over the cells, then seeds
// the night-light schedule for every lit owner cell (columns y outer, x
// inner, levels upward). False, and nothing changed, for an image the
// validation refuses or a grid without blocks.
bool LoadStructMapSection(CStructMap* grid, const uint8_t* bytes, size_t size);
// Writes the cells as they are: kStructMapSectionSize bytes.
void SaveStructMapSection(const CStructMap& grid, uint8_t* dest);
