// The lookups over the track piece table and the piece id classes.
#include "world/TrackShapes.h"

#include "core/WorldPointers.h"
#include "world/StructMap.h"

#include <algorithm>
#include <iterator>

namespace {

// Turns a heading by half the circle: 48 gives 80 mod 64 = 16. The sum keeps its sign under %, so
// the input must already be a heading of 0 or more.
constexpr int TrackIdsReverse(int heading)
{
    return (heading + 32) % kTrackHeadingSteps;
}

// `heading` equals `axis` or its reverse.
constexpr bool TrackIdsSameAxis(int heading, int axis)
{
    // The comparison is exact, so headings must be reduced to 0..63 first: for axis 16 only 16 and
    // 48 match, not 17 or 80.
    return heading == axis || heading == TrackIdsReverse(axis);
}

template <size_t N>
constexpr bool TrackIdsListHas(const int (&list)[N], int id)
{
    return std::find(std::begin(list), std::end(list), id) != std::end(list);
}

// The record index of a next id: ids 0 and 2 are records 0 and 1.
int TrackIdsRecordOfNext(int next)
{
    // The two shortcuts skip the table search; any other id goes through it and may come back as
    // -1, which callers must expect.
    if (next == 2)
        return 1;
    if (next == 0)
        return 0;
    return FindTrackPieceRecord(next);
}

// The two ids that need the direction of entry and not just its axis, because one direction on
// each axis leads to record 253 or 254.
bool TrackIdsIsRampHead(int id)
{
    return id == kSlopeTrackPart || id == kFirstSlopeUpperPart;
}

// The first ids of the runs of the points, slips and crossovers, each run
// one piece; the last entry ends the last run.
constexpr int kTrackIdsRuns[] = {
    64, 67, 71, 74, 78, 81, 85, 88, 92, 96, 99, 103, 106, 110, 113, 117, 120,
    123, 127, 131, 135, 139, 143, 147, 151, 155, 159, 163, 167, 171, 177,
    183, 187, 191, 195, 199, 203, 207, 211, 215,
};

// The first id of the run `id` lies in, -1 outside the runs (120-122 lie
// between them and belong to none).
int TrackIdsRunStart(int id)
{
    // Shutting out ids below 64 and from 215 on keeps the search below from ending on the first
    // entry or past the last, so stepping back one entry stays inside the list.
    if (id < kTrackIdsRuns[0] || id >= kTrackIdsRuns[std::size(kTrackIdsRuns) - 1] || (id >= 120 && id <= 122))
        return -1;
    // Finds the first start above the id and steps back one: 70 stops at 71 and gives 67. The list
    // must stay in ascending order for this.
    const int* next = std::upper_bound(std::begin(kTrackIdsRuns), std::end(kTrackIdsRuns), id);
    return *(next - 1);
}

struct TrackIdsJoin {
    int Id;
    int Heading;    // of the through track
    int BranchTurn; // +5 or -5 steps towards the branch
};

// Each id may appear once, since the search stops at its first match. Headings must lie in 0..63,
// as GetTrackJoinHeading returns them without reducing them.
constexpr TrackIdsJoin kTrackIdsJoins[] = {
    {64, 16, 5}, {69, 24, 5}, {71, 32, 5}, {76, 40, 5}, {78, 48, 5}, {83, 56, 5}, {85, 0, 5}, {90, 8, 5},
    {94, 56, -5}, {96, 0, -5}, {101, 8, -5}, {103, 16, -5}, {108, 24, -5}, {110, 32, -5}, {115, 40, -5}, {117, 48, -5},
    {155, 16, 5}, {158, 48, 5}, {159, 32, 5}, {162, 0, 5},
    {163, 16, -5}, {166, 48, -5}, {167, 32, -5}, {170, 0, -5},
    {171, 48, -5}, {173, 16, 5}, {174, 48, 5}, {176, 16, -5},
    {177, 32, 5}, {179, 0, -5}, {180, 32, -5}, {182, 0, 5},
    {186, 0, 5}, {190, 16, 5}, {194, 32, 5}, {198, 48, 5},
    {202, 0, -5}, {206, 48, -5}, {210, 32, -5}, {214, 16, -5},
};

const TrackIdsJoin* TrackIdsFindJoin(int id)
{
    for (const TrackIdsJoin& join : kTrackIdsJoins)
        if (join.Id == id)
            return &join;
    return nullptr;
}

} // namespace

