/*
 * Turns the engine's track path table into simplified centre lines and cell edge flags, one shape
 * for each rail model row. The paths are computed first; then each row is traced to its head
 * piece, the piece to its cells, and each cell to the simple path records a vehicle may follow
 * there. Those records give the lines in model units and the sides the track crosses. One row
 * without a track type or a path fails the whole build.
 */
#include "GenTrackPieceShapes.h"

#include "app/WorldPointers.h"
#include "render/ModelTables.h"
#include "world/StructCatalog.h"
#include "world/TrackShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kTrackPieceRows = 61;
constexpr int kTrackCategory = 6;
constexpr float kCellUnits = 20.0f;
constexpr float kModelUnitsPerPathUnit = kCellUnits / kTrackCellUnits;
// How near a path point must come to a cell side to run through it.
constexpr float kEdgeSlack = 0.5f;
// Points that a line without them misses by less than this are dropped.
constexpr float kLineTolerance = 0.03f;
// Resolving a compound piece may name another compound piece.
constexpr int kMaxResolveDepth = 3;

// The paths of the piece table are computed once per world load; the
// generator computes them here with a lookup table of its own.
bool EnsureTrackPaths()
{
    // The static runs the build once; later calls get the same answer, even a failure.
    static const bool built = [] {
        auto table = std::make_unique<NextTrackPieceTable>();
        NextTrackPieceTable* const previous = g_pNextTrackPieceTable;
        g_pNextTrackPieceTable = table.get();
        const bool ok = BuildTrackPiecePaths();
        // The global must be put back before the local table is freed at the end of the lambda, or
        // it would be left dangling.
        g_pNextTrackPieceTable = previous;
        return ok;
    }();
    return built;
}

// Every simple record a vehicle may follow on piece `id`: all axes, both
// crossing paths and both point settings.
void CollectRecords(int id, std::vector<int>& records, int depth)
{
    // An id without a valid record adds nothing and is not an error.
    const int r = FindTrackPieceRecord(id);
    if (r < 0 || r >= kTrackPieceRecordCount)
        return;
    const TrackPieceRecord& rec = g_TrackPieceTable[static_cast<size_t>(r)];
    if ((rec.Flags & kTrackCompound) == 0) {
        // Several settings can lead to the same record; listing it once keeps its line from being
        // emitted twice.
        if (rec.PointCount > 0 && std::find(records.begin(), records.end(), r) == records.end())
            records.push_back(r);
        return;
    }
    // At depth 0 simple pieces are still collected above, but compound ones are no longer
    // followed. This also ends cycles that run through several pieces.
    if (depth == 0)
        return;
    for (int axis = 0; axis < kTrackHeadingSteps; axis += 16)
        for (const int crossing : {static_cast<int>(rec.Links[2]), static_cast<int>(rec.Links[3])})
            for (int point = 0; point <= 1; ++point) {
                const int next = ComputeNextTrackPiece(id, axis, crossing, point);
                if (next < 0 || next >= kTrackPieceRecordCount)
                    continue;
                const TrackPieceRecord& nextRecord = g_TrackPieceTable[static_cast<size_t>(next)];
                if ((nextRecord.Flags & kTrackCompound) != 0) {
                    // A piece that resolves to itself would only repeat the same search.
                    if (nextRecord.Id != id)
                        CollectRecords(nextRecord.Id, records, depth - 1);
                } else if (nextRecord.PointCount > 0 &&
                           std::find(records.begin(), records.end(), next) == records.end()) {
                    records.push_back(next);
                }
            }
}

float DistanceToChord(const std::array<float, 2>& p, const std::array<float, 2>& a, const std::array<float, 2>& b)
{
    // The cross product divided by the chord's length gives the distance to the endless line
    // through a and b: for p (1, 2), a (0, 0) and b (4, 0) it is 8 / 4 = 2. When a and b coincide,
    // as in a closed path, the distance to a is used.
    const float ux = b[0] - a[0], uz = b[1] - a[1];
    const float length = std::hypot(ux, uz);
    if (length <= 0.0f)
        return std::hypot(p[0] - a[0], p[1] - a[1]);
    return std::fabs((p[0] - a[0]) * uz - (p[1] - a[1]) * ux) / length;
}

// Keeps the points a line needs to stay within kLineTolerance of them all.
void Simplify(const TrackCentreLine& points, size_t first, size_t last, TrackCentreLine& out)
{
    float worst = 0.0f;
    size_t worstAt = first;
    for (size_t i = first + 1; i < last; ++i) {
        const float d = DistanceToChord(points[i], points[first], points[last]);
        if (d > worst) {
            worst = d;
            worstAt = i;
        }
    }
    // Splits at the farthest point and treats both halves alike. The caller must already have put
    // points[first] into out, as each call appends only what follows it; thus the split point is
    // added once. For (0, 0), (5, 0.01), (10, 0) the middle point is dropped, but at (5, 0.5) it
    // stays.
    if (worst > kLineTolerance) {
        Simplify(points, first, worstAt, out);
        Simplify(points, worstAt, last, out);
    } else {
        out.push_back(points[last]);
    }
}

