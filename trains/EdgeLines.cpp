/*
 * Runs two elevated lines that cross the whole map, from construction to the vehicles on them.
 * SetEdgeLine starts a line, GrowEdgeLines extends it by one slice from each map edge per call
 * until the ends meet, and the finished line then gets a vehicle per track where a type is
 * available. UpdateEdgeVehicles moves and draws these vehicles, removes them once they have left
 * the map and starts new ones by timer. The state lives in the block behind g_pEdgeLines, which
 * CreateEdgeLines must allocate first; a line's growth value decides which of these steps applies
 * to it.
 */
#include "trains/EdgeLines.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "math/MapView.h"
#include "platform/PlatRand.h"
#include "core/SimTickSlots.h"
#include "trains/CarDrawing.h"
#include "trains/CarPasses.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainModels.h"
#include "trains/TrainTypeList.h"
#include "world/MapData.h"
#include "world/SceneState.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/TerrainQueries.h"

#include <algorithm>
#include <limits>
#include <numbers>

// Row k belongs to model slot kEdgeVehicleFirstSlot + k, so reordering rows changes which type a
// stored vehicleSlot refers to.
const EdgeVehicleRow kEdgeVehicleTable[kEdgeVehicleRows] = {
    {43, 12}, {32, 10}, {69, 10}, {50, 7},  {52, 6},  {34, 8},  {37, 12}, {41, 12},
    {44, 7},  {33, 16}, {42, 12}, {66, 16}, {169, 8}, {180, 12}, {188, 12}, {99, 16},
};
// Milliseconds per map unit, row for row with the table above; InitEdgeLines fills it from each
// type's speed rank.
int32_t g_EdgeVehicleStepMs[kEdgeVehicleRows] = {};