int FindTrackPieceRecord(int id)
{
    // The end record stops the loop before its id is compared, so asking for -1 also gives -1.
    // Without that record the search would run off the table.
    for (int r = 0; g_TrackPieceTable[static_cast<size_t>(r)].Id != -1; ++r)
        if (g_TrackPieceTable[static_cast<size_t>(r)].Id == id)
            return r;
    return -1;
}

int ComputeNextTrackPiece(int id, int axisHeading, int crossingHeading, int pointSetting)
{
    const int r = FindTrackPieceRecord(id);
    if (r < 0)
        return -1;
    const TrackPieceRecord& rec = g_TrackPieceTable[static_cast<size_t>(r)];
    // A simple record is its own path, so its own index is the answer and the headings and point
    // setting play no part.
    if ((rec.Flags & kTrackCompound) == 0)
        return r;

    int next;
    if (rec.Flags & kTrackChooseByAxis) {
        // Links[2] holds path A's heading. Path B takes whatever is not on that axis, without a
        // check against its own heading.
        if (TrackIdsSameAxis(axisHeading, rec.Links[2])) {
            // On a ramp head, heading 32 goes to record 253, while the opposite heading 0 on the
            // same axis takes path A. The test must come before the plain choice.
            if (TrackIdsIsRampHead(id) && axisHeading == 32)
                return FindTrackPieceRecord(253);
            next = rec.Links[0];
        } else {
            // The same split on the other axis: 48 goes to record 254 and 16 takes path B.
            if (TrackIdsIsRampHead(id) && axisHeading == 48)
                return FindTrackPieceRecord(254);
            next = rec.Links[1];
        }
    } else if (rec.Flags & kTrackCrossing) {
        next = TrackIdsSameAxis(crossingHeading, rec.Links[2]) ? rec.Links[0] : rec.Links[1];
    } else if (rec.Flags & kTrackPoint) {
        // Any non-zero setting selects path B, not just 1.
        next = pointSetting == 0 ? rec.Links[0] : rec.Links[1];
    } else {
        // A single-path piece has no second path: its B word is 0, which
        // is no "straight along y" but none.
        next = rec.Links[0];
    }
    return TrackIdsRecordOfNext(next);
}

// Must choose as ComputeNextTrackPiece does, so a change to the rules there has to be made here
// too. The difference is that entries already hold record indices and need no search.
int GetNextTrackPiece(int id, int axisHeading, int crossingHeading, int pointSetting)
{
    const NextTrackPieceTable* table = g_pNextTrackPieceTable;
    // The id indexes arrays directly, so the range check has to come before the first read.
    if (table == nullptr || id < 0 || id >= kTrackPieceIdCount)
        return -1;
    const int r = table->RecordIndex[id];
    if (r < 0)
        return -1;
    const TrackPieceRecord& rec = g_TrackPieceTable[static_cast<size_t>(r)];
    const int32_t* entry = table->Next[id];
    // Headings 0 and 32 read entry 0, and 16 and 48 read entry 1: 48 / 16 = 3, whose low bit is 1.
    // Entries 2 and 3 are not read.
    if ((rec.Flags & kTrackCompound) == 0)
        return entry[(axisHeading / 16) & 1];
    if (rec.Flags & kTrackChooseByAxis) {
        if (TrackIdsSameAxis(axisHeading, rec.Links[2])) {
            if (TrackIdsIsRampHead(id) && axisHeading == 32)
                return table->RecordIndex[253];
            return entry[0];
        }
        if (TrackIdsIsRampHead(id) && axisHeading == 48)
            return table->RecordIndex[254];
        return entry[1];
    }
    if (rec.Flags & kTrackCrossing)
        return TrackIdsSameAxis(crossingHeading, rec.Links[2]) ? entry[0] : entry[1];
    // Single-path pieces arrive here as well, so their entries 0 and 1 must hold the same record
    // for the point setting to make no difference.
    return pointSetting == 0 ? entry[0] : entry[1];
}

