#pragma once
// Track pieces: what the piece id of a track cell means.
//
// Every track cell of the structure grid names a piece id (0..254). The
// static table g_TrackPieceTable gives for each id with a record the path a
// vehicle follows through the cell, the cells the path runs off into and,
// for the pieces that hold several paths (crossings, points, ramps, bridge
// and level-crossing cells), how the path is chosen. BuildTrackPiecePaths
// computes the curved and diagonal paths once per world load and fills the
// next-piece lookup g_pNextTrackPieceTable, through which the trains read
// the path of a piece in constant time. The id classes (group and variant,
// cell counts, base and end cells, join headings) serve the track tools.
//
// Headings are 0..63 on a 64-step circle: heading h points along
// (sin(2 pi h / 64), cos(2 pi h / 64)) in grid (x, y), so 0 is +y, 16 is +x,
// 32 is -y and 48 is -x; the reverse of h is (h + 32) mod 64.
//
// Path points are given in the cell: x and y run from 0 to 32 across it and
// the height is measured above the cell's grid level in the same units (one
// grid level is kTrackLevelHeight).
//
// Ids, headings and record indices are plain ints; -1 means none. The
// predicates answer 1 or 0, and 0 for every id outside their range.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr int kTrackHeadingSteps = 64;
constexpr int kTrackPieceIdCount = 255;       // piece ids 0..254
constexpr int kTrackPathMaxPoints = 160;
constexpr int kTrackPieceRecordCount = 243;   // records with an id; the end record follows
constexpr float kTrackCellUnits = 32.0f;      // path units across a cell
constexpr float kTrackLevelHeight = 31.88f;   // path units of one grid level

// The record flags.
constexpr uint32_t kTrackCompound = 1;        // no own path: resolves to a next id
constexpr uint32_t kTrackChooseByAxis = 4;    // by the axis of the entry heading
constexpr uint32_t kTrackCrossing = 8;        // by the heading of the path
constexpr uint32_t kTrackPoint = 16;          // by the point setting

struct TrackPathPoint {
    float X;
    float Y;
    int16_t Heading;    // 0..63, the direction of travel when run forward
    int16_t Reserved;   // always 0
    float Height;       // above the cell's grid level
};
static_assert(sizeof(TrackPathPoint) == 16);

struct TrackPieceRecord {
    int32_t Id;                 // -1 in the end record
    int32_t Unused;             // 1 in the record of id 2, else 0; nothing reads it
    uint32_t Flags;             // kTrackCompound, kTrackChooseByAxis, ...
    // The cell (dx, dy, dlevel) a vehicle enters when it runs off the last
    // path point forwards, and off the first point backwards. (0, 0, 0):
    // the path goes on in the other piece of the same cell.
    int16_t ForwardExit[3];
    int16_t BackwardExit[3];
    // Simple record: start heading, end heading, reverse end heading,
    // reverse start heading. Compound record: next ids A and B, then the
    // headings of paths A and B (axis and crossing pieces), further next ids
    // or -1 (points), or 0 (single-path pieces).
    int16_t Links[4];
    // Low byte: the corner triangle the path runs in (1: corner (0, 0),
    // 2: (32, 0), 4: (0, 32), 8: (32, 32)); 0 through the cell middle.
    uint32_t CornerMask;
    int32_t PointCount;         // at most kTrackPathMaxPoints
    TrackPathPoint Points[kTrackPathMaxPoints]; // from the start end to the finish end
};
static_assert(sizeof(TrackPieceRecord) == 2600);
static_assert(offsetof(TrackPieceRecord, Flags) == 8);
static_assert(offsetof(TrackPieceRecord, ForwardExit) == 12);
static_assert(offsetof(TrackPieceRecord, BackwardExit) == 18);
static_assert(offsetof(TrackPieceRecord, Links) == 24);
static_assert(offsetof(TrackPieceRecord, CornerMask) == 32);
static_assert(offsetof(TrackPieceRecord, PointCount) == 36);
static_assert(offsetof(TrackPieceRecord, Points) == 40);

// The 243 records in their fixed order (ids 0 and 2 are records 0 and 1),
// then the end record of id -1. Program data: the build step rewrites only
// the computed paths and counts.
extern std::array<TrackPieceRecord, kTrackPieceRecordCount + 1> g_TrackPieceTable;

