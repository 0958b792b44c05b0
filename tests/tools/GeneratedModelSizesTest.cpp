// The generated structure models have the size of the catalogue types that
// draw them: footprint cells of 20 units and levels of 20 units.
#include "render/MappedPackFile.h"
#include "render/ModelTables.h"
#include "render/XModel.h"
#include "support/GeneratedStructureModels.h"
#include "world/StructCatalog.h"

#include <gtest/gtest.h>

#include <string>

namespace GeneratedModelSizesTests {

constexpr float kUnitsPerCell = 20.0f;
constexpr float kUnitsPerLevel = 20.0f;

class GeneratedModelSizesTest : public GeneratedStructureModelsTest {};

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

// Every building with a cut model has it in the sample data: the lower
// storey that the height cut leaves, over the building's footprint, within
// its level and below the building's top.
TEST_F(GeneratedModelSizesTest, CutModelsAreTheLowerStoreysOfTheirBuildings)
{
    int cutRows = 0;
    for (int row = 0; row < kStructureModelRows; ++row) {
        const int cut = g_CutModelRows[static_cast<size_t>(row)];
        if (cut < 0)
            continue;
        ++cutRows;
        const ModelTableRow& building = g_StructureModels[row];
        const ModelTableRow& cutRow = g_StructureModels[cut];
        SCOPED_TRACE(building.Full.ModelName + " -> " + cutRow.Full.ModelName);
        const CXModel* full = building.Full.Model;
        ASSERT_NE(full, nullptr);
        for (const ModelLevel* level : {&cutRow.Full, &cutRow.Low}) {
            const CXModel* model = level->Model;
            ASSERT_NE(model, nullptr) << level->ModelName;
            const float cellsX = kUnitsPerCell * static_cast<float>(cutRow.SizeX);
            const float cellsY = kUnitsPerCell * static_cast<float>(cutRow.SizeY);
            EXPECT_LE(model->BoxMax.x - model->BoxMin.x, cellsX + 0.01f) << level->ModelName;
            EXPECT_GE(model->BoxMax.x - model->BoxMin.x, 0.8f * cellsX) << level->ModelName;
            EXPECT_LE(model->BoxMax.z - model->BoxMin.z, cellsY + 0.01f) << level->ModelName;
            EXPECT_GE(model->BoxMax.z - model->BoxMin.z, 0.8f * cellsY) << level->ModelName;
            EXPECT_GE(model->BoxMin.y, -0.01f) << level->ModelName;
            EXPECT_LT(model->BoxMax.y, kUnitsPerLevel) << level->ModelName;
            EXPECT_LT(model->BoxMax.y, full->BoxMax.y) << level->ModelName;
        }
    }
    // 84 cut models: 68 of one building each (the coded buildings, the two
    // station squares and the five landmarks), 16 shared by the three
    // heights of a finished tower or the three storeys of one being built.
    EXPECT_EQ(cutRows, 68 + 16 * 3);
}

} // namespace GeneratedModelSizesTests
