// The terrain editors: raise and lower with a brush, the level stroke of the
// terrain window, levelling a selection (with its dry run), the window tools
// and a new flat terrain.
#include "world/TerrainEdit.h"

#include "math/CameraControl.h"
#include "world/HeightMap.h"
#include "world/MapData.h"
#include "world/SceneState.h"
#include "world/StructMap.h"
#include "world/TerrainTrackMask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kProfileEntries = 13;

struct BrushProfile {
    int Radius;
    int Entries[kProfileEntries];
};

constexpr BrushProfile kBrushProfiles[kBrushProfileCount] = {
    {6, {0, 8, 16, 24, 32, 40, 48}},
    {12, {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48}},
    {12, {0, 8, 16, 23, 29, 33, 36, 39, 42, 44, 46, 47, 48}},
    {12, {0, 1, 2, 4, 6, 9, 12, 15, 19, 25, 32, 40, 48}},
};

// The step tag of the levelling edits.
constexpr uint8_t kLevelTag = 4;
// Beyond a brush's radius a neighbour follows while it lies more than this
// far from the vertex that moved.
constexpr int kOutsideStep = 4;
// The levelling edits keep edge neighbours within this many units.
constexpr int kLevelStep = 8;
// The work heights copy this many cells around the selection.
constexpr int kSnapshotMargin = 7;

constexpr int kMaxKey = 2 * (kMapVertices - 1);

int ClampBrush(int brush) { return std::clamp(brush, 0, kBrushProfileCount - 1); }

bool IsKeyOnMap(int kx, int ky) { return kx >= 0 && ky >= 0 && kx <= kMaxKey && ky <= kMaxKey; }

size_t HeightIndex(CVertexPosition key)
{
    return static_cast<size_t>(key.VertexY() * kMapVertices + key.VertexX());
}

// One changed vertex of an edit: the start vertex it belongs to and its
// height before the change.
struct EditRecord {
    CVertexPosition Start;
    CVertexPosition Key;
    uint8_t OldHeight;
};

void WidenDirtyRect(CMapData& map, CVertexPosition key)
{
    int cell = 0, corner = 0;
    CMapData::VertexKeyToCorner(key, &cell, &corner, nullptr);
    map.ExtendDirtyRect(corner, cell);
}

// The walk of one start vertex S: S moves one unit and the vertices around
// it follow the brush. Changes are appended to `records`; a locked vertex
// that would have to follow cancels S and takes its records back. Selected
// vertices that follow are taken out of the selection into `absorbed` when
// that list is given. `low` and `high` bound the heights. 1 when a vertex
// was locked, else 0.
int WalkStartVertex(CMapData& map, CVertexPosition start, int brush, bool raise, int low, int high,
                    std::vector<EditRecord>& records, std::vector<CVertexPosition>* absorbed)
{
    static constexpr int kOffsets[5][2] = {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const int radius = BrushRadius(brush);
    std::vector<uint8_t>& heights = map.Grid.Heights;
    const int h0 = heights[HeightIndex(start)];
    const size_t mark = records.size();
    int result = 0;

    std::set<CVertexPosition>& work = map.ChangedVertices;
    work.clear();
    work.insert(start);
    while (!work.empty()) {
        const CVertexPosition v = *work.begin();
        work.erase(work.begin());
        if (map.IsVertexLocked(v) != 0) {
            result = 1;
            continue;
        }
        uint8_t& h = heights[HeightIndex(v)];
        if (raise ? h >= high : h <= low)
            continue;
        records.push_back({start, v, h});
        h = static_cast<uint8_t>(raise ? h + 1 : h - 1);
        const int hv = h;
        WidenDirtyRect(map, v);

        for (const auto& offset : kOffsets) {
            const bool self = offset[0] == 0 && offset[1] == 0;
            if (self && v == start)
                continue;
            const int nx = v.X + 2 * offset[0], ny = v.Y + 2 * offset[1];
            if (!IsKeyOnMap(nx, ny))
                continue;
            const CVertexPosition n(nx, ny);
            const int dx = (nx - start.X) / 2, dy = (ny - start.Y) / 2;
            const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
            const int hn = heights[HeightIndex(n)];
            bool candidate;
            if (static_cast<int>(d) > radius)
                // Outside the brush only the side the edit moves away from
                // follows: a neighbour already beyond the moved vertex in the
                // edit's direction stays.
                candidate = raise ? hv - hn > kOutsideStep : hn - hv > kOutsideStep;
            else
                candidate = raise ? h0 - hn >= BrushProfileValue(brush, d) : hn - h0 >= BrushProfileValue(brush, d);
            if (!candidate)
                continue;
            if (map.IsVertexLocked(n) != 0) {
                while (records.size() > mark && records.back().Start == start) {
                    heights[HeightIndex(records.back().Key)] = records.back().OldHeight;
                    records.pop_back();
                }
                work.clear();
                return 1;
            }
            if (absorbed && !(n == start) && map.SelectedVertices.erase(n) != 0)
                absorbed->push_back(n);
            work.insert(n);
        }
    }
    return result;
}

// Pushes a vertex step onto the map's ring when it holds a vertex.
void PushVertexStep(CMapData& map, std::unique_ptr<CUndoObject> step, uint8_t tag)
{
    if (!step || step->empty())
        return;
    auto info = std::make_unique<CUndoInfo>();
    info->Type = static_cast<uint8_t>(CUndoInterface::kVertexList);
    info->Tag = tag;
    info->Step = std::move(step);
    map.UndoRing.Push(std::move(info));
}

int ClampHeight(int h) { return std::clamp(h, 0, static_cast<int>(kMaxTerrainHeight)); }

bool WorkHeightsReady(const CMapData& map)
{
    return map.WorkHeights.size() == static_cast<size_t>(kMapVertexCount);
}

} // namespace