namespace {

constexpr int kEdgeMapCells = 256;
constexpr int kEdgeUnitsPerCell = 32;
constexpr int kEdgeLine0Rows = 15;              // rows 0..14 serve line 0
constexpr int kEdgeLineBaseLevel = 5;           // line k stands at level 5 + k
constexpr int kEdgeFirstTimerMs = 3'600'005;    // + (rand() & 3)
constexpr int kEdgeRespawnUnitMs = 1'800'000;   // x ((rand() & 3) + 10)
constexpr int kEdgeDrawLow = 16;                // a car is drawn at map units 16..8,175
constexpr int kEdgeDrawHigh = 8'175;
constexpr int kEdgeLastUnit = kEdgeMapCells * kEdgeUnitsPerCell; // 8,192
constexpr int kEdgePillarSpacing = 5;

// The highest terrain level a line may cross.
int EdgeMaxTerrainLevel(int line)
{
    return line == 0 ? 3 : 4;
}

int EdgeLineLevel(int line)
{
    return kEdgeLineBaseLevel + line;
}

int EdgeLineKind(int line)
{
    return line == 0 ? kKindHighSpeedLine : kKindMaglevLine;
}

bool IsEdgeCellOnMap(int x, int y)
{
    return x >= 0 && x < kEdgeMapCells && y >= 0 && y < kEdgeMapCells;
}

// The two cells of slice `along` of a line: A on the line's position, B its
// lateral neighbour.
void EdgeSliceCells(int position, int orientation, int along, int* ax, int* ay, int* bx, int* by)
{
    // Orientation 0 fixes x and runs along y; orientation 1 fixes y and runs along x.
    if (orientation == 0) {
        *ax = position;
        *ay = along;
        *bx = position + 1;
        *by = along;
    } else {
        *ax = along;
        *ay = position;
        *bx = along;
        *by = position + 1;
    }
}

void EdgeRaiseSceneFlags()
{
    if (g_pSceneState != nullptr) {
        g_pSceneState->StructureSceneFlag = 1;
        g_pSceneState->ModelSceneFlag = 1;
        g_pSceneState->ObjectSceneFlag = 1;
    }
}

// The redraw of the map around a built slice.
void MarkEdgeSlice(int x, int y)
{
    MarkMapBlockArea(x, y);
    // The y value goes first in this call, unlike the one above; the area is 24 by 24 cells around
    // the cell.
    MarkMapRect(y - 12, x - 12, 24, 24, 2);
}

int EdgeRowOfSlot(int slot)
{
    // The result indexes the vehicle table and the step times directly, so the slot must be one
    // that IsEdgeSlot accepts.
    return slot - kEdgeVehicleFirstSlot;
}

bool IsEdgeSlot(int slot)
{
    return slot >= kEdgeVehicleFirstSlot && slot < kEdgeVehicleFirstSlot + kEdgeVehicleRows;
}

// A vehicle may run only with a type the catalogue holds: its cars are drawn
// from the type's formation table.
bool IsEdgeSlotTypeKnown(int slot)
{
    return FindTrainType(kEdgeVehicleTable[EdgeRowOfSlot(slot)].typeId) != nullptr;
}

void SetEdgeSlotReversed(int slot, int reversed)
{
    if (g_pTrainModelManager != nullptr)
        g_pTrainModelManager->SetTrainModelReversed(slot, reversed);
}

void StopEdgeVehicle(EdgeLine& line, int track)
{
    // Per-track values sit at index 2 x track. The respawn timer is left alone: it was loaded
    // earlier and begins to count once the slot is -1.
    line.vehicleSlot[2 * track] = -1;
    line.running[2 * track] = 0;
    line.carCount[2 * track] = 0;
}

// The span a vehicle of `cars` cars travels on an axis, the start and the
// exit included: from -(cars + 1) x 32 to (cars + 256) x 32.
bool IsEdgeUnitInSpan(int32_t v, int32_t cars)
{
    // For 12 cars the span is -416 to 8,576, wide enough for the whole vehicle to stand beyond
    // either edge.
    return v >= -(cars + 1) * kEdgeUnitsPerCell && v <= (cars + kEdgeMapCells) * kEdgeUnitsPerCell;
}

// One map unit along the track; true when the vehicle has left the map.
bool StepEdgeVehicle(EdgeLine& line, int track)
{
    // The stored position is that of car 0, and the others follow at larger y or smaller x. Car 0
    // leads on track 0 and comes last on track 1, so the exit test on track 0 allows for the
    // vehicle's length while on track 1 car 0 passing the edge is enough.
    const int i = 2 * track;
    const int32_t n = line.carCount[i];
    if (line.orientation == 1) {
        line.x[i] += track == 0 ? 1 : -1;
        return track == 0 ? line.x[i] >= (n + kEdgeMapCells) * kEdgeUnitsPerCell : line.x[i] < -31;
    }
    line.y[i] += track == 0 ? -1 : 1;
    return track == 0 ? line.y[i] <= -kEdgeUnitsPerCell * n : line.y[i] >= kEdgeLastUnit;
}

void DrawEdgeVehicle(int line, int track, const CarDrawWindow& window)
{
    if (g_pTrainModelManager == nullptr)
        return;
    EdgeCarPose cars[kEdgeVehicleMaxCars];
    const int count = ListEdgeVehicleCars(line, track, cars);
    // Read without a null check: a missing block stops the caller, UpdateEdgeVehicles, before it
    // gets here.
    const int slot = g_pEdgeLines->lines[line].vehicleSlot[2 * track];
    for (int c = 0; c < count; ++c)
        DrawCarAtPose(*g_pTrainModelManager, window, slot, cars[c].Position, cars[c].X, cars[c].Y, cars[c].Z,
                      cars[c].Yaw);
}

} // namespace

