// The generated structure models have the size of the catalogue types that
// draw them: footprint cells of 20 units and levels of 20 units.
#include "render/MappedPackFile.h"
#include "render/ModelTables.h"
#include "render/XModel.h"
#include "world/StructCatalog.h"

#include <gtest/gtest.h>

#include <string>

namespace GeneratedModelSizesTests {

constexpr float kUnitsPerCell = 20.0f;
constexpr float kUnitsPerLevel = 20.0f;

class GeneratedModelSizesTest : public ::testing::Test {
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

const StructTypeRecord& Record(int category, int index)
{
    for (const StructTypeRecord& record : g_StructTypeTable)
        if (record.category == category && record.index == index)
            return record;
    ADD_FAILURE() << "no record " << category << "/" << index;
    return g_StructTypeTable[0];
}

TEST_F(GeneratedModelSizesTest, BuildingsFillTheirFootprintAndLevels)
{
    struct Case {
        int Category, Index;
    };
    const Case cases[] = {
        {19, 1},  // high-rise tower, 3 x 2 x 8
        {19, 8},  // 2 x 2 x 10
        {20, 2},  // super high-rise, 3 x 3 x 11
        {18, 1},  // mid-rise, 2 x 2 x 5
        {13, 0},  // condominium, 4 x 2 x 4
        {15, 1},  // hotel, 3 x 3 x 5
        {41, 3},  // the large office building, 3 x 4 x 9
        {30, 0},  // the tower, 3 x 3 x 12
        {11, 0},  // a house, 1 x 1 x 1
        {17, 6},  // low-rise, 2 x 2 x 3
    };
    for (const Case& c : cases) {
        const StructTypeRecord& record = Record(c.Category, c.Index);
        SCOPED_TRACE(testing::Message() << c.Category << "/" << c.Index << " row " << record.modelIndex);
        for (const ModelLevel* level : {&g_StructureModels[record.modelIndex].Full, &g_StructureModels[record.modelIndex].Low}) {
            const CXModel* model = level->Model;
            ASSERT_NE(model, nullptr);
            const float width = model->BoxMax.x - model->BoxMin.x;
            const float depth = model->BoxMax.z - model->BoxMin.z;
            const float top = model->BoxMax.y;
            const float cellsX = kUnitsPerCell * static_cast<float>(record.sizeX);
            const float cellsY = kUnitsPerCell * static_cast<float>(record.sizeY);
            const float levels = kUnitsPerLevel * static_cast<float>(record.heightLevels);
            EXPECT_LE(width, cellsX + 2.0f) << level->ModelName;
            EXPECT_GE(width, 0.8f * cellsX) << level->ModelName;
            EXPECT_LE(depth, cellsY + 2.0f) << level->ModelName;
            EXPECT_GE(depth, 0.8f * cellsY) << level->ModelName;
            EXPECT_LE(top, levels + 0.01f) << level->ModelName;
            EXPECT_GE(top, levels - 3.0f) << level->ModelName;
        }
    }
}

// The one-level storeys of a tower under construction stack without gaps,
// and the landmarks reach the height of their type.
TEST_F(GeneratedModelSizesTest, StoreysAndLandmarksReachTheirLevels)
{
    for (const int index : {12, 15, 14}) { // ground floor, middle storey, top of the 3 x 3 towers
        const CXModel* model = g_StructureModels[Record(20, index).modelIndex].Full.Model;
        ASSERT_NE(model, nullptr) << index;
        EXPECT_NEAR(model->BoxMax.y, kUnitsPerLevel, 0.01f) << index;
        EXPECT_NEAR(model->BoxMin.y, 0.0f, 0.5f) << index;
    }
    for (const int index : {6, 9, 10}) { // the clock tower, the iron tower, the bridge
        const StructTypeRecord& record = Record(41, index);
        const CXModel* model = g_StructureModels[record.modelIndex].Full.Model;
        ASSERT_NE(model, nullptr) << index;
        EXPECT_NEAR(model->BoxMax.y, kUnitsPerLevel * static_cast<float>(record.heightLevels), 0.5f) << index;
    }
}

} // namespace GeneratedModelSizesTests
