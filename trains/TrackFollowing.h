#pragma once
// Moving train cars along the track. A car is a rigid segment one cell long
// between two end points on the paths of the track pieces (world/
// TrackShapes.h). The front end of the lead car advances one path point per
// movement step; the lead car's rear and centre and every following car are
// replayed from the train's trail, the front end's recent positions, newest
// first. The same piece walk serves the look-ahead, which scans a few cells
// ahead for other trains, dead ends and map exits, and the rebuilding of a
// train's trail when it is laid on the track or loaded.
//
// Positions are in track units: 32 per map cell and per grid level. A car's
// `piece` and an end's piece are record indices of g_TrackPieceTable; the
// "cell piece" is the piece id found in the structure grid (32 or 37 on a
// station platform, -1 none). The functions read g_pStructMap,
// g_pStationTable and g_pTrainOperation; train indices are 0..59.
#include "trains/TrainOperation.h"

#include <cstdint>

// Result flags of one step of a car end.
constexpr uint32_t kTrackStepMoved = 0;
constexpr uint32_t kTrackStepDeadEnd = 2;
constexpr uint32_t kTrackStepPoint = 4;        // passed a scheduled point, normal branch
constexpr uint32_t kTrackStepStation = 8;      // bit: the end entered a station cell
constexpr uint32_t kTrackStepLeftMap = 0x800;  // the end left the map on a map-edge piece
constexpr uint32_t kTrackStepDiverging = 0x8004; // passed a scheduled point, diverging branch

// The forced choice at points.
constexpr int kPointBySchedule = -1;    // not forced: the point's schedule decides
constexpr int kPointDiverging = -2;     // take the diverging branch
constexpr int kPointSkipSchedule = -3;  // the normal branch, no schedule asked

// One entry of a trail (32 bytes): where the front end was after a step.
struct TrainTrailEntry {
    float x, y, z;
    int16_t reserved;
    int16_t cellPiece;  // piece id in the cell under the point
    int16_t piece;      // track piece record
    int16_t dir;        // path direction
    int16_t index;      // path point index
    int16_t pad;
    uint32_t flags;     // the step's result flags
    uint16_t zero;
    uint16_t pad2;
};
static_assert(sizeof(TrainTrailEntry) == 32);

constexpr int kTrailStepsPerCar = 32;
constexpr int kTrailEntriesPerTrain = kCarsPerTrain * kTrailStepsPerCar;
extern TrainTrailEntry g_TrainTrail[kTrainCount][kTrailEntriesPerTrain];

// One end of a car, as the piece walk moves it.
struct TrackEnd {
    int cellPiece = -1;
    float pos[3] = {};
    int piece = -1;
    int dir = 1;
    int index = 0;
};

// The car end a trail entry records.
TrackEnd TrailEntryEnd(const TrainTrailEntry& t);

// The look-ahead's answer.
constexpr int kScanClear = 0;
constexpr int kScanDeadEnd = 2;
constexpr int kScanTrain = 3;
constexpr int kScanMapExit = 4;
struct TrackScanResult {
    int kind = kScanClear;
    int distance = 0;   // cells to what was met
    int remaining = 0;  // path units left on the start piece
    int occupant = 0;   // train index + 1 of the train met
};

// Lays a car onto the piece of cell (x / 32, y / 32, level / 32) (track
// units) with the given heading: the centre on the middle point of the
// path, the ends on its first and last points for the straight headings.
void PlaceCarAtCell(TrainCar& car, int x, int y, int level, int heading);
// The same for a car whose heading is already set.
void LayCarAtCell(TrainCar& car, int x, int y, int level);

// Moves one car end by `step` path points. `train` is the train whose time
// picks the branch at scheduled points; `forced` is one of the kPoint*
// values; with `scan` non-zero no hook is told about a point. Returns the
// result flags.
uint32_t AdvanceOnTrack(int train, TrackEnd& end, int step, int forced, int scan);

// Advances the front end of the lead car one step, records it in the
// trail and replays the car's rear and centre; turns the car at a dead
// end. Returns the result flags (kTrackStepLeftMap at once when the end
// left the map).
uint32_t StepLeadCar(TrainCar& lead, int train, int carIndex);
// Car k of train `train` from the trail: its ends, centre and heading.
// Returns the flags stored with the car's first entry.
uint32_t ReplayCarFromTrail(TrainCar& car, int k, int train);
// Shifts the trail by one entry and writes `front` with `flags` as entry 0.
void PushTrailEntry(int train, uint32_t flags, const TrackEnd& front);
// Reverses the order of the used entries and negates their directions.
void ReverseTrail(int train);
// Turns a car round on its path: every direction negated, the heading the
// mean of the two ends' headings.
void ReverseCarPath(TrainCar& car);
// ReplayCarFromTrail for every car on the map.
void RefreshFollowingCars(int train);
// Rebuilds the trail of a placed train from its cars (placement, re-entry,
// loading).
void RebuildTrainTrail(TrainCar& lead, int train);
// After the point schedule of the point that the selected train's front end
// has just entered was changed (the diagram wizard's point settings): the
// front end takes that point again as the schedule now says for the train's
// time, the diverging or the normal branch. Nothing once the front end has
// left the point's cell or piece, or when the point has no schedule.
void RefreshSelectedTrainPath();
// The look-ahead over `cells` cells from the car's front end; a negative
// count scans backward from its rear end.
void ScanTrackAhead(const TrainCar& car, int train, int cells, TrackScanResult* result);
// 1 when exactly one end of the car stands on a ramp step (piece 215, or
// piece 1 with 215 one level up) and the centre is below it.
int IsCarOnRampStep(const TrainCar& car);
// Whether car k of the train is away: off the map, or not yet back during
// a re-entry.
bool IsCarAway(int train, int k);

// The car's yaw and pitch for drawing (radians).
float GetCarYaw(const TrainCar& car);
float GetCarPitch(const TrainCar& car);

// The heading of a car from the chord of its two ends (used on curve
// cells): -1 when the ends coincide and there is no chord.
int ChordHeading(const float a[3], const float b[3]);

// The piece id a train finds at cell (x, y, level) of the structure grid:
// the piece of a track cell (a continuation cell of track, a slope's lower
// cells, gives its owner's), 32 (even station directions) or 37 (odd) on a
// station's track row, -1 for anything else and off the grid.
int GetTrackCellPiece(int x, int y, int level);

// Writes `mark` (train index + 1, or 0) into the structure grid under
// every car of the train that is on the map (one level up for a car on a
// ramp step). Levels outside 0..15 are skipped.
void MarkTrainCells(int train, uint8_t mark);