// ---- Brush profiles ---------------------------------------------------------------

int BrushRadius(int brush) { return kBrushProfiles[ClampBrush(brush)].Radius; }

int BrushProfileValue(int brush, double distance)
{
    const BrushProfile& profile = kBrushProfiles[ClampBrush(brush)];
    if (!(distance > 0.0))
        return profile.Entries[0];
    const int i = static_cast<int>(distance);
    if (i >= profile.Radius)
        return profile.Entries[profile.Radius];
    const double f = distance - i;
    const double t = profile.Entries[i] + (profile.Entries[i + 1] - profile.Entries[i]) * f + 0.5;
    return static_cast<int>(t);
}

// ---- Raise and lower --------------------------------------------------------------

void CMapData::ApplyHeightEdit(int brush, int raise)
{
    if (SelectedVertices.empty() || !Grid.Allocated())
        return;
    ClearDirtyRect();
    const int low = ClampHeight(LowerLevelLimit * kHeightUnitsPerLevel);
    const int high = ClampHeight(UpperLevelLimit * kHeightUnitsPerLevel);
    std::vector<EditRecord> records;
    std::vector<CVertexPosition> absorbed;

    auto it = SelectedVertices.begin();
    while (it != SelectedVertices.end()) {
        const CVertexPosition start = *it;
        WalkStartVertex(*this, start, brush, raise != 0, low, high, records, &absorbed);
        it = SelectedVertices.upper_bound(start);
    }

    if (!records.empty()) {
        auto step = std::make_unique<CUndoObject>();
        for (const EditRecord& record : records)
            step->Record(record.Key, record.OldHeight);
        PushVertexStep(*this, std::move(step), static_cast<uint8_t>(brush));
    }
    ChangedVertices.clear();
    for (const CVertexPosition& key : absorbed)
        SelectedVertices.insert(key);
    RefreshEdit();
}

int CMapData::StepVertexHeight(CVertexPosition key, CUndoObject& undo, int brush, int raise)
{
    if (!Grid.Allocated() || !IsKeyOnMap(key.X, key.Y))
        return 1;
    std::vector<EditRecord> records;
    const int result = WalkStartVertex(*this, key, brush, raise != 0, 0, kMaxTerrainHeight, records, nullptr);
    for (const EditRecord& record : records)
        undo.Record(record.Key, record.OldHeight);
    return result;
}

// ---- Levelling ---------------------------------------------------------------------

void CMapData::LevelStroke(int target)
{
    if (SelectedVertices.empty() || !Grid.Allocated())
        return;
    ClearDirtyRect();
    // Every target is taken before anything moves.
    std::vector<int> targets;
    targets.reserve(SelectedVertices.size());
    for (const CVertexPosition& v : SelectedVertices) {
        int t = target;
        if (target == -1) {
            const int cx = std::min(v.VertexX(), kMapCells - 1);
            const int cy = std::min(v.VertexY(), kMapCells - 1);
            t = Grid.Cell(cx, cy).Level * kHeightUnitsPerLevel;
        }
        targets.push_back(ClampHeight(t));
    }
    auto step = std::make_unique<CUndoObject>();
    size_t next = 0;
    for (const CVertexPosition& v : SelectedVertices) {
        const int t = targets[next++];
        for (;;) {
            const int h = Grid.Heights[HeightIndex(v)];
            if (h == t)
                break;
            if (StepVertexHeight(v, *step, Brush, h < t ? 1 : 0) == 1)
                break;
            // A vertex that could not move (a bound) would never arrive.
            if (Grid.Heights[HeightIndex(v)] == h)
                break;
        }
    }
    PushVertexStep(*this, std::move(step), kLevelTag);
    RefreshEdit();
    ChangedVertices.clear();
}

