/*
 * Starts ambient events by date and hour, moves them along waypoint routes and has their objects
 * drawn. UpdateEventDirector runs the scheduler first, then advances each active slot and hands
 * the result to the update and draw code of its kind. Slot state lives in g_EventSlots and
 * waypoints in the g_EventRoute arrays, both indexed by slot. Aircraft routes are built here
 * around the busiest blocks, while water craft and the jet are scheduled by their own modules. The
 * benchmark map skips the scheduler and flies what StartBenchmarkEvents set up. Nothing is drawn
 * until CreateEventWorld has made the object manager.
 */
#include "sim/EventDirector.h"

#include "Common/SoundManager.h"
#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/KeyTrack.h"
#include "core/SlotFiles.h"
#include "core/WorldPointers.h"
#include "math/MapView.h"
#include "platform/PlatRand.h"
#include "render/ParticleSystem.h"
#include "sim/SimTicks.h"
#include "sim/EventObject.h"
#include "sim/EventRoute.h"
#include "sim/JetFlight.h"
#include "sim/WaterCraft.h"
#include "trains/PointSchedule.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "world/TrackShapes.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>
#include <numbers>

namespace {

// Starts need a busiest block scoring above this.
constexpr int kDirectorMinScore = 1000;
// Replaces the route's heading for the benchmark ship, whose two waypoints coincide and so give no
// direction of travel.
constexpr float kBenchmarkShipHeading = 1.3707963f;
constexpr int kKeyTrackSequenceBytes = 4096;
constexpr int kKeyTrackRecordBytes = 128;
constexpr int kHelicopterKeySequence = 9;
constexpr uint32_t kSelectedTrainArrowTint = 0xFF80EEEE;
constexpr uint32_t kPointArrowTint = 0xFFEEEE80;
constexpr int kSantaMusic = 21;

struct DirectorPoint {
    float X = 0.0f, Y = 0.0f, H = 0.0f;
};

bool IsBenchmarkMap() { return g_CurrentSlot == kBenchmarkSlot; }

bool AnyActive(std::initializer_list<int> slots)
{
    return std::any_of(slots.begin(), slots.end(), [](int s) { return g_EventSlots[s].Active != 0; });
}

// The routes lie one after another in flat arrays. The index is not checked, so k must stay below
// kEventRouteStride or the write lands in the next route.
void SetWaypoint(int route, int k, float x, float y, float h)
{
    const int i = route * kEventRouteStride + k;
    g_EventRouteX[i] = x;
    g_EventRouteY[i] = y;
    g_EventRouteH[i] = h;
}

// Only the waypoints that CountRouteWaypoints reports are changed, so the X and Y of the route
// must be in place before this is called.
void SetRouteHeights(int route, float h)
{
    const int n = CountRouteWaypoints(route);
    for (int k = 0; k < n; ++k)
        g_EventRouteH[route * kEventRouteStride + k] = h;
}

// Only X and Y of the given point matter; the height of the result comes from PickEdgeEntryPoint.
DirectorPoint EdgePoint(const DirectorPoint& p)
{
    DirectorPoint e;
    PickEdgeEntryPoint(p.X, p.Y, e.X, e.Y, e.H);
    return e;
}

// Two picks of one kind apart by at least 100 on each axis.
void SpreadApart(float& a, float& b)
{
    // The larger value moves up, and on a tie a does: 500 and 540 become 500 and 600, while 500
    // and 500 become 600 and 500.
    if (std::fabs(a - b) < 100.0f) {
        if (a >= b)
            a = b + 100.0f;
        else
            b = a + 100.0f;
    }
}

// The airship's and the helicopter's route between two busy blocks; false
// when either scores too little.
bool BuildTwoBlockRoute(int slot, int typeP, int typeQ)
{
    DirectorPoint p, q;
    const int scoreP = PickBusiestBlock(typeP, p.X, p.Y);
    const int scoreQ = PickBusiestBlock(typeQ, q.X, q.Y);
    if (scoreP <= kDirectorMinScore || scoreQ <= kDirectorMinScore)
        return false;
    DirectorPoint a = p, b = q;
    // Either block can come first, so the flight direction varies between starts.
    if (PlatRand() % 2 == 0)
        std::swap(a, b);
    SpreadApart(a.X, b.X);
    SpreadApart(a.Y, b.Y);
    const float base = kEventKinds[slot].BaseAltitude;
    // The first and last waypoints start as copies of the two blocks and then have one coordinate
    // moved to -60, so the craft comes in and leaves parallel to an axis. With a = (900, 700) and
    // b = (1500, 1200), case 1 gives (-60, 700), (900, 700), (1500, 1200), (1500, -60).
    DirectorPoint w[4] = {a, a, b, b};
    switch (PlatRand() % 4) {
    case 0: w[0].X = -60.0f, w[3].X = -60.0f; break;
    case 1: w[0].X = -60.0f, w[3].Y = -60.0f; break;
    case 2: w[0].Y = -60.0f, w[3].X = -60.0f; break;
    default: w[0].Y = -60.0f, w[3].Y = -60.0f; break;
    }
    // These heights are provisional: StartAircraft replaces them with one cruise altitude once the
    // route stands.
    for (int k = 0; k < 4; ++k)
        SetWaypoint(slot, k, w[k].X, w[k].Y, base);
    return true;
}

bool BuildSeagullRoute(int slot)
{
    float x = 0.0f, y = 0.0f;
    if (PickBusiestBlock(3, x, y) <= kDirectorMinScore)
        return false;
    PickBusiestBlock(3, x, y);
    // The offset runs from -60 to 59, so the lane passes close to the busy block but not always
    // over it.
    const float lane = x + static_cast<float>(PlatRand() % 120 - 60);
    const float base = kEventKinds[slot].BaseAltitude;
    // IsEventDue allows March and September only, so the spring flight goes from low to high Y and
    // the autumn flight the other way.
    const bool northward = GameDate.Month < 7;
    SetWaypoint(slot, 0, lane, northward ? -60.0f : 5180.0f, base);
    SetWaypoint(slot, 1, lane, northward ? 5180.0f : -60.0f, base);
    return true;
}

void PlaySantaMusic()
{
    // While one of these windows is open the current music is left alone; the sleigh still flies,
    // since its slot is already active.
    if (WindowOpenViaHook(kNoFundsWindow) || WindowOpenViaHook(kAchievementWindow) ||
        WindowOpenViaHook(kTrillionWindow))
        return;
    CSoundManager& sound = GetSoundManager();
    sound.FadeOutBgm();
    sound.PlayBgm(kSantaMusic, 1);
    sound.RequestBgmStop();
}

// The sleigh enters at an edge, passes the point the player is looking at, turns at a corner,
// reaches a busy block and leaves at an edge. The pick into first serves the score test alone; the
// route uses the later pick b.
bool BuildSantaRoute(int slot)
{
    DirectorPoint first, v, b;
    if (PickBusiestBlock(2, first.X, first.Y) <= kDirectorMinScore)
        return false;
    ViewFocusPoint(v.X, v.Y, v.H);
    const DirectorPoint e0 = EdgePoint(v);
    PickBusiestBlock(2, b.X, b.Y);
    b.H = kEventKinds[slot].BaseAltitude;
    // The corner takes one coordinate from each point, so both legs between them run parallel to
    // an axis. With v = (1000, 2000) and b = (3000, 2600) it is (3000, 2000) or (1000, 2600).
    DirectorPoint c = PlatRand() % 2 == 0 ? DirectorPoint{b.X, v.Y, b.H} : DirectorPoint{v.X, b.Y, b.H};
    const DirectorPoint e1 = EdgePoint(b);
    const DirectorPoint w[5] = {e0, v, c, b, e1};
    for (int k = 0; k < 5; ++k)
        SetWaypoint(slot, k, w[k].X, w[k].Y, w[k].H);
    return true;
}

// The same shape as the sleigh's route in the opposite order: the busy block comes first and the
// player's view focus second.
bool BuildUfoRoute(int slot)
{
    DirectorPoint first, v, b;
    if (PickBusiestBlock(3, first.X, first.Y) <= kDirectorMinScore)
        return false;
    PickBusiestBlock(3, b.X, b.Y);
    b.H = kEventKinds[slot].BaseAltitude;
    ViewFocusPoint(v.X, v.Y, v.H);
    DirectorPoint c = PlatRand() % 2 == 0 ? DirectorPoint{v.X, b.Y, b.H} : DirectorPoint{b.X, v.Y, b.H};
    // Braced initialisers are evaluated from left to right, so the entry edge is picked before the
    // exit edge.
    const DirectorPoint w[5] = {EdgePoint(b), b, c, v, EdgePoint(v)};
    for (int k = 0; k < 5; ++k)
        SetWaypoint(slot, k, w[k].X, w[k].Y, w[k].H);
    return true;
}

void StartAircraft(int slot)
{
    ResetEventSlot(slot);
    ResetEventRoute(slot);
    bool built = false;
    switch (slot) {
    case kEventAirShip: built = BuildTwoBlockRoute(slot, 0, 2); break;
    case kEventHelicopter: built = BuildTwoBlockRoute(slot, 3, 1); break;
    case kEventSeagull: built = BuildSeagullRoute(slot); break;
    case kEventSanta: built = BuildSantaRoute(slot); break;
    case kEventUfo: built = BuildUfoRoute(slot); break;
    default: break;
    }
    // A failed build returns before Active is set, so ScheduleEvents can try again on a later pass
    // while the event is still due.
    if (!built)
        return;
    EventSlot& s = g_EventSlots[slot];
    // The obstacle height is measured along the finished route, so this has to follow the builder.
    // With a highest obstacle of 90 the whole route is set to 110.
    const float cruise = MaxRouteObstacleHeight(slot) + 20.0f;
    s.CruiseAltitude = cruise;
    SetRouteHeights(slot, cruise);
    s.T = 0.0f;
    s.RouteMode = 0;
    s.Active = 1;
    s.SoundCue = 1;
    s.Speed = kEventKinds[slot].Speed;
    if (slot == kEventSanta || slot == kEventUfo) {
        s.FadingIn = 1;
        s.FadingOut = 0;
        s.FadeLevel = 0.0f;
    }
    if (slot == kEventSanta)
        PlaySantaMusic();
}

void DrawCraftPose(int slot, const CraftPose& pose)
{
    CEventObjectManeger* objects = g_pEventObjectManeger;
    if (!objects || !pose.Visible)
        return;
    if (slot == kEventShip) {
        objects->DrawShipAt(pose.X, pose.Y, pose.Height, pose.Heading, pose.Pitch, pose.Roll, pose.Opacity);
    } else if (slot == kEventWhale) {
        objects->DrawWhaleAt(pose.X, pose.Y, pose.Height, pose.Heading, pose.Pitch, pose.Roll, pose.Opacity);
    } else if (slot == kEventJet) {
        // A negative variant leaves the jet on the model it was last given.
        if (pose.Variant >= 0)
            objects->SetJetVariant(pose.Variant);
        objects->DrawJetAt(pose.X, pose.Y, pose.Height, pose.Heading, pose.Pitch, pose.Roll, pose.Opacity);
    } else {
        // Whatever is not the ship, the whale or the jet is taken for a freighter, so callers may
        // pass only water craft and the jet. The load goes in before the draw call because the
        // object is drawn at once.
        const int f = slot - kEventFreighter0;
        const int32_t* c = g_EventSlots[slot].Containers;
        objects->SetFreighterLoad(f, c[0], c[1], c[2], c[3]);
        objects->DrawFreighterAt(f, pose.X, pose.Y, pose.Height, pose.Heading, pose.Pitch, pose.Roll, pose.Opacity);
    }
}

// Flights end at the end of their route; until then the altitude follows the
// obstacles below the route and the object is drawn.
void UpdateAircraft(int slot, float m, float x, float y, float heading, float pitch, float roll)
{
    EventSlot& s = g_EventSlots[slot];
    if (s.T >= s.S) {
        ResetEventSlot(slot);
        s.T = 0.0f;
        s.Active = 0;
        s.SoundCue = 0;
        return;
    }
    // The first waypoint stands for the whole route, since SetRouteHeights keeps all its heights
    // equal.
    float c = g_EventRouteH[slot * kEventRouteStride];
    const float a = MaxRouteObstacleHeight(slot) + 20.0f;
    s.CruiseAltitude = a;
    // The altitude closes in on the target gradually, climbing faster than it sinks, and the
    // clamps keep it from overshooting. For m = 3 it climbs by 1 or sinks by 0.75, but from 100
    // towards 100.5 it stops at 100.5. After a climb the second test cannot fire, because the
    // result is at most the target.
    if (a > c)
        c = std::min(c + m / 3.0f, a);
    if (a < c)
        c = std::max(c - m * 0.25f, a);
    SetRouteHeights(slot, c);
    // The copy is taken before ApplySidestep, so it holds the position from before any sidestep.
    // The sleigh skips the sidestep and keeps to its route.
    std::copy(std::begin(s.Position), std::end(s.Position), s.PositionCopy);
    if (slot != kEventSanta)
        ApplySidestep(slot, heading, x, y);
    // The negated comparison also stops on a NaN, for which a plain "less or equal" test would be
    // false.
    if (!(s.T > 0.001f) || !g_pEventObjectManeger)
        return;
    CEventObjectManeger& objects = *g_pEventObjectManeger;
    const float h = s.Position[2];
    switch (slot) {
    case kEventAirShip: objects.DrawAirShipAt(x, y, h, heading, pitch, roll); break;
    case kEventHelicopter: objects.DrawHelicopterAt(x, y, h, heading, pitch, roll, 1.0f); break;
    case kEventSeagull: objects.DrawKamomeAt(x, y, h, heading, pitch, roll, 1.0f); break;
    case kEventSanta: objects.DrawSantaAt(x, y, h, heading, pitch, roll, 1.0f); break;
    default: objects.DrawUfoAt(x, y, h, heading, pitch, roll, 1.0f); break;
    }
}

void DrawSelectedTrainArrow(CEventObjectManeger& objects)
{
    const int train = g_SelectedTrain;
    // The selection may be out of range or name a train that is unused or not on the map; the
    // range tests come first because the index is used right after them.
    if (!g_pTrainOperation || train < 0 || train >= kTrainCount || !g_pTrainOperation->IsTrainSlotUsed(train) ||
        !g_pTrainOperation->placed[train])
        return;
    TrainCameraPose pose;
    if (!GetCarCameraPose(train, GetTrainLeadCarIndex(train), &pose))
        return;
    // The arrow hovers 10 above the lead car. Its heading is half a turn minus the camera yaw, so
    // a yaw of 0 gives pi.
    objects.DrawArrowAt(pose.X, pose.Y, pose.Z + 10.0f, std::numbers::pi_v<float> - pose.Yaw, pose.Pitch, 0.0f,
                        kSelectedTrainArrowTint);
}

// A train outside the table counts as having no minutes, which makes DrawPointArrows use side 0
// for it.
bool TrainRowHasMinute(const DiagramRecord& record, int train)
{
    if (train < 0 || train >= kDiagramTrainRows)
        return false;
    const uint8_t* row = record.Rows[train];
    return std::any_of(row, row + kDiagramRowBytes, [](uint8_t b) { return b != 0; });
}

void DrawPointArrows(CEventObjectManeger& objects)
{
    if (!g_pDiagramRecords)
        return;
    const bool every = GetOptionFlag(kOptionAllPointArrows) != 0;
    int cx = -1, cy = -1, cl = -1;
    // The cursor cell is needed only when the option for all arrows is off; then just the records
    // on that cell and level get an arrow.
    if (!every)
        GetCursorCellWithTargetLevel(&cx, &cy, &cl);
    for (int i = 0; i < kDiagramPoolSize; ++i) {
        const DiagramRecord& r = g_pDiagramRecords[i];
        if (!(r.Flags & kDiagramInUse))
            continue;
        if (!every && !(static_cast<int>(r.X) == cx && static_cast<int>(r.Y) == cy && static_cast<int>(r.Level) == cl))
            continue;
        const int side = TrainRowHasMinute(r, g_SelectedTrain) ? 1 : 0;
        const int h = GetJoinTrackHeading(r.PieceKind, side);
        // Track headings count 64 steps to a full turn, so 16 becomes pi / 2. Cells and levels are
        // 20 units apart: X = 10 lies at 200, and level 1 puts the arrow at height 30.
        const float heading = 2.0f * std::numbers::pi_v<float> * static_cast<float>(h) / 64.0f;
        objects.DrawArrowAt(20.0f * static_cast<float>(r.X), 20.0f * static_cast<float>(r.Y),
                            20.0f * static_cast<float>(r.Level) + 10.0f, heading, 0.0f, 0.0f, kPointArrowTint);
    }
}

void UpdateArrows()
{
    if (!g_pEventObjectManeger)
        return;
    CEventObjectManeger& objects = *g_pEventObjectManeger;
    // Without the hook the mode counts as 0, which allows the train arrow. Mode 2 hides the train
    // arrow only; the point arrows below do not depend on it.
    const int viewMode = g_GameHooks.GetCameraMode ? g_GameHooks.GetCameraMode() : 0;
    if (viewMode != 2 && (WindowOpenViaHook(kTrainWindow) || WindowOpenViaHook(kDiagramWindow) ||
                          WindowOpenViaHook(kPointSettingsWindow) || WindowOpenViaHook(kStationSettingsWindow)))
        DrawSelectedTrainArrow(objects);
    if ((WindowOpenViaHook(kPointSettingsWindow) || WindowOpenViaHook(kPointWizardWindow)) &&
        GetOptionFlag(kOptionPointArrows) != 0)
        DrawPointArrows(objects);
}

} // namespace

