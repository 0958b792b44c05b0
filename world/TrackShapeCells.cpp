// The cell offsets of the multi-cell track pieces from their head cell, and
// the sign by which a piece's cell ids count from its head.
#include "world/TrackShapes.h"

#include <iterator>

namespace {

struct TrackCellOffset {
    int8_t Dx;
    int8_t Dy;
};

// Every list of the piece kinds, one after the other: a head's cells are
// read from its start onwards, so the last cell of the curve head 31 is the
// first pair of the diagonal list. (99, 99) is a cell that does not exist
// in that direction.
constexpr TrackCellOffset kTrackCellOffsets[] = {
    // The curves: head n of 8, 13, 14, 19, 20, 25, 26, 31 starts at 2n (the first pair is never read).
    {0, 0}, {1, 0}, {1, -1}, {0, 1}, {-1, 1}, {0, -1}, {-1, -1}, {1, 0},
    {1, 1}, {-1, 0}, {-1, 1}, {0, -1}, {1, -1}, {0, 1}, {1, 1}, {-1, 0},
    // The diagonal pairs: head 33, 35, 38, 40, 43, 45, 48, 50 starts at 2n, n its place among
    // 32, 33, 35, 37, 38, 40, 42, 43, 45, 47, 48, 50.
    {-1, -1}, {0, 0}, {0, 0}, {0, -1}, {0, 0}, {1, 0}, {0, 0}, {0, 0},
    {0, 0}, {-1, 0}, {0, 0}, {0, -1}, {0, 0}, {0, 0}, {0, 0}, {0, 1},
    {0, 0}, {-1, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 1},
    // The diagonal crossings: 59 starts at 1, 61 at 2.
    {0, 0}, {0, 0}, {0, -1}, {1, 0},
    // The points turning left: head n of 64, 67, 71, 74, 78, 81, 85, 88 starts at 4n.
    {0, 0}, {1, 0}, {1, -1}, {99, 99}, {0, 0}, {0, 1}, {-1, 1}, {1, 0},
    {0, 0}, {0, -1}, {-1, -1}, {99, 99}, {0, 0}, {1, 0}, {1, 1}, {0, -1},
    {0, 0}, {-1, 0}, {-1, 1}, {99, 99}, {0, 0}, {0, -1}, {1, -1}, {-1, 0},
    {0, 0}, {0, 1}, {1, 1}, {99, 99}, {0, 0}, {-1, 0}, {-1, -1}, {0, 1},
    // The points turning right: head n of 92, 96, 99, 103, 106, 110, 113, 117 starts at 4n.
    {0, 0}, {1, 0}, {1, -1}, {0, 1}, {0, 0}, {0, 1}, {-1, 1}, {99, 99},
    {0, 0}, {0, -1}, {-1, -1}, {1, 0}, {0, 0}, {1, 0}, {1, 1}, {99, 99},
    {0, 0}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, -1}, {1, -1}, {99, 99},
    {0, 0}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {-1, 0}, {-1, -1}, {99, 99},
    // The single slips 123-154: four pairs a piece.
    {0, 0}, {1, 0}, {0, 1}, {1, -1}, {0, 0}, {0, -1}, {1, -1}, {-1, 0},
    {0, 0}, {0, -1}, {1, 0}, {-1, -1}, {0, 0}, {-1, 0}, {-1, -1}, {0, 1},
    {0, 0}, {-1, 0}, {0, -1}, {-1, 1}, {0, 0}, {0, 1}, {-1, 1}, {1, 0},
    {0, 0}, {0, 1}, {-1, 0}, {1, 1}, {0, 0}, {1, 0}, {1, 1}, {0, -1},
    // The crossovers 155-162: four pairs a piece.
    {0, 0}, {1, 0}, {1, -1}, {2, -1}, {0, 0}, {0, -1}, {-1, -1}, {-1, -2},
    // The crossovers 163-170: four pairs a piece.
    {0, 0}, {1, 0}, {1, 1}, {2, 1}, {0, 0}, {0, -1}, {1, -1}, {1, -2},
    // The double crossovers 171-182: six pairs a piece.
    {0, 0}, {-1, 0}, {-2, 0}, {0, -1}, {-1, -1}, {-2, -1}, {0, 0}, {0, -1},
    {0, -2}, {-1, 0}, {-1, -1}, {-1, -2},
    // The crossover halves 183-198: four pairs a piece.
    {0, 0}, {0, -1}, {-1, -1}, {-1, -2}, {0, 0}, {-1, 0}, {-1, 1}, {-2, 1},
    {0, 0}, {0, 1}, {1, 1}, {1, 2}, {0, 0}, {1, 0}, {1, -1}, {2, -1},
    // The crossover halves 199-214: four pairs a piece.
    {0, 0}, {0, -1}, {1, -1}, {1, -2}, {0, 0}, {1, 0}, {1, 1}, {2, 1},
    {0, 0}, {0, 1}, {-1, 1}, {-1, 2}, {0, 0}, {-1, 0}, {-1, -1}, {-2, -1},
};
constexpr int kTrackCellOffsetCount = static_cast<int>(std::size(kTrackCellOffsets));
static_assert(kTrackCellOffsetCount == 200);

