#pragma once
// The event slots: one per kind of ambient event (ship, whale, four
// freighters, airship, helicopter, seagull, jet, sleigh, UFO, an unused slot
// and the marker arrows). The 14 records are saved byte for byte in save
// section 1, so the record's layout is part of the file format.
#include <cstddef>
#include "sim/AreaStats.h"

#include <cstdint>

constexpr int kEventSlotCount = 14;
constexpr int kEventTurnHistory = 64;

// Slot numbers (the slot index is the kind).
enum EventSlotKind : int {
    kEventShip = 0,
    kEventWhale = 1,
    kEventFreighter0 = 2, // freighters 0..3 in slots 2..5
    kEventFreighter3 = 5,
    kEventAirShip = 6,
    kEventHelicopter = 7,
    kEventSeagull = 8,
    kEventJet = 9,
    kEventSanta = 10,
    kEventUfo = 11,
    kEventUnused = 12,
    kEventArrows = 13,
};

// One slot, 716 bytes, little-endian (the program runs on little-endian
// machines; the layout is checked below).
struct EventSlot {
    int32_t Active;           // 0x000 non-zero while the event runs
    int32_t RouteMode;        // 0x004 1 closed loop, 0 open route
    int32_t HarbourState;     // 0x008 water craft: 0 preparing, 1 field ready, 2 sailing, 3 no harbour
    float Position[3];        // 0x00C x, y, height
    float Heading;            // 0x018 0 along +y, positive toward +x
    float Pitch;              // 0x01C positive climbing
    float Roll;               // 0x020 bank value
    float TargetThrottle;     // 0x024
    float Throttle;           // 0x028
    float TurnFactor;         // 0x02C 0.4..1
    float Speed;              // 0x030 world units per game hour
    float T;                  // 0x034 route parameter in waypoint units
    float S;                  // 0x038 segment count 1..39
    int32_t WaypointCount;    // 0x03C 0..40
    float PrevPosition[3];    // 0x040 position before the last advance
    float Reserved04C[3];     // 0x04C
    int32_t FadingIn;         // 0x058
    int32_t FadingOut;        // 0x05C
    float FadeLevel;          // 0x060 0..1
    int32_t Blocked;          // 0x064 0 free, 1 halted, 2 slowing
    float ObstacleProbe[3];   // 0x068 probe point at the last detection
    int32_t ProbeReserved[2]; // 0x074 cleared on every advance
    int32_t ObstacleSlot;     // 0x07C -1 none
    float ObstacleDistance;   // 0x080
    float ObstacleBearing;    // 0x084
    float RelativeBearing;    // 0x088 in [-pi, pi]
    float SidestepOn;         // 0x08C 1.0 or 0
    float SidestepOffset;     // 0x090
    float Reserved094[4];     // 0x094
    int32_t HarbourStart[2];  // 0x0A4 cell x, y
    float ReversalHeading;    // 0x0AC
    float ReversalRoll;       // 0x0B0
    float LastSegmentHeading; // 0x0B4
    float LastSegmentRoll;    // 0x0B8
    int32_t TurnState;        // 0x0BC 0 none, 1 turning in, 2 turning out
    int32_t Direction;        // 0x0C0 water craft: 1 inbound
    int32_t BaseCell[2];      // 0x0C4 harbour or airport cell
    int32_t WaitState;        // 0x0CC 0 none, 1 first wait, 2 second wait
    float WaitTimer;          // 0x0D0 minutes left
    int32_t DailyRoll;        // 0x0D4 0..99
    int32_t SegmentCounter;   // 0x0D8 next waypoint to pass
    int32_t SoundCue;         // 0x0DC raised when a craft sets off
    float PositionCopy[3];    // 0x0E0 position at the end of the frame's update
    int32_t Reserved0EC[2];   // 0x0EC
    int32_t Containers[4];    // 0x0F4 freighters: 1 = container k carried
    float TurnHistory[kEventTurnHistory]; // 0x104 newest first
    int32_t HarbourIndex;     // 0x204 0..3
    float CruiseAltitude;     // 0x208
    float StuckMinutes;       // 0x20C
    uint8_t Reserved210[188]; // 0x210
};

static_assert(sizeof(EventSlot) == 716);
static_assert(offsetof(EventSlot, WaypointCount) == 0x03C);
static_assert(offsetof(EventSlot, ObstacleSlot) == 0x07C);
static_assert(offsetof(EventSlot, HarbourStart) == 0x0A4);
static_assert(offsetof(EventSlot, TurnState) == 0x0BC);
static_assert(offsetof(EventSlot, DailyRoll) == 0x0D4);
static_assert(offsetof(EventSlot, PositionCopy) == 0x0E0);
static_assert(offsetof(EventSlot, Containers) == 0x0F4);
static_assert(offsetof(EventSlot, TurnHistory) == 0x104);
static_assert(offsetof(EventSlot, HarbourIndex) == 0x204);
static_assert(offsetof(EventSlot, StuckMinutes) == 0x20C);
static_assert(offsetof(EventSlot, Reserved210) == 0x210);

extern EventSlot g_EventSlots[kEventSlotCount];

// The kind property table: one row per slot.
struct EventKindProperties {
    float Length;
    float Width;
    float Height;
    float Keel;
    float BaseAltitude; // water level, runway height or default cruise altitude
    float Speed;        // world units per game hour
    float Wait;         // minutes at the outer end of a water route
    float LookAhead;
    float Sidestep;
};
extern const EventKindProperties kEventKinds[kEventSlotCount];

// Water craft: slots 0 and 2..5 (the whale, slot 1, is neither).
bool IsEventWaterCraft(int slot);
// Aircraft: slots 6..11.
bool IsEventAircraft(int slot);

// Active, route mode and harbour state 0; position (-1, -1, -1); waypoint
// count 0; heading, pitch, roll, speed and t 0; S 1; the previous position and
// the two reserved words after it 0; wait state, turn state, direction,
// segment counter and sound cue 0; the turn history 0; the cruise altitude
// the kind's base altitude. Throttles, turn factor, fades, sidestep and wait
// timer keep their values. Slots outside 0..13 are ignored.
void ResetEventSlot(int slot);
// After a load: a water craft (slots 0..5) starts its harbour search again,
// its harbour state back to 0 (the route fields are not saved).
void ClearEventSlotActivity(int slot);
// The day step's roll (0..99) of a slot.
void SetEventDailyRoll(int slot, int roll);

// Save section 1 carries the 14 slots (10,024 bytes) in this form.
constexpr size_t kEventSlotsBytes = sizeof(EventSlot) * kEventSlotCount;
static_assert(kEventSlotsBytes == 10'024);

// The 60 scheduling words of save section 1: the port list the water craft
// are bound to (four entries as three arrays of four: cell x, cell y and the
// direction of the port's owner cell; an x below 1 marks a free entry,
// cleared entries hold -1) and three further words kept as they are.
struct EventSchedulingWords {
    PortListState Ports; // the area statistics' g_PortList
    int32_t Words[3];
};
static_assert(sizeof(EventSchedulingWords) == 60);
extern EventSchedulingWords g_EventSchedulingWords;

// Whether the event data of a section 1 can be taken: every value used as an
// index in range (harbour state 0..3 and harbour index 0..3 of the water
// craft, obstacle slot -1..13, waypoint count 0..40, turn and wait state
// 0..2 of every slot; ports in use on the map with a direction 0..3).
bool IsEventSectionDataSound(const uint8_t* slotBytes, const uint8_t* schedulingBytes);
