/*
 * Runs the trips of the six water slots, with g_EventSlots as the state that scheduling, trip and
 * route checks share. ScheduleWaterCraft takes HarbourState from preparing through field ready to
 * sailing, leaving the search itself to the route functions, and goes back to preparing when the
 * port has moved. UpdateWaterCraft then works from T, S and Direction (1 inbound, 0 outbound) to
 * handle waits, cargo, reversal, turns and the pose; T must have been advanced before that call.
 */
#include "math/ScalarMath.h"
#include "sim/WaterCraft.h"

#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "math/MapView.h"
#include "platform/PlatRand.h"
#include "sim/AreaStats.h"
#include "sim/EventRoute.h"
#include "sim/EventSlot.h"
#include "sim/JetFlight.h"
#include "sim/WaterRoute.h"
#include "world/ConstructionMaterials.h"
#include "world/StationTable.h"
#include "world/StructMap.h"

#include <algorithm>

namespace {

constexpr int kCraftRouteLevel = 2;
constexpr int kCraftPierSamplesPerUnit = 10; // samples every 0.1 along the route
constexpr int kCraftLandSamples = 500;
constexpr float kCraftLandHeight = 40.0f;

static_assert(kWaterSlotCount == kWaterFieldSlots, "every water craft has its route field");
bool IsFreighterSlot(int slot) { return slot >= kFirstFreighterSlot && slot < kWaterSlotCount; }

// Besides hiding the craft this asks for a new route. While a craft sails its field search rests
// at step 0, so the next preparation chooses port and start cell afresh.
void TakeCraftOff(EventSlot& s)
{
    s.HarbourState = kHarbourPreparing;
    s.Active = 0;
    s.SoundCue = 0;
}

} // namespace

// Indexed by slot, so the rows must stay in slot order. The freighters' lanes of 2, 3, 5 and 6
// eighths keep them apart: on the same edge run of cells 0 to 80 they enter at 20, 30, 50 and 60.
const WaterCraftKind kWaterCraftKinds[kWaterSlotCount] = {
    {-80.0f, 280.0f, 8, 7, 4, 480.0f, 5},  // ship
    {-20.0f, 80.0f, 16, 6, 4, 120.0f, 4},  // whale
    {-20.0f, 20.0f, 32, 5, 2, 30.0f, 0},   // freighter 0
    {-20.0f, 20.0f, 32, 5, 3, 30.0f, 0},   // freighter 1
    {-20.0f, 20.0f, 32, 5, 5, 30.0f, 0},   // freighter 2
    {-20.0f, 20.0f, 32, 5, 6, 30.0f, 0},   // freighter 3
};

int GetPortList(PortEntry ports[kWaterPortCount])
{
    int count = 0;
    for (int k = 0; k < kWaterPortCount; ++k) {
        ports[k] = PortEntry{};
        ports[k].X = g_PortList.X[k];
        ports[k].Y = g_PortList.Y[k];
        ports[k].Direction = g_PortList.Direction[k] & 3;
        // Entries keep their index and are not packed: ports in entries 0 and 2 give a count of 2,
        // so a caller must test X of its entry, not compare the index with the count.
        count += g_PortList.X[k] >= 1 ? 1 : 0;
    }
    return count;
}

void StopPortFreighter(int entry)
{
    if (entry < 0 || entry >= kWaterPortCount)
        return;
    TakeCraftOff(g_EventSlots[kFirstFreighterSlot + entry]);
}

