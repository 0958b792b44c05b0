#pragma once
// Where a rail-laying drag may start from. A press on the map is looked at
// by BuildRailStartCandidates: a free end of track or of a station track
// offers one continuation (the cell to go on from and the heading), a
// straight with track on both sides or a cell holding a diagonal half
// offers the branch pieces (points, crossovers, single slips) that the
// following presses on the same cell step through.
//
// The candidate list and the flags below are program-wide working data of
// the rail-laying tool; nothing of it is saved.
#include <cstdint>

class CStructMap;

// One start candidate (32 bytes). A cleared entry is x, y, level -1, steps
// and heading 0, continuation heading and piece -1.
struct RailStartCandidate {
    int32_t X;               // the piece's first cell, or the cell to continue from
    int32_t Y;
    int32_t Level;
    int32_t StepX;           // from that cell to the cell after the piece
    int32_t StepY;
    int32_t Heading;         // heading after the piece (branch rows)
    int32_t ContinueHeading; // heading to go on with (continuations; 16 in branch rows)
    int32_t PieceId;         // -1 for a plain continuation
};
static_assert(sizeof(RailStartCandidate) == 32);

constexpr int kRailCandidateCapacity = 64;

// Results of BuildRailStartCandidates besides a count (>= 0).
constexpr int kRailStartCornerHalf = -1;   // a lone corner half: continue with its partner heading
constexpr int kRailStartCrossing = -2;     // a diagonal crossing cell: continue from it
constexpr int kRailStartRefused = -3;      // a station end without record or leading off the map

extern RailStartCandidate g_RailCandidates[kRailCandidateCapacity];
// Candidates before the first piece id -1; 0 when none. Non-zero means a
// segment with branch candidates is pending.
extern int32_t g_RailCandidateCount;
// What the last BuildRailStartCandidates answered.
extern int32_t g_RailCandidateResult;
// Corner mask of the start piece's path (lone corner half), else 0.
extern int32_t g_RailStartCornerMask;
// 1: take the first candidate's cell as the new start; cleared when branch
// candidates were found.
extern int32_t g_RailStartMoved;
// 1 after a press that may commit with the next press.
extern int32_t g_RailPressedAtStart;

// One branch row relative to the start cell: the candidate is
// (x + Dx, y + Dy, level + DLevel), step (Ex - Dx, Ey - Dy), Heading, PieceId.
struct RailBranchRow {
    int32_t Dx;
    int32_t Dy;
    int32_t DLevel;
    int32_t Ex;
    int32_t Ey;
    int32_t Heading;
    int32_t PieceId;
};
// A row list ends with a row whose Dx is this or more.
constexpr int32_t kRailBranchRowsEnd = 999;

// The 15 branch pieces of a straight along x (32, 42) and along y (37, 47)
// with track on both sides, each list closed by an end row.
extern const RailBranchRow kRailBranchRowsAlongX[16];
extern const RailBranchRow kRailBranchRowsAlongY[16];
// The two branch rows a diagonal half-cell adds, in the order the ids are
// looked at (35, 34, 40, 39, 36, 33, 38, 41), each closed by an end row.
struct RailDiagonalBranchRows {
    int32_t PieceId;
    RailBranchRow Rows[3];
};
extern const RailDiagonalBranchRows kRailDiagonalBranchRows[8];

// Clears one candidate / all 64.
void ClearRailStartCandidate(RailStartCandidate& candidate);
void ClearRailStartCandidates(RailStartCandidate* list);

// Turns each row of `rows` (up to the end row) into the candidate
// (x + dx, y + dy, level + dlevel, ex - dx, ey - dy, heading, 16, piece)
// at out[0], out[1], ...; answers the number of rows expanded.
int ExpandRailOffsetList(RailStartCandidate* out, const RailBranchRow* rows, int x, int y, int level);

// The candidates for a press at (x, y, level) of `grid`, written to `list`
// (64 entries, cleared first): a count >= 0, or kRailStartCornerHalf,
// kRailStartCrossing, kRailStartRefused. Also clears g_RailStartCornerMask,
// sets g_RailStartMoved (cleared again for diagonal branch rows) and stores
// the result in g_RailCandidateResult. A press outside the map gives 0.
int BuildRailStartCandidates(CStructMap* grid, RailStartCandidate* list, int x, int y, int level);

// Number of candidates before the first one with piece -1 (at most 64).
int CountPendingRailCandidates(const RailStartCandidate* list);