// Checks a block's values before they are used as indexes and coordinates. The position may be at
// most 254 because a line also covers the cell beside it. A track without a vehicle needs only a
// valid running flag and car count; with one, the slot must belong to that line and both
// coordinates must lie within the travel span.
bool IsEdgeLineBlockSound(const EdgeLineBlock& block)
{
    for (int k = 0; k < kEdgeLineCount; ++k) {
        const EdgeLine& line = block.lines[k];
        if (line.position < 0 || line.position > kEdgeMapCells - 2 || line.orientation < 0 || line.orientation > 1 ||
            line.growth < kEdgeLineComplete || line.growth > kEdgeLineSlices)
            return false;
        for (int t = 0; t < kEdgeLineTracks; ++t) {
            const int i = 2 * t;
            const int32_t slot = line.vehicleSlot[i];
            const int32_t cars = line.carCount[i];
            if (line.running[i] > 1 || cars < 0 || cars > kEdgeVehicleMaxCars)
                return false;
            if (slot < kEdgeVehicleFirstSlot)
                continue; // no vehicle
            const bool lineSlot = k == 0 ? slot >= kEdgeVehicleFirstSlot && slot < kEdgeVehicleFirstSlot + kEdgeLine0Rows
                                         : slot == kEdgeLine1Slot;
            if (!lineSlot || !IsEdgeUnitInSpan(line.x[i], cars) || !IsEdgeUnitInSpan(line.y[i], cars))
                return false;
        }
    }
    return true;
}

// Puts both lines back to not started, with no vehicles, and loads the first timers with 3,600,005
// to 3,600,008 ms. It also prepares the model slots and step times for every table row, so it
// needs the train types to be available. Without a block it returns before any of this.
void InitEdgeLines()
{
    if (g_pEdgeLines == nullptr)
        return;
    for (EdgeLine& line : g_pEdgeLines->lines) {
        line.position = 0;
        line.orientation = 0;
        line.growth = 0;
        line.unused0 = 0;
        std::fill(std::begin(line.running), std::end(line.running), 0);
        std::fill(std::begin(line.unused1), std::end(line.unused1), 0);
        std::fill(std::begin(line.vehicleSlot), std::end(line.vehicleSlot), -1);
        std::fill(std::begin(line.carCount), std::end(line.carCount), 0);
        std::fill(std::begin(line.x), std::end(line.x), 0);
        std::fill(std::begin(line.y), std::end(line.y), 0);
        for (int32_t& timer : line.respawnMs)
            timer = (PlatRand() & 3) + kEdgeFirstTimerMs;
    }
    if (g_pTrainModelManager != nullptr)
        for (int k = 0; k < kEdgeVehicleRows; ++k)
            g_pTrainModelManager->PrepareTrainModelSlot(kEdgeVehicleFirstSlot + k, kEdgeVehicleTable[k].typeId,
                                                        GetTrainTypeMaxCars(kEdgeVehicleTable[k].typeId));
    for (int k = 0; k < kEdgeVehicleRows; ++k)
        g_EdgeVehicleStepMs[k] = CruiseStepMsForRank(GetTrainSpeedRank(kEdgeVehicleTable[k].typeId));
}

void SetEdgeLine(int line, int position, int orientation)
{
    if (g_pEdgeLines == nullptr || line < 0 || line >= kEdgeLineCount)
        return;
    EdgeLine& l = g_pEdgeLines->lines[line];
    // Only an unstarted line accepts a new course; one that is growing or complete must first go
    // through ResetEdgeLines.
    if (l.growth != 0)
        return;
    l.position = std::clamp(position, 0, kEdgeMapCells - 2);
    l.orientation = orientation & 1;
    // Growth 1 is what makes GrowEdgeLines pick the line up. Whether the course is free is not
    // tested here; CanBuildEdgeLine answers that.
    l.growth = 1;
}

int IsEdgeCellBuildable(int x, int y, int line)
{
    if (!IsEdgeCellOnMap(x, y) || line < 0 || line >= kEdgeLineCount || g_pStructMap == nullptr ||
        !g_pStructMap->Allocated())
        return 0;
    if (GetTerrainLevel(x, y) > EdgeMaxTerrainLevel(line))
        return 0;
    // Only the deck's own level is examined, and only stations and track block it; other
    // structures do not stop the line.
    const int kind = GetCellKind(EdgeLineLevel(line), x, g_pStructMap, y);
    return kind != kKindStation && kind != kKindTrack ? 1 : 0;
}

// Tests both cells of all 256 slices. Position 255 fails at once, as its neighbour would lie off
// the map.
int CanBuildEdgeLine(int position, int line, int orientation)
{
    for (int along = 0; along < kEdgeMapCells; ++along) {
        int ax, ay, bx, by;
        EdgeSliceCells(position, orientation & 1, along, &ax, &ay, &bx, &by);
        if (!IsEdgeCellBuildable(ax, ay, line) || !IsEdgeCellBuildable(bx, by, line))
            return 0;
    }
    return 1;
}

