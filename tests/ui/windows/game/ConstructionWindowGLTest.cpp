// The construction window on OpenGL at each page size from the sample
// data's pictures and fonts: build mode with a house chosen, in a game (12
// tabs) and while a map is built (15 tabs), read back and saved as
// screenshots.
#include "ui/windows/game/ConstructionWindow.h"

#include "core/GameHooks.h"
#include "sim/CostEstimate.h"
#include "sim/Prices.h"
#include "sim/StructPriceTable.h"
#include "ui/BuildItemLists.h"
#include "ui/BuildItemPreview.h"
#include "ui/GameMessages.h"
#include "ui/UiInput.h"
#include "ui/UiSizes.h"
#include "world/AreaSelector.h"
#include "construction/BuildTool.h"

#include "support/UiGlPageFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

class ConstructionWindowGLTest : public UiGlPageTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UiGlPageTest::SetUp());
        m_Choice = g_ConstructionWindowChoice;
        m_List = g_ConstructionItemList;
        m_Tool = g_BuildTool;
        m_Total = g_BuildCostTotal;
        m_Estimate = g_CostEstimate;
        m_Selector = g_pAreaSelector;
        m_Prices = g_PriceServices;
        m_Preview = g_ItemPreview;
        m_TabCount = g_ConstructionTabCount;
        m_MapMode = g_MapConstructionMode;
        m_InGame = g_InGameUi;
        g_PriceServices.GetBuildPrice = GetStructBuildPrice;
        g_ConstructionWindowChoice = {};
        g_ConstructionWindowChoice.Tab = 4; // homes, the first house
        g_BuildTool = {};
        g_CostEstimate = CostEstimateState{{}, {}, -1, 0, 0, 0, 0, 0};
        g_CostEstimate.Last.Total = 2'500'000;
        g_pAreaSelector = nullptr;
        g_ItemPreview = {};
        g_InGameUi = 1;
        PlaceWindow(kMenuBarWindow, 0, 0);
        PlaceWindow(kConstructionWindow, 0, 0);
        ResetUiInputState();
    }
    void TearDown() override
    {
        ResetUiInputState();
        g_ConstructionWindowChoice = m_Choice;
        g_ConstructionItemList = m_List;
        g_BuildTool = m_Tool;
        g_BuildCostTotal = m_Total;
        g_CostEstimate = m_Estimate;
        g_pAreaSelector = m_Selector;
        g_PriceServices = m_Prices;
        g_ItemPreview = m_Preview;
        g_ConstructionTabCount = m_TabCount;
        g_MapConstructionMode = m_MapMode;
        g_InGameUi = m_InGame;
        UiGlPageTest::TearDown();
    }

private:
    ConstructionWindowChoice m_Choice{};
    ConstructionItemList m_List{};
    BuildToolRecord m_Tool{};
    int64_t m_Total = 0;
    CostEstimateState m_Estimate{};
    CAreaSelector* m_Selector = nullptr;
    PriceServices m_Prices{};
    ItemPreviewState m_Preview{};
    int32_t m_TabCount = 0;
    int32_t m_MapMode = 0;
    int m_InGame = 0;
};

TEST_P(ConstructionWindowGLTest, BuildModeInAGameAndWhileAMapIsBuilt)
{
    for (int mapMode : {0, 1}) {
        SCOPED_TRACE(mapMode);
        g_MapConstructionMode = mapMode;
        g_ConstructionTabCount = mapMode == 1 ? kConstructionMapTabs : kConstructionGameTabs;
        BeginPage();
        DrawConstructionWindow(0, 0, 255);
        ASSERT_NO_FATAL_FAILURE(EndPage(mapMode == 1 ? "construction-map" : "construction"));
        const int x = g_GameWindows[kConstructionWindow].x, y = g_GameWindows[kConstructionWindow].y;
        const int L = mapMode == 1 ? 159 : 142;
        const int box = ScaleUiSize(304, kConstructionWindow);
        EXPECT_EQ(g_BuildTool.ItemCategory, 11);

        // The mode buttons and four rows of tabs.
        EXPECT_GT(InkIn(x, y + 20, x + 200, y + 54), 500);
        for (int row = 0; row < 4; ++row)
            EXPECT_GT(InkIn(x, y + 64 + 17 * row, x + 300, y + 80 + 17 * row), 500) << row;
        // The fifth row of tabs only while a map is built; in a game the
        // gap above the name box stays empty.
        const int gap = InkIn(x, y + 133, x + 300, y + 141);
        if (mapMode == 1) {
            EXPECT_GT(gap, 500);
        } else {
            EXPECT_EQ(gap, 0);
        }
        // The name box, the three amounts and the materials.
        EXPECT_GT(InkIn(x, L + y, x + box, y + L + 17), 500);
        EXPECT_GT(InkIn(x + box / 2, y + L + 258, x + box, y + L + 258 + 51), 100);
        EXPECT_GT(InkIn(x + box / 2, y + L + 311, x + box, y + L + 328), 20);
        // Nothing right of the tab block, nor right of the boxes below it.
        const int tabs = 3 * (ScaleUiSize(190, kConstructionWindow) - 4);
        EXPECT_EQ(InkIn(x + tabs + 8, y + 20, static_cast<int>(m_Width), y + L + 330), 0);
        EXPECT_EQ(InkIn(x + box + 8, y + L, static_cast<int>(m_Width), y + L + 330), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ConstructionWindowGLTest, kUiGlPageSizes, UiGlPageSizeName);
