/*
 * Rebuilds the crossing bytes from the current car positions. The grid form wipes the layer, walks
 * the cars of each placed train and hands sample points to TilesMarkCrossing, which checks them
 * and sets the byte. Nothing is carried over between passes, so a crossing opens again on the
 * first pass that finds no train there.
 */
#include "trains/TrainRunningTiles.h"

#include "app/WorldPointers.h"
#include "trains/TrainOperation.h"
#include "world/StructMap.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kTilesPi = 3.1415927f;
constexpr float kTilesHalfPi = 1.5707963f;
constexpr float kTilesCarLength = 32.0f;

// Sets the crossing byte of the cell under point (x, y) at `level` when it
// is a track cell holding a level-crossing part.
void TilesMarkCrossing(CStructMap& grid, float x, float y, int level)
{
    // Checked before the int casts: NaN would slip through the range comparisons below, and
    // casting it to int is undefined.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    const float fx = std::floor(x / 32.0f), fy = std::floor(y / 32.0f);
    if (fx < 0.0f || fy < 0.0f || fx >= kStructMapSide || fy >= kStructMapSide || !IsStructLevel(level))
        return;
    const int cx = static_cast<int>(fx), cy = static_cast<int>(fy);
    const StructCell& c = grid.Cell(level, cx, cy);
    // The layer has one byte per column, so crossings on different levels of a column share it.
    if (c.Kind == kKindTrack && c.Index >= kFirstCrossingPart && c.Index <= kLastCrossingPart)
        grid.CrossingClosedLayer[StructColumnOffset(cx, cy)] = 1;
}

} // namespace

void MarkTrainOccupiedTiles(const CTrainOperation& trains, CStructMap& grid)
{
    if (!grid.Allocated() || grid.CrossingClosedLayer == nullptr)
        return;
    std::memset(grid.CrossingClosedLayer.get(), 0, kStructColumnCount);
    for (int i = 0; i < kTrainCount; ++i) {
        if (!trains.IsTrainSlotUsed(i) || trains.placed[i] != 1)
            continue;
        const int cars = trains.CarCount(i);
        for (int k = 0; k < cars; ++k) {
            const TrainCar& car = trains.Car(i, k);
            const float cx = (car.endA[0] + car.endB[0]) * 0.5f;
            const float cy = (car.endA[1] + car.endB[1]) * 0.5f;
            const float cz = (car.endA[2] + car.endB[2]) * 0.5f;
            if (!std::isfinite(cz))
                continue;
            const int level = static_cast<int>(std::floor(cz / 32.0f));
            TilesMarkCrossing(grid, cx, cy, level);
            // One car length beyond the first car's endA side and the last
            // car's endB side (a single car counts as the first only).
            const bool first = k == 0;
            const bool lastCar = k == cars - 1 && cars > 1;
            if (!first && !lastCar)
                continue;
            // Less the quarter turn below, the angle points from endA to endB; the first car's
            // half turn flips it. With endA (0, 0) and endB (32, 0) it starts at pi/2, so a last
            // car probes towards +x and a first car towards -x.
            float a = std::atan2(car.endB[0] - car.endA[0], car.endA[1] - car.endB[1]);
            if (first)
                a += kTilesPi;
            a -= kTilesHalfPi;
            TilesMarkCrossing(grid, cx + kTilesCarLength * std::cos(a), cy + kTilesCarLength * std::sin(a), level);
        }
    }
}

void MarkTrainOccupiedTiles()
{
    if (g_pTrainOperation == nullptr || g_pStructMap == nullptr)
        return;
    MarkTrainOccupiedTiles(*g_pTrainOperation, *g_pStructMap);
}
