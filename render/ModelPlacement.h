#pragma once
// Placing structure-grid objects in the world and handing them to the
// renderer: the cell translation, footprint centring, quarter-turn rotation
// and fixed model scale of a grid object, the horizontal distance that sorts
// draw items and picks the level of detail, the model of a detail level,
// and the submission of one draw item.
//
// World coordinates of the grid: cell (x, y) at level l has its reference
// point at (20 x, 20 l, -20 y); a cell is 20 units wide, levels are 20 units
// apart.
#include "math/VectorTypes.h"

#include <cstdint>

class CXModel;
struct ModelTableRow;

// Detail levels of a model table row.
constexpr int kModelDetailFull = 0;
constexpr int kModelDetailLow = 1;

// Squared horizontal distance beyond which the low-detail model is drawn
// (400 units).
constexpr float kLowDetailDistanceSq = 160000.0f;

// The rotation of one grid direction step about the vertical axis (-pi/2).
constexpr float kGridQuarterTurn = -1.5707964f;

// The uniform scale of footprint models.
constexpr float kFootprintModelScale = 1.025f;

// 1 while the display option "low-detail models at a distance" is off: every
// submitter then draws the full model. The option application sets it.
extern int32_t g_ForceFullDetail;

// The row's model for detail 0 (full) or 1 (low); the full model when the
// row has none for that detail (which may itself be missing: null).
CXModel* GetStructureModel(const ModelTableRow& row, int detail);
// The same for a row of the rail model table.
CXModel* GetRailModel(const ModelTableRow& row, int detail);

// Hands one draw item to AddDrawModel of the renderer inside g_pGLib:
// bucket 0..5, the model, its sort distance, its world matrix, the night
// lighting (light-on and light-off minutes of the day, fade lengths in
// minutes, light colour), the draw flags, the tint, the opacity and the
// variant word. Nothing without a graphics library; a full pool drops the
// item silently.
void SubmitDrawModel(int bucket, CXModel* model, float sortDistance, const Matrix4& world, int16_t lightOnMinute,
                     int16_t lightOffMinute, uint8_t fadeIn, uint8_t fadeOut, uint32_t lightColor, uint32_t flags,
                     uint32_t tint, float opacity, uint16_t variant);

// 1 when an item at this squared horizontal distance takes the low-detail
// model: never while the title, attract or benchmark run window is open;
// otherwise when the distance is beyond kLowDetailDistanceSq.
int UseLowDetailModel(float distanceSq);
// The detail level every submitter uses: full while g_ForceFullDetail is 1,
// else by UseLowDetailModel.
int ChooseModelDetail(float distanceSq);

// (p.x - m41)^2 + (p.z - m43)^2: the squared horizontal distance from the
// point to the matrix's translation.
float DistanceSqXZ(const Matrix4& world, const Vector3& point);
// The squared horizontal distance from the scene camera's eye (the origin
// while there is no scene camera).
float DistanceSqXZFromEye(const Matrix4& world);

// The identity with the translation (20 x, 20 level + 0.3, -20 y).
Matrix4 MakeCellTranslation(int x, int y, int level);
// Centres a translation on a footprint of a x b cells: x -= (a - 1) 10 when
// a is not 0, z += (b - 1) 10 when b is not 0.
Matrix4 CenterOnFootprint(int a, int b, const Matrix4& m);
// The rotation about the vertical axis, rows (cos, 0, -sin), (0, 1, 0),
// (sin, 0, cos).
Matrix4 MakeRotationYMatrix(float angle);
// The world matrix of a footprint model: scale 1.025, then the quarter-turn
// rotation by direction (-pi/2 a turn), then the cell translation lifted by
// 0.2 and centred on the footprint (sizes exchanged for odd directions).
Matrix4 MakeFootprintWorldMatrix(int sizeX, int sizeY, int x, int y, int level, int direction);
