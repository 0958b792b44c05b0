#include "GenRailPaths.h"

#include "core/WorldPointers.h"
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
// How far an end of a path is drawn on to the side of the cell it runs out
// through (path units).
constexpr float kEdgeReach = 2.5f;
// Points that a line without them misses by less than this are dropped.
constexpr float kLineTolerance = 0.03f;
// Resolving a compound piece may name another compound piece.
constexpr int kMaxResolveDepth = 3;

// The paths of the piece table are computed once per world load; the
// generator computes them here with a lookup table of its own.
bool EnsureTrackPaths()
{
    static const bool built = [] {
        auto table = std::make_unique<NextTrackPieceTable>();
        NextTrackPieceTable* const previous = g_pNextTrackPieceTable;
        g_pNextTrackPieceTable = table.get();
        const bool ok = BuildTrackPiecePaths();
        g_pNextTrackPieceTable = previous;
        return ok;
    }();
    return built;
}

// Every simple record a vehicle may follow on piece `id`: all axes, both
// crossing paths and both point settings.
void CollectRecords(int id, std::vector<int>& records, int depth)
{
    const int r = FindTrackPieceRecord(id);
    if (r < 0 || r >= kTrackPieceRecordCount)
        return;
    const TrackPieceRecord& rec = g_TrackPieceTable[static_cast<size_t>(r)];
    if ((rec.Flags & kTrackCompound) == 0) {
        if (rec.PointCount > 0 && std::find(records.begin(), records.end(), r) == records.end())
            records.push_back(r);
        return;
    }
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
    if (worst > kLineTolerance) {
        Simplify(points, first, worstAt, out);
        Simplify(points, worstAt, last, out);
    } else {
        out.push_back(points[last]);
    }
}

// The point where a path leaving `from` towards `to` and on meets a side of
// the cell, when that lies within kEdgeReach of `to`; `to` otherwise. A
// path's last point stops short of the side it runs out through (the next
// cell's first point continues it), and the rails are drawn on to the side.
std::array<float, 2> OnToSide(const std::array<float, 2>& from, const std::array<float, 2>& to)
{
    const float ux = to[0] - from[0], uy = to[1] - from[1];
    const float length = std::hypot(ux, uy);
    if (length <= 0.0f)
        return to;
    float reach = kEdgeReach;
    const auto limit = [&reach](float position, float step) {
        if (step > 0.0f)
            reach = std::min(reach, (kTrackCellUnits - position) / step);
        else if (step < 0.0f)
            reach = std::min(reach, -position / step);
    };
    limit(to[0], ux / length);
    limit(to[1], uy / length);
    // A reach below kEdgeReach ends on a side.
    if (reach <= 0.0f || reach >= kEdgeReach)
        return to;
    return {to[0] + ux / length * reach, to[1] + uy / length * reach};
}

// The path's points in the cell, its ends drawn on to the sides it runs out
// through.
std::vector<std::array<float, 2>> CellLine(const TrackPieceRecord& rec)
{
    std::vector<std::array<float, 2>> cellPoints;
    const int count = std::min(rec.PointCount, kTrackPathMaxPoints);
    for (int i = 0; i < count; ++i) {
        const TrackPathPoint& p = rec.Points[static_cast<size_t>(i)];
        if (cellPoints.empty() || cellPoints.back() != std::array<float, 2>{p.X, p.Y})
            cellPoints.push_back({p.X, p.Y});
    }
    if (cellPoints.size() < 2)
        return {};
    const size_t n = cellPoints.size();
    const std::array<float, 2> start = OnToSide(cellPoints[1], cellPoints[0]);
    const std::array<float, 2> end = OnToSide(cellPoints[n - 2], cellPoints[n - 1]);
    if (start != cellPoints[0])
        cellPoints.insert(cellPoints.begin(), start);
    if (end != cellPoints.back())
        cellPoints.push_back(end);
    return cellPoints;
}

TrackCentreLine ModelLine(const std::vector<std::array<float, 2>>& cellPoints, int dx, int dy)
{
    if (cellPoints.size() < 2)
        return {};
    TrackCentreLine points;
    for (const std::array<float, 2>& p : cellPoints)
        points.push_back({kCellUnits * static_cast<float>(dx) + kModelUnitsPerPathUnit * p[0] - kCellUnits / 2,
                          -kCellUnits * static_cast<float>(dy) + kCellUnits / 2 - kModelUnitsPerPathUnit * p[1]});
    TrackCentreLine line{points.front()};
    Simplify(points, 0, points.size() - 1, line);
    return line;
}

void MarkCrossedEdges(const std::vector<std::array<float, 2>>& cellPoints, TrackPieceCellShape& cell)
{
    for (const std::array<float, 2>& p : cellPoints) {
        if (p[0] <= kEdgeSlack)
            cell.Crossed[kEdgeMinusX] = true;
        if (p[0] >= kTrackCellUnits - kEdgeSlack)
            cell.Crossed[kEdgePlusX] = true;
        if (p[1] <= kEdgeSlack)
            cell.Crossed[kEdgePlusZ] = true;
        if (p[1] >= kTrackCellUnits - kEdgeSlack)
            cell.Crossed[kEdgeMinusZ] = true;
    }
}

// The catalogue type that draws plain rail row `row`: its id is the head of
// the piece; -1 when no track type draws the row.
int HeadIdOfRow(int row)
{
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
        CollectRecords(head + GetTrackPartSign(head) * k, records, kMaxResolveDepth);
        for (const int r : records) {
            const TrackPieceRecord& rec = g_TrackPieceTable[static_cast<size_t>(r)];
            const std::vector<std::array<float, 2>> cellPoints = CellLine(rec);
            TrackCentreLine line = ModelLine(cellPoints, cell.Dx, cell.Dy);
            if (line.size() >= 2)
                shape.Lines.push_back(std::move(line));
            MarkCrossedEdges(cellPoints, cell);
        }
        shape.Cells.push_back(cell);
    }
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
    shapes.assign(kTrackPieceRows, TrackPieceShape{});
    for (int row = 0; row < kTrackPieceRows; ++row)
        if (!BuildShape(row, shapes[static_cast<size_t>(row)]))
            return false;
    return true;
}