void ScheduleWaterCraft(int slot, int due)
{
    if (!IsWaterSlot(slot))
        return;
    EventSlot& s = g_EventSlots[slot];
    const int k = s.HarbourIndex >= 0 && s.HarbourIndex < kWaterPortCount ? s.HarbourIndex : 0;
    PortEntry ports[kWaterPortCount];
    const int count = GetPortList(ports);
    const bool portOk = ports[k].X > 0;
    if (portOk) {
        if (s.HarbourState == kHarbourPreparing)
            PrepareWaterRoute(slot);
        // The preparation above may finish the field in this same call. ResetWaterField keeps the
        // cells but sets the state to preparing, so it must run before BuildWaterRoute, which
        // reads those cells and sets the final state, sailing or no port.
        if (s.HarbourState == kHarbourFieldReady && !s.Active && due) {
            ResetEventRoute(slot);
            ResetWaterField(slot);
            BuildWaterRoute(slot);
        }
        if (s.HarbourState == kHarbourSailing && (s.BaseCell[0] != ports[k].X || s.BaseCell[1] != ports[k].Y)) {
            s.HarbourState = kHarbourPreparing;
            s.Active = 0;
            s.SoundCue = 0;
        }
    }
    if (slot == kWhaleSlot) {
        if (!portOk || s.HarbourState == kHarbourNoPort) {
            if (count > 0 && s.HarbourState == kHarbourNoPort)
                s.HarbourState = kHarbourPreparing;
            s.Active = 0;
            s.SoundCue = 0;
        }
        return;
    }
    if (!portOk) {
        s.Active = 0;
        s.SoundCue = 0;
    } else if (s.HarbourState == kHarbourNoPort) {
        // A failed search is not final: from preparing a later call starts over, and the ship may
        // then draw another port.
        s.HarbourState = kHarbourPreparing;
        s.Active = 0;
        s.SoundCue = 0;
    }
}

namespace {

// One transfer between a craft and the yard of the port whose owner cell is
// (cellX, cellY), on the port's level, handled whole in one call; the units
// moved.
int MoveCraftMaterials(int cellX, int cellY, uint16_t direction, int units)
{
    if (units <= 0 || !IsStructMapCell(cellX, cellY))
        return 0;
    const int amount = std::min(units, 0xFFFF);
    MaterialRequest request;
    request.State = kMaterialRequestIdle;
    request.Direction = direction;
    request.Amount = static_cast<uint16_t>(amount);
    // A load counts the units taken, an unload the units still carried.
    request.Moved = direction == kMaterialLoad ? 0 : static_cast<uint16_t>(amount);
    request.Source = kMaterialSourcePort;
    request.Interval = 0;
    request.X = static_cast<int16_t>(cellX);
    request.Y = static_cast<int16_t>(cellY);
    request.Level = kCraftRouteLevel;
    TransportMaterials(request);
    // After an unload Moved holds the units still aboard: of 6 with 2 left over, 4 were moved.
    return direction == kMaterialLoad ? request.Moved : amount - request.Moved;
}

} // namespace

int LoadMaterials(int cellX, int cellY, int wanted) { return MoveCraftMaterials(cellX, cellY, kMaterialLoad, wanted); }

int UnloadMaterials(int cellX, int cellY, int units)
{
    return MoveCraftMaterials(cellX, cellY, kMaterialUnload, units);
}

// A container stands for two units. At the edge (Direction 0) the short circuit skips the yard and
// n stays 100, enough for 50 containers. At the port n is what the yard gave or took: a load of 5
// runs n through 3, 1 and -1, so three containers fill and the odd unit counts as a full one. A
// freighter with cargo unloads and takes nothing new in the same step.
int RunCargoStep(int slot)
{
    if (!IsFreighterSlot(slot))
        return 0;
    EventSlot& s = g_EventSlots[slot];
    int carried = 0;
    for (int c : s.Containers)
        carried += c != 0 ? 1 : 0;
    int n = 100;
    bool changed = false;
    if (carried == 0) {
        if (s.Direction == 0 || (n = LoadMaterials(s.BaseCell[0], s.BaseCell[1], 8)) > 0) {
            for (int& c : s.Containers) {
                if (c != 0)
                    continue;
                c = 1;
                changed = true;
                n -= 2;
                if (n <= 0)
                    break;
            }
        }
    } else if (s.Direction == 0 || (n = UnloadMaterials(s.BaseCell[0], s.BaseCell[1], 2 * carried)) > 0) {
        for (int& c : s.Containers) {
            if (c == 0)
                continue;
            c = 0;
            changed = true;
            n -= 2;
            if (n <= 0)
                break;
        }
    }
    return changed ? 1 : 0;
}