void BuildEdgeLineCell(int line, int x, int y, int orientation)
{
    CStructMap* grid = g_pStructMap;
    if (grid == nullptr || !grid->Allocated() || line < 0 || line >= kEdgeLineCount)
        return;
    orientation &= 1;
    int ax, ay, bx, by;
    if (orientation == 0)
        EdgeSliceCells(x, 0, y, &ax, &ay, &bx, &by);
    else
        EdgeSliceCells(y, 1, x, &ax, &ay, &bx, &by);
    if (!IsEdgeCellOnMap(ax, ay) || !IsEdgeCellOnMap(bx, by))
        return;
    const int cellX[2] = {ax, bx};
    const int cellY[2] = {ay, by};
    const int level = EdgeLineLevel(line);
    const int kind = EdgeLineKind(line);

    // 1. Line 0 clears the other line's structure out of its way, down to
    // the ground.
    if (line == 0)
        for (int c = 0; c < 2; ++c)
            if (GetCellKind(kEdgeLineBaseLevel, cellX[c], grid, cellY[c]) == kKindMaglevLine)
                for (int l = GetTerrainLevel(cellX[c], cellY[c]); l <= kEdgeLineBaseLevel; ++l)
                    RemoveStructure(grid, cellX[c], cellY[c], l, 0);

    // 2. The deck.
    PlaceStructure(grid, kind, 0, orientation, ax, ay, level);
    // Parts come in pairs, the even one for the first cell and the odd one for its neighbour: 0
    // and 1 deck, 2 and 3 pillar head, 4 and 5 shaft.
    PlaceStructure(grid, kind, 1, orientation, bx, by, level);

    const int along = orientation == 0 ? ay : ax;
    // Slices 0, 5, 10 and so on up to 255 carry pillars, so both ends of a line have one.
    if (along % kEdgePillarSpacing == 0) {
        // 3. A pillar, unless a station, track or line stands in its column.
        const int ground = GetTerrainLevel(ax, ay);
        // One obstacle in either cell, at any level from the ground to just below the deck, drops
        // the whole pillar; the deck then spans the gap.
        bool blocked = false;
        for (int l = ground; l <= level - 1 && !blocked; ++l)
            for (int c = 0; c < 2; ++c) {
                const int cellKind = GetCellKind(l, cellX[c], grid, cellY[c]);
                if (cellKind == kKindStation || cellKind == kKindTrack || cellKind == kKindHighSpeedLine ||
                    cellKind == kKindMaglevLine)
                    blocked = true;
            }
        if (!blocked) {
            // With the deck on level 6 and ground on level 1, shafts fill levels 1 to 4 and the
            // head goes on level 5. The first cell's ground level is used for both sides.
            for (int l = ground; l <= level - 2; ++l) {
                PlaceStructure(grid, kind, 4, orientation, ax, ay, l);
                PlaceStructure(grid, kind, 5, orientation, bx, by, l);
            }
            PlaceStructure(grid, kind, 2, orientation, ax, ay, level - 1);
            PlaceStructure(grid, kind, 3, orientation, bx, by, level - 1);
        }
    } else {
        // 4. What stands on the ground and reaches up to the deck goes.
        for (int c = 0; c < 2; ++c) {
            const int ground = GetTerrainLevel(cellX[c], cellY[c]);
            const int cellKind = GetCellKind(ground, cellX[c], grid, cellY[c]);
            if (cellKind == kKindEmpty || cellKind == kKindStation || cellKind == kKindTrack)
                continue;
            const int index = GetCellIndex(ground, cellX[c], grid, cellY[c]);
            if (ground + GetStructHeightLevels(cellKind, index) - 1 >= level)
                RemoveStructure(grid, cellX[c], cellY[c], ground, 0);
        }
    }
    // 5.
    EdgeRaiseSceneFlags();
}

