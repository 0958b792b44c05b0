/*
 * Finds a water route between the map edge and a port. A flood starts at the harbour cell and
 * gives the water it reaches rising numbers, a little per call so that the work is spread out; the
 * route is then traced from the edge back down those numbers. PrepareWaterRoute has to be called
 * until HarbourState says field ready, and BuildWaterRoute then turns the field into waypoints.
 * Each slot has its own field and search record, and HarbourState also carries failure, as no
 * port.
 */
#include "math/ScalarMath.h"
#include "sim/WaterRoute.h"

#include "math/MapView.h"
#include "platform/PlatRand.h"
#include "sim/EventRoute.h"
#include "sim/EventSlot.h"
#include "sim/JetFlight.h"
#include "sim/WaterCraft.h"
#include "world/StructMap.h"

#include <cmath>

int16_t g_WaterRouteField[kWaterFieldSlots * kWaterFieldSide * kWaterFieldSide];
WaterFieldSearch g_WaterFieldSearch[kWaterFieldSlots];

namespace {

// The trace ends at waypoint 30 at the latest and the harbour cell follows it, so a route uses at
// most 32 waypoints, 0 to 31.
constexpr int kWaterRouteLastTraceWaypoint = 30;
constexpr int kWaterRouteProbeSteps = 12;

int16_t& WaterCell(int slot, int x, int y)
{
    return g_WaterRouteField[(static_cast<size_t>(slot) * kWaterFieldSide + static_cast<size_t>(y)) * kWaterFieldSide +
                             static_cast<size_t>(x)];
}

bool OnWaterMap(int x, int y) { return x >= 0 && y >= 0 && x < kWaterFieldSide && y < kWaterFieldSide; }

// The level a cell counts with for navigation: its level byte (at most 11)
// when flat, else the level of its highest corner.
int WaterCellLevel(int x, int y) { return GetBlockTerrainLevel(y, x); }

bool IsNavigable(int slot, int x, int y)
{
    if (WaterCellLevel(x, y) >= 2)
        return false;
    if (slot != kShipSlot)
        return true;
    // The ship needs room: its left, upper and right neighbours on the map
    // and the cell below it must be water too.
    if (x > 0 && WaterCellLevel(x - 1, y) >= 2)
        return false;
    if (y > 0 && WaterCellLevel(x, y - 1) >= 2)
        return false;
    if (x < kWaterFieldSide - 1 && WaterCellLevel(x + 1, y) >= 2)
        return false;
    return GetBlockTerrainLevel(y + 1, x) < 2;
}

void MakeWaterSlotInactive(EventSlot& s)
{
    s.Active = 0;
    s.SoundCue = 0;
}

// Cell coordinate of an edge side's i-th cell.
void EdgeCell(int side, int i, int* x, int* y)
{
    switch (side) {
    case 0:
        *x = i;
        *y = 0;
        break;
    case 1:
        *x = i;
        *y = kWaterFieldSide - 1;
        break;
    case 2:
        *x = 0;
        *y = i;
        break;
    default:
        *x = kWaterFieldSide - 1;
        *y = i;
        break;
    }
}

int EdgeValue(int slot, int side, int i)
{
    int x = 0, y = 0;
    EdgeCell(side, i, &x, &y);
    return WaterCell(slot, x, y);
}

void SetWaypoint(int slot, int k, int cellX, int cellY)
{
    const int e = slot * kEventRouteStride + k;
    g_EventRouteX[e] = 20.0f * static_cast<float>(cellX);
    g_EventRouteY[e] = 20.0f * static_cast<float>(cellY);
    g_EventRouteH[e] = kEventKinds[slot].BaseAltitude;
}

// Counts the run of reached cells from (x, y) in steps of (dx, dy), the cell
// itself included, capped.
int ChannelRun(int slot, int x, int y, int dx, int dy, int cap)
{
    int n = 0;
    while (OnWaterMap(x, y) && WaterCell(slot, x, y) >= 2) {
        ++n;
        x += dx;
        y += dy;
    }
    return n < cap ? n : cap;
}

} // namespace

