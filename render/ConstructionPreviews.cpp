// The construction ghosts: the build tool's structure, the station about to
// be built and the rail tool's planned chain, drawn into bucket 0 every
// running frame.
#include "render/ConstructionPreviews.h"

#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "math/MatrixMath.h"
#include "render/ModelPlacement.h"
#include "render/ModelTables.h"
#include "render/StationSupports.h"
#include "world/ConstructionMaterials.h"
#include "world/MapData.h"
#include "world/PortLayout.h"
#include "world/StationTable.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

#include <algorithm>

BuildPreviewRecord g_BuildPreview = {};
int32_t g_BuildPreviewPlatformLength = 5;

namespace {

constexpr int kPreviewTrackStatusOk = 5;
constexpr int kPreviewTrackStatusRefused = 1;
constexpr int kPreviewTreeFlags = 0x2000;
constexpr int kPreviewPierFoot = 120;
constexpr int kPreviewPierShaft = 63;
constexpr int kPreviewYardSlabIndex = 0;
constexpr int kPreviewPortIndex = 0;
constexpr int kPreviewDefaultGround = 2;
constexpr float kPreviewPivotEnlargement = kFootprintModelScale - 1.0f; // 0.025
constexpr float kPreviewPivotDistance = 10.0f;

// The terrain level a preview item carries as its variant: 2 off the map
// (and while there is no terrain).
int PreviewGroundLevel(int x, int y)
{
    if (!IsStructMapCell(x, y) || !g_pMapData || !g_pMapData->Grid.Allocated())
        return kPreviewDefaultGround;
    return g_pMapData->Grid.Cell(x, y).Level;
}

uint32_t PreviewTint(int32_t state)
{
    return state == 1 ? kPreviewTintRefused : kPreviewTintBuildable;
}

// The model-table row of catalogue type (kind, index), null without a
// record or a row in the given table.
const ModelTableRow* PreviewModelRow(int kind, int index, int rowOffset, bool railTable)
{
    const StructTypeRecord* record = GetStructRecord(kind, index);
    if (!record || record->modelIndex < 0)
        return nullptr;
    const int row = record->modelIndex + rowOffset;
    if (railTable)
        return row < kRailModelRows ? &g_RailModels[row] : nullptr;
    return row < kStructureModelRows ? &g_StructureModels[row] : nullptr;
}

// One ghost item in bucket 0: unlit, opacity 1, the detail by the distance
// from the eye.
void PreviewSubmit(const ModelTableRow& row, bool railTable, const Matrix4& world, uint32_t flags, uint32_t tint,
                   int x, int y)
{
    const float distance = DistanceSqXZFromEye(world);
    const int detail = ChooseModelDetail(distance);
    CXModel* model = railTable ? GetRailModel(row, detail) : GetStructureModel(row, detail);
    SubmitDrawModel(0, model, distance, world, 0, 0, 0, 0, 0, flags, tint, 1.0f,
                    static_cast<uint16_t>(PreviewGroundLevel(x, y)));
}

// The ghost of a structure-table type standing on a cell.
void PreviewSubmitStructure(int kind, int index, int x, int y, int level, int direction, uint32_t flags,
                            uint32_t tint)
{
    const ModelTableRow* row = PreviewModelRow(kind, index, 0, false);
    if (!row)
        return;
    PreviewSubmit(*row, false, MakeFootprintWorldMatrix(row->SizeX, row->SizeY, x, y, level, direction), flags,
                  tint, x, y);
}

// The yard slab on every cell of a rectangle whose lowest corner is (x, y).
void PreviewSubmitYard(int x, int y, int width, int depth, int level, int direction, uint32_t tint)
{
    for (int j = 0; j < depth; ++j)
        for (int i = 0; i < width; ++i)
            PreviewSubmitStructure(kKindMaterialYard, kPreviewYardSlabIndex, x + i, y + j, level, direction, 0, tint);
}

// A building with a yard (factory, port): `whole` offsets the placement
// position to the building's owner cell, `yard` the owner cell to the
// yard's lowest corner. The yard first, then the building.
template <typename BlockLayout>
void PreviewSubmitWithYard(const BuildPreviewRecord& p, const BlockLayout& whole, const BlockLayout& yard,
                           uint32_t tint)
{
    const int ownerX = p.X + whole.Dx;
    const int ownerY = p.Y + whole.Dy;
    PreviewSubmitYard(ownerX + yard.Dx, ownerY + yard.Dy, yard.Width, yard.Depth, p.Level, p.Direction, tint);
    PreviewSubmitStructure(p.Kind, p.Index, ownerX, ownerY, p.Level, p.Direction, 0, tint);
}

int PreviewTrackCheck(CStructMap* grid, int id, int direction, int x, int y, int level, int status)
{
    if (!g_GameHooks.CheckTrackPiecePlacement)
        return status;
    return g_GameHooks.CheckTrackPiecePlacement(grid, id, direction, x, y, level, status, 0);
}

// The pier under a chain entry: its foot at the terrain level and a shaft on
// every level up to one below the entry's height.
void PreviewSubmitPier(CStructMap* grid, const RailSegmentEntry& entry, int chainStatus, uint32_t tint)
{
    const int ground = PreviewGroundLevel(entry.X, entry.Y);
    const int direction = entry.Direction;
    for (int lv = ground; lv < ground + std::max<int>(entry.HeightAboveGround, 1); ++lv) {
        const int id = lv == ground ? kPreviewPierFoot : kPreviewPierShaft;
        const int r = PreviewTrackCheck(grid, id, direction, entry.X, entry.Y, lv, chainStatus);
        const ModelTableRow* row = PreviewModelRow(kKindTrack, id, 0, true);
        if (!row)
            continue;
        PreviewSubmit(*row, true, MakeFootprintWorldMatrix(row->SizeX, row->SizeY, entry.X, entry.Y, lv, direction),
                      0, r == kPreviewTrackStatusOk ? tint : kPreviewTintRefused, entry.X, entry.Y);
    }
}

bool PreviewPieceKeepsDirection(int id)
{
    return (id >= 4 && id <= 7) || (id >= kFirstCrossingPart && id <= kLastCrossingPart) || id == 121;
}

} // namespace