// Starts a vehicle on a free track and places it beyond the map edge it enters from. When no
// usable type is found the track stays empty and nothing is changed.
void SpawnEdgeVehicle(int line, int track)
{
    if (g_pEdgeLines == nullptr || line < 0 || line >= kEdgeLineCount || track < 0 || track >= kEdgeLineTracks)
        return;
    EdgeLine& l = g_pEdgeLines->lines[line];
    const int i = 2 * track;
    if (l.vehicleSlot[i] >= kEdgeVehicleFirstSlot)
        return;

    int slot = -1;
    if (line == 1) {
        if (IsEdgeSlotTypeKnown(kEdgeLine1Slot))
            slot = kEdgeLine1Slot;
    } else {
        const int other = l.vehicleSlot[2 * (1 - track)];
        // A random start followed by a wrapping walk tries each row at most once. A start of 13
        // tries rows 13, 14, 0, 1 and so on, and takes the first that fits.
        const int start = PlatRand() % kEdgeLine0Rows;
        for (int step = 0; step < kEdgeLine0Rows && slot < 0; ++step) {
            const int candidate = kEdgeVehicleFirstSlot + (start + step) % kEdgeLine0Rows;
            if (candidate != other && GetTrainTypeStatus(kEdgeVehicleTable[EdgeRowOfSlot(candidate)].typeId) > 0 &&
                IsEdgeSlotTypeKnown(candidate))
                slot = candidate;
        }
    }
    if (slot < 0)
        return;

    const int32_t n = kEdgeVehicleTable[EdgeRowOfSlot(slot)].cars;
    l.carCount[i] = n;
    l.running[i] = 1;
    l.vehicleSlot[i] = slot;
    // The middle of the track's own cell: position 100 on track 1 gives 101 x 32 + 16 = 3,248.
    const int32_t lateral = (l.position + track) * kEdgeUnitsPerCell + 16;
    if (l.orientation == 1) {
        l.y[i] = lateral;
        // On track 1 the last car leads, so car 0 starts n - 1 cells further out: with 12 cars it
        // stands at 8,544 and the leading car at 8,192, just past the edge.
        l.x[i] = track == 0 ? -kEdgeUnitsPerCell : (n + kEdgeMapCells - 1) * kEdgeUnitsPerCell;
    } else {
        l.x[i] = lateral;
        l.y[i] = track == 0 ? (n + kEdgeMapCells - 1) * kEdgeUnitsPerCell : -n * kEdgeUnitsPerCell;
    }
    SetEdgeSlotReversed(slot, track == 0 ? 0 : 1);
}

// The reversed flag is held by the model slots, not by the line block, so it is derived again here
// from each running track: track 0 forward, track 1 reversed.
void RestoreEdgeVehicleModels()
{
    if (g_pEdgeLines == nullptr)
        return;
    // In the order the vehicles may have started: a later start on a shared
    // slot wins.
    for (const EdgeLine& l : g_pEdgeLines->lines)
        for (int track = 0; track < 2; ++track)
            if (l.running[2 * track] == 1)
                SetEdgeSlotReversed(l.vehicleSlot[2 * track], track == 0 ? 0 : 1);
}

void GrowEdgeLines()
{
    if (g_pEdgeLines == nullptr)
        return;
    for (int k = 0; k < kEdgeLineCount; ++k) {
        EdgeLine& line = g_pEdgeLines->lines[k];
        const int c = line.growth;
        if (c < 1 || c > kEdgeLineSlices)
            continue;
        int nearX, nearY, nearBX, nearBY, farX, farY, farBX, farBY;
        // Growth c stands for the slice pair c - 1 and 256 - c, so the line closes in from both
        // edges: 0 and 255 first, then 1 and 254.
        EdgeSliceCells(line.position, line.orientation, c - 1, &nearX, &nearY, &nearBX, &nearBY);
        EdgeSliceCells(line.position, line.orientation, kEdgeMapCells - c, &farX, &farY, &farBX, &farBY);
        // All four cells must be free before either end is built. If one is not, growth stays as
        // it is and the same pair is tried again on the next call.
        if (!IsEdgeCellBuildable(nearX, nearY, k) || !IsEdgeCellBuildable(nearBX, nearBY, k) ||
            !IsEdgeCellBuildable(farX, farY, k) || !IsEdgeCellBuildable(farBX, farBY, k))
            continue;
        BuildEdgeLineCell(k, nearX, nearY, line.orientation);
        BuildEdgeLineCell(k, farX, farY, line.orientation);
        MarkEdgeSlice(nearX, nearY);
        MarkEdgeSlice(farX, farY);
        line.growth = c + 1;
        if (line.growth > kEdgeLineSlices) {
            line.growth = kEdgeLineComplete;
            SpawnEdgeVehicle(k, 1);
            SpawnEdgeVehicle(k, 0);
        }
        // Called once for each slice pair built, the last one included, and not while the line is
        // held up.
        if (g_GameHooks.CountDownLineProject)
            g_GameHooks.CountDownLineProject(k);
    }
}