int WaterFieldAt(int slot, int x, int y)
{
    // The 0 for cells off the map lets DescendStep probe neighbours without a bounds test, as it
    // accepts values from 2 up.
    if (!IsWaterSlot(slot) || !OnWaterMap(x, y))
        return 0;
    return WaterCell(slot, x, y);
}

void ResetWaterField(int slot)
{
    if (!IsWaterSlot(slot))
        return;
    // Rewinds the search but leaves the cells, which BuildWaterRoute still reads after this call.
    g_WaterFieldSearch[slot].Step = 0;
    g_EventSlots[slot].HarbourState = kHarbourPreparing;
}

// Does one small piece of the search per call. The first calls mark eight rows each (step 2 does
// rows 16 to 23) with 0 for blocked and 1 for water not yet reached. Later calls take one row of
// the current wave and turn a 1 beside a cell holding v into v + 1. The harbour cell holds 2, so a
// cell three steps away gets 5.
void WaterFieldStep(int slot)
{
    if (!IsWaterSlot(slot))
        return;
    WaterFieldSearch& st = g_WaterFieldSearch[slot];
    EventSlot& s = g_EventSlots[slot];
    if (st.Step < kWaterMarkingBatches) {
        const int c = st.Step < 0 ? 0 : st.Step;
        for (int y = 8 * c; y < 8 * c + 8; ++y)
            for (int x = 0; x < kWaterFieldSide; ++x)
                WaterCell(slot, x, y) = IsNavigable(slot, x, y) ? 1 : 0;
        st.Step = c + 1;
        if (st.Step == kWaterMarkingBatches) {
            st.Wave = 2;
            const int sx = s.HarbourStart[0];
            const int sy = s.HarbourStart[1];
            if (OnWaterMap(sx, sy))
                WaterCell(slot, sx, sy) = 2;
            st.Row = 0;
            st.Changed = 0;
            st.EdgeCountdown = 0;
            s.HarbourState = kHarbourPreparing;
        }
        return;
    }

    const int y = st.Row >= 0 && st.Row < kWaterFieldSide ? st.Row : 0;
    const int v = st.Wave;
    const bool settles = slot == kShipSlot || slot == kWhaleSlot;
    static constexpr int kNeighbourDx[4] = {-1, 1, 0, 0};
    static constexpr int kNeighbourDy[4] = {0, 0, -1, 1};
    for (int x = 0; x < kWaterFieldSide; ++x) {
        if (WaterCell(slot, x, y) != v)
            continue;
        for (int n = 0; n < 4; ++n) {
            const int nx = x + kNeighbourDx[n];
            const int ny = y + kNeighbourDy[n];
            if (!OnWaterMap(nx, ny)) {
                // When a freighter's flood first touches the map edge, 20 is set and then lowered
                // once per finished sweep. The touching sweep leaves 19, so up to 18 more follow
                // and widen the reached part of the edge. For the ship and the whale it is held at
                // 0, and their flood runs until nothing changes or the step limit is passed.
                if (st.EdgeCountdown == 0)
                    st.EdgeCountdown = 20;
                if (settles)
                    st.EdgeCountdown = 0;
                continue;
            }
            int16_t& cell = WaterCell(slot, nx, ny);
            if (cell == 1) {
                cell = static_cast<int16_t>(v + 1);
                st.Changed = 1;
            }
        }
    }
    st.Row = y + 1;
    if (st.Row < kWaterFieldSide)
        return;
    st.Row = 0;
    st.Wave = v + 1;
    if (st.EdgeCountdown > 1)
        --st.EdgeCountdown;
    ++st.Step;
    if (st.Step > kWaterLastFieldStep || st.Changed == 0 || st.EdgeCountdown == 1) {
        s.HarbourState = kHarbourFieldReady;
        st.Step = 0;
    }
    st.Changed = 0;
}

