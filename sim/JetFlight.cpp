/*
 * Flies a plane along a 15-point route laid through the airport and tests that route for
 * obstacles. ScheduleJet finds the airport and has BuildJetRoute place the template's waypoints
 * and probe them; a clear route starts the flight. UpdateJetFlight then derives speed, pitch,
 * height and the gate stop from the route parameter, frame by frame. IsInAirportApproach answers
 * for a structure: it filters by the approach band, then samples the jet slot's route against the
 * structure's box. The event slot and route arrays are the state these steps share.
 */
#include "sim/JetFlight.h"

#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "math/MapView.h"
#include "sim/AreaStats.h"
#include "sim/EventRoute.h"
#include "sim/EventSlot.h"
#include "sim/PricesFacilities.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <cmath>

namespace {

// Waypoints 0 to 14 make a parameter range of 14; the last sample falls at 499 * 0.028 = 13.972.
constexpr int kJetCheckSamples = 500;     // 14 / 0.028
constexpr float kJetCheckStep = 0.028f;
constexpr float kJetBoxStep = 0.04f;
constexpr float kJetSideOffset = 20.0f;

} // namespace

bool WorldToGridCell(float v, int* cell)
{
    // Cells are centred on multiples of 20, so 49.9 gives cell 2 and 50 gives cell 3. Truncation
    // toward zero also maps values between -30 and -10 to cell 0.
    const float c = (v + 10.0f) / 20.0f;
    // Written as a negated range so that NaN fails too; the cast to int below would be undefined
    // for such values.
    if (!(c > -1.0e6f && c < 1.0e6f))
        return false;
    *cell = static_cast<int>(c);
    return true;
}

// The outputs are first filled with the slot's pose because EvaluateRoute takes them as its
// starting pose and overwrites them. Pitch and t go to locals and are dropped, which leaves the
// slot unchanged.
void SampleSlotRoute(int slot, float p, float* x, float* y, float* h, float* heading)
{
    const EventSlot& s = g_EventSlots[slot];
    *x = s.Position[0];
    *y = s.Position[1];
    *h = s.Position[2];
    *heading = s.Heading;
    float pitch = s.Pitch;
    float t = 0.0f;
    EvaluateRoute(s.RouteMode, slot, p, *x, *y, *h, *heading, pitch, t);
}

// The row number is the route parameter at which the jet gets there: row 7, at runway height, is
// where UpdateJetFlight stops it at the gate. Rows 5 to 9 are relative to the runway, so row 5
// lies at 44.8 + 90 = 134.8.
const JetRouteRow kJetRouteTemplate[kJetWaypointCount] = {
    {-5320.0f, -1757.8f, 320.0f, 0}, {-4320.0f, -1257.8f, 320.0f, 0}, {-3320.0f, -757.8f, 320.0f, 0},
    {-2320.0f, -257.8f, 320.0f, 0},  {-1520.0f, -57.8f, 320.0f, 0},   {-720.0f, -57.8f, 90.0f, 1},
    {-300.0f, -57.8f, 15.0f, 1},     {-120.0f, -57.8f, 0.0f, 1},      {60.0f, -57.8f, 30.0f, 1},
    {480.0f, -57.8f, 150.0f, 1},     {1280.0f, -57.8f, 320.0f, 0},    {2080.0f, 142.2f, 320.0f, 0},
    {3080.0f, 642.2f, 320.0f, 0},    {4080.0f, 1142.2f, 320.0f, 0},   {5080.0f, 1642.2f, 320.0f, 0},
};

