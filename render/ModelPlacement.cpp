// Placement of structure-grid objects in the world, the level-of-detail
// choice and the submission of draw items.
#include "render/ModelPlacement.h"

#include "core/GameHooks.h"
#include "core/GameWindowIds.h"
#include "math/MapView.h"
#include "math/MatrixMath.h"
#include "render/GLib.h"
#include "render/ModelPool.h"
#include "render/ModelTables.h"

namespace {

// World units per grid cell, used for the height of a level as well as for both ground axes.
constexpr float kModelPlacementCellSize = 20.0f;
constexpr float kModelPlacementCellLift = 0.3f;
constexpr float kModelPlacementFootprintLift = 0.2f;
constexpr float kModelPlacementHalfCell = 10.0f;

CXModel* ModelPlacementRowModel(const ModelTableRow& row, int detail)
{
    CXModel* model = detail == kModelDetailLow ? row.Low.Model : row.Full.Model;
    // A row without a low model falls back to the full one; the result is null only when the full
    // model is missing too.
    return model ? model : row.Full.Model;
}

} // namespace

int32_t g_ForceFullDetail = 0;

CXModel* GetStructureModel(const ModelTableRow& row, int detail)
{
    return ModelPlacementRowModel(row, detail);
}

CXModel* GetRailModel(const ModelTableRow& row, int detail)
{
    return ModelPlacementRowModel(row, detail);
}

void SubmitDrawModel(int bucket, CXModel* model, float sortDistance, const Matrix4& world, int16_t lightOnMinute,
                     int16_t lightOffMinute, uint8_t fadeIn, uint8_t fadeOut, uint32_t lightColor, uint32_t flags,
                     uint32_t tint, float opacity, uint16_t variant)
{
    // Without the graphics library there are no buckets to fill, so the item is dropped silently.
    if (!g_pGLib)
        return;
    AddDrawModel(&g_pGLib->GetRenderer().Buckets, bucket, model, &world.m[0][0], sortDistance,
                 static_cast<uint16_t>(lightOnMinute), static_cast<uint16_t>(lightOffMinute), fadeIn, fadeOut,
                 lightColor, variant, flags, tint, opacity);
}

int UseLowDetailModel(float distanceSq)
{
    // While one of these three windows is open, models keep full detail at every distance.
    if (WindowOpenViaHook(kTitleWindow) || WindowOpenViaHook(kAttractWindow) || WindowOpenViaHook(kRunWindow))
        return 0;
    // Both sides are squared, which saves the root. A model exactly at the limit still gets full
    // detail.
    return distanceSq > kLowDetailDistanceSq ? 1 : 0;
}

int ChooseModelDetail(float distanceSq)
{
    // Only the value 1 forces full detail; other values leave the choice to the distance.
    if (g_ForceFullDetail == 1)
        return kModelDetailFull;
    return UseLowDetailModel(distanceSq) ? kModelDetailLow : kModelDetailFull;
}

float DistanceSqXZ(const Matrix4& world, const Vector3& point)
{
    // Row 3 of the matrix holds the translation. Height is left out, so a camera straight above an
    // object is at distance 0; offsets of 30 and 40 give 2500.
    const float dx = point.x - world.m[3][0];
    const float dz = point.z - world.m[3][2];
    return dx * dx + dz * dz;
}

float DistanceSqXZFromEye(const Matrix4& world)
{
    Vector3 eye;
    GetCameraPosition(&eye.x, &eye.y, &eye.z);
    return DistanceSqXZ(world, eye);
}

Matrix4 MakeCellTranslation(int x, int y, int level)
{
    // Grid y runs towards negative z. Cell (2, 3) on level 1 lands at x 40, height 20.3, z -60.
    return MatrixTranslation(kModelPlacementCellSize * static_cast<float>(x),
                             kModelPlacementCellSize * static_cast<float>(level) + kModelPlacementCellLift,
                             -kModelPlacementCellSize * static_cast<float>(y));
}

// Moves the origin from the given cell to the middle of an a by b footprint, half a cell for each
// cell beyond the first. A 3 by 2 footprint shifts x by -20 and z by +10; a size of 1 shifts
// nothing, and 0 skips its axis.
Matrix4 CenterOnFootprint(int a, int b, const Matrix4& m)
{
    Matrix4 r = m;
    if (a != 0)
        r.m[3][0] -= static_cast<float>(a - 1) * kModelPlacementHalfCell;
    if (b != 0)
        r.m[3][2] += static_cast<float>(b - 1) * kModelPlacementHalfCell;
    return r;
}

Matrix4 MakeRotationYMatrix(float angle)
{
    return MatrixRotationY(angle);
}

Matrix4 MakeFootprintWorldMatrix(int sizeX, int sizeY, int x, int y, int level, int direction)
{
    Matrix4 t = MakeCellTranslation(x, y, level);
    // Adds to the lift of the cell translation, so a footprint on level 0 lies at height 0.5.
    t.m[3][1] += kModelPlacementFootprintLift;
    // An odd number of quarter turns swaps the sides: a 2 by 3 footprint in direction 1 is centred
    // as 3 by 2.
    const bool odd = (direction & 1) != 0;
    t = CenterOnFootprint(odd ? sizeY : sizeX, odd ? sizeX : sizeY, t);
    const Matrix4 r = MakeRotationYMatrix(static_cast<float>(direction) * kGridQuarterTurn);
    const Matrix4 s = MatrixScaling(kFootprintModelScale, kFootprintModelScale, kFootprintModelScale);
    // The order is scale, turn, then move. The model turns about its own origin; moving it first
    // would swing it around the world's origin and scale its position.
    return MatrixMultiply(MatrixMultiply(s, r), t);
}