void CMapData::SnapshotWorkHeights(const std::set<CVertexPosition>& vertices)
{
    if (!Grid.Allocated())
        return;
    if (!WorkHeightsReady(*this))
        WorkHeights.assign(static_cast<size_t>(kMapVertexCount), 0);
    if (vertices.empty())
        return;
    int x0 = kMapCells, y0 = kMapCells, x1 = -1, y1 = -1;
    for (const CVertexPosition& key : vertices) {
        int x = key.X / 2, y = key.Y / 2;
        if (x == kMapCells)
            --x;
        if (y == kMapCells)
            --y;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    x0 = std::clamp(x0 - kSnapshotMargin, 0, kMapCells - 1);
    y0 = std::clamp(y0 - kSnapshotMargin, 0, kMapCells - 1);
    x1 = std::clamp(x1 + kSnapshotMargin, 0, kMapCells - 1);
    y1 = std::clamp(y1 + kSnapshotMargin, 0, kMapCells - 1);
    for (int y = y0; y <= y1 + 1; ++y) {
        const size_t row = static_cast<size_t>(y * kMapVertices);
        std::copy(Grid.Heights.begin() + static_cast<std::ptrdiff_t>(row + x0),
                  Grid.Heights.begin() + static_cast<std::ptrdiff_t>(row + x1 + 2),
                  WorkHeights.begin() + static_cast<std::ptrdiff_t>(row + x0));
    }
}

namespace {

// One pass of the levelling of a selected vertex toward its target over
// `heights` (the live or the work heights): the vertex and the unselected
// edge neighbours more than 8 units from a moved vertex step one unit toward
// the target. With `lockPass` every vertex about to move, and every
// neighbour about to be queued, is asked for a lock first (a lock answers
// -1). Changes are recorded into `undo` and widen the dirty rectangle when
// those are given. 1 when a vertex moved to a height other than the target,
// else 0.
int LevelPass(CMapData& map, std::vector<uint8_t>& heights, CVertexPosition v, int target, const int32_t* lockPass,
              CUndoObject* undo, bool widen)
{
    static constexpr int kNeighbours[4][2] = {{2, 0}, {0, 2}, {-2, 0}, {0, -2}};
    std::set<CVertexPosition>& work = map.ChangedVertices;
    work.clear();
    work.insert(v);
    int missed = 0;
    while (!work.empty()) {
        const CVertexPosition w = *work.begin();
        work.erase(work.begin());
        uint8_t& h = heights[HeightIndex(w)];
        if (h == target)
            continue;
        const int direction = h < target ? 0 : 1;
        if (lockPass && map.IsVertexLockedFor(w, direction, h, *lockPass) != 0) {
            work.clear();
            return -1;
        }
        if (undo)
            undo->Record(w, h);
        h = static_cast<uint8_t>(direction == 0 ? h + 1 : h - 1);
        const int moved = h;
        if (moved != target)
            missed = 1;
        if (widen)
            WidenDirtyRect(map, w);
        for (const auto& offset : kNeighbours) {
            const int nx = w.X + offset[0], ny = w.Y + offset[1];
            if (!IsKeyOnMap(nx, ny))
                continue;
            const CVertexPosition n(nx, ny);
            if (map.SelectedVertices.count(n) != 0)
                continue;
            const int hn = heights[HeightIndex(n)];
            if (std::abs(moved - hn) <= kLevelStep)
                continue;
            if (lockPass && map.IsVertexLockedFor(n, direction, hn, *lockPass) != 0) {
                work.clear();
                return -1;
            }
            work.insert(n);
        }
    }
    return missed;
}

} // namespace

int CMapData::LevelSelection(int32_t passThrough)
{
    if (SelectedVertices.empty())
        return 1;
    if (!Grid.Allocated())
        return 0;
    ClearDirtyRect();
    SnapshotWorkHeights(SelectedVertices);
    CUndoObject step;
    for (const CVertexPosition& v : SelectedVertices) {
        const int t = ClampHeight(v.Target);
        int missed = 0;
        do {
            // The step is tried on the work heights first; the live pass
            // asks for locks as well, so that no locked vertex moves even
            // where its walk strays from the trial's.
            if (PropagateHeightStep(v, t, passThrough) == 0 ||
                (missed = LevelPass(*this, Grid.Heights, v, t, &passThrough, &step, true)) < 0) {
                // Put back every height written so far.
                step.Apply(*this, true);
                ChangedVertices.clear();
                return 0;
            }
        } while (missed == 1);
    }
    if (!step.empty()) {
        auto pushed = std::make_unique<CUndoObject>();
        pushed->Merge(step);
        PushVertexStep(*this, std::move(pushed), kLevelTag);
    }
    RefreshEdit();
    ChangedVertices.clear();
    return 1;
}

int CMapData::CanLevelSelection(int32_t passThrough)
{
    if (SelectedVertices.empty())
        return 1;
    if (!Grid.Allocated())
        return 0;
    SnapshotWorkHeights(SelectedVertices);
    for (const CVertexPosition& v : SelectedVertices) {
        const int t = ClampHeight(v.Target);
        int missed;
        do {
            missed = LevelPass(*this, WorkHeights, v, t, &passThrough, nullptr, false);
            if (missed < 0) {
                ChangedVertices.clear();
                return 0;
            }
        } while (missed == 1);
    }
    ChangedVertices.clear();
    return 1;
}

// ---- New terrain -------------------------------------------------------------------

void CMapData::NewTerrain(int level)
{
    ResetToFlat(static_cast<uint8_t>(std::clamp(level, 0, kMaxTerrainHeight / kHeightUnitsPerLevel)));
    ResetUndo();
    ClearDirtyRect();
    if (g_pSceneState) {
        CCamera& camera = g_pSceneState->GetCamera();
        TerrainTileList& tiles = g_pSceneState->GetTerrainTiles();
        CollectVisibleTerrain(this, camera.Frustum, tiles, camera.FieldOfView, camera.Pitch);
        RebuildTrackTerrainMask();
        RebuildGeometry(tiles);
    }
}

// ---- The window tools --------------------------------------------------------------

namespace {

enum class WindowTool { Raise, Lower, Level };

void RunWindowTool(WindowTool tool)
{
    CMapData* map = g_pMapData;
    if (!map || !map->Grid.Allocated())
        return;
    map->EditFilter = TerrainToolFilter;
    map->Brush = 1;
    map->ClearSelectedVertices();
    const bool hasCursor = g_pCameraControl != nullptr;
    const int x = hasCursor ? g_pCameraControl->CursorCellX : -1;
    const int y = hasCursor ? g_pCameraControl->CursorCellY : -1;
    if (x >= 0 && y >= 0 && x < kMapCells && y < kMapCells) {
        const int cell = y * kMapCells + x;
        for (int corner = 0; corner < 4; ++corner)
            map->SelectVertex(CMapData::CornerToVertexKey(cell, corner), kSelectToggle);
        switch (tool) {
        case WindowTool::Raise:
            map->ApplyHeightEdit(map->Brush, 1);
            break;
        case WindowTool::Lower:
            map->ApplyHeightEdit(map->Brush, 0);
            break;
        case WindowTool::Level:
            map->LevelStroke(map->Levelling == 1 ? map->ToolHeight : -1);
            break;
        }
    }
    map->EditFilter = nullptr;
}

} // namespace

void RaiseTerrain() { RunWindowTool(WindowTool::Raise); }
void LowerTerrain() { RunWindowTool(WindowTool::Lower); }
void LevelTerrain() { RunWindowTool(WindowTool::Level); }

int TerrainToolFilter(int, int cellX, int cellY, const TerrainCell&, CVertexPosition, int, int, int32_t)
{
    return GetColumnTopStructureKind(cellX, cellY) != 0 ? 0 : 1;
}

int SelectCellCornersWithTargets(int x, int y, const int32_t targets[4])
{
    CMapData* map = g_pMapData;
    if (!map || x < 0 || y < 0 || x >= kMapCells || y >= kMapCells)
        return 0;
    map->ClearSelectedVertices();
    const int cell = y * kMapCells + x;
    for (int corner = 0; corner < 4; ++corner) {
        CVertexPosition key = CMapData::CornerToVertexKey(cell, corner);
        key.Target = targets[corner];
        map->SelectVertex(key, kSelectAdd);
    }
    return static_cast<int>(map->SelectedVertices.size());
}