void PrepareWaterRoute(int slot)
{
    if (!IsWaterSlot(slot))
        return;
    EventSlot& s = g_EventSlots[slot];
    WaterFieldSearch& st = g_WaterFieldSearch[slot];
    const WaterCraftKind& kind = kWaterCraftKinds[slot];
    // Step 0 means a fresh search, so port and start cell are chosen once and stay fixed while
    // later calls fill the field. The ship and the whale may draw an empty entry, which ends this
    // attempt as no port.
    if (st.Step == 0) {
        const int k = slot <= kWhaleSlot ? PlatRand() % kWaterPortCount : slot - kFirstFreighterSlot;
        PortEntry ports[kWaterPortCount];
        GetPortList(ports);
        if (ports[k].X < 1) {
            s.HarbourState = kHarbourNoPort;
            return;
        }
        s.BaseCell[0] = ports[k].X;
        s.BaseCell[1] = ports[k].Y;
        s.HarbourIndex = k;
        float x = 0.0f, y = 0.0f;
        AddStructureWaypoint(20.0f * static_cast<float>(ports[k].X), 20.0f * static_cast<float>(ports[k].Y),
                             kind.Along, kind.Across, kKindPort, ports[k].Direction, &x, &y);
        const float minX = slot == kShipSlot ? 100.0f : 60.0f;
        const float maxY = slot == kShipSlot ? 5020.0f : 5060.0f;
        // Limits the start cell to 3..253 on both axes, since x / 20 is cut to a whole cell. The
        // ship is held to 5 or more in x and 251 or less in y.
        if (!(x > minX && x <= 5060.0f && y > 60.0f && y <= maxY)) {
            s.HarbourState = kHarbourNoPort;
            return;
        }
        s.HarbourStart[0] = static_cast<int32_t>(x / 20.0f);
        s.HarbourStart[1] = static_cast<int32_t>(y / 20.0f);
        s.ReversalHeading = static_cast<float>(ports[k].Direction) * kHalfPi + kHalfPi;
    }
    for (int n = 0; n < kind.StepsPerFrame; ++n) {
        WaterFieldStep(slot);
        // A finished field is left for the route to be built from.
        if (s.HarbourState == kHarbourFieldReady)
            break;
    }
}

// Moves to the lowest reached neighbour, diagonals included: from 9 a diagonal 7 beats a straight
// 8. The comparison is strict, so a cell without a lower neighbour, or one the flood did not
// reach, stays where it is.
void DescendStep(int slot, int* x, int* y)
{
    static constexpr int kDescendDx[8] = {-1, -1, -1, 1, 1, 1, 0, 0};
    static constexpr int kDescendDy[8] = {-1, 0, 1, -1, 0, 1, -1, 1};
    int best = WaterFieldAt(slot, *x, *y);
    int bx = *x, by = *y;
    for (int n = 0; n < 8; ++n) {
        const int nx = *x + kDescendDx[n];
        const int ny = *y + kDescendDy[n];
        const int v = WaterFieldAt(slot, nx, ny);
        if (v >= 2 && v < best) {
            best = v;
            bx = nx;
            by = ny;
        }
    }
    *x = bx;
    *y = by;
}

// The runs include the cell itself, so left 1 and right 5 move x by 2, to the middle of five
// cells. The cap limits the shift where only one shore is near: with a cap of 7 it is at most (7 -
// 1) / 2 = 3 cells.
void CentreInChannel(int slot, int* x, int* y)
{
    if (!IsWaterSlot(slot))
        return;
    const int cap = kWaterCraftKinds[slot].ChannelCap;
    const int left = ChannelRun(slot, *x, *y, -1, 0, cap);
    const int right = ChannelRun(slot, *x, *y, 1, 0, cap);
    const int up = ChannelRun(slot, *x, *y, 0, -1, cap);
    const int down = ChannelRun(slot, *x, *y, 0, 1, cap);
    *x += (right - left) / 2;
    *y += (down - up) / 2;
}

