// The generated track piece models lay their rails where the trains run:
// each model is drawn unturned on the head cell of its piece, so its rails
// must follow the paths of the track piece table through every cell of the
// piece (straights along their axis, points swinging over a whole cell).
#include "core/WorldPointers.h"
#include "render/MappedPackFile.h"
#include "render/ModelTables.h"
#include "render/XModel.h"
#include "world/StructCatalog.h"
#include "world/TrackShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace GeneratedTrackModelsTests {

using Point = std::array<float, 2>; // model x, z
using Line = std::vector<Point>;
using Triangle = std::array<Point, 3>;

constexpr int kPieceRows = 61;
constexpr int kElevatedRows = 61;  // "rl_h_" rows follow the plain ones
constexpr int kWalledRows = 135;   // "rl_t_" rows
constexpr float kRailOffset = 0.75f; // each rail this far beside the centre line
// A rail must lie under a point beside the path within this distance...
constexpr float kOnRail = 0.2f;
// ...and no rail vertex may lie further than this from every path: the rail
// beside it, drawn on to the cell side where a path stops short of it (the
// next cell's first point goes on from there).
constexpr float kNearPath = 1.8f;

class GeneratedTrackModelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CMappedPackFile models;
        ASSERT_EQ(models.Open((std::string(DOVRIN_RUN_DIR) + "/Data/xbg.bin").c_str()), 1);
        ClearModelTables(&m_Context, nullptr);
        LoadModelTable(&m_Context, g_RailModels, kRailModelRows, models);
        models.Close();
        m_Previous = g_pNextTrackPieceTable;
        g_pNextTrackPieceTable = m_Table.get();
        ASSERT_TRUE(BuildTrackPiecePaths());
    }
    void TearDown() override
    {
        g_pNextTrackPieceTable = m_Previous;
        ReleaseModelTables();
    }

    ModelLoadContext m_Context;
    std::unique_ptr<NextTrackPieceTable> m_Table = std::make_unique<NextTrackPieceTable>();
    NextTrackPieceTable* m_Previous = nullptr;
};

int HeadIdOfRow(int row)
{
    for (const StructTypeRecord& record : g_StructTypeTable)
        if (record.category == 6 && record.modelIndex == row)
            return record.index;
    return -1;
}

// The record indices a vehicle may follow on `id`, through the lookup table.
std::vector<int> RecordsOf(int id)
{
    std::vector<int> records;
    const int r = FindTrackPieceRecord(id);
    if (r < 0)
        return records;
    const TrackPieceRecord& rec = g_TrackPieceTable[static_cast<size_t>(r)];
    for (int axis = 0; axis < kTrackHeadingSteps; axis += 16)
        for (const int crossing : {static_cast<int>(rec.Links[2]), static_cast<int>(rec.Links[3])})
            for (int point = 0; point <= 1; ++point) {
                const int next = GetNextTrackPiece(id, axis, crossing, point);
                if (next >= 0 && next < kTrackPieceRecordCount &&
                    g_TrackPieceTable[static_cast<size_t>(next)].PointCount > 0 &&
                    std::find(records.begin(), records.end(), next) == records.end())
                    records.push_back(next);
            }
    return records;
}

// The paths of every cell of the piece headed by `head`, in the model
// coordinates of the head cell.
std::vector<Line> PiecePaths(int head)
{
    std::vector<Line> lines;
    for (int k = 0; k < GetTrackPieceCellCount(head); ++k) {
        int dx = 0, dy = 0;
        GetTrackPieceCellOffset(head, k, &dx, &dy);
        if (k > 0 && dx == 99)
            continue;
        for (const int r : RecordsOf(head + GetTrackPartSign(head) * k)) {
            const TrackPieceRecord& rec = g_TrackPieceTable[static_cast<size_t>(r)];
            Line line;
            for (int i = 0; i < rec.PointCount; ++i)
                line.push_back({20.0f * static_cast<float>(dx) + 0.625f * rec.Points[static_cast<size_t>(i)].X - 10.0f,
                                -20.0f * static_cast<float>(dy) + 10.0f - 0.625f * rec.Points[static_cast<size_t>(i)].Y});
            lines.push_back(line);
        }
    }
    return lines;
}