int FindConnectingTrackPiece(int id, int heading)
{
    const int r = FindTrackPieceRecord(id);
    if (r < 0)
        return -1;
    const TrackPieceRecord& rec = g_TrackPieceTable[static_cast<size_t>(r)];
    // Only a point's words are all path ids; the other compound records
    // keep headings or zeros beside their paths.
    if ((rec.Flags & kTrackCompound) == 0 || (rec.Flags & kTrackPoint) == 0)
        return -1;
    // The paths are tried in the order of the words and the first match wins, so the order in the
    // record decides when several paths fit.
    for (const int16_t next : rec.Links) {
        if (next < 0)
            continue;
        const int p = TrackIdsRecordOfNext(next);
        if (p < 0)
            continue;
        const TrackPieceRecord& path = g_TrackPieceTable[static_cast<size_t>(p)];
        // For a simple record, word 0 is the start heading and word 2 the reverse end heading, so
        // a track can connect at either end of the path. The result is a record index, not a piece
        // id.
        if (TrackIdsSameAxis(heading, path.Links[0]) || TrackIdsSameAxis(heading, path.Links[2]))
            return p;
    }
    return -1;
}

int IsBasicStraightTrack(int id)
{
    return id == 32 || id == 37 || id == 42 || id == 47 ? 1 : 0;
}

int IsStraightPieceK(int id)
{
    return id == 42 ? 1 : 0;
}

int IsCurvePieceEnd(int id)
{
    // These are the base cells of the eight three-cell curves in GetTrackPieceBaseId: 8 stands for
    // 9 and 10, 13 for 12 and 11.
    static constexpr int kEnds[] = {8, 13, 14, 19, 20, 25, 26, 31};
    return TrackIdsListHas(kEnds, id) ? 1 : 0;
}

int IsTrackPieceId(int id)
{
    // Leaves out 52-57, 63 and 120-122. The ranges match those of ClassifyTrackPiece, so 1 here
    // means a group other than -1 there; change both together.
    return (id >= 8 && id <= 51) || (id >= 58 && id <= 62) || (id >= 64 && id <= 119) || (id >= 123 && id <= 214)
               ? 1
               : 0;
}

int IsPieceIdBelow55(int id)
{
    // There is no lower limit, so 0 and negative ids answer 1 too.
    return id <= 54 ? 1 : 0;
}

int IsPieceIdBelow63(int id)
{
    return id <= 62 ? 1 : 0;
}

TrackPieceClass ClassifyTrackPiece(int id)
{
    // The variants of the straights and diagonal pairs, from id 32.
    static constexpr int kStraightVariants[20] = {0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 7, 7, 8, 8, 9, 10, 10, 11, 11};
    // One-cell straights and two-cell diagonals are mixed, so no division fits and a table gives
    // the variant: id 37 reads entry 5, which is 3.
    if (id >= 32 && id <= 51)
        return {0, kStraightVariants[id - 32]};
    if (id >= 8 && id <= 31)
        return {1, (id - 8) / 3};
    // Counts the run starts at or below the id, less one: 70 lies past 64 and 67, which gives
    // variant 1. Only the first eight runs are searched, so 91 ends at variant 7.
    if (id >= 64 && id <= 91)
        return {2, static_cast<int32_t>(std::upper_bound(kTrackIdsRuns, kTrackIdsRuns + 8, id) - kTrackIdsRuns) - 1};
    // The pointer difference counts from the start of the whole list, so 9 comes off: 8 for the
    // left points and 1 for the run itself. Id 100 stops at 103, entry 11, and gives 2.
    if (id >= 92 && id <= 119)
        return {3, static_cast<int32_t>(std::upper_bound(kTrackIdsRuns + 8, kTrackIdsRuns + 16, id) - kTrackIdsRuns) - 9};
    if (id >= 58 && id <= 62)
        return {4, id == 58 ? 0 : (id <= 60 ? 1 : 2)};
    if (id >= 123 && id <= 154)
        return {5, (id - 123) / 4};
    if (id >= 155 && id <= 162)
        return {6, (id - 155) / 4};
    if (id >= 163 && id <= 170)
        return {7, (id - 163) / 4};
    if (id >= 171 && id <= 182)
        return {8, (id - 171) / 6};
    if (id >= 183 && id <= 198)
        return {9, (id - 183) / 4};
    if (id >= 199 && id <= 214)
        return {10, (id - 199) / 4};
    return {-1, 0};
}

