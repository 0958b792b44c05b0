/*
 * Keeps the 14 ambient-event records and the constants of each kind, and decides whether saved
 * bytes may become such records. The slot number is the key throughout: it picks the record, its
 * row in the kind table and its class of craft. The reset and setter functions write the shared
 * records in place and ignore slot numbers outside their range. The load check works on local
 * copies, so a refusal leaves the shared records untouched.
 */
#include "sim/EventSlot.h"

#include "sim/EventRoute.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>

// Zero-filled at program start, which is not the reset state: ResetEventSlot puts the position at
// -1 and S at 1.
EventSlot g_EventSlots[kEventSlotCount] = {};
EventSchedulingWords g_EventSchedulingWords = {};

// Rows are found by slot number, so their order must follow EventSlotKind; ResetEventSlot takes
// the cruise altitude from here, for example 180 for slot 6.
const EventKindProperties kEventKinds[kEventSlotCount] = {
    // length, width, height, keel, base altitude, speed, wait, look-ahead, sidestep
    {90.0f, 22.0f, 24.5f, 2.0f, 35.5f, 50.0f, 240.0f, 65.0f, 19.0f},  // ship
    {40.0f, 40.0f, 8.0f, 7.0f, 32.0f, 40.0f, 240.0f, 65.0f, 19.0f},   // whale
    {40.0f, 10.0f, 12.0f, 2.0f, 40.0f, 80.0f, 240.0f, 65.0f, 19.0f},  // freighter 0
    {40.0f, 10.0f, 12.0f, 2.0f, 40.0f, 80.0f, 240.0f, 65.0f, 19.0f},  // freighter 1
    {40.0f, 10.0f, 12.0f, 2.0f, 40.0f, 80.0f, 240.0f, 65.0f, 19.0f},  // freighter 2
    {40.0f, 10.0f, 12.0f, 2.0f, 40.0f, 80.0f, 240.0f, 65.0f, 19.0f},  // freighter 3
    {50.0f, 20.0f, 20.0f, 10.0f, 180.0f, 60.0f, 240.0f, 100.0f, 19.0f}, // airship
    {20.0f, 20.0f, 20.0f, 10.0f, 160.0f, 100.0f, 240.0f, 100.0f, 19.0f}, // helicopter
    {20.0f, 20.0f, 20.0f, 10.0f, 140.0f, 50.0f, 240.0f, 100.0f, 19.0f}, // seagull
    {80.0f, 60.0f, 20.0f, 10.0f, 44.8f, 250.0f, 240.0f, 100.0f, 19.0f}, // jet
    {20.0f, 20.0f, 20.0f, 10.0f, 200.0f, 80.0f, 240.0f, 100.0f, 19.0f}, // sleigh
    {40.0f, 40.0f, 40.0f, 20.0f, 220.0f, 140.0f, 240.0f, 100.0f, 19.0f}, // UFO
    {30.0f, 10.0f, 20.0f, 0.0f, 40.5f, 60.0f, 240.0f, 0.0f, 0.0f},    // unused
    {20.0f, 20.0f, 20.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},        // marker arrows
};

bool IsEventWaterCraft(int slot) { return slot == kEventShip || (slot >= kEventFreighter0 && slot <= kEventFreighter3); }

bool IsEventAircraft(int slot) { return slot >= kEventAirShip && slot <= kEventUfo; }

void ResetEventSlot(int slot)
{
    if (slot < 0 || slot >= kEventSlotCount)
        return;
    EventSlot& s = g_EventSlots[slot];
    s.Active = 0;
    s.RouteMode = 0;
    s.HarbourState = 0;
    std::fill(std::begin(s.Position), std::end(s.Position), -1.0f);
    s.WaypointCount = 0;
    s.Heading = s.Pitch = s.Roll = 0.0f;
    s.Speed = 0.0f;
    s.T = 0.0f;
    s.S = 1.0f;
    std::fill(std::begin(s.PrevPosition), std::end(s.PrevPosition), 0.0f);
    s.Reserved04C[0] = s.Reserved04C[1] = 0.0f;
    s.WaitState = 0;
    s.TurnState = 0;
    s.Direction = 0;
    s.SegmentCounter = 0;
    s.SoundCue = 0;
    std::fill(std::begin(s.TurnHistory), std::end(s.TurnHistory), 0.0f);
    s.CruiseAltitude = kEventKinds[slot].BaseAltitude;
}

void ClearEventSlotActivity(int slot)
{
    // The bound takes in slot 1, the whale, which IsEventWaterCraft leaves out.
    if (slot < 0 || slot > kEventFreighter3)
        return;
    g_EventSlots[slot].HarbourState = 0;
}

void SetEventDailyRoll(int slot, int roll)
{
    if (slot < 0 || slot >= kEventSlotCount)
        return;
    g_EventSlots[slot].DailyRoll = roll;
}

bool IsEventSectionDataSound(const uint8_t* slotBytes, const uint8_t* schedulingBytes)
{
    if (!slotBytes || !schedulingBytes)
        return false;
    EventSlot slots[kEventSlotCount];
    // Copying gives properly aligned records whatever the alignment of the save bytes.
    std::memcpy(slots, slotBytes, sizeof(slots));
    for (int i = 0; i < kEventSlotCount; ++i) {
        const EventSlot& s = slots[i];
        if (s.ObstacleSlot < -1 || s.ObstacleSlot >= kEventSlotCount)
            return false;
        if (s.WaypointCount < 0 || s.WaypointCount > kEventRouteWaypoints)
            return false;
        // The next waypoint to pass: at most one past the last.
        if (s.SegmentCounter < 0 || s.SegmentCounter > kEventRouteWaypoints + 1)
            return false;
        if (s.TurnState < 0 || s.TurnState > 2 || s.WaitState < 0 || s.WaitState > 2)
            return false;
        // The harbour fields are tested for slots 0..5 only, so odd values there in slots 6..13 do
        // not cause a refusal.
        if (i <= kEventFreighter3 &&
            (s.HarbourState < 0 || s.HarbourState > 3 || s.HarbourIndex < 0 || s.HarbourIndex > 3))
            return false;
    }
    EventSchedulingWords words;
    std::memcpy(&words, schedulingBytes, sizeof(words));
    for (int p = 0; p < 4; ++p) {
        // The y and direction of a free entry are not tested: a cleared entry of -1s passes, while
        // x 12 with direction -1 is refused.
        if (words.Ports.X[p] < 1)
            continue;
        if (words.Ports.X[p] > 255 || words.Ports.Y[p] < 0 || words.Ports.Y[p] > 255 || words.Ports.Direction[p] < 0 ||
            words.Ports.Direction[p] > 3)
            return false;
    }
    return true;
}