void ClearPiersAt(int slot, float x, float y, int level)
{
    if (!IsWaterSlot(slot) || !IsStructLevel(level))
        return;
    int cx = 0, cy = 0;
    if (!WorldToGridCell(x, &cx) || !WorldToGridCell(y, &cy) || !IsStructMapCell(cx, cy))
        return;
    const CStructMap* grid = g_pStructMap;
    if (!grid || !grid->Allocated() || !g_pStationTable)
        return;
    if (grid->Range(cx, cy).Highest == kEmptyColumnLevel)
        return;
    const int kind = GetCellKind(level, cx, grid, cy);
    if (kind == kKindEmpty || kind == kKindPort)
        return;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (cx + dx >= 0)
                g_pStationTable->RemoveTrackPierColumn(cx + dx, cy + dy);
}

// Looks at the route point and one cell (20 units) to either side. With the 3 x 3 clearing around
// them, a craft moving along an axis over column 100 can clear columns 98 to 102.
void ClearRoutePiers(int slot)
{
    if (!IsWaterSlot(slot))
        return;
    const float end = g_EventSlots[slot].S;
    for (int n = 0; n < kEventRouteWaypoints * kCraftPierSamplesPerUnit; ++n) {
        const float p = static_cast<float>(n) / static_cast<float>(kCraftPierSamplesPerUnit);
        if (!(p < end))
            break;
        float x, y, h, heading;
        SampleSlotRoute(slot, p, &x, &y, &h, &heading);
        ClearPiersAt(slot, x, y, kCraftRouteLevel);
        float rx, ry;
        LateralPoint(x, y, heading, 20.0f, rx, ry);
        ClearPiersAt(slot, rx, ry, kCraftRouteLevel);
        LateralPoint(x, y, heading, -20.0f, rx, ry);
        ClearPiersAt(slot, rx, ry, kCraftRouteLevel);
    }
}

void CheckRouteOverLand(int slot)
{
    if (!IsWaterSlot(slot) || !IsMapConstructionModeOn())
        return;
    EventSlot& s = g_EventSlots[slot];
    const float end = s.S;
    for (int n = 0; n < kCraftLandSamples; ++n) {
        const float p = end * static_cast<float>(n) / static_cast<float>(kCraftLandSamples);
        float x, y, h, heading;
        SampleSlotRoute(slot, p, &x, &y, &h, &heading);
        float px[3] = {x, 0.0f, 0.0f};
        float py[3] = {y, 0.0f, 0.0f};
        LateralPoint(x, y, heading, 15.0f, px[1], py[1]);
        LateralPoint(x, y, heading, -15.0f, px[2], py[2]);
        for (int k = 0; k < 3; ++k) {
            if (!(px[k] >= 0.0f))
                continue;
            // One high sample gives up the whole route. The points 15 units to the sides catch
            // land beside a centre line that is itself clear.
            if (GetTerrainHeightAt(px[k], py[k]) >= kCraftLandHeight) {
                TakeCraftOff(s);
                return;
            }
        }
    }
}