Matrix4 MakePreviewWorldMatrix(int pieceId, int sizeX, int sizeY, int x, int y, int level, int direction)
{
    Matrix4 world = MakeFootprintWorldMatrix(sizeX, sizeY, x, y, level, direction);
    Vector3 pivot;
    switch (pieceId) {
    case 33:
    case 40: pivot = {0.0f, 0.0f, -kPreviewPivotDistance}; break;
    case 35: pivot = {-kPreviewPivotDistance, 0.0f, 0.0f}; break;
    case 38: pivot = {kPreviewPivotDistance, 0.0f, 0.0f}; break;
    default: return world;
    }
    // The enlargement is taken about the piece's pivot (its joint with the
    // next piece) instead of its origin: after the scale the model moves
    // back by 0.025 of the pivot, so that the pivot stays where the unscaled
    // piece has it. The move turns with the piece.
    const Vector3 shift = Vec3TransformNormal(pivot * -kPreviewPivotEnlargement,
                                              MakeRotationYMatrix(static_cast<float>(direction) * kGridQuarterTurn));
    world.m[3][0] += shift.x;
    world.m[3][1] += shift.y;
    world.m[3][2] += shift.z;
    return world;
}

void SubmitTrackPreview()
{
    CStructMap* grid = g_pStructMap;
    if (!grid)
        return;
    RailToolState& tool = grid->RailTool;
    if (tool.State < 1 || tool.EntryCount < 1)
        return;
    const int count = std::min(tool.EntryCount, kRailChainCapacity);
    tool.ChainStatus = kPreviewTrackStatusOk;
    uint32_t tint = kPreviewTintBuildable;
    for (int n = 0; n < count; ++n) {
        RailSegmentEntry& entry = tool.Chain[n];
        if (entry.BuildStatus == kPreviewTrackStatusRefused) {
            tool.ChainStatus = kPreviewTrackStatusRefused;
            tint = kPreviewTintRefused;
        }
        if (entry.Pier)
            PreviewSubmitPier(grid, entry, tool.ChainStatus, tint);

        const int id = entry.PieceId;
        const int r = PreviewTrackCheck(grid, id, entry.Direction, entry.X, entry.Y, entry.Level, tool.ChainStatus);
        if (r != kPreviewTrackStatusOk)
            tint = kPreviewTintRefused;
        const uint16_t flags = GetStructFlags(kKindTrack, id);
        const int offset =
            entry.HeightAboveGround > 0 && (flags & kStructFlagElevatedModel) != 0 ? kElevatedModelOffset : 0;
        if (const ModelTableRow* row = PreviewModelRow(kKindTrack, id, offset, true)) {
            const int direction = PreviewPieceKeepsDirection(id) ? entry.Direction : 0;
            PreviewSubmit(*row, true,
                          MakePreviewWorldMatrix(id, row->SizeX, row->SizeY, entry.X, entry.Y, entry.Level, direction),
                          0, tint, entry.X, entry.Y);
        }
        if (r != kPreviewTrackStatusOk) {
            entry.Lay = 0;
            tool.ChainStatus = kPreviewTrackStatusRefused;
        }
    }
}