void AddStructureWaypoint(float baseX, float baseY, float along, float across, int kind, int direction, float* outX,
                          float* outY)
{
    int32_t w = 1;
    int32_t d = 1;
    if (kind == kKindPort) {
        w = (direction & 1) ? 2 : 5;
        d = (direction & 1) ? 5 : 2;
    } else if (kind != 0) {
        GetStructureFootprint(kind, 0, direction, &w, &d);
    }
    // The extent of the footprint beyond its first cell; directions 1 to 3 subtract it on one or
    // both axes. For a port in direction 2, w = 5 and d = 2 give fx = 80 and fy = 20, so base
    // (1000, 1000) with along 100 and across 0 lands at (820, 980).
    const float fx = 20.0f * static_cast<float>(w) - 20.0f;
    const float fy = 20.0f * static_cast<float>(d) - 20.0f;
    switch (direction) {
    case 1:
        *outX = baseX + across;
        *outY = baseY - fy - along;
        break;
    case 2:
        *outX = baseX - fx - along;
        *outY = baseY - fy - across;
        break;
    case 3:
        *outX = baseX - fx - across;
        *outY = baseY + along;
        break;
    default:
        *outX = baseX + along;
        *outY = baseY + across;
        break;
    }
}

int GetAirportPlacement(int* x, int* y, int* direction)
{
    // The airport the census last found; none while it counts no airport.
    const int ax = g_AirportCell.X;
    const int ay = g_AirportCell.Y;
    if (g_CityStats.AirportCount == 0)
        return 0;
    int dir = 0;
    // Direction 0 stands when the cell is off the map or the structure map is not allocated.
    if (IsStructMapCell(ax, ay) && g_pStructMap && g_pStructMap->Allocated())
        dir = GetCellDirection(2, ax, g_pStructMap, ay) & 3;
    *x = ax;
    *y = ay;
    *direction = dir;
    return 1;
}

int StructureClearance(float x, float y, float height, float* outTop)
{
    *outTop = 40.0f;
    int cx = 0, cy = 0, level = 0;
    if (!WorldToGridCell(x, &cx) || !WorldToGridCell(y, &cy) || !WorldToGridCell(height, &level))
        return 0;
    if (!IsStructMapCell(cx, cy) || !IsStructLevel(level))
        return 0;
    const CStructMap* grid = g_pStructMap;
    if (!grid || !grid->Allocated())
        return 0;
    // Only the highest occupied level of the column is judged; lower structures in it are not
    // looked at.
    const int topLevel = grid->Range(cx, cy).Highest;
    if (topLevel == kEmptyColumnLevel || !IsStructLevel(topLevel))
        return 0;
    const int k = GetCellKind(topLevel, cx, grid, cy);
    const int i = GetCellIndex(topLevel, cx, grid, cy);
    // These kinds never count as obstacles, and *outTop keeps its 40 for them.
    if ((k == 4 && i != 3) || k == kKindWaterside || k == kKindRoad || (k == 37 && i == 2))
        return 0;
    const int top = topLevel + GetStructHeightLevels(k, i);
    *outTop = 20.0f * static_cast<float>(top);
    // The comparison is made in whole levels. A structure on level 2 that is 3 levels high has top
    // 5: a probe at 89 falls on level 4 and is blocked, one at 90 falls on level 5 and is clear.
    // The airport itself reports its top but never blocks.
    return (k != kKindAirport && level < top) ? 1 : 0;
}

