// The construction window's removal costs over an area selection, on a
// structure world: the rectangle (the cursor cell before the first corner
// is clicked), the level (the ground, or the height cut's fixed level) and
// the two estimates (demolition, then site clearing).
#include "sim/PropertyFixture.h"

#include "core/GameOptions.h"
#include "sim/CostEstimate.h"
#include "ui/windows/game/ConstructionWindow.h"
#include "world/AreaSelector.h"
#include "construction/BuildTool.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

namespace {

} // namespace

class ConstructionWindowAreaCostTest : public PropertyWorldTest {
protected:
    void SetUp() override
    {
        PropertyWorldTest::SetUp();
        m_Tool = g_BuildTool;
        m_Selector = g_pAreaSelector;
        m_Estimate = g_CostEstimate;
        m_Options[0] = g_OptionTable[kOptionHeightCut];
        m_Options[1] = g_OptionTable[kOptionRemoveByArea];
        g_BuildTool = {};
        g_BuildTool.ConstructionSubMode = 1;
        g_OptionTable[kOptionHeightCut].flag = 0;
        g_OptionTable[kOptionRemoveByArea].flag = 1;
        m_AreaSelector.Mode = 1;
        g_pAreaSelector = &m_AreaSelector;
        // Two strangers' condominiums on the ground, a third one level up.
        PlaceOwner(2, 10, 10, kKindCondominium, 0, 0);
        PlaceOwner(2, 12, 11, kKindCondominium, 1, 0);
        PlaceOwner(6, 11, 11, kKindCondominium, 2, 0);
    }
    void TearDown() override
    {
        g_BuildTool = m_Tool;
        g_pAreaSelector = m_Selector;
        g_CostEstimate = m_Estimate;
        g_OptionTable[kOptionHeightCut] = m_Options[0];
        g_OptionTable[kOptionRemoveByArea] = m_Options[1];
        PropertyWorldTest::TearDown();
    }

    // The amounts the area estimates give for a rectangle on the ground
    // (level < 0) or at a level: demolition and site clearing.
    static std::pair<int64_t, int64_t> Expected(int x0, int y0, int x1, int y1, int level)
    {
        if (level < 0)
            return {EstimateAreaCostOnGround(x0, y0, x1, y1, kEstimateDemolish),
                    EstimateAreaCostOnGround(x0, y0, x1, y1, kEstimateClear)};
        return {EstimateAreaCostAtLevel(x0, y0, x1, y1, level, kEstimateDemolish),
                EstimateAreaCostAtLevel(x0, y0, x1, y1, level, kEstimateClear)};
    }

    CAreaSelector m_AreaSelector;

private:
    BuildToolRecord m_Tool{};
    CAreaSelector* m_Selector = nullptr;
    CostEstimateState m_Estimate{};
    GameOptionEntry m_Options[2]{};
};

TEST_F(ConstructionWindowAreaCostTest, TheSelectionIsPricedOnTheGroundOrAtTheFixedLevel)
{
    struct Case {
        const char* Name;
        int Stage;
        int Corners[4];
        int FixedLevel; // -1: the height cut is off
        int Rect[4];    // the rectangle priced, smaller corner first
    };
    const Case cases[] = {
        {"both corners, swapped", 2, {12, 11, 10, 10}, -1, {10, 10, 12, 11}},
        {"first corner clicked", 1, {10, 11, 12, 10}, -1, {10, 10, 12, 11}},
        {"no corner yet: the cursor cell", 0, {10, 10, 12, 11}, -1, {12, 11, 12, 11}},
        {"at the height cut's level", 2, {10, 10, 12, 11}, 6, {10, 10, 12, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        m_AreaSelector.Stage = c.Stage;
        m_AreaSelector.CornerX[0] = c.Corners[0];
        m_AreaSelector.CornerY[0] = c.Corners[1];
        m_AreaSelector.CornerX[1] = c.Corners[2];
        m_AreaSelector.CornerY[1] = c.Corners[3];
        g_BuildTool.CursorX = 12;
        g_BuildTool.CursorY = 11;
        g_BuildTool.CursorLevel = 2;
        g_OptionTable[kOptionHeightCut].flag = c.FixedLevel >= 0 ? 1 : 0;
        g_OptionTable[kOptionHeightCut].value = c.FixedLevel;
        const auto expected = Expected(c.Rect[0], c.Rect[1], c.Rect[2], c.Rect[3], c.FixedLevel);
        EXPECT_GT(expected.first, 0);
        EXPECT_NE(expected.first, expected.second);
        const ConstructionWindowView v = GetConstructionWindowView();
        EXPECT_TRUE(v.UsesArea);
        EXPECT_EQ(v.Rows, ConstructionCostRows::Amounts);
        EXPECT_EQ(v.Amounts[0], expected.first);
        EXPECT_EQ(v.Amounts[1], expected.second);
        EXPECT_EQ(v.CostTotal, expected.first + expected.second);
    }
    // The two ground buildings cost more to clear than the one of them
    // under the cursor, and the level-up one is priced apart from them.
    const int64_t both = Expected(10, 10, 12, 11, -1).first;
    EXPECT_GT(both, Expected(12, 11, 12, 11, -1).first);
    EXPECT_NE(both, Expected(10, 10, 12, 11, 6).first);
}