int TrackPieceIdFromClass(int group, int variant)
{
    static constexpr int kStraightBases[12] = {32, 33, 35, 37, 38, 40, 42, 43, 45, 47, 48, 50};
    static constexpr int kCrossingBases[3] = {58, 59, 61};
    // Guards the array reads as well as the sums below, so a variant outside its group gives -1
    // and not the id of another group.
    const auto inRange = [variant](int count) { return variant >= 0 && variant < count; };
    switch (group) {
    case 0:
        return inRange(12) ? kStraightBases[variant] : -1;
    case 1:
        // Gives the lowest id of the curve. For variant 1 that is 11, whose base cell in
        // GetTrackPieceBaseId is 13.
        return inRange(8) ? 8 + 3 * variant : -1;
    case 2:
        return inRange(8) ? kTrackIdsRuns[variant] : -1;
    case 3:
        return inRange(8) ? kTrackIdsRuns[8 + variant] : -1;
    case 4:
        return inRange(3) ? kCrossingBases[variant] : -1;
    case 5:
        return inRange(8) ? 123 + 4 * variant : -1;
    case 6:
        return inRange(2) ? 155 + 4 * variant : -1;
    case 7:
        return inRange(2) ? 163 + 4 * variant : -1;
    case 8:
        return inRange(2) ? 171 + 6 * variant : -1;
    case 9:
        return inRange(4) ? 183 + 4 * variant : -1;
    case 10:
        return inRange(4) ? 199 + 4 * variant : -1;
    default:
        return -1;
    }
}

int GetTrackPieceCellCount(int id)
{
    if (id >= 8 && id <= 31)
        return 3;
    if (id >= 32 && id <= 51)
        return IsBasicStraightTrack(id) ? 1 : 2;
    if (id >= 59 && id <= 62)
        return 2;
    // Ids outside the runs, such as 58, end here with one cell.
    const int start = TrackIdsRunStart(id);
    if (start < 0)
        return 1;
    const int* run = std::find(std::begin(kTrackIdsRuns), std::end(kTrackIdsRuns), start);
    // The length is the distance to the next start: 67 to 71 is 4 cells, 117 to 120 is 3. The
    // closing entry 215 is never a run's start, so there is always a next entry.
    return *(run + 1) - start;
}

int GetTrackPieceBaseId(int id)
{
    // The non-base cells of the curves, diagonal pairs and diagonal crossings.
    static constexpr struct {
        int First, Last, Base;
    } kMembers[] = {
        {9, 10, 8}, {11, 12, 13}, {15, 16, 14}, {17, 18, 19}, {21, 22, 20}, {23, 24, 25}, {27, 28, 26}, {29, 30, 31},
        {34, 34, 33}, {36, 36, 35}, {39, 39, 38}, {41, 41, 40}, {44, 44, 43}, {46, 46, 45}, {49, 49, 48}, {51, 51, 50},
        {60, 60, 59}, {62, 62, 61},
    };
    // Curves and diagonals lie below the runs and need the table; half of the curves have their
    // base at the high end, so 11 gives 13.
    for (const auto& m : kMembers)
        if (id >= m.First && id <= m.Last)
            return m.Base;
    const int start = TrackIdsRunStart(id);
    // A base cell is its own run start and must give -1, which is how GetTrackPieceEndCell tells
    // members from bases.
    return start >= 0 && start != id ? start : -1;
}

int GetTrackPieceEndCell(int id)
{
    static constexpr struct {
        int Base, End;
    } kEnds[] = {
        {8, 10}, {13, 11}, {14, 16}, {19, 17}, {20, 22}, {25, 23}, {26, 28}, {31, 29},
        {33, 34}, {35, 36}, {38, 39}, {40, 41}, {43, 44}, {45, 46}, {48, 49}, {50, 51},
        {59, 60}, {61, 62},
        {64, 66}, {67, 69}, {71, 73}, {74, 76}, {78, 80}, {81, 83}, {85, 87}, {88, 90},
        {92, 94}, {96, 98}, {99, 101}, {103, 105}, {106, 108}, {110, 112}, {113, 115}, {117, 119},
    };
    // In a four-cell point the end is the third cell, not the last: 67 gives 69, not 70.
    for (const auto& e : kEnds)
        if (e.Base == id)
            return e.End;
    // A member cell gives itself, so 68 stays 68. Bases without an entry, such as the slip base
    // 123, give -1 like single cells.
    return GetTrackPieceBaseId(id) >= 0 ? id : -1;
}

int IsTrackJoinPiece(int id)
{
    return TrackIdsFindJoin(id) != nullptr ? 1 : 0;
}

