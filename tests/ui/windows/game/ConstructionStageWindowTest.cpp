// Window 7, the building under construction: the building under the
// cursor as its slider shows it (levels and the stage built) on a structure
// world with construction sites, the window's top above the train list and
// the target panel's data rows, and the parts it registers.
#include "ui/windows/game/ConstructionStageWindow.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "ui/GameUi.h"
#include "ui/UiPart.h"
#include "world/ConstructionFixture.h"
#include "world/CursorInfo.h"
#include "world/StructPlacement.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr int kStageWinGround = 2;
constexpr int kStageWinHighRise = 19; // 19/0: 3 x 2 cells, 6 levels
constexpr int kStageWinTargetData = 7;

// The building under the cursor on a world with sites.
class StageWindowWorldTest : public ConstructionWorldTest {
protected:
    void SetUp() override
    {
        ConstructionWorldTest::SetUp();
        m_Cursor = g_CursorInfo;
        m_Rows = g_TrainListRows;
        m_Option = g_OptionTable[kStageWinTargetData];
        m_Height = g_UiScreenHeight;
        m_MarginY = g_UiOriginY;
        g_TrainListRows = 8;
        g_UiScreenHeight = 720;
        g_UiOriginY = 11;
        g_OptionTable[kStageWinTargetData].flag = 0;
        // A high-rise at (30, 30) just begun (stage byte 2).
        PlaceStructure(Grid.get(), kStageWinHighRise, 0, 0, 30, 30, kStageWinGround);
        Cursor(29, 30, kStageWinGround);
    }
    void TearDown() override
    {
        g_CursorInfo = m_Cursor;
        g_TrainListRows = m_Rows;
        g_OptionTable[kStageWinTargetData] = m_Option;
        g_UiScreenHeight = m_Height;
        g_UiOriginY = m_MarginY;
        ConstructionWorldTest::TearDown();
    }

    static void Cursor(int x, int y, int level)
    {
        g_CursorInfo.CellX = x;
        g_CursorInfo.CellY = y;
        g_CursorInfo.Level = level;
    }

private:
    CursorInfoBlock m_Cursor{};
    int m_Rows = 0;
    GameOptionEntry m_Option{};
    int m_Height = 0;
    int32_t m_MarginY = 0;
};

TEST_F(StageWindowWorldTest, TheSliderHasTheBuildingsLevelsLitToTheStageBuilt)
{
    ConstructionStageWindowView v = GetConstructionStageWindowView();
    EXPECT_EQ(v.Segments, 5); // six levels, the ground one not counted
    EXPECT_EQ(v.Stage, 0);
    // Two stages up, seen from any cell of the building.
    StepConstructionAt(1, 30, 30, kStageWinGround);
    StepConstructionAt(1, 30, 30, kStageWinGround);
    for (const std::array<int, 2> cell : {std::array<int, 2>{30, 30}, {28, 29}, {29, 30}}) {
        Cursor(cell[0], cell[1], kStageWinGround);
        v = GetConstructionStageWindowView();
        EXPECT_EQ(v.Segments, 5) << cell[0] << "," << cell[1];
        EXPECT_EQ(v.Stage, 2) << cell[0] << "," << cell[1];
    }
    // The buttons stand under the slider's five cells of 14 pixels.
    EXPECT_EQ(v.ButtonsTop, v.Top + 55 + 14 * 5 + 10);
}

TEST_F(StageWindowWorldTest, NothingUnderTheCursorGivesAnEmptySlider)
{
    struct Case {
        int X, Y, Level;
    };
    const Case cases[] = {
        {100, 100, kStageWinGround}, // an empty cell
        {-1, 30, kStageWinGround},   // off the map
        {30, 300, kStageWinGround},
        {30, 30, -1},                // no level
        {30, 30, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.X * 1000 + c.Y);
        Cursor(c.X, c.Y, c.Level);
        const ConstructionStageWindowView v = GetConstructionStageWindowView();
        EXPECT_EQ(v.Segments, 0);
        EXPECT_EQ(v.Stage, -2);
        EXPECT_EQ(v.ButtonsTop, v.Top + 65);
    }
    // Without a construction manager the building shows no stage.
    Cursor(30, 30, kStageWinGround);
    g_pConstructionManager = nullptr;
    EXPECT_EQ(GetConstructionStageWindowView().Stage, -2);
    EXPECT_EQ(GetConstructionStageWindowView().Segments, 5);
}

TEST_F(StageWindowWorldTest, StandsAboveTheTrainListAndTheTargetPanelsDataRows)
{
    struct Case {
        int Height, MarginY, Rows, Option, Top;
    };
    const Case cases[] = {
        {720, 11, 8, 0, 720 - 33 * 8 - 11 - 124},
        {720, 11, 8, 1, 720 - 33 * 8 - 11 - 124 - 48},
        {1080, 36, 15, 0, 1080 - 33 * 15 - 36 - 124},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Top);
        g_UiScreenHeight = c.Height;
        g_UiOriginY = c.MarginY;
        g_TrainListRows = c.Rows;
        g_OptionTable[kStageWinTargetData].flag = static_cast<int8_t>(c.Option);
        EXPECT_EQ(GetConstructionStageWindowView().Top, c.Top);
    }
}

// The parts the window registers, drawn on the recording device.
class StageWindowDrawTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Grid = g_pStructMap;
        m_Rows = g_TrainListRows;
        g_pStructMap = nullptr;
        g_TrainListRows = 8;
        g_InGameUi = 1;
        for (int part : {kConstructionStageSliderPart, kConstructionStageUpPart, kConstructionStageDownPart})
            g_UiParts[part].Kind = kUiPartClickable;
        OpenWindow(kMenuBarWindow);
        GameWindowRecord& w = OpenWindow(kConstructionStageWindow);
        w.x = 20;
        w.y = 0;
    }
    void TearDown() override
    {
        g_pStructMap = m_Grid;
        g_TrainListRows = m_Rows;
        WindowContentsFixture::TearDown();
    }
    static std::array<int, 4> HitOf(int part)
    {
        const UiPart& p = g_UiParts[part];
        return {p.HitLeft, p.HitTop, p.HitRight - p.HitLeft + 1, p.HitBottom - p.HitTop + 1};
    }

private:
    CStructMap* m_Grid = nullptr;
    int m_Rows = 0;
};

TEST_F(StageWindowDrawTest, AOneLevelBuildingPutsTheButtonsRightUnderTheBox)
{
    DrawConstructionStageWindow(20, 0, 255);
    const int t0 = 720 - 33 * 8 - 11 - 124;
    // DrawOptionButton registers a pixel in, 8 pixels narrower, 19 high.
    EXPECT_EQ(HitOf(kConstructionStageUpPart), (std::array<int, 4>{20 + 2, t0 + 65 + 1, 232, 19}));
    EXPECT_EQ(HitOf(kConstructionStageDownPart), (std::array<int, 4>{20 + 2, t0 + 83 + 1, 232, 19}));
    // The slider of no cells still covers its frame.
    EXPECT_EQ(g_UiParts[kConstructionStageSliderPart].HitTop, t0 + 55 - 1);
    EXPECT_EQ(g_UiParts[kConstructionStageSliderPart].HitLeft, 20 + 4 - 1);
}

} // namespace