float EventFrameMinutes(int64_t frameDeltaMs)
{
    // Milliseconds become minutes in double precision before narrowing: 90,000 ms gives 1.5.
    return static_cast<float>(static_cast<double>(frameDeltaMs) / 1000.0 / 60.0);
}

int IsEventDue(int slot)
{
    if (slot < 0 || slot > kEventUfo)
        return 0;
    // Map construction mode holds back the aircraft only. The water craft still get their answer
    // by date, because UpdateEventDirector passes it to UpdateWaterCraft in that mode too.
    const bool construction = IsMapConstructionModeOn();
    if (construction && (slot == kEventAirShip || slot == kEventHelicopter || slot == kEventSeagull ||
                         slot == kEventSanta || slot == kEventUfo))
        return 0;
    const GameDateRecord& d = GameDate;
    switch (slot) {
    case kEventShip: return d.DayOff && d.Hour == 0;
    case kEventWhale: return (d.Month % 2 == 1 && d.Month <= 11) && d.Hour == 4;
    case 2: return d.Hour == 3;
    case 3: return d.Hour == 9;
    case 4: return d.Hour == 15;
    case 5: return d.Hour == 21;
    case kEventAirShip:
        // The airship, the helicopter and the UFO each wait while another of the three is active.
        // StartAircraft sets Active at once and the slots are scheduled in rising order, so when a
        // day off falls on weekday 1, 3 or 5 the airship gets the first chance.
        return !AnyActive({7, 8, 10, 11}) && d.Month != 12 && (d.DayOff || d.Weekday == 2 || d.Weekday == 4);
    case kEventHelicopter:
        return !AnyActive({6, 8, 10, 11}) && d.Month != 12 && (d.Weekday == 1 || d.Weekday == 3 || d.Weekday == 5);
    case kEventSeagull: return (d.Month == 3 || d.Month == 9) && d.Hour == 0;
    // The jet has no date condition; ScheduleEvents calls ScheduleJet without asking here.
    case kEventJet: return 1;
    case kEventSanta: return d.Month == 12 && d.Day == 24 && d.Hour >= 18;
    default: // UFO
        // The roll's tens digit picks the days: a roll of 37 gives 3, so the UFO is due on the
        // 3rd, 13th and 23rd. A roll of 100 or more matches no day.
        return !AnyActive({6, 7, 8, 10}) && d.Month != 12 && d.Day % 10 == g_EventSlots[kEventUfo].DailyRoll / 10;
    }
}

