// The generated station models show the station's own layout on the grid,
// so that a player sees where the line must meet a station, on the map and
// in the construction preview (which draws the same models): the model's
// rows run along x, row 0 (at -z before the model is turned) is the
// platform, every other row a station track with its rails along the whole
// length at the level's floor, a mark on the track at each of its ends,
// and nothing standing where the trains run.
#include "render/MappedPackFile.h"
#include "render/ModelTables.h"
#include "render/XModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace GeneratedStationModelsTests {

constexpr float kCell = 20.0f;
constexpr float kRailOffset = 0.75f; // each rail this far beside the track's centre line

class GeneratedStationModelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CMappedPackFile models;
        ASSERT_EQ(models.Open((std::string(DOVRIN_RUN_DIR) + "/Data/xbg.bin").c_str()), 1);
        ClearModelTables(&m_Context, nullptr);
        LoadModelTable(&m_Context, g_StructureModels, kStructureModelRows, models);
        models.Close();
    }
    void TearDown() override { ReleaseModelTables(); }

    ModelLoadContext m_Context;
};

struct Vertex {
    float X, Y, Z;
};

// Calls `visit` with the three corners of every triangle of the model whose
// material's texture ends with `texture` (any texture when empty).
void ForEachTriangle(const CXModel& model, const std::string& texture,
                     const std::function<void(const Vertex (&)[3])>& visit)
{
    for (const CXMeshContainer* container : model.Meshes) {
        if (!container || !container->Mesh)
            continue;
        const CXMesh& mesh = *container->Mesh;
        for (const XAttributeRange& range : mesh.AttributeTable) {
            if (range.AttribId >= container->Materials.size() ||
                (!texture.empty() && !container->Materials[range.AttribId].TextureName.ends_with(texture)))
                continue;
            for (uint32_t f = range.FaceStart; f < range.FaceStart + range.FaceCount; ++f) {
                Vertex t[3];
                for (size_t c = 0; c < 3; ++c) {
                    const XVertex& v = mesh.Vertices[mesh.Indices[3 * f + c]];
                    t[c] = {v.Position[0], v.Position[1], v.Position[2]};
                }
                visit(t);
            }
        }
    }
}

// The platform models of the four station kinds, both platform lengths and
// one to five tracks (the rows the map scene and the preview draw).
std::vector<const ModelTableRow*> StationPlatformRows()
{
    std::vector<const ModelTableRow*> rows;
    for (const ModelTableRow& row : g_StructureModels) {
        const std::string& name = row.Full.ModelName;
        if (!name.starts_with("station_") || name.ends_with("_e"))
            continue;
        for (const char* kind : {"station_inaka0", "station_kouka0", "station_chika0", "station_sousha0"})
            if (name.starts_with(kind))
                rows.push_back(&row);
    }
    return rows;
}

TEST_F(GeneratedStationModelsTest, EveryStationTrackHasRailsEndToEndAndAMarkAtEachEnd)
{
    const std::vector<const ModelTableRow*> rows = StationPlatformRows();
    ASSERT_EQ(rows.size(), 40u) << "four kinds, two lengths, one to five tracks";
    for (const ModelTableRow* row : rows) {
        const float halfX = kCell * row->SizeX / 2, halfZ = kCell * row->SizeY / 2;
        const int tracks = row->SizeY - 1;
        for (const ModelLevel* level : {&row->Full, &row->Low}) {
            if (!level->Model)
                continue;
            SCOPED_TRACE(level->ModelName);
            // Per track row: the rails' extent along x beside its centre line,
            // their height, and the marks near each end.
            std::vector<float> railMinX(tracks + 1, 1e9f), railMaxX(tracks + 1, -1e9f);
            std::vector<int> marksLow(tracks + 1, 0), marksHigh(tracks + 1, 0);
            int railsOnPlatformRow = 0, railsOffTheFloor = 0;
            const auto rowOf = [&](float z) { return static_cast<int>(std::floor((z + halfZ) / kCell)); };
            ForEachTriangle(*level->Model, "rail.tga", [&](const Vertex (&t)[3]) {
                for (const Vertex& v : t) {
                    const int r = rowOf(v.Z);
                    if (r <= 0 || r > tracks) {
                        ++railsOnPlatformRow;
                        continue;
                    }
                    const float centre = -halfZ + kCell * (static_cast<float>(r) + 0.5f);
                    if (std::fabs(std::fabs(v.Z - centre) - kRailOffset) > 0.2f)
                        continue;
                    railMinX[r] = std::min(railMinX[r], v.X);
                    railMaxX[r] = std::max(railMaxX[r], v.X);
                    railsOffTheFloor += v.Y < 0.3f || v.Y > 0.7f ? 1 : 0;
                }
            });
            ForEachTriangle(*level->Model, "trackend.tga", [&](const Vertex (&t)[3]) {
                const Vertex mid{(t[0].X + t[1].X + t[2].X) / 3, 0, (t[0].Z + t[1].Z + t[2].Z) / 3};
                const int r = rowOf(mid.Z);
                if (r <= 0 || r > tracks)
                    return;
                marksLow[r] += mid.X < -halfX + 10.0f ? 1 : 0;
                marksHigh[r] += mid.X > halfX - 10.0f ? 1 : 0;
            });
            EXPECT_EQ(railsOnPlatformRow, 0) << "rails on the platform row";
            EXPECT_EQ(railsOffTheFloor, 0) << "rails away from the level's floor, where the track outside runs";
            for (int r = 1; r <= tracks; ++r) {
                EXPECT_NEAR(railMinX[r], -halfX, 0.2f) << "track row " << r;
                EXPECT_NEAR(railMaxX[r], halfX, 0.2f) << "track row " << r;
                EXPECT_GT(marksLow[r], 0) << "no mark at the -x end of track row " << r;
                EXPECT_GT(marksHigh[r], 0) << "no mark at the +x end of track row " << r;
            }
        }
    }
}

// Platforms, canopies and buildings stand clear of the station tracks: a
// train runs through nothing from the rails up to its roof.
TEST_F(GeneratedStationModelsTest, NothingStandsWhereTheTrainsRun)
{
    constexpr float kClearance = 2.5f; // from the centre line
    constexpr float kLowest = 0.9f, kHighest = 5.5f;
    for (const ModelTableRow* row : StationPlatformRows()) {
        const CXModel* model = row->Full.Model;
        ASSERT_NE(model, nullptr) << row->Full.ModelName;
        const float halfZ = kCell * row->SizeY / 2;
        const int tracks = row->SizeY - 1;
        int blocking = 0;
        ForEachTriangle(*model, "", [&](const Vertex (&t)[3]) {
            float low = 1e9f, high = -1e9f, minZ = 1e9f, maxZ = -1e9f;
            for (const Vertex& v : t) {
                low = std::min(low, v.Y);
                high = std::max(high, v.Y);
                minZ = std::min(minZ, v.Z);
                maxZ = std::max(maxZ, v.Z);
            }
            if (high <= kLowest || low >= kHighest)
                return;
            for (int r = 1; r <= tracks; ++r) {
                const float centre = -halfZ + kCell * (static_cast<float>(r) + 0.5f);
                blocking += minZ < centre + kClearance && maxZ > centre - kClearance ? 1 : 0;
            }
        });
        EXPECT_EQ(blocking, 0) << row->Full.ModelName;
    }
}

} // namespace GeneratedStationModelsTests