void UpdateWaterCraft(int slot, float minutes, float roll, int due, CraftPose* pose)
{
    *pose = CraftPose{};
    if (!IsWaterSlot(slot))
        return;
    EventSlot& s = g_EventSlots[slot];
    const float S = s.S;
    const bool freighter = IsFreighterSlot(slot);
    const WaterCraftKind& kind = kWaterCraftKinds[slot];

    // Arrival at either end: two waits, then the turn around.
    if (s.T >= S) {
        // The first wait ends with the cargo step and the second with the departure, so a
        // freighter spends at least 30 + 30 minutes at its port. At the edge the departure also
        // needs `due`; until then the timer just runs further below zero.
        const float wait = s.Direction == 1 ? kind.PortWait : kWaterEdgeWait;
        switch (s.WaitState) {
        case 0:
            s.Speed = 0.0f;
            s.WaitState = 1;
            s.WaitTimer = wait;
            break;
        case 1:
            s.WaitTimer -= minutes;
            if (s.WaitTimer < 0.0f) {
                s.WaitTimer = wait;
                s.WaitState = 2;
                // Cargo also changes at the edge, where the craft is not drawn, so LoadChanged can
                // be set on a pose with Visible 0.
                if (freighter && RunCargoStep(slot))
                    pose->LoadChanged = 1;
            }
            break;
        case 2:
            s.WaitTimer -= minutes;
            if (s.WaitTimer < 0.0f && (s.Direction == 1 || due)) {
                s.WaitTimer = 0.0f;
                s.Speed = kEventKinds[slot].Speed;
                s.WaitState = 0;
                // With the route reversed and T back at 0, T climbs from 0 to S in both
                // directions. This must precede ClearRoutePiers and CheckRouteOverLand, which
                // sample the new inbound route.
                s.Direction = s.Direction == 1 ? 0 : 1;
                s.T = 0.0f;
                s.SegmentCounter = 0;
                ReverseRoute(slot);
                if (!freighter) {
                    s.ReversalHeading = WrapAngle2Pi(s.Heading);
                    if (slot == kWhaleSlot)
                        s.ReversalRoll = s.Roll;
                    s.SoundCue = 1;
                } else if (s.Direction == 0) {
                    s.SoundCue = 1;
                }
                if (s.Direction == 0) {
                    s.Throttle = 0.0f;
                } else {
                    ClearRoutePiers(slot);
                    CheckRouteOverLand(slot);
                    // The odds are a divisor, so 0 has to be ruled out first.
                    if (kind.StayAwayOdds > 0 && PlatRand() % kind.StayAwayOdds == 0)
                        TakeCraftOff(s);
                    s.Throttle = 1.0f;
                }
            }
            break;
        default:
            break;
        }
    }

    // Waypoints passed (a route holds at most 40).
    while (static_cast<float>(s.SegmentCounter) <= s.T && s.SegmentCounter <= kEventRouteWaypoints) {
        ++s.SegmentCounter;
        CheckRouteOverLand(slot);
    }

    const float t = s.T;
    float heading = s.Heading;
    float drawnRoll = roll;
    if (s.Direction == 0 && t < 1.0f) {
        // Turning out of the port.
        s.TurnState = 2;
        const float a = WrapAngle2Pi(s.LastSegmentHeading + kPi);
        // Gives ReversalHeading at t = 0 and a, the opposite of the inbound heading, at t = 1. The
        // wrapped difference takes the short way round: from pi to a = 1.5 pi the craft points at
        // 1.25 pi when t = 0.5.
        heading = a + (1.0f - t) * WrapPlusMinusPi(WrapAngle2Pi(s.ReversalHeading) - a);
        if (slot == kWhaleSlot) {
            const float r = WrapAngle2Pi(s.LastSegmentRoll);
            drawnRoll = r + (1.0f - t) * (WrapAngle2Pi(s.ReversalRoll) - r);
        }
    } else if (s.TurnState == 2) {
        s.TurnState = 0;
    }
    if (s.Direction == 1 && t >= S - 1.0f) {
        // Turning in on the last segment.
        if (s.TurnState == 0) {
            // Recorded once per inbound trip, guarded by TurnState, because the blend below and
            // the later turn out of the port need a fixed value.
            s.LastSegmentHeading = s.Heading;
            if (slot == kWhaleSlot)
                s.LastSegmentRoll = s.Roll;
            s.TurnState = 1;
        }
        if (freighter && s.TurnState == 1) {
            const float h0 = s.LastSegmentHeading;
            heading = h0 + (1.0f - std::min(S - t, 1.0f)) * WrapPlusMinusPi(s.ReversalHeading - h0);
        }
    }

    s.PositionCopy[0] = s.Position[0];
    s.PositionCopy[1] = s.Position[1];
    s.PositionCopy[2] = s.Position[2];
    // A craft that has arrived at the port stays in view; one that has reached the edge is left
    // undrawn until it turns around.
    if (!s.Active || !(t < S || s.Direction == 1))
        return;
    float x = s.Position[0];
    float y = s.Position[1];
    ApplySidestep(slot, s.Heading, x, y);
    pose->Visible = 1;
    pose->X = x;
    pose->Y = y;
    pose->Height = s.Position[2];
    pose->Heading = heading;
    pose->Pitch = s.Pitch;
    pose->Roll = drawnRoll;
    pose->Opacity = 1.0f;
}