int GetTrackJoinHeading(int id, int defaultHeading)
{
    const TrackIdsJoin* join = TrackIdsFindJoin(id);
    return join != nullptr ? join->Heading : defaultHeading;
}

int GetJoinTrackHeading(int id, int branch)
{
    const TrackIdsJoin* join = TrackIdsFindJoin(id);
    // 0 is also a valid heading, so callers who need to tell the two apart must ask
    // IsTrackJoinPiece first.
    if (join == nullptr)
        return 0;
    const int heading = join->Heading + (branch != 0 ? join->BranchTurn : 0);
    // The second addition lifts a negative sum back into range: join 96 with a branch has 0 - 5 =
    // -5, which becomes 59.
    return (heading % kTrackHeadingSteps + kTrackHeadingSteps) % kTrackHeadingSteps;
}

int IsPointTrackPiece(int id)
{
    // From 185 on, the list holds the last two cells of each four-cell crossover half: 185 and 186
    // of the run from 183.
    static constexpr int kPoints[] = {
        64, 65, 67, 68, 69, 71, 72, 74, 75, 76, 78, 79, 81, 82, 83, 85, 86, 88, 89, 90,
        92, 93, 94, 96, 97, 99, 100, 101, 103, 104, 106, 107, 108, 110, 111, 113, 114, 115, 117, 118,
        185, 186, 189, 190, 193, 194, 197, 198, 201, 202, 205, 206, 209, 210, 213, 214,
    };
    if (id >= 155 && id <= 182)
        return 1;
    return TrackIdsListHas(kPoints, id) ? 1 : 0;
}

int GetCrossingHeadings(int id, int* h1, int* h2)
{
    static constexpr int kHeadings[4][2] = {{56, 8}, {40, 24}, {56, 40}, {24, 8}};
    if (id < 59 || id > 62)
        return 0;
    *h1 = kHeadings[id - 59][0];
    *h2 = kHeadings[id - 59][1];
    return 1;
}

int GetCrossingCellForHeading(int id, int heading)
{
    switch (id) {
    case 59:
        // Agrees with GetCrossingHeadings, where 59 carries 56 and 8, and 60 carries 40 and 24. A
        // heading on neither cell leaves the id as it was.
        return heading == 24 || heading == 40 ? 60 : 59;
    case 60:
        return heading == 8 || heading == 56 ? 59 : 60;
    case 61:
        return heading == 24 || heading == 8 ? 62 : 61;
    case 62:
        return heading == 40 || heading == 56 ? 61 : 62;
    default:
        break;
    }
    if (id < 123 || id > 154)
        return -1;
    // Per slip of four cells: the cell for each of three headings, then the
    // cell for any other heading.
    static constexpr struct {
        int Heading[3];
        int Cell[3];
        int Other;
    } kSlips[8] = {
        {{24, 56, 16}, {126, 125, 124}, 123},
        {{24, 56, 32}, {129, 130, 128}, 127},
        {{40, 8, 32}, {134, 133, 132}, 131},
        {{40, 8, 16}, {137, 138, 135}, 136},
        {{24, 56, 16}, {141, 142, 139}, 142},
        {{24, 56, 32}, {146, 145, 143}, 144},
        {{40, 8, 32}, {149, 150, 147}, 148},
        {{40, 8, 16}, {154, 153, 152}, 151},
    };
    // Every cell of a slip reads the same row, so the answer does not depend on which one is
    // asked: 127 to 130 all give 130 for heading 56.
    const auto& slip = kSlips[(id - 123) / 4];
    // Reverse headings are not folded together: in the first slip 16 gives 124, but 48 is not
    // listed and gives 123.
    for (int i = 0; i < 3; ++i)
        if (slip.Heading[i] == heading)
            return slip.Cell[i];
    return slip.Other;
}

int IsTrackPieceLinkedCell(int id)
{
    // For curves these are the far ends, for slips the last two cells of each four, but for the
    // diagonal crossings the base cells 59 and 61.
    static constexpr int kLinked[] = {
        10, 11, 16, 17, 22, 23, 28, 29, 59, 61, 66, 69, 70, 73, 76, 77, 80, 83, 84, 87, 90, 91,
        94, 95, 98, 101, 102, 105, 108, 109, 112, 115, 116, 119, 125, 126, 129, 130, 133, 134,
        137, 138, 141, 142, 145, 146, 149, 150, 153, 154,
    };
    return TrackIdsListHas(kLinked, id) ? 1 : 0;
}