void SubmitBuildPreview()
{
    const BuildPreviewRecord& p = g_BuildPreview;
    if (p.Mode != kBuildPreviewStructure)
        return;
    const uint32_t tint = PreviewTint(p.State);

    if (p.Kind == kKindMaterialYard) {
        const int width = GetStructSizeX(p.Kind, p.Index, p.Direction);
        const int depth = GetStructSizeY(p.Kind, p.Index, p.Direction);
        PreviewSubmitYard(p.X - width + 1, p.Y - depth + 1, width, depth, p.Level, p.Direction, tint);
        return;
    }
    if (p.Kind == kKindFactory) {
        FactoryBlockLayout whole;
        FactoryBlockLayout yard;
        if (GetFactoryLayout(p.Index, p.Direction, whole) && GetFactoryYardLayout(p.Index, p.Direction, yard))
            PreviewSubmitWithYard(p, whole, yard, tint);
        return;
    }
    if (p.Kind == kKindPort && p.Index == kPreviewPortIndex) {
        PortBlockLayout whole;
        PortBlockLayout yard;
        if (GetPortLayout(p.Direction, whole) && GetPortYardLayout(p.Direction, yard))
            PreviewSubmitWithYard(p, whole, yard, tint);
        return;
    }
    if (p.Kind == kKindTrack) {
        if (const ModelTableRow* row = PreviewModelRow(p.Kind, p.Index, 0, true))
            PreviewSubmit(*row, true, MakeFootprintWorldMatrix(row->SizeX, row->SizeY, p.X, p.Y, p.Level, p.Direction),
                          0, tint, p.X, p.Y);
        return;
    }
    const uint32_t flags = p.Kind >= 1 && p.Kind <= 3 ? kPreviewTreeFlags : 0;
    PreviewSubmitStructure(p.Kind, p.Index, p.X, p.Y, p.Level, p.Direction, flags, tint);
}

void SubmitStationPreview()
{
    const BuildPreviewRecord& p = g_BuildPreview;
    if (p.Mode != kBuildPreviewStation)
        return;
    const uint32_t tint = PreviewTint(p.State);
    const int length = g_BuildPreviewPlatformLength;

    int offset = 0;
    switch (p.StationKind) {
    case kStationElevated: offset = 10; break;
    case 2: offset = 20; break;
    case 3: offset = 30; break;
    default: break;
    }
    if (length > 5)
        offset += 5;
    if (const ModelTableRow* row = PreviewModelRow(p.Kind, p.Index, offset, false))
        PreviewSubmit(*row, false, MakeFootprintWorldMatrix(row->SizeX, row->SizeY, p.X, p.Y, p.Level, p.Direction),
                      0, tint, p.X, p.Y);

    if (p.StationKind != kStationElevated)
        return;
    // Every distinct pillar column once, by its corner of the track area:
    // the near line's end next to the owner first, then the near line's
    // other end, then the far line's ends (one track: the near line is the
    // far line).
    const int tracks = p.Index + 1;
    const int d = p.Direction & 3;
    static constexpr int kPreviewCorners[4][2][4] = {
        // one track           more tracks
        {{3, 2, -1, -1}, {3, 2, 0, 1}},
        {{3, 1, -1, -1}, {3, 1, 0, 2}},
        {{0, 1, -1, -1}, {3, 0, 1, 2}},
        {{0, 2, -1, -1}, {3, 0, 1, 2}},
    };
    for (int corner : kPreviewCorners[d][tracks > 1 ? 1 : 0])
        if (corner >= 0)
            BuildStationPillars(kStationSupportPreview, corner, p.X, p.Y, length, tracks, p.Level, d, tint);
    BuildStationUnderstructure(kStationSupportPreview, length, p.X, p.Y, tracks, p.Level, d, tint);
}