void ScheduleEvents()
{
    if (IsBenchmarkMap())
        return;
    for (int slot = 0; slot < kEventSlotCount; ++slot) {
        EventSlot& s = g_EventSlots[slot];
        // Water craft are told on each pass whether they are due, even while active; aircraft are
        // asked only while their slot is idle.
        if (slot <= kEventFreighter3) {
            ScheduleWaterCraft(slot, IsEventDue(slot));
        } else if (slot == kEventJet) {
            ScheduleJet(slot);
        } else if (slot == kEventUnused) {
            s.Active = 0;
            s.SoundCue = 0;
        } else if (slot == kEventArrows) {
            s.Active = 1;
        } else if (!s.Active && IsEventDue(slot)) {
            StartAircraft(slot);
        }
    }
}

void UpdateEventDirector()
{
    if (!IsMapConstructionModeOn())
        ScheduleEvents();
    // Repeated here because ScheduleEvents is not called in map construction mode, where the
    // arrows must still be updated.
    g_EventSlots[kEventArrows].Active = 1;
    // The game time of the frame (the clamped real frame time would move
    // the craft 1,800 times too slowly at the normal time speed).
    const float m = EventFrameMinutes(g_GameClock.FrameDelta);
    CEventObjectManeger* objects = g_pEventObjectManeger;

    // The benchmark flights bypass UpdateAircraft, so they are not ended, sidestepped or raised
    // over obstacles. The slots advance even without an object manager; only the drawing is left
    // out.
    if (IsBenchmarkMap()) {
        for (int slot = 0; slot <= kEventHelicopter; ++slot) {
            EventSlot& s = g_EventSlots[slot];
            if (!s.Active)
                continue;
            float x = 0, y = 0, h = 0, heading = 0, pitch = 0, roll = 0;
            AdvanceEventSlot(slot, s.RouteMode, m, x, y, h, heading, pitch, roll);
            if (!objects)
                continue;
            if (slot == kEventShip)
                objects->DrawShipAt(x, y, h, kBenchmarkShipHeading, pitch, roll, 1.0f);
            else if (slot == kEventAirShip)
                objects->DrawAirShipAt(x, y, h, heading, pitch, roll);
            else if (slot == kEventHelicopter)
                objects->DrawHelicopterAt(x, y, h, heading, pitch, roll, 1.0f);
        }
    } else {
        for (int slot = 0; slot < kEventSlotCount; ++slot) {
            EventSlot& s = g_EventSlots[slot];
            if (!s.Active)
                continue;
            float x = 0, y = 0, h = 0, heading = 0, pitch = 0, roll = 0;
            // The slot advances before its kind's update, so that update works with this frame's
            // pose. Water craft and the jet take only the roll from here and fill a CraftPose of
            // their own.
            AdvanceEventSlot(slot, s.RouteMode, m, x, y, h, heading, pitch, roll);
            if (slot <= kEventFreighter3) {
                CraftPose pose;
                UpdateWaterCraft(slot, m, roll, IsEventDue(slot), &pose);
                DrawCraftPose(slot, pose);
            } else if (slot == kEventJet) {
                CraftPose pose;
                UpdateJetFlight(slot, m, roll, &pose);
                DrawCraftPose(slot, pose);
            } else if (slot == kEventArrows) {
                UpdateArrows();
            } else if (IsEventAircraft(slot)) {
                UpdateAircraft(slot, m, x, y, heading, pitch, roll);
            }
        }
    }

    // Sound cues of the craft that set off this frame.
    for (int slot : {0, 1, 2, 3, 4, 5, 8}) {
        EventSlot& s = g_EventSlots[slot];
        if (s.Active && s.SoundCue)
            s.SoundCue = 0;
    }
}