// Writes the slot and its waypoints before checking them, so a caller must look at the result
// before it sets Active.
int BuildJetRoute(int slot, int cellX, int cellY, int direction)
{
    if (slot < 0 || slot >= kEventSlotCount)
        return 1;
    EventSlot& s = g_EventSlots[slot];
    s.BaseCell[0] = cellX;
    s.BaseCell[1] = cellY;
    ResetEventSlot(slot);
    ResetEventRoute(slot);
    const float baseX = 20.0f * static_cast<float>(cellX);
    const float baseY = 20.0f * static_cast<float>(cellY);
    for (int k = 0; k < kJetWaypointCount; ++k) {
        const JetRouteRow& row = kJetRouteTemplate[k];
        float x = 0.0f, y = 0.0f;
        AddStructureWaypoint(baseX, baseY, row.Along, row.Across, kKindAirport, direction, &x, &y);
        const int e = slot * kEventRouteStride + k;
        g_EventRouteX[e] = x;
        g_EventRouteY[e] = y;
        g_EventRouteH[e] = row.AboveRunway ? kJetRunwayHeight + row.Height : row.Height;
    }
    s.RouteMode = 0;
    s.T = 0.0f;
    s.Speed = kJetCruiseSpeed;
    // The end of the route parameter, equal to the index of the last waypoint.
    s.S = 14.0f;

    const int sx = GetStructSizeX(kKindAirport, 0, direction);
    const int sy = GetStructSizeY(kKindAirport, 0, direction);
    for (int n = 0; n < kJetCheckSamples; ++n) {
        float x, y, h, heading;
        SampleSlotRoute(slot, static_cast<float>(n) * kJetCheckStep, &x, &y, &h, &heading);
        // The pose is written back after each sample because SampleSlotRoute takes the heading
        // from the slot's position to the sample. Without this the heading would not follow the
        // path from step to step, and the side points below would be misplaced.
        s.Position[0] = x;
        s.Position[1] = y;
        s.Position[2] = h;
        s.Heading = heading;
        const float probe = h - 15.0f;
        // Side 0 is the path itself; sides 1 and 2 lie 20 units, one cell, to either side of it.
        for (int side = 0; side < 3; ++side) {
            float px = x, py = y;
            if (side != 0)
                LateralPoint(x, y, heading, side == 1 ? kJetSideOffset : -kJetSideOffset, px, py);
            int cx = 0, cy = 0;
            if (!WorldToGridCell(px, &cx) || !WorldToGridCell(py, &cy) || !IsStructMapCell(cx, cy))
                continue;
            // Cells of the airport's own footprint are skipped. It reaches from the owner cell
            // toward lower coordinates: owner x 100 with size 4 covers 97 to 100.
            if (cx >= cellX - sx + 1 && cx <= cellX && cy >= cellY - sy + 1 && cy <= cellY)
                continue;
            // Terrain counts only for probes at 40 or higher. On the runway the probe is 44.8 - 15
            // = 29.8, so the ground there does not refuse the route.
            if (probe >= 40.0f && probe < 20.0f * static_cast<float>(GetBlockTerrainLevel(cy, cx)))
                return 1;
            float top = 0.0f;
            if (StructureClearance(px, py, probe, &top))
                return 1;
        }
    }
    return 0;
}

void ScheduleJet(int slot)
{
    if (slot < 0 || slot >= kEventSlotCount)
        return;
    EventSlot& s = g_EventSlots[slot];
    int x = 0, y = 0, direction = 0;
    if (!GetAirportPlacement(&x, &y, &direction) || WindowOpenViaHook(kTerrainWindow)) {
        s.Active = 0;
        s.SoundCue = 0;
        return;
    }
    // The base cell is refreshed even for a jet already in flight, since the income at the gate is
    // collected around it.
    s.BaseCell[0] = x;
    s.BaseCell[1] = y;
    if (s.Active)
        return;
    // A blocked route leaves the slot inactive, so the next call builds and checks it again.
    if (BuildJetRoute(slot, x, y, direction) != 0)
        return;
    s.Active = 1;
    s.FadeLevel = 0.0f;
    s.FadingOut = 0;
    s.WaitTimer = 0.0f;
    s.FadingIn = 1;
    s.WaitState = 0;
}

