#pragma once
// The rail-laying tool's piece records: for every piece the tool can lay,
// how it is entered at each of its ends, the heading it leaves with, where
// its base cell lies and which cell follows it. The planner picks straights
// and curves from these records; the branch pieces a start candidate offers
// (points, crossovers, single slips) only need their record to exist, since
// position, step and heading come from the candidate.
//
// Headings are the 64-step track headings (0 +y, 16 +x, 32 -y, 48 -x).
#include <array>
#include <cstdint>

// One laying record (100 bytes). Ends a piece does not have hold entry and
// exit heading -1 and zero offsets.
struct RailLayingRecord {
    int32_t PieceId;          // base piece id; -1 in the end record
    int32_t EntryHeading[4];  // the heading a piece is entered with at end k
    int32_t ExitHeading[4];   // the heading it is left with when entered at end k
    int32_t BaseOffset[4][2]; // (dx, dy) of the base cell from the cell entered, per end
    int32_t NextOffset[4][2]; // (dx, dy) of the cell after the piece from that same cell, per end
};
static_assert(sizeof(RailLayingRecord) == 100);

// Records with a piece id; the end record (id -1) follows them.
constexpr int kRailLayingRecordCount = 56;
extern const std::array<RailLayingRecord, kRailLayingRecordCount + 1> g_RailLayingTable;

// The record of base piece `pieceId`; null when the table has none.
const RailLayingRecord* FindRailLayingRecord(int pieceId);

// The end of `record` entered with `heading`: 0 when its end-0 entry heading
// is `heading`, else 1.
int GetRailRecordEnd(const RailLayingRecord& record, int heading);

// The heading of a drag by (dx, dy): |dy| >= |dx| gives 0 (dy >= 0) or 32;
// otherwise 48 (dx < 0) or 16.
int GetRailHeadingFromDelta(int dx, int dy);

// The next-cell offset of the end GetRailRecordEnd picks for `heading`.
void GetRailNextCellOffset(const RailLayingRecord& record, int heading, int* dx, int* dy);

// For a piece id that shares its cell with a second piece: the heading that
// leads from it to that partner; -1 for other ids.
int GetPartnerCellHeading(int id);

// The corner triangle (1, 2, 4, 8; 0 through the cell middle) of the path
// that piece `id` resolves to for `heading` (as the trains resolve it with
// point setting 0); 0 for an id without record.
int GetRailPathCorner(int id, int heading);