// The next-piece lookup (6,144 bytes), allocated by the world load before
// BuildTrackPiecePaths runs and freed with the world.
struct NextTrackPieceTable {
    // Record index by piece id, -1 where the id has no record. The 256th
    // word is not written.
    int32_t RecordIndex[256];
    // Per piece id the resolved record indices: by the quarter of the entry
    // heading for the simple and axis pieces, by path A / B for crossings,
    // by the point setting for points.
    int32_t Next[kTrackPieceIdCount][4];
    int32_t Unused[260];
};
static_assert(sizeof(NextTrackPieceTable) == 6144);
static_assert(offsetof(NextTrackPieceTable, Next) == 1024);

// Computes the curve, diagonal, cut, copy and chord paths and fills
// *g_pNextTrackPieceTable. Does nothing and answers false while there is no
// lookup table; running it again gives the same result.
bool BuildTrackPiecePaths();

// Index of the record of `id` (linear search to the end record), -1 when
// there is none.
int FindTrackPieceRecord(int id);
// The record index of the simple path a vehicle follows on piece `id`,
// chosen by the entry heading's axis, the crossing heading or the point
// setting as the piece's flags say; -1 for an id without record.
int ComputeNextTrackPiece(int id, int axisHeading, int crossingHeading, int pointSetting);
// The same answer read from g_pNextTrackPieceTable in constant time; -1 for
// an id without record and while there is no lookup table.
int GetNextTrackPiece(int id, int axisHeading, int crossingHeading, int pointSetting);
// For a point piece: the record index of the first of its paths whose start
// heading or reverse end heading equals `heading` or its reverse; -1 when
// none does.
int FindConnectingTrackPiece(int id, int heading);

// 32, 37, 42, 47.
int IsBasicStraightTrack(int id);
// 42.
int IsStraightPieceK(int id);
// The base and far-end cells of the curve pieces: 8, 13, 14, 19, 20, 25, 26, 31.
int IsCurvePieceEnd(int id);
// The classed ids: 8-51, 58-62, 64-119, 123-214.
int IsTrackPieceId(int id);
// id <= 54 (used on ids from 52 to tell the level-crossing cells).
int IsPieceIdBelow55(int id);
// id <= 62.
int IsPieceIdBelow63(int id);

struct TrackPieceClass {
    int32_t Group;      // 0..10, -1 outside the classes
    int32_t Variant;
};
TrackPieceClass ClassifyTrackPiece(int id);
// The variant's base id; -1 for a group or variant outside the lists.
int TrackPieceIdFromClass(int group, int variant);

// Cells of the piece that `id` belongs to; defined for 8..214, callers use
// 1 for other ids (and so does this function).
int GetTrackPieceCellCount(int id);
// The base id of the piece whose non-base cell `id` is; -1 for base ids,
// single-cell ids and ids outside 9..214.
int GetTrackPieceBaseId(int id);
// For a base id the id of the piece's far-end cell; a member cell answers
// itself; -1 otherwise.
int GetTrackPieceEndCell(int id);

// The cells of points and crossovers where the branch joins (absolute ids).
int IsTrackJoinPiece(int id);
// The heading of the through track at a join cell; `defaultHeading` for
// any other id.
int GetTrackJoinHeading(int id, int defaultHeading);
// The join heading turned 5 steps towards the branch when `branch` is
// non-zero, 0..63; 0 for any other id.
int GetJoinTrackHeading(int id, int branch);
// The cells whose record has the point flag.
int IsPointTrackPiece(int id);
// The two headings of a diagonal crossing cell (59-62): 1 and (h1, h2);
// 0 and the outputs untouched for other ids.
int GetCrossingHeadings(int id, int* h1, int* h2);
// Within a two-cell diagonal crossing or a single slip, the id of the cell
// that carries `heading`; -1 for other ids.
int GetCrossingCellForHeading(int id, int heading);
// The corner cells of curves, points and single slips and the crossing
// cells 59 and 61.
int IsTrackPieceLinkedCell(int id);

// The offset of cell k (0 .. GetTrackPieceCellCount(head) - 1) of a
// multi-cell piece from its head cell; (0, 0) for cell 0 and for heads
// without cells beside the head. (99, 99) marks a cell that does not exist
// in that direction.
void GetTrackPieceCellOffset(int head, int k, int* dx, int* dy);
// -1 for the heads 13, 19, 25 and 31, whose cell ids count down from the
// head; else 1.
int GetTrackPartSign(int part);