int UpdateJetFlight(int slot, float minutes, float roll, CraftPose* pose)
{
    *pose = CraftPose{};
    if (slot < 0 || slot >= kEventSlotCount)
        return 0;
    EventSlot& s = g_EventSlots[slot];
    // The flight phases are chosen by t alone, and the speed set here is stored in the slot for
    // later advances.
    const float t = s.T;
    float h = s.Position[2];
    float pitch = s.Pitch;

    // The gear is down from t = 5 until t = 8.
    pose->Variant = t >= 5.0f && t < 8.0f ? 1 : 0;
    if (t >= 5.0f) {
        if (t < 6.3f) {
            // Speed falls from 277 at t = 5 to 160 at 6.3 while the nose rises by up to 0.25; the
            // next phase takes it from 160 to 80 and lowers the nose again.
            s.Speed = (250.0f - 160.0f) * (6.3f - t) + 160.0f;
            pitch += (t - 5.0f) * 0.25f / 1.3000002f;
        } else if (t < 6.95f) {
            s.Speed = (6.95f - t) * 80.0f / 0.6499996f + 80.0f;
            pitch += 0.25f - (t - 6.3f) * 0.25f / 0.6499996f;
            // The descent is held at runway height so the jet cannot sink below it.
            h = std::max(h - (t - 6.3f) * 5.0f, kJetRunwayHeight);
            // Rearms the gate stop before t reaches 7; a state left at 2 would let the jet roll
            // through without waiting or paying.
            s.WaitState = 0;
        } else if (t < 7.0f) {
            // Speed drops from 80 to 2 but not to 0, so the jet still rolls past t = 7, where the
            // wait begins.
            s.Speed = (7.0f - t) * 78.0f / 0.05000019f + 2.0f;
            h = kJetRunwayHeight;
        } else if (t < 8.0f) {
            // The wait runs through three states: 0 stops the jet and starts the timer, 1 counts
            // game minutes down, 2 accelerates. Leaving state 1 in the same step that pays the
            // income makes one stop pay once.
            if (s.WaitState == 0) {
                h = kJetRunwayHeight;
                s.WaitState = 1;
                s.Speed = 0.0f;
                s.WaitTimer = kJetGateWait;
            } else if (s.WaitState == 1) {
                s.WaitTimer -= minutes;
                if (s.WaitTimer < 0.0f) {
                    s.WaitTimer = 0.0f;
                    s.WaitState = 2;
                    const int n = CollectAreaAmount(s.BaseCell[0], s.BaseCell[1], 0, 0) / 100;
                    // An amount of 45,000 gives 450 units, cut to 300; a negative amount pays for
                    // 0.
                    const int units = n < 0 ? 0 : std::min(n, kJetIncomeCap);
                    CollectAirportIncome(units);
                }
            } else if (s.WaitState == 2) {
                // Speed climbs from 2 to 150 by t = 7.1, then to 250 by t = 8, where it meets the
                // cruise speed.
                s.Speed = t < 7.1f ? (t - 7.0f) * 148.0f / 0.0999999f + 2.0f
                                   : (t - 7.1f) * 100.0f / 0.9000001f + 150.0f;
            }
        }
        if (t >= 8.0f && t < 9.0f)
            s.Speed = kJetCruiseSpeed;
    }

    const float x = s.Position[0];
    const float y = s.Position[1];
    // The map of 0 to 5120 with a margin of 60; the negated form also treats NaN as outside.
    const bool outside = !(x >= -60.0f && x < 5180.0f && y >= -60.0f && y < 5180.0f);
    // Leaving the map ends the flight only from t = 7 on, because the approach itself starts
    // thousands of units before the airport. The pose was reset at the top, so nothing is drawn on
    // this return.
    if (t >= s.S || (t >= 7.0f && outside)) {
        s.Active = 0;
        s.T = 0.0f;
        s.SoundCue = 0;
        return 0;
    }
    // The copy keeps the slot's own height, while the pose gets the adjusted h.
    s.PositionCopy[0] = s.Position[0];
    s.PositionCopy[1] = s.Position[1];
    s.PositionCopy[2] = s.Position[2];
    pose->Visible = 1;
    pose->X = x;
    pose->Y = y;
    pose->Height = h;
    pose->Heading = s.Heading;
    pose->Pitch = pitch;
    pose->Roll = roll;
    pose->Opacity = 1.0f;
    return 1;
}