void BuildWaterRoute(int slot)
{
    if (!IsWaterSlot(slot))
        return;
    EventSlot& s = g_EventSlots[slot];

    // The edge cell: the first side (in the kind's order) that the field
    // reached, and on it the cell of the smallest value.
    int start = 0;
    int step = 1;
    if (slot == kShipSlot) {
        // Counting down from 4 to 7 keeps start + j * step above 0, so the remainder is a valid
        // side: 5 gives sides 1, 0, 3, 2.
        start = PlatRand() % 4 + 4;
        step = -1;
    } else if (slot == kWhaleSlot) {
        start = PlatRand() % 4;
    }
    int side = -1;
    int best = -1;
    for (int j = 0; j < 4 && side < 0; ++j) {
        const int candidate = (start + j * step) % 4;
        int bestValue = 0;
        for (int i = 0; i < kWaterFieldSide; ++i) {
            const int v = EdgeValue(slot, candidate, i);
            if (v >= 2 && (best < 0 || v < bestValue)) {
                bestValue = v;
                best = i;
            }
        }
        if (best >= 0)
            side = candidate;
    }
    if (side < 0) {
        s.HarbourState = kHarbourNoPort;
        MakeWaterSlotInactive(s);
        return;
    }

    // The lane: a fraction along the run of reached edge cells.
    int lo = best;
    while (lo > 0 && EdgeValue(slot, side, lo - 1) >= 2)
        --lo;
    int hi = best;
    while (hi < kWaterFieldSide - 1 && EdgeValue(slot, side, hi + 1) >= 2)
        ++hi;
    // With reached cells 40 to 120 and a lane of 2 eighths the entry is cell 60. The run has no
    // gaps, so the trace starts on a reached cell.
    const int entry = lo + (hi - lo) * kWaterCraftKinds[slot].LaneEighths / 8;
    int px = 0, py = 0;
    EdgeCell(side, entry, &px, &py);
    int k = 0;
    SetWaypoint(slot, k, px, py);

    // Down the field to the start cell.
    const int sx = s.HarbourStart[0];
    const int sy = s.HarbourStart[1];
    while (k < kWaterRouteLastTraceWaypoint) {
        int qx = px, qy = py;
        // The probe walks a copy of the position up to 12 steps ahead. If the start cell is within
        // 7 steps, the trace goes straight to it; at 8 to 12 it takes half, so 8 splits into 4 and
        // about 4 rather than 5 and a short rest. Otherwise it moves 5 steps, some 150 over 30
        // waypoints.
        int steps = 5;
        for (int n = 1; n <= kWaterRouteProbeSteps; ++n) {
            DescendStep(slot, &qx, &qy);
            if (qx == sx && qy == sy) {
                steps = n > 7 ? n / 2 : n;
                break;
            }
        }
        for (int n = 0; n < steps && !(px == sx && py == sy); ++n)
            DescendStep(slot, &px, &py);
        // Arrival is tested before centring, which could otherwise shift the position off the
        // harbour cell.
        if (px == sx && py == sy)
            break;
        CentreInChannel(slot, &px, &py);
        SetWaypoint(slot, ++k, px, py);
    }
    // Reached when the path is too long for the waypoints or the trace sticks on a cell without a
    // lower neighbour.
    if (!(px == sx && py == sy)) {
        s.HarbourState = kHarbourNoPort;
        MakeWaterSlotInactive(s);
        return;
    }
    SetWaypoint(slot, ++k, sx, sy);

    s.Speed = kEventKinds[slot].Speed;
    s.RouteMode = 0;
    s.Active = 1;
    s.FadeLevel = 0.0f;
    s.FadingOut = 0;
    s.FadingIn = 1;
    s.T = 0.0f;
    s.SegmentCounter = 0;
    s.WaitState = 0;
    s.TurnState = 0;
    s.Direction = 1;
    s.HarbourState = kHarbourSailing;
    ClearRoutePiers(slot);
}
