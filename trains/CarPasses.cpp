/*
 * Walks the placed trains twice for different ends: once to mark the crossing cells they occupy,
 * once to draw their cars. The marking pass rebuilds the whole crossing layer of the structure map
 * from car midpoints, plus one probe point beyond each end of a train. The drawing pass picks the
 * cars that are on the map and hands each to DrawTrainCar, which does the window test. The
 * overloads without arguments fetch the world objects and do nothing when one of them is missing.
 */
#include "math/ScalarMath.h"
#include "trains/CarPasses.h"

#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "render/MapScene.h"
#include "trains/TrainModels.h"
#include "trains/TrainOperation.h"
#include "world/MapData.h"
#include "world/StructMap.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kCarPassUnitsPerCell = 32.0f;
constexpr float kCarPassQuarterTurn = 1.5707963f;

bool IsCarPassCrossingPart(int id)
{
    return id >= kFirstCrossingPart && id <= kLastCrossingPart;
}

// Sets the layer byte of cell (x / 32, y / 32) when, at `level`, it is a
// track cell holding one of the crossing parts. Points off the grid mark
// nothing.
void MarkCarCrossingAt(CStructMap& grid, float x, float y, int level)
{
    const int cx = static_cast<int>(x / kCarPassUnitsPerCell);
    const int cy = static_cast<int>(y / kCarPassUnitsPerCell);
    // The sign is tested on the float because the cast truncates: x = -5 would otherwise pass as
    // cell 0.
    if (x < 0.0f || y < 0.0f || !IsStructMapCell(cx, cy) || !IsStructLevel(level))
        return;
    const StructCell& c = grid.Cell(level, cx, cy);
    if (c.Kind != kKindTrack)
        return;
    // A cell can hold up to three parts, and the crossing may be any of them. The mark is stored
    // per column, so the level no longer matters once it is set.
    if (IsCarPassCrossingPart(c.Index) || IsCarPassCrossingPart(c.SecondPart) || IsCarPassCrossingPart(c.ThirdPart))
        grid.CrossingClosedLayer[StructColumnOffset(cx, cy)] = 1;
}

} // namespace

void MarkTrainOccupiedTiles(const CTrainOperation& trains, CStructMap& grid)
{
    if (!grid.Allocated() || !grid.CrossingClosedLayer)
        return;
    // Marks are only ever set below, so without this clear a crossing would stay closed after its
    // train has gone.
    std::memset(grid.CrossingClosedLayer.get(), 0, kStructColumnCount);
    for (int i = 0; i < kTrainCount; ++i) {
        if (!trains.IsTrainSlotUsed(i) || trains.placed[i] != 1)
            continue;
        const int n = trains.CarCount(i);
        for (int k = 0; k < n; ++k) {
            const TrainCar& car = trains.Car(i, k);
            const float cx = (car.endA[0] + car.endB[0]) * 0.5f;
            const float cy = (car.endA[1] + car.endB[1]) * 0.5f;
            const float cz = (car.endA[2] + car.endB[2]) * 0.5f;
            const int level = static_cast<int>(cz / kCarPassUnitsPerCell);
            // A height just below 0 truncates to level 0 as well, so such cars are skipped rather
            // than matched with ground-level track.
            if (cz < 0.0f)
                continue;
            MarkCarCrossingAt(grid, cx, cy, level);
            // One car length beyond the centre: before the first car, after
            // the last (a single car counts as the first only).
            if (k != 0 && k != n - 1)
                continue;
            // This angle counts from the direction of decreasing y; taking off a quarter turn
            // makes it fit cos and sin. For endB 32 units east of endA it is pi/2, then 0, so the
            // last car's probe lies 32 units further east and the first car's, turned by pi, 32
            // units west.
            float a = std::atan2(car.endB[0] - car.endA[0], car.endA[1] - car.endB[1]);
            if (k == 0)
                a += kPi;
            a -= kCarPassQuarterTurn;
            MarkCarCrossingAt(grid, cx + kCarPassUnitsPerCell * std::cos(a), cy + kCarPassUnitsPerCell * std::sin(a), level);
        }
    }
}

void MarkTrainOccupiedTiles()
{
    if (g_pTrainOperation && g_pStructMap)
        MarkTrainOccupiedTiles(*g_pTrainOperation, *g_pStructMap);
}

CarDrawWindow ComputeCarDrawWindow(int x, int y, int width, int height)
{
    CarDrawWindow window;
    // The default window has X1 and Y1 at -1, below X0 and Y0, so no cell passes the draw test.
    if (!ComputeMapSceneArea(x, y, width, height, &window.X0, &window.Y0, &window.X1, &window.Y1))
        return CarDrawWindow{};
    return window;
}

void DrawTrains(CTrainModelManager& models, const CTrainOperation& trains, const CarDrawWindow& window,
                int hiddenTrain)
{
    for (int i = 0; i < kTrainCount; ++i) {
        if (!trains.IsTrainSlotUsed(i) || trains.placed[i] != 1 || i == hiddenTrain)
            continue;
        const int n = trains.CarCount(i);
        const int phase = trains.offMapPhase[i];
        // Phase 3 shows one car and each further phase one more, counted from the leading end.
        // With n = 4 and phase 4, cars 0 and 1 are drawn when car 0 leads, otherwise cars 2 and 3;
        // at phase n + 2 all are drawn.
        const bool reentering = phase >= 3 && phase <= n + 2;
        for (int k = 0; k < n; ++k) {
            bool draw;
            if (reentering)
                draw = trains.leadCar[i] == 0 ? k <= phase - 3 : k >= n - phase + 2;
            else
                draw = trains.carOffMap[i][k] == 0;
            if (draw)
                DrawTrainCar(models, trains, i, window, k);
        }
    }
}

void DrawTrains()
{
    if (!g_pTrainModelManager || !g_pTrainOperation || !g_pMapData || !g_pMapData->HeightMap)
        return;
    const CellRect rect = g_pMapData->HeightMap->GetVisibleRect();
    // Train indexes start at 0, so -1 matches none and hides nothing.
    const int hidden = g_GameHooks.GetHiddenCabViewTrain ? g_GameHooks.GetHiddenCabViewTrain() : -1;
    DrawTrains(*g_pTrainModelManager, *g_pTrainOperation, ComputeCarDrawWindow(rect.X, rect.Y, rect.Width, rect.Height),
               hidden);
}