float SegmentDistance(const Point& p, const Point& a, const Point& b)
{
    const float ux = b[0] - a[0], uz = b[1] - a[1];
    const float lengthSq = ux * ux + uz * uz;
    float t = lengthSq > 0.0f ? ((p[0] - a[0]) * ux + (p[1] - a[1]) * uz) / lengthSq : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(p[0] - a[0] - t * ux, p[1] - a[1] - t * uz);
}

float TriangleDistance(const Point& p, const Triangle& t)
{
    const auto cross = [](const Point& a, const Point& b, const Point& c) {
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    };
    const float edges = std::min({SegmentDistance(p, t[0], t[1]), SegmentDistance(p, t[1], t[2]),
                                  SegmentDistance(p, t[2], t[0])});
    // A vertical face seen from above is a line.
    if (std::fabs(cross(t[0], t[1], t[2])) < 1e-6f)
        return edges;
    const float d0 = cross(t[0], t[1], p), d1 = cross(t[1], t[2], p), d2 = cross(t[2], t[0], p);
    if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0))
        return 0.0f;
    return edges;
}

// The triangles of the model's rail material, seen from above.
std::vector<Triangle> RailTriangles(const CXModel& model)
{
    std::vector<Triangle> triangles;
    for (const CXMeshContainer* container : model.Meshes) {
        if (!container || !container->Mesh)
            continue;
        const CXMesh& mesh = *container->Mesh;
        for (const XAttributeRange& range : mesh.AttributeTable) {
            if (range.AttribId >= container->Materials.size() ||
                !container->Materials[range.AttribId].TextureName.ends_with("rail.tga"))
                continue;
            for (uint32_t f = range.FaceStart; f < range.FaceStart + range.FaceCount; ++f) {
                Triangle t;
                for (size_t c = 0; c < 3; ++c) {
                    const XVertex& v = mesh.Vertices[mesh.Indices[3 * f + c]];
                    t[c] = {v.Position[0], v.Position[2]};
                }
                triangles.push_back(t);
            }
        }
    }
    return triangles;
}

// Checks both ways: the points beside every path point lie on a rail, and
// every rail vertex lies beside some path.
void ExpectRailsOnPaths(const CXModel& model, const std::vector<Line>& paths)
{
    const std::vector<Triangle> rails = RailTriangles(model);
    ASSERT_FALSE(rails.empty());
    int missing = 0, astray = 0;
    for (const Line& line : paths)
        for (size_t i = 0; i < line.size(); ++i) {
            const Point& before = line[i > 0 ? i - 1 : i];
            const Point& after = line[i + 1 < line.size() ? i + 1 : i];
            const float ux = after[0] - before[0], uz = after[1] - before[1];
            const float length = std::hypot(ux, uz);
            if (length <= 0.0f)
                continue;
            for (const float side : {-kRailOffset, kRailOffset}) {
                const Point p{line[i][0] + uz / length * side, line[i][1] - ux / length * side};
                const bool onRail = std::any_of(rails.begin(), rails.end(), [&](const Triangle& t) {
                    return TriangleDistance(p, t) <= kOnRail;
                });
                missing += onRail ? 0 : 1;
            }
        }
    for (const Triangle& t : rails)
        for (const Point& v : t) {
            bool near = false;
            for (const Line& line : paths)
                for (size_t i = 1; i < line.size() && !near; ++i)
                    near = SegmentDistance(v, line[i - 1], line[i]) <= kNearPath;
            astray += near ? 0 : 1;
        }
    EXPECT_EQ(missing, 0) << "points beside the paths without a rail";
    EXPECT_EQ(astray, 0) << "rail vertices away from every path";
}

TEST_F(GeneratedTrackModelsTest, RailsOfEveryPieceFollowItsPaths)
{
    for (int row = 0; row < kPieceRows; ++row) {
        const int head = HeadIdOfRow(row);
        ASSERT_GE(head, 0) << "no track type draws row " << row;
        const std::vector<Line> paths = PiecePaths(head);
        ASSERT_FALSE(paths.empty()) << row;
        for (const int drawn : {row, row + kElevatedRows, row + kWalledRows}) {
            const ModelTableRow& table = g_RailModels[drawn];
            for (const ModelLevel* level : {&table.Full, &table.Low}) {
                SCOPED_TRACE(testing::Message() << level->ModelName << " (piece " << head << ")");
                ASSERT_NE(level->Model, nullptr);
                ExpectRailsOnPaths(*level->Model, paths);
            }
        }
    }
}