// Handles both movement and drawing of the vehicles on completed lines. Each track either counts
// down to its next start or advances its vehicle by the frame's time. A vehicle that leaves the
// map is removed without being drawn, and one started in this call moves and appears from the next
// call on.
void UpdateEdgeVehicles()
{
    if (g_pEdgeLines == nullptr)
        return;
    // Without a height map the empty rectangle yields an empty window: the vehicles still move,
    // but none is drawn.
    const CellRect visible =
        g_pMapData != nullptr && g_pMapData->HeightMap ? g_pMapData->HeightMap->GetVisibleRect() : CellRect{};
    const CarDrawWindow window = ComputeCarDrawWindow(visible.X, visible.Y, visible.Width, visible.Height);
    const int64_t delta = g_GameClock.FrameDelta;
    for (int k = 0; k < kEdgeLineCount; ++k) {
        EdgeLine& line = g_pEdgeLines->lines[k];
        if (line.growth != kEdgeLineComplete)
            continue;
        for (int t = 0; t < kEdgeLineTracks; ++t) {
            const int i = 2 * t;
            if (line.vehicleSlot[i] < kEdgeVehicleFirstSlot) {
                // The subtraction is done in 64 bits and limited before it is stored, so a large
                // frame time cannot wrap the timer round to a positive value.
                const int64_t left = static_cast<int64_t>(line.respawnMs[i]) - delta;
                line.respawnMs[i] =
                    static_cast<int32_t>(std::max<int64_t>(left, std::numeric_limits<int32_t>::min()));
                if (left < 1) {
                    // Loads 18,000,000 to 23,400,000 ms before the spawn is tried. If no type is
                    // available, the track waits that whole time again; if one starts, the timer
                    // rests until it has left.
                    line.respawnMs[i] = ((PlatRand() & 3) + 10) * kEdgeRespawnUnitMs;
                    SpawnEdgeVehicle(k, t);
                }
                continue;
            }
            // At least 1 ms per step, since the loop below would never use up its budget with a
            // step of 0.
            const int32_t stepMs = std::max(1, g_EdgeVehicleStepMs[EdgeRowOfSlot(line.vehicleSlot[i])]);
            bool exited = false;
            // A part step counts as a whole one: 50 ms at 20 ms per unit moves the vehicle 3
            // units. A frame time of 0 moves nothing, and the steps end as soon as the vehicle is
            // out.
            for (int64_t budget = delta; budget > 0 && !exited; budget -= stepMs)
                exited = StepEdgeVehicle(line, t);
            if (exited) {
                StopEdgeVehicle(line, t);
                continue;
            }
            DrawEdgeVehicle(k, t, window);
        }
    }
}

