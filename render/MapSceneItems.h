#pragma once
// What the map scene builders share: the night lighting of a draw item, the
// level-of-detail choice and the submission of one model-table row; the
// ground level and the level walk of a column are world/MapSceneWalk.h.
#include "math/VectorTypes.h"
#include "world/MapSceneWalk.h"

#include <cstdint>

class CStructMap;
class CXModel;
struct ModelTableRow;
struct StructCell;

// Night lighting of a draw item; all zero: never lit.
struct MapSceneLighting {
    uint16_t OnMinute = 0;
    uint16_t OffMinute = 0;
    uint8_t FadeIn = 0;
    uint8_t FadeOut = 0;
    uint32_t Color = 0;
};

// The night colour of structure type (kind, index).
uint32_t GetStructNightColor(int kind, int index);
// The lighting of type (kind, index) standing on column (x, y): the
// column's light schedule when the type is lit (flag bit 2), else none.
MapSceneLighting GetStructLighting(int kind, int index, int x, int y);

// The row of a model table, null for a row outside the table.
const ModelTableRow* GetStructureModelRow(int row);
const ModelTableRow* GetRailModelRow(int row);

// Which model table a row belongs to.
enum class MapSceneTable { Structure, Rail };

// Submits one model-table row at `world`: with `detailChoice` the detail the
// distance chooses, else the full model; the sort distance is the squared
// horizontal distance from the scene camera's eye. Variant = the column's
// ground level, opacity 1.
void SubmitMapSceneRow(int bucket, const ModelTableRow& row, MapSceneTable table, const Matrix4& world,
                       bool detailChoice, const MapSceneLighting& lighting, uint32_t flags, uint32_t tint,
                       int groundLevel);