// Parapets of the viaduct deck and walls beside a track stand clear of the
// paths: a train runs through nothing between the deck and its roof.
TEST_F(GeneratedTrackModelsTest, NothingStandsOnThePaths)
{
    constexpr float kClearance = 1.5f; // from the centre line
    constexpr float kLowest = 0.1f, kHighest = 5.5f;
    for (int row = 0; row < kPieceRows; ++row) {
        const std::vector<Line> paths = PiecePaths(HeadIdOfRow(row));
        for (const int drawn : {row + kElevatedRows, row + kWalledRows, row + kWalledRows + kPieceRows,
                                row + kWalledRows + 2 * kPieceRows}) {
            const CXModel* model = g_RailModels[drawn].Full.Model;
            ASSERT_NE(model, nullptr) << drawn;
            int blocking = 0;
            for (const CXMeshContainer* container : model->Meshes) {
                if (!container || !container->Mesh)
                    continue;
                const CXMesh& mesh = *container->Mesh;
                for (const XAttributeRange& range : mesh.AttributeTable) {
                    const std::string& texture = container->Materials[range.AttribId].TextureName;
                    if (!texture.ends_with("concrete.tga") && !texture.ends_with("tunnel.tga"))
                        continue;
                    for (uint32_t f = range.FaceStart; f < range.FaceStart + range.FaceCount; ++f) {
                        Triangle t;
                        float low = 1e9f, high = -1e9f;
                        for (size_t c = 0; c < 3; ++c) {
                            const XVertex& v = mesh.Vertices[mesh.Indices[3 * f + c]];
                            t[c] = {v.Position[0], v.Position[2]};
                            low = std::min(low, v.Position[1]);
                            high = std::max(high, v.Position[1]);
                        }
                        if (high <= kLowest || low >= kHighest)
                            continue;
                        for (const Line& line : paths)
                            for (const Point& p : line)
                                blocking += TriangleDistance(p, t) < kClearance ? 1 : 0;
                    }
                }
            }
            EXPECT_EQ(blocking, 0) << g_RailModels[drawn].Full.ModelName;
        }
    }
}

// The cases seen on the benchmark map: the straights of the elevated loop
// and the ground line run along their axis, and the turnouts of the passing
// loop reach one cell sideways.
TEST_F(GeneratedTrackModelsTest, StraightsAndTurnoutsSpanTheirCells)
{
    struct Case {
        const char* Name;
        float MinX, MaxX, MinZ, MaxZ; // extent of the rails, model units
    };
    const Case cases[] = {
        {"rl_h_st_00", -10.0f, 10.0f, -0.9f, 0.9f},  // piece 32, along x
        {"rl_st_03", -0.9f, 0.9f, -10.0f, 10.0f},    // piece 37, along y
        {"rl_h_sc2l_01", -50.0f, 10.0f, -20.9f, 0.9f}, // piece 187, four cells, one row over
        {"rl_h_sc2r_01", -10.0f, 50.0f, -20.9f, 0.9f}, // piece 203
    };
    for (const Case& c : cases) {
        const ModelTableRow* row = nullptr;
        for (const ModelTableRow& r : g_RailModels)
            if (r.Full.ModelName == c.Name)
                row = &r;
        ASSERT_NE(row, nullptr) << c.Name;
        ASSERT_NE(row->Full.Model, nullptr) << c.Name;
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
        for (const Triangle& t : RailTriangles(*row->Full.Model))
            for (const Point& p : t) {
                minX = std::min(minX, p[0]);
                maxX = std::max(maxX, p[0]);
                minZ = std::min(minZ, p[1]);
                maxZ = std::max(maxZ, p[1]);
            }
        EXPECT_NEAR(minX, c.MinX, 0.2f) << c.Name;
        EXPECT_NEAR(maxX, c.MaxX, 0.2f) << c.Name;
        EXPECT_NEAR(minZ, c.MinZ, 0.2f) << c.Name;
        EXPECT_NEAR(maxZ, c.MaxZ, 0.2f) << c.Name;
    }
}

} // namespace GeneratedTrackModelsTests
