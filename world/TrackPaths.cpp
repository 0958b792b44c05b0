// The paths of the track pieces that are computed when a world is loaded
// (curves, diagonal half-cells, full diagonal cuts, their copies and the
// crossover chords), and the next-piece lookup filled from the records.
#include "core/WorldPointers.h"
#include "math/ScalarMath.h"
#include "world/TrackShapes.h"

#include <algorithm>
#include <cmath>

namespace {

TrackPieceRecord& TrackPathsRecord(int id)
{
    // Only called with ids of the table's own records.
    return g_TrackPieceTable[static_cast<size_t>(FindTrackPieceRecord(id))];
}

// Every point height to 0 but those of the ramps, whose rise is program data.
void TrackPathsClearHeights()
{
    for (int r = 0; r < kTrackPieceRecordCount; ++r) {
        TrackPieceRecord& rec = g_TrackPieceTable[static_cast<size_t>(r)];
        if (rec.Id >= 251 && rec.Id <= 254)
            continue;
        for (TrackPathPoint& p : rec.Points)
            p.Height = 0.0f;
    }
}

// The 24 curve cells 8-31: arcs of about 80 units radius about a centre
// three cells away, six cells to a quarter turn, three cells to a piece.
// The radius runs from 80.06 at the straight end of a piece to 79.24 at the
// middle of the turn.
void TrackPathsBuildCurves()
{
    static constexpr float kStartAngles[24] = {
        270.0f, 293.7f, 306.3f, 315.0f, 323.7f, 336.3f,
        0.0f, 23.7f, 36.3f, 45.0f, 53.7f, 66.3f,
        90.0f, 113.7f, 126.3f, 135.0f, 143.7f, 156.3f,
        180.0f, 203.7f, 216.3f, 225.0f, 233.7f, 246.3f,
    };
    static constexpr float kArcs[6] = {23.7f, 12.6f, 8.7f, 8.7f, 12.6f, 23.7f};
    static constexpr int kCounts[6] = {33, 18, 11, 11, 18, 33};
    constexpr float kRadiusStep = 0.0132258f;

    float radius = 0.0f;
    float change = 0.0f;
    for (int k = 0; k < 24; ++k) {
        const int count = kCounts[k % 6];
        if (k % 3 == 0) {
            const bool fromStraight = count == 33;
            radius = fromStraight ? 80.06f : 79.24f;
            change = fromStraight ? -kRadiusStep : kRadiusStep;
        }
        TrackPieceRecord& rec = TrackPathsRecord(8 + k);
        const float step = kArcs[k % 6] / static_cast<float>(count);
        for (int j = 0; j < count; ++j) {
            const float degrees = kStartAngles[k] + step * (static_cast<float>(j) + 0.5f);
            const float theta = degrees * kPi / 180.0f;
            rec.Points[j].X = std::fmod(96.0f + radius * std::cos(theta), kTrackCellUnits);
            rec.Points[j].Y = std::fmod(96.0f - radius * std::sin(theta), kTrackCellUnits);
            radius += change;
        }
        rec.PointCount = count;
    }
}

// The diagonal half-cells: 11 points from a start towards a corner of the
// cell, each coordinate held at the limit on the side it moves towards.
void TrackPathsBuildDiagonals()
{
    struct HalfCell {
        int Id;
        float StartX, StartY, LimitX, LimitY;
    };
    struct Group {
        int Heading;
        float DirX, DirY;
        HalfCell Cells[4];
    };
    static constexpr Group kGroups[4] = {
        {24, 1.0f, -1.0f, {{33, 8, 8, 16, 0}, {34, 16, 32, 24, 24}, {35, 24, 24, 32, 16}, {36, 0, 16, 8, 8}}},
        {40, -1.0f, -1.0f, {{38, 8, 24, 0, 16}, {39, 32, 16, 24, 8}, {40, 24, 8, 16, 0}, {41, 16, 32, 8, 24}}},
        {56, -1.0f, 1.0f, {{43, 24, 24, 16, 32}, {44, 16, 0, 8, 8}, {45, 8, 8, 0, 16}, {46, 32, 16, 24, 24}}},
        {8, 1.0f, 1.0f, {{48, 24, 8, 32, 16}, {49, 0, 16, 8, 24}, {50, 8, 24, 16, 32}, {51, 16, 0, 24, 8}}},
    };
    constexpr int kCount = 11;
    constexpr float kSpacing = 0.7272727f; // 8 / 11

    for (const Group& g : kGroups) {
        for (const HalfCell& c : g.Cells) {
            TrackPieceRecord& rec = TrackPathsRecord(c.Id);
            for (int j = 0; j < kCount; ++j) {
                const float along = kSpacing * (static_cast<float>(j) + 0.5f);
                float x = c.StartX + g.DirX * along;
                float y = c.StartY + g.DirY * along;
                x = g.DirX > 0.0f ? std::min(x, c.LimitX) : std::max(x, c.LimitX);
                y = g.DirY > 0.0f ? std::min(y, c.LimitY) : std::max(y, c.LimitY);
                rec.Points[j].X = x;
                rec.Points[j].Y = y;
                rec.Points[j].Heading = static_cast<int16_t>(g.Heading);
            }
            rec.PointCount = kCount;
        }
    }
}

// Appends the points of `source` to `target`, in their order or backwards.
// Run backwards, a point is passed the other way: its heading is turned
// round, so that every point keeps the direction of travel of the path it
// belongs to.
void TrackPathsAppend(TrackPieceRecord& target, const TrackPieceRecord& source, bool reversed)
{
    const int n = source.PointCount;
    for (int j = 0; j < n && target.PointCount < kTrackPathMaxPoints; ++j) {
        const TrackPathPoint& from = source.Points[reversed ? n - 1 - j : j];
        TrackPathPoint& to = target.Points[target.PointCount++];
        to.X = from.X;
        to.Y = from.Y;
        to.Heading = reversed ? static_cast<int16_t>((from.Heading + 32) % kTrackHeadingSteps) : from.Heading;
    }
}

// The full diagonal cuts 219-226, two half-cells each.
void TrackPathsBuildCuts()
{
    struct Cut {
        int Id, First, Second;
        bool Reversed;
    };
    static constexpr Cut kCuts[8] = {
        {219, 36, 33, false}, {220, 34, 35, false}, {221, 41, 38, false}, {222, 39, 40, false},
        {223, 35, 34, true}, {224, 33, 36, true}, {225, 40, 39, true}, {226, 38, 41, true},
    };
    for (const Cut& c : kCuts) {
        TrackPieceRecord& rec = TrackPathsRecord(c.Id);
        rec.PointCount = 0;
        TrackPathsAppend(rec, TrackPathsRecord(c.First), c.Reversed);
        TrackPathsAppend(rec, TrackPathsRecord(c.Second), c.Reversed);
    }
}

// The copies 227-242 of the half-cells, used as the diagonal branch of points.
void TrackPathsBuildCopies()
{
    static constexpr int kSources[16] = {35, 36, 40, 41, 45, 46, 50, 51, 43, 44, 48, 49, 33, 34, 38, 39};
    for (int i = 0; i < 16; ++i) {
        TrackPieceRecord& rec = TrackPathsRecord(227 + i);
        rec.PointCount = 0;
        TrackPathsAppend(rec, TrackPathsRecord(kSources[i]), false);
    }
}

// The crossover chords 243-250: straight lines across the cell, their
// headings program data.
void TrackPathsBuildChords()
{
    struct Chord {
        int Id;
        float FromX, FromY, ToX, ToY;
    };
    static constexpr Chord kChords[8] = {
        {243, 0, 9, 16, 0}, {244, 16, 32, 32, 23}, {245, 9, 32, 0, 16}, {246, 32, 16, 23, 0},
        {247, 0, 23, 16, 32}, {248, 16, 0, 32, 9}, {249, 32, 16, 23, 32}, {250, 9, 0, 0, 16},
    };
    for (const Chord& c : kChords) {
        TrackPieceRecord& rec = TrackPathsRecord(c.Id);
        const int n = std::clamp(rec.PointCount, 1, kTrackPathMaxPoints);
        for (int j = 0; j < n; ++j) {
            const float t = (static_cast<float>(j) + 0.5f) / static_cast<float>(n);
            rec.Points[j].X = c.FromX + (c.ToX - c.FromX) * t;
            rec.Points[j].Y = c.FromY + (c.ToY - c.FromY) * t;
        }
    }
}

bool TrackPathsIsCrossingCell(int id)
{
    if (id >= 58 && id <= 62)
        return true;
    // The slip cells where the straight crosses the diagonal: the first two
    // of every four from 123.
    return id >= 123 && id <= 152 && (id - 123) % 4 < 2;
}

void TrackPathsFillLookup(NextTrackPieceTable& table)
{
    std::fill(std::begin(table.RecordIndex), std::end(table.RecordIndex), -1);
    for (auto& entry : table.Next)
        std::fill(std::begin(entry), std::end(entry), -1);
    std::fill(std::begin(table.Unused), std::end(table.Unused), 0);

    for (int id = 0; id < kTrackPieceIdCount; ++id)
        table.RecordIndex[id] = FindTrackPieceRecord(id);

    for (int id = 0; id < kTrackPieceIdCount; ++id) {
        if (TrackPathsIsCrossingCell(id)) {
            const TrackPieceRecord& rec = g_TrackPieceTable[static_cast<size_t>(table.RecordIndex[id])];
            table.Next[id][0] = ComputeNextTrackPiece(id, 0, rec.Links[2], 0);
            table.Next[id][1] = ComputeNextTrackPiece(id, 0, rec.Links[3], 0);
        } else if (!(id >= 64 && id <= 119 && IsPointTrackPiece(id))) {
            for (int k = 0; k < 4; ++k)
                table.Next[id][k] = ComputeNextTrackPiece(id, 16 * k, 0, 0);
        }
    }
    for (int id = 64; id <= 214; ++id) {
        if (!IsPointTrackPiece(id))
            continue;
        table.Next[id][0] = ComputeNextTrackPiece(id, 0, 0, 0);
        table.Next[id][1] = ComputeNextTrackPiece(id, 0, 0, 1);
    }
}

} // namespace

bool BuildTrackPiecePaths()
{
    if (g_pNextTrackPieceTable == nullptr)
        return false;
    TrackPathsClearHeights();
    TrackPathsBuildCurves();
    TrackPathsBuildDiagonals();
    TrackPathsBuildCuts();
    TrackPathsBuildCopies();
    TrackPathsBuildChords();
    TrackPathsFillLookup(*g_pNextTrackPieceTable);
    return true;
}