void StartBenchmarkEvents()
{
    if (!IsBenchmarkMap())
        return;
    for (int slot = 0; slot < kEventSlotCount; ++slot) {
        // Every slot is cleared first, so no event from an earlier map runs on beside the three
        // started below.
        ResetEventSlot(slot);
        ResetEventRoute(slot);
    }

    // The airship circles a block of the city.
    EventSlot& airship = g_EventSlots[kEventAirShip];
    airship.RouteMode = 1;
    SetWaypoint(kEventAirShip, 0, 3600.0f, 3080.0f, 180.0f);
    SetWaypoint(kEventAirShip, 1, 3600.0f, 3440.0f, 180.0f);
    SetWaypoint(kEventAirShip, 2, 3420.0f, 3440.0f, 180.0f);
    SetWaypoint(kEventAirShip, 3, 3420.0f, 3080.0f, 180.0f);
    airship.T = -0.4f;
    airship.Speed = 20.0f;
    airship.Active = 1;

    // The helicopter flies the key track's records from sequence 9 on.
    EventSlot& helicopter = g_EventSlots[kEventHelicopter];
    helicopter.RouteMode = 1;
    // Sequence 9 begins at byte 9 x 4096 = 36,864, and record k lies 128 x k bytes further on. The
    // first 12 bytes of a record are copied as x, y and height; memcpy makes no demand on the
    // alignment of the table.
    const size_t start = static_cast<size_t>(kHelicopterKeySequence) * kKeyTrackSequenceBytes;
    for (int k = 0; k < kEventRouteWaypoints; ++k) {
        float xyz[3];
        std::memcpy(xyz, g_KeyTrack + start + static_cast<size_t>(k) * kKeyTrackRecordBytes, sizeof(xyz));
        SetWaypoint(kEventHelicopter, k, xyz[0], xyz[1], xyz[2]);
    }
    helicopter.T = 2.5f;
    helicopter.Speed = 44.0f;
    helicopter.Active = 1;

    // The ship lies at anchor.
    EventSlot& ship = g_EventSlots[kEventShip];
    ship.RouteMode = 0;
    SetWaypoint(kEventShip, 0, 2960.0f, 3460.0f, 35.5f);
    SetWaypoint(kEventShip, 1, 2960.0f, 3460.0f, 35.5f);
    float heading = 0.0f, pitch = 0.0f, t = 0.0f;
    // Gives the slot a valid position before its first update. The heading, pitch and t returned
    // here are dropped, and the next line sets the slot's own values to zero.
    EvaluateRoute(0, kEventShip, 0.0f, ship.Position[0], ship.Position[1], ship.Position[2], heading, pitch, t);
    ship.Heading = ship.Pitch = ship.T = ship.Speed = 0.0f;
    ship.Active = 1;
}

