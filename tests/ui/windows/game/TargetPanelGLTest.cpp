// The target panel on OpenGL at 1280 x 720 and 1920 x 1080 from the sample
// data's pictures and fonts, with its name and data rows over a house: each
// row's plate spans the panel, the name row's texts are not covered by the
// panel's title bar above them, and nothing lies below the screen's edge.
#include "ui/windows/game/TargetPanel.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/LanguageTexts.h"
#include "ui/UiInput.h"
#include "world/CursorInfo.h"
#include "world/MapData.h"
#include "world/StructMap.h"
#include "world/StructureFixture.h"

#include "support/UiGlPageFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int kGround = 2;

class TargetPanelGLTest : public UiGlPageTest, public StructureWorld {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UiGlPageTest::SetUp());
        m_Map = g_pMapData;
        m_Cursor = g_CursorInfo;
        m_InGame = g_InGameUi;
        m_OriginX = g_UiOriginX;
        m_OriginY = g_UiOriginY;
        m_PointerX = g_PointerX;
        m_PointerY = g_PointerY;
        m_HouseName = g_StructureNames[kKindHouse][0].DisplayName;
        for (int option : {kOptionTargetPanel, kOptionTargetName, kOptionTargetData, kOptionWideMargin})
            m_Options.push_back(g_OptionTable[option]);

        MapData = std::make_unique<CMapData>();
        MapData->ToolCursorFlag = 1;
        g_pMapData = MapData.get();
        g_OptionTable[kOptionTargetPanel].flag = 1;
        g_OptionTable[kOptionTargetName].flag = 1;
        g_OptionTable[kOptionTargetData].flag = 1;
        g_OptionTable[kOptionWideMargin].flag = 0;
        g_InGameUi = 1;
        g_UiOriginX = 20;
        g_UiOriginY = 11;
        g_PointerX = static_cast<int>(m_Width) / 2;
        g_PointerY = static_cast<int>(m_Height) / 2;
        g_StructureNames[kKindHouse][0].DisplayName = u"住宅１";
        PlaceOwner(kGround, 52, 40, kKindHouse, 0, 0);
        g_CursorInfo = CursorInfoBlock{};
        g_CursorInfo.PickKind = kPickNothing;
        g_CursorInfo.CellX = 52;
        g_CursorInfo.CellY = 40;
        g_CursorInfo.Level = kGround;
        PlaceWindow(kMenuBarWindow, 0, 0);
        PlaceWindow(kTargetWindow, 0, 0);
    }
    void TearDown() override
    {
        g_pMapData = m_Map;
        MapData.reset();
        g_CursorInfo = m_Cursor;
        g_InGameUi = m_InGame;
        g_UiOriginX = m_OriginX;
        g_UiOriginY = m_OriginY;
        g_PointerX = m_PointerX;
        g_PointerY = m_PointerY;
        g_StructureNames[kKindHouse][0].DisplayName = m_HouseName;
        int i = 0;
        for (int option : {kOptionTargetPanel, kOptionTargetName, kOptionTargetData, kOptionWideMargin})
            g_OptionTable[option] = m_Options[static_cast<size_t>(i++)];
        UiGlPageTest::TearDown();
    }

    // Pixels of the read-back page in [x0, x1) x [y0, y1) as light as the
    // panel's text (every channel above 170).
    int LightIn(int x0, int y0, int x1, int y1) const
    {
        int count = 0;
        for (int y = std::max(0, y0); y < std::min<int>(y1, static_cast<int>(m_ShotHeight)); ++y)
            for (int x = std::max(0, x0); x < std::min<int>(x1, static_cast<int>(m_ShotWidth)); ++x) {
                const uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_ShotWidth + x) * 4];
                count += p[0] > 170 && p[1] > 170 && p[2] > 170;
            }
        return count;
    }

    std::unique_ptr<CMapData> MapData;

private:
    CMapData* m_Map = nullptr;
    CursorInfoBlock m_Cursor{};
    int m_InGame = 0;
    int32_t m_OriginX = 0, m_OriginY = 0;
    int m_PointerX = 0, m_PointerY = 0;
    const char16_t* m_HouseName = nullptr;
    std::vector<GameOptionEntry> m_Options;
};

TEST_P(TargetPanelGLTest, RowsSpanThePanelAndTheNameRowShowsUnderTheTitleBar)
{
    BeginPage();
    const TargetPanelView v = UpdateTargetPanel(255);
    DrawTargetPanel(0, 0, 255);
    ASSERT_NO_FATAL_FAILURE(EndPage("target-panel"));
    ASSERT_TRUE(v.Shown);
    ASSERT_TRUE(v.HasNameRow);
    ASSERT_EQ(v.DataRowCount, 3);

    const int W = static_cast<int>(m_Width), H = static_cast<int>(m_Height);
    const int x = v.X, y = v.Y;
    EXPECT_EQ(y, H - 11 - 5);
    // The name and the ownership label in the topmost row, readable from
    // the top of their letters (the title bar once covered the upper part).
    const int nameTop = y + v.NameRowTop;
    EXPECT_GT(LightIn(x + 10, nameTop + 2, x + v.Width / 2, nameTop + 9), 10);
    EXPECT_GT(LightIn(x + v.Width / 2, nameTop + 2, x + v.Width - 8, nameTop + 9), 10);
    // Each data row's plate across the middle of the panel, where no text is.
    for (int r = 0; r < v.DataRowCount; ++r) {
        const int top = y - 48 + 16 * r;
        EXPECT_GT(InkIn(x + v.Width / 2 - 20, top + 4, x + v.Width / 2 + 20, top + 12), 250) << r;
    }
    // The panel ends above the screen's bottom edge; its title bar lies on
    // the screen.
    EXPECT_EQ(InkIn(0, y + 3, W, H), 0);
    EXPECT_GT(InkIn(x, y + v.TopmostRowTop - 22, x + v.Width, y + v.TopmostRowTop), 1000);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, TargetPanelGLTest, kUiGlPageSizes, UiGlPageSizeName);

} // namespace