int BoxIntersectsJetPath(float x0, float y0, float z0, float x1, float y1, float z1)
{
    const EventSlot& s = g_EventSlots[kJetSlot];
    const float end = s.S;
    for (int n = 0;; ++n) {
        const float p = static_cast<float>(n) * kJetBoxStep;
        // The first sample is tested even when the end is 0, and the cap of 4096 below bounds the
        // loop for a very large end. With an end of 14 it takes about 350 samples.
        if (!(p < end) && n > 0)
            break;
        float x, y, h, heading;
        SampleSlotRoute(kJetSlot, p, &x, &y, &h, &heading);
        const float height = h - 10.0f;
        for (int side = 0; side < 3; ++side) {
            float px = x, py = y;
            if (side != 0)
                LateralPoint(x, y, heading, side == 1 ? kJetSideOffset : -kJetSideOffset, px, py);
            // The lower faces belong to the box and the upper ones do not, so a point on the face
            // shared by two stacked boxes hits one of them.
            if (px >= x0 && px < x1 && py >= y0 && py < y1 && height >= z0 && height < z1)
                return 1;
        }
        if (n >= 4096)
            break;
    }
    return 0;
}

bool GetAirportApproachBand(ApproachBand* band)
{
    int gx = 0, gy = 0, direction = 0;
    if (!GetAirportPlacement(&gx, &gy, &direction))
        return false;
    *band = ApproachBand{0, 255, 0, 255};
    // The direction picks the axis; the other axis keeps 0 to 255. With the airport at (100, 100),
    // direction 0 gives rows 96 to 98 and direction 2 gives rows 98 to 100.
    switch (direction) {
    case 0:
        band->Y0 = gy - 4;
        band->Y1 = gy - 2;
        break;
    case 1:
        band->X0 = gx - 4;
        band->X1 = gx - 2;
        break;
    case 2:
        band->Y0 = gy - 2;
        band->Y1 = gy;
        break;
    default:
        band->X0 = gx - 2;
        band->X1 = gx;
        break;
    }
    return true;
}

int IsInAirportApproach(int kind, int index, int direction, int x, int y, int level, int extent)
{
    if ((kind == 4 && index != 3) || kind == kKindWaterside || kind == kKindRoad || (kind == kKindPark && index == 2))
        return 0;
    // A structure below the terrain level cannot meet the jet.
    if (level < GetBlockTerrainLevel(y, x))
        return 0;
    ApproachBand band;
    if (!GetAirportApproachBand(&band))
        return 0;
    const int bx0 = band.X0, bx1 = band.X1, by0 = band.Y0, by1 = band.Y1;

    int32_t w = 1, d = 1;
    int z0 = 0, z1 = 0;
    // Stations and tracks fill the space from the terrain up to their own level, so a raised one
    // also blocks the space beneath it. Other kinds start at their own level.
    if (kind == kKindStation) {
        z0 = GetBlockTerrainLevel(y, x);
        z1 = level + 1;
        if (direction == 0 || direction == 2)
            w = extent + 1;
        else
            d = extent + 1;
    } else if (kind == kKindTrack) {
        z0 = GetBlockTerrainLevel(y, x);
        z1 = level + 1;
        GetStructureFootprint(kind, index, direction, &w, &d);
    } else {
        z0 = level;
        z1 = level + GetStructHeightLevels(kind, index);
        if (kind != 0)
            GetStructureFootprint(kind, index, direction, &w, &d);
    }
    // A cheap test before the route is sampled. It admits one cell more than the footprint on the
    // low side: with x = 102, w = 4 and X1 = 98 the cells are 99 to 102, yet the box test still
    // decides.
    if (x < bx0 || x - w > bx1 || y < by0 || y - d > by1)
        return 0;
    // Cell edges lie 10 units from the centre: x = 5 with w = 1 spans 90 to 110.
    return BoxIntersectsJetPath(20.0f * static_cast<float>(x - w) + 10.0f, 20.0f * static_cast<float>(y - d) + 10.0f,
                                20.0f * static_cast<float>(z0), 20.0f * static_cast<float>(x) + 10.0f,
                                20.0f * static_cast<float>(y) + 10.0f, 20.0f * static_cast<float>(z1));
}