namespace {

int EventSparkleSource(SparkleSourceState* source)
{
    const EventSlot& s = g_EventSlots[kEventSanta];
    *source = SparkleSourceState{};
    // The source has been cleared by now, so a caller that ignores the result still sees an
    // inactive source and no stale positions.
    if (s.Active != 1)
        return 0;
    source->Active = 1;
    std::copy(std::begin(s.Position), std::end(s.Position), source->Position);
    std::copy(std::begin(s.PrevPosition), std::end(s.PrevPosition), source->PreviousPosition);
    source->Factors[0] = s.Speed;
    source->Factors[1] = s.Throttle;
    source->Factors[2] = s.TurnFactor;
    return 1;
}

} // namespace

void CreateEventWorld()
{
    // Deleting first lets this be called again without leaking the old manager; for a null pointer
    // the delete does nothing.
    delete g_pEventObjectManeger;
    g_pEventObjectManeger = new CEventObjectManeger();
    g_pEventObjectManeger->CreateObjects();
    g_SimTickSlots.SetEventDailyRoll = SetEventDailyRoll;
    // The construction sites' cranes are the crane event object.
    g_GameHooks.DrawConstructionCrane = DrawConstructionCrane;
    // Unlike the two slots above, which are overwritten, this hook is filled only when empty, so a
    // source installed earlier stays.
    if (!g_GameHooks.GetSparkleSource)
        g_GameHooks.GetSparkleSource = EventSparkleSource;
}

void FreeEventWorld()
{
    delete g_pEventObjectManeger;
    // A null pointer makes the director skip its drawing; the state in g_EventSlots is not touched
    // here.
    g_pEventObjectManeger = nullptr;
    ReleaseHook(g_SimTickSlots.SetEventDailyRoll, SetEventDailyRoll);
    ReleaseHook(g_GameHooks.DrawConstructionCrane, DrawConstructionCrane);
    ReleaseHook(g_GameHooks.GetSparkleSource, EventSparkleSource);
}
