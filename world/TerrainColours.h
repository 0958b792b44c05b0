#pragma once
// The colour of every terrain cell, kept in three layers (the ground by its
// height, the topmost structure, track and stations) and in the map's
// 256 x 256 colour texture, and the map picture: one index per cell into a
// fixed palette of 35 colours, carried by the save files.
//
// Colours are A8R8G8B8 values (alpha in the top byte).
#include "world/StructMap.h"

#include <cstdint>
#include <vector>

class CMapData;
class GfxTexture;

enum TerrainColour : int {
    kColourNone,
    kColourTrack,
    kColourTunnel,
    kColourSeaTunnel,
    kColourStation0,
    kColourStation1,
    kColourStation2,
    kColourStation3,
    kColourOutline,
    kColourShallowWater,
    kColourDeepWater,
    kColourMarkedWater,
    kColourFlatLand,
    kColourSlopeLow,
    kColourSlopeHigh,
    kColourClass0,
    kColourClass1,
    kColourClass2,
    kColourClass3,
    kColourClass4,
    kTerrainColourCount
};
extern const uint32_t g_TerrainColourTable[kTerrainColourCount];
// Station tint k: the track colour moved 40% toward station kind k.
extern uint32_t g_StationTintColours[4];
// The colour class of each structure kind 0..44; -1 for the track kinds.
extern const int8_t g_KindColourClass[kStructKindCount];

constexpr int kMapPicturePaletteSize = 35;
// One palette index per cell, y x 256 + x.
extern uint8_t g_MapPicture[65536];

// A station's footprint as the track layer paints it: the rectangle, the
// owner cell's direction, the station kind and the owner level.
struct StationArea {
    int32_t X = 0, Y = 0, Width = 0, Depth = 0;
    int32_t Direction = 0;
    int32_t Kind = 0;
    int32_t Level = 0;
};

// What the colouring reads of the structure grid and the stations. The
// structure grid installs its own; until then the map has no structures.
class ITerrainColourSource {
public:
    virtual ~ITerrainColourSource() = default;
    // The kind of the topmost occupied level of column (x, y); 0 when empty.
    virtual int ColumnTopKind(int x, int y) const = 0;
    // The highest level of the column whose kind is track (6, 7 or 8); -1
    // when there is none.
    virtual int TopTrackLevel(int x, int y) const = 0;
    // The in-use stations in table order.
    virtual std::vector<StationArea> Stations() const = 0;
};
// Null puts back the empty grid.
void SetTerrainColourSource(const ITerrainColourSource* source);

void ComputeStationTints();
uint32_t ComputeCellBaseColour(const CMapData& map, int x, int y);
void ComputeBaseColoursRect(CMapData& map, int x, int y, int width, int depth);
void ComputeCellStructureColour(CMapData& map, int x, int y);
void ComputeStructureColoursRect(CMapData& map, int x, int y, int width, int depth);
uint32_t ComputeCellTrackColour(const CMapData& map, int x, int y);
void PaintStationArea(CMapData& map, const StationArea& station);
void ComputeTrackColoursRect(CMapData& map, int x, int y, int width, int depth);
// The colour a cell shows: track, else structure, else base.
uint32_t ShownCellColour(const CMapData& map, int cell);
void RedrawWholeTerrain(CMapData& map);
void UpdateCellColorTexel(int x, int y);
void BuildMapPicturePalette(uint32_t palette[kMapPicturePaletteSize]);
void BuildTerrainColorIndexMap();
// A new 256 x 256 texture showing a map picture; `out` unchanged on failure.
void CreateMapPreviewTexture(const uint8_t* picture, GfxTexture** out);
