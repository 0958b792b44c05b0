/*
 * Holds the constant table of pieces that can be laid and answers small geometry questions about
 * them. A caller finds a record by piece id, picks the end that matches its heading, and reads the
 * exit heading and the next cell from that same end. The corner and partner lookups work on track
 * piece ids instead, so that diagonal pieces sharing a cell can be matched. The tables are
 * constant, so the calls need no order.
 */
#include "world/RailLayingTable.h"

#include "world/TrackShapes.h"

#include <cstdlib>

namespace {

// A piece with two ends: entry -> exit heading, base offset and next-cell
// offset per end.
constexpr RailLayingRecord TwoEnds(int id, int in0, int out0, int bx0, int by0, int nx0, int ny0, int in1, int out1,
                                   int bx1, int by1, int nx1, int ny1)
{
    // Unused ends take entry -1, which no heading equals, so searches over the ends pass them by.
    return RailLayingRecord{id,
                            {in0, in1, -1, -1},
                            {out0, out1, -1, -1},
                            {{bx0, by0}, {bx1, by1}, {0, 0}, {0, 0}},
                            {{nx0, ny0}, {nx1, ny1}, {0, 0}, {0, 0}}};
}

// A branch piece: only a start candidate lays it, and the candidate brings
// its position, step and heading.
constexpr RailLayingRecord BranchOnly(int id)
{
    return RailLayingRecord{id, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {}, {}};
}

} // namespace

// In the two-ended records, end 1 is entered with the reverse of end 0's exit. Piece 8 based at
// (10, 10) and entered with 16 goes on at (11, 9) with 24; entered at (11, 9) with 56, its base is
// (10, 10) and the next cell (9, 10). A new record needs kRailLayingRecordCount raised and must
// stand before the end record.
const std::array<RailLayingRecord, kRailLayingRecordCount + 1> g_RailLayingTable = {{
    // Straights along the axes.
    TwoEnds(32, 16, 16, 0, 0, 1, 0, 48, 48, 0, 0, -1, 0),
    TwoEnds(37, 32, 32, 0, 0, 0, -1, 0, 0, 0, 0, 0, 1),
    // The eight 45-degree curves.
    TwoEnds(8, 16, 24, 0, 0, 1, -1, 56, 48, -1, 1, -2, 1),
    TwoEnds(13, 0, 56, 0, 0, -1, 1, 24, 32, 1, -1, 1, -2),
    TwoEnds(14, 32, 40, 0, 0, -1, -1, 8, 0, 1, 1, 1, 2),
    TwoEnds(19, 16, 8, 0, 0, 1, 1, 40, 48, -1, -1, -2, -1),
    TwoEnds(20, 48, 56, 0, 0, -1, 1, 24, 16, 1, -1, 2, -1),
    TwoEnds(25, 32, 24, 0, 0, 1, -1, 56, 0, -1, 1, -1, 2),
    TwoEnds(26, 0, 8, 0, 0, 1, 1, 40, 32, -1, -1, -1, -2),
    TwoEnds(31, 48, 40, 0, 0, -1, -1, 8, 16, 1, 1, 2, 1),
    // The diagonal straights: pairs of corner halves.
    TwoEnds(33, 24, 24, 0, 0, 0, -1, 56, 56, 0, 1, 0, 1),
    TwoEnds(35, 24, 24, 0, 0, 1, 0, 56, 56, -1, 0, -1, 0),
    TwoEnds(38, 40, 40, 0, 0, -1, 0, 8, 8, 1, 0, 1, 0),
    TwoEnds(40, 40, 40, 0, 0, 0, -1, 8, 8, 0, 1, 0, 1),
    TwoEnds(43, 56, 56, 0, 0, 0, 1, 24, 24, 0, -1, 0, -1),
    TwoEnds(45, 56, 56, 0, 0, -1, 0, 24, 24, 1, 0, 1, 0),
    TwoEnds(48, 8, 8, 0, 0, 1, 0, 40, 40, -1, 0, -1, 0),
    TwoEnds(50, 8, 8, 0, 0, 0, 1, 40, 40, 0, -1, 0, -1),
    // Crossovers.
    BranchOnly(155), BranchOnly(159), BranchOnly(163), BranchOnly(167), BranchOnly(171), BranchOnly(177),
    // Points.
    BranchOnly(64), BranchOnly(67), BranchOnly(71), BranchOnly(74), BranchOnly(78), BranchOnly(81),
    BranchOnly(85), BranchOnly(88), BranchOnly(92), BranchOnly(96), BranchOnly(99), BranchOnly(103),
    BranchOnly(106), BranchOnly(110), BranchOnly(113), BranchOnly(117),
    // Single slips.
    BranchOnly(123), BranchOnly(127), BranchOnly(131), BranchOnly(135), BranchOnly(139), BranchOnly(143),
    BranchOnly(147), BranchOnly(151),
    // Crossover halves.
    BranchOnly(183), BranchOnly(187), BranchOnly(191), BranchOnly(195), BranchOnly(199), BranchOnly(203),
    BranchOnly(207), BranchOnly(211),
    // End of the table.
    RailLayingRecord{-1, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {}, {}},
}};