// Fills the array with the cars that are on the map, packed from index 0, and returns how many
// there are. Car keeps the index within the vehicle, which can differ from the array index while
// the vehicle enters or leaves.
int ListEdgeVehicleCars(int line, int track, EdgeCarPose cars[kEdgeVehicleMaxCars])
{
    if (g_pEdgeLines == nullptr || line < 0 || line >= kEdgeLineCount || track < 0 || track >= kEdgeLineTracks)
        return 0;
    const EdgeLine& l = g_pEdgeLines->lines[line];
    const int i = 2 * track;
    if (!IsEdgeSlot(l.vehicleSlot[i]))
        return 0;
    const int maxCars = GetTrainTypeMaxCars(kEdgeVehicleTable[EdgeRowOfSlot(l.vehicleSlot[i])].typeId);
    // The last car takes formation place maxCars - 1, which needs a type with at least one car.
    if (maxCars < 1)
        return 0;
    // The limit keeps the loop within the caller's fixed array, whatever count the block holds.
    const int n = std::clamp<int32_t>(l.carCount[i], 0, kEdgeVehicleMaxCars);
    // The deck heights in map units: level 5 x 32 = 160 and level 6 x 32 = 192.
    const float z = line == 0 ? 160.0f : 192.0f;
    // In the terms of CalcCarAngles this yaw points from car 0 to the cars behind it: smaller x
    // for orientation 1, larger y for orientation 0. It is the same on both tracks; the slot's
    // reversed flag accounts for the direction of travel.
    const float yaw = l.orientation == 1 ? 3.0f * std::numbers::pi_v<float> / 2.0f : std::numbers::pi_v<float>;
    int count = 0;
    for (int c = 0; c < n; ++c) {
        const int32_t x = l.orientation == 1 ? l.x[i] - kEdgeUnitsPerCell * c : l.x[i];
        const int32_t y = l.orientation == 1 ? l.y[i] : l.y[i] + kEdgeUnitsPerCell * c;
        if (x < kEdgeDrawLow || x > kEdgeDrawHigh || y < kEdgeDrawLow || y > kEdgeDrawHigh)
            continue;
        EdgeCarPose& pose = cars[count++];
        pose.Car = c;
        // A vehicle may have more cars than the type's formation, so all middle cars share place
        // 1. With 12 cars and a formation of 8 the places are 0, then 1 ten times, then 7.
        pose.Position = c == 0 ? 0 : (c < n - 1 ? 1 : maxCars - 1);
        pose.X = static_cast<float>(x);
        pose.Y = static_cast<float>(y);
        pose.Z = z;
        pose.Yaw = yaw;
    }
    return count;
}

// Takes both lines back to not started so that SetEdgeLine accepts them again. Structures already
// built stay on the map, and the respawn timers keep their values.
void ResetEdgeLines()
{
    if (g_pEdgeLines == nullptr)
        return;
    for (EdgeLine& line : g_pEdgeLines->lines) {
        if (line.growth == kEdgeLineComplete)
            for (int t = 0; t < kEdgeLineTracks; ++t)
                if (IsEdgeSlot(line.vehicleSlot[2 * t]))
                    StopEdgeVehicle(line, t);
        line.position = 0;
        line.orientation = 0;
        line.growth = 0;
    }
    if (g_GameHooks.ResetLineProjects)
        g_GameHooks.ResetLineProjects();
}

// Gives the count of the first track that uses the slot. Where two tracks share one, both took
// their count from the same table row.
int GetEdgeVehicleCarCount(int slot)
{
    if (g_pEdgeLines != nullptr && IsEdgeSlot(slot))
        for (const EdgeLine& line : g_pEdgeLines->lines)
            for (int t = 0; t < kEdgeLineTracks; ++t)
                if (line.vehicleSlot[2 * t] == slot)
                    return line.carCount[2 * t];
    return kEdgeVehicleNoCarCount;
}

// Replaces any earlier block with a fresh one that this module owns, and enters GrowEdgeLines in
// the simulation's tick slots once the block is initialised.
void CreateEdgeLines()
{
    delete g_pEdgeLines;
    g_pEdgeLines = new EdgeLineBlock{};
    InitEdgeLines();
    g_SimTickSlots.GrowEdgeLines = GrowEdgeLines;
}

void FreeEdgeLines()
{
    // The tick slot is given up before the block is deleted, and the pointer is then cleared
    // because the functions here take null to mean that there are no lines.
    ReleaseHook(g_SimTickSlots.GrowEdgeLines, GrowEdgeLines);
    delete g_pEdgeLines;
    g_pEdgeLines = nullptr;
}