// Where each kind's list starts.
constexpr int kTrackCellsCurves = 0;
constexpr int kTrackCellsDiagonals = 16;
constexpr int kTrackCellsCrossings = 40;
constexpr int kTrackCellsLeftPoints = 44;
constexpr int kTrackCellsRightPoints = 76;
constexpr int kTrackCellsSlips = 108;
constexpr int kTrackCellsLeftCrossovers = 140;
constexpr int kTrackCellsRightCrossovers = 148;
constexpr int kTrackCellsDoubleCrossovers = 156;
constexpr int kTrackCellsHalvesA = 168;
constexpr int kTrackCellsHalvesB = 184;

// The place of `part` in `heads`, -1 when it is none of them.
template <size_t N>
constexpr int TrackCellsHeadNumber(const int (&heads)[N], int part)
{
    for (size_t n = 0; n < N; ++n)
        if (heads[n] == part)
            return static_cast<int>(n);
    return -1;
}

// The index of cell 0 of `part`'s list entries, -1 for a part whose cells
// all lie on the head.
int TrackCellsStart(int part)
{
    static constexpr int kCurveHeads[] = {8, 13, 14, 19, 20, 25, 26, 31};
    static constexpr int kDiagonalHeads[] = {32, 33, 35, 37, 38, 40, 42, 43, 45, 47, 48, 50};
    static constexpr int kLeftPointHeads[] = {64, 67, 71, 74, 78, 81, 85, 88};
    static constexpr int kRightPointHeads[] = {92, 96, 99, 103, 106, 110, 113, 117};
    // A part of a kind's range that is no head reads the kind's first group.
    const auto group = [](int n, int width) { return n < 0 ? 0 : width * n; };
    if (part >= 8 && part <= 31)
        return kTrackCellsCurves + group(TrackCellsHeadNumber(kCurveHeads, part), 2);
    if (part == 32 || part == 37 || part == 42 || part == 47)
        return -1;
    if (part >= 33 && part <= 51)
        return kTrackCellsDiagonals + group(TrackCellsHeadNumber(kDiagonalHeads, part), 2);
    if (part >= 59 && part <= 62)
        return kTrackCellsCrossings + (part == 59 ? 1 : part == 61 ? 2 : 0);
    if (part >= 64 && part <= 91)
        return kTrackCellsLeftPoints + group(TrackCellsHeadNumber(kLeftPointHeads, part), 4);
    if (part >= 92 && part <= 119)
        return kTrackCellsRightPoints + group(TrackCellsHeadNumber(kRightPointHeads, part), 4);
    if (part >= 123 && part <= 154)
        return kTrackCellsSlips + 4 * ((part - 123) / 4);
    if (part >= 155 && part <= 162)
        return kTrackCellsLeftCrossovers + 4 * ((part - 155) / 4);
    if (part >= 163 && part <= 170)
        return kTrackCellsRightCrossovers + 4 * ((part - 163) / 4);
    if (part >= 171 && part <= 182)
        return kTrackCellsDoubleCrossovers + 6 * ((part - 171) / 6);
    if (part >= 183 && part <= 198)
        return kTrackCellsHalvesA + 4 * ((part - 183) / 4);
    if (part >= 199 && part <= 214)
        return kTrackCellsHalvesB + 4 * ((part - 199) / 4);
    return -1;
}

} // namespace

void GetTrackPieceCellOffset(int head, int k, int* dx, int* dy)
{
    *dx = 0;
    *dy = 0;
    if (k <= 0)
        return;
    const int start = TrackCellsStart(head);
    if (start < 0)
        return;
    if (k >= kTrackCellOffsetCount - start) {
        *dx = 99;
        *dy = 99;
        return;
    }
    *dx = kTrackCellOffsets[start + k].Dx;
    *dy = kTrackCellOffsets[start + k].Dy;
}

int GetTrackPartSign(int part)
{
    return part == 13 || part == 19 || part == 25 || part == 31 ? -1 : 1;
}