const RailLayingRecord* FindRailLayingRecord(int pieceId)
{
    if (pieceId < 0)
        return nullptr;
    // The end record is tested before the id is compared, so it is never returned itself.
    for (const RailLayingRecord& record : g_RailLayingTable) {
        if (record.PieceId == -1)
            break;
        if (record.PieceId == pieceId)
            return &record;
    }
    return nullptr;
}

int GetRailRecordEnd(const RailLayingRecord& record, int heading)
{
    // A heading that fits neither end is not reported: a branch-only record gives end 1 for any
    // real heading, and so zero offsets.
    return record.EntryHeading[0] == heading ? 0 : 1;
}

int GetRailHeadingFromDelta(int dx, int dy)
{
    // Ties go to the y axis: (3, -3) gives 32 and a drag of (0, 0) gives 0. Past this test dx
    // cannot be 0.
    if (std::abs(dy) >= std::abs(dx))
        return dy >= 0 ? 0 : 32;
    return dx < 0 ? 48 : 16;
}

void GetRailNextCellOffset(const RailLayingRecord& record, int heading, int* dx, int* dy)
{
    const int end = GetRailRecordEnd(record, heading);
    *dx = record.NextOffset[end][0];
    *dy = record.NextOffset[end][1];
}

int GetPartnerCellHeading(int id)
{
    // (piece id, heading to the piece sharing its cell), searched in order.
    static constexpr int kPartners[64][2] = {
        {33, 56},  {34, 24},  {35, 56},  {36, 24},  {38, 8},   {39, 40},  {40, 8},   {41, 40},
        {43, 24},  {44, 56},  {45, 24},  {46, 56},  {48, 40},  {49, 8},   {50, 40},  {51, 8},
        {10, 24},  {11, 56},  {16, 40},  {17, 8},   {22, 56},  {23, 24},  {28, 8},   {29, 40},
        {66, 24},  {69, 56},  {70, 24},  {73, 40},  {76, 8},   {77, 40},  {80, 56},  {83, 24},
        {84, 56},  {87, 8},   {90, 40},  {91, 8},   {94, 24},  {95, 56},  {98, 56},  {102, 8},
        {101, 40}, {105, 8},  {109, 24}, {108, 56}, {112, 24}, {116, 40}, {115, 8},  {119, 40},
        {125, 56}, {126, 24}, {130, 56}, {129, 24}, {134, 40}, {133, 8},  {137, 40}, {138, 8},
        {145, 56}, {146, 24}, {142, 56}, {141, 24}, {149, 40}, {150, 8},  {154, 40}, {153, 8},
    };
    for (const auto& pair : kPartners)
        if (pair[0] == id)
            return pair[1];
    // No heading equals -1, so callers may compare the answer with a heading directly.
    return -1;
}

int GetRailPathCorner(int id, int heading)
{
    const int record = ComputeNextTrackPiece(id, heading, heading, 0);
    // A failed lookup gives 0, the same as a path through the cell middle, so callers cannot tell
    // the two apart.
    if (record < 0)
        return 0;
    return static_cast<int>(g_TrackPieceTable[static_cast<size_t>(record)].CornerMask & 0xFFu);
}
