#pragma once
// The station-area development's road network: the step tables of the road
// walker, the road-following sampler and the underground malls, the shape of
// a road cell's neighbourhood (dead end, isolated cell, through road), the
// road tests the building rules use, and the seed points around a station.
//
// Everything reads g_pStructMap and the terrain of g_pMapData; cells are
// looked at on their terrain ground level. Positions off the map are
// answered, never read.
#include <cstdint>

struct StationRecord;

// One (dx, dy) step.
struct DevelopStep2 {
    int32_t Dx;
    int32_t Dy;
};

// The walker's and the malls' steps by direction 0..3.
extern const DevelopStep2 kDevelopWalkerSteps[4];
// The road-following steps by direction 0..3 (north, west, south, east).
extern const DevelopStep2 kDevelopFollowSteps[4];
// The side offsets of a mall's second line by station direction.
extern const DevelopStep2 kDevelopMallSideSteps[4];

// MatchRoadShape answers besides 0..3 (a dead end continuing in that
// road-following direction).
constexpr int kRoadShapeThrough = -1; // a through road, or no road at all
constexpr int kRoadShapeIsolated = -2;

// Whether the ground structure of (x, y) is road-linked (a road or a level
// crossing); false off the map and for a ground level of 16 or more.
bool IsRoadLinkedGround(int x, int y);
// Whether the ground structure of (x, y) has a kind a road may replace: 0..4,
// 11 or 6; with resolveOwner a continuation cell answers for its owner.
bool IsFreeForRoad(int x, int y, bool resolveOwner);

// The shape of the road network around (x, y): 0..3 a dead end whose road
// continues north, west, south or east, kRoadShapeIsolated a road cell
// without road neighbours, kRoadShapeThrough anything else.
int MatchRoadShape(int x, int y);

// Whether a through road lies beside the footprint whose far corner is (x, y)
// (width along x, depth along y), on any side or on side `side` 0..3.
bool RoadBeside(int x, int y, int width, int depth);
bool RoadOnSide(int x, int y, int side, int width, int depth);

// A road-following direction sampled along the road from (x, y) at `level`,
// starting in direction `direction`; draws rand() once when it took a step.
int FollowRoad(int direction, int x, int y, int level);

// Moves (x, y) one walker step in `direction`; false (and nothing moved)
// when that leaves the map. The new cell's ground level goes to groundLevel.
bool StepWalker(int* x, int* y, int direction, int* groundLevel);

// The cells around a station where road seeds may be laid; up to six, none
// for underground stations and rail yards. Answers the count.
constexpr int kMaxRoadSeedPoints = 6;
struct RoadSeedPoint {
    int32_t X;
    int32_t Y;
};
int GetSeedPoints(const StationRecord& station, RoadSeedPoint* points);