TrackCentreLine ModelLine(const TrackPieceRecord& rec, int dx, int dy)
{
    TrackCentreLine points;
    const int count = std::min(rec.PointCount, kTrackPathMaxPoints);
    for (int i = 0; i < count; ++i) {
        const TrackPathPoint& p = rec.Points[static_cast<size_t>(i)];
        // The cell at offset (0, 0) is centred on the origin, and path Y runs against model Z. The
        // middle of cell (1, 0) lands at (20, 0), and path Y 0 lies on the cell's plus Z side.
        const std::array<float, 2> point{kCellUnits * static_cast<float>(dx) + kModelUnitsPerPathUnit * p.X -
                                             kCellUnits / 2,
                                         -kCellUnits * static_cast<float>(dy) + kCellUnits / 2 -
                                             kModelUnitsPerPathUnit * p.Y};
        // Repeated points are dropped, so a path that stands still yields one point, which
        // BuildShape does not take as a line.
        if (points.empty() || point != points.back())
            points.push_back(point);
    }
    if (points.size() < 2)
        return points;
    TrackCentreLine line{points.front()};
    Simplify(points, 0, points.size() - 1, line);
    return line;
}

// Flags are only ever set, so the records of one cell add up; a point in a corner marks both
// sides. Y is mirrored as in ModelLine, which is why a low Y means plus Z.
void MarkCrossedEdges(const TrackPieceRecord& rec, TrackPieceCellShape& cell)
{
    const int count = std::min(rec.PointCount, kTrackPathMaxPoints);
    for (int i = 0; i < count; ++i) {
        const TrackPathPoint& p = rec.Points[static_cast<size_t>(i)];
        if (p.X <= kEdgeSlack)
            cell.Crossed[kEdgeMinusX] = true;
        if (p.X >= kTrackCellUnits - kEdgeSlack)
            cell.Crossed[kEdgePlusX] = true;
        if (p.Y <= kEdgeSlack)
            cell.Crossed[kEdgePlusZ] = true;
        if (p.Y >= kTrackCellUnits - kEdgeSlack)
            cell.Crossed[kEdgeMinusZ] = true;
    }
}

// The catalogue type that draws plain rail row `row`: its id is the head of
// the piece; -1 when no track type draws the row.
int HeadIdOfRow(int row)
{
    // The first match in table order wins if several types draw the row.
    for (const StructTypeRecord& record : g_StructTypeTable)
        if (record.category == kTrackCategory && record.modelIndex == row)
            return record.index;
    return -1;
}

bool BuildShape(int row, TrackPieceShape& shape)
{
    shape.HeadId = HeadIdOfRow(row);
    if (shape.HeadId < 0) {
        std::fprintf(stderr, "datagen: no track type draws rail row %d\n", row);
        return false;
    }
    const int head = shape.HeadId;
    const int cells = GetTrackPieceCellCount(head);
    for (int k = 0; k < cells; ++k) {
        TrackPieceCellShape cell;
        GetTrackPieceCellOffset(head, k, &cell.Dx, &cell.Dy);
        // A cell the piece does not have in this direction.
        if (k > 0 && cell.Dx == 99)
            continue;
        std::vector<int> records;
        // Part ids count away from the head in the direction of the sign: with head 40 and sign
        // -1, part 2 is id 38.
        CollectRecords(head + GetTrackPartSign(head) * k, records, kMaxResolveDepth);
        for (const int r : records) {
            const TrackPieceRecord& rec = g_TrackPieceTable[static_cast<size_t>(r)];
            TrackCentreLine line = ModelLine(rec, cell.Dx, cell.Dy);
            if (line.size() >= 2)
                shape.Lines.push_back(std::move(line));
            // Edges are marked even when the path was too short to give a line.
            MarkCrossedEdges(rec, cell);
        }
        shape.Cells.push_back(cell);
    }
    // This needs a second pass because all cells must be known. With cells (0, 0) and (1, 0), the
    // first gets its plus X side marked inner and the second its minus X side.
    for (TrackPieceCellShape& cell : shape.Cells)
        for (const TrackPieceCellShape& other : shape.Cells) {
            cell.Inner[kEdgeMinusX] = cell.Inner[kEdgeMinusX] || (other.Dx == cell.Dx - 1 && other.Dy == cell.Dy);
            cell.Inner[kEdgePlusX] = cell.Inner[kEdgePlusX] || (other.Dx == cell.Dx + 1 && other.Dy == cell.Dy);
            cell.Inner[kEdgePlusZ] = cell.Inner[kEdgePlusZ] || (other.Dx == cell.Dx && other.Dy == cell.Dy - 1);
            cell.Inner[kEdgeMinusZ] = cell.Inner[kEdgeMinusZ] || (other.Dx == cell.Dx && other.Dy == cell.Dy + 1);
        }
    if (shape.Lines.empty()) {
        std::fprintf(stderr, "datagen: track piece %d of rail row %d has no path\n", head, row);
        return false;
    }
    return true;
}

} // namespace

// The row returned is also the index into the shapes of BuildTrackPieceShapes; -1 means that no
// rail model has the name.
int TrackPieceModelRow(const char* piece)
{
    const std::string name = std::string("rl_") + piece;
    for (int row = 0; row < kTrackPieceRows; ++row)
        if (g_RailModels[row].Full.ModelName == name)
            return row;
    return -1;
}

bool BuildTrackPieceShapes(std::vector<TrackPieceShape>& shapes)
{
    if (!EnsureTrackPaths()) {
        std::fprintf(stderr, "datagen: the track paths cannot be computed\n");
        return false;
    }
    // Earlier contents are discarded. After a false return the rows from the failing one on are
    // incomplete, so the shapes are usable only after true.
    shapes.assign(kTrackPieceRows, TrackPieceShape{});
    for (int row = 0; row < kTrackPieceRows; ++row)
        if (!BuildShape(row, shapes[static_cast<size_t>(row)]))
            return false;
    return true;
}
