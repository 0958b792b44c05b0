// Window 4, the height cut: its place at the lower right, the hit areas and
// switches it registers, what the slider marks with the cut on and off, and
// the terrain under the cursor; a blocked panel registers its switches
// disabled.
#include "ui/windows/game/HeightCutWindow.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "math/CameraControl.h"
#include "math/MathTestSupport.h"
#include "ui/UiPart.h"
#include "construction/ToolCursor.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The fixture puts the cursor on this cell and the terrain test fills the same cell, so the two
// must agree.
constexpr int kHcWinCursorX = 120;
constexpr int kHcWinCursorY = 130;

// Replaces the camera control and the terrain with its own members, so a test can move the cursor
// or change a cell directly. Tests start with the cut on and only the menu bar opened beside the
// window.
class HeightCutWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Cut = g_OptionTable[kOptionHeightCut];
        m_Level = g_BuildLevelSetting;
        m_Control = g_pCameraControl;
        g_InGameUi = 1;
        g_OptionTable[kOptionHeightCut].flag = 1;
        // The cut's value differs from the build level set below, so a view that reads the wrong
        // one of the two gives a different number.
        g_OptionTable[kOptionHeightCut].value = 5;
        g_BuildLevelSetting = 3;
        Control.CursorCellX = kHcWinCursorX;
        Control.CursorCellY = kHcWinCursorY;
        g_pCameraControl = &Control;
        SetCameraTerrain(&Terrain);
        for (int part : {kHeightCutSliderPart, kHeightCutOffPart, kHeightCutOnPart})
            g_UiParts[part].Kind = kUiPartClickable;
        for (int part : {kHeightCutCornerPart, kHeightCutSwitchesPart})
            g_UiParts[part].Kind = kUiPartArea;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kHeightCutWindow);
    }
    void TearDown() override
    {
        // Both globals point into this fixture object, which is destroyed after TearDown, so they
        // must let go of it here.
        SetCameraTerrain(nullptr);
        g_pCameraControl = m_Control;
        g_OptionTable[kOptionHeightCut] = m_Cut;
        g_BuildLevelSetting = m_Level;
        WindowContentsFixture::TearDown();
    }

    static void Frame(int alpha = 255)
    {
        // Resets all parts, not just the window's own, so what a test reads afterwards comes from
        // this one draw.
        for (UiPart& p : g_UiParts) {
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
        const GameWindowRecord& w = g_GameWindows[kHeightCutWindow];
        DrawHeightCutWindow(w.x, w.y, alpha);
    }
    // Turns inclusive edges into left, top, width and height. A part that the last frame did not
    // register comes out as {-1, -1, 1, 1}.
    static std::array<int, 4> HitOf(int part)
    {
        const UiPart& p = g_UiParts[part];
        return {p.HitLeft, p.HitTop, p.HitRight - p.HitLeft + 1, p.HitBottom - p.HitTop + 1};
    }

    CCameraControl Control;
    FakeTerrain Terrain;

private:
    GameOptionEntry m_Cut{};
    int32_t m_Level = 0;
    CCameraControl* m_Control = nullptr;
};

TEST_F(HeightCutWindowTest, StandsAtTheRightEdgeAndCoversItsCornerOfTheScreen)
{
    struct Case {
        int Width, Height, MarginX, MarginY;
    };
    for (const Case& c : {Case{1280, 720, 20, 11}, Case{1920, 1080, 64, 36}}) {
        SCOPED_TRACE(c.Width);
        g_UiScreenWidth = c.Width;
        g_UiScreenHeight = c.Height;
        g_UiOriginX = c.MarginX;
        g_UiOriginY = c.MarginY;
        Frame();
        // For 1280 x 720 with margins 20 and 11 this gives x = 1280 - 20 - 36 = 1224 and y = 720 -
        // 11 - 256 = 453.
        const int x = c.Width - c.MarginX - 36;
        const int y = c.Height - c.MarginY - 256;
        EXPECT_EQ(g_GameWindows[kHeightCutWindow].x, x);
        EXPECT_EQ(g_GameWindows[kHeightCutWindow].y, y);
        // At 1280 x 720 the size is 57 x 268, which puts the inclusive right and bottom edges at
        // 1280 and 720. The area thus reaches across the margin to the screen's edge.
        EXPECT_EQ(HitOf(kHeightCutCornerPart), (std::array<int, 4>{x, y, c.Width - x + 1, c.Height - y + 1}));
        EXPECT_EQ(HitOf(kHeightCutSwitchesPart),
                  (std::array<int, 4>{x - 52, y + 237, 53, c.Height - y - 236}));
        // The switches are 25 wide but start only 23 apart: 1172 to 1196 and 1195 to 1219 at 1280
        // x 720.
        EXPECT_EQ(HitOf(kHeightCutOffPart), (std::array<int, 4>{x - 52, y + 237, 25, 18}));
        EXPECT_EQ(HitOf(kHeightCutOnPart), (std::array<int, 4>{x - 29, y + 237, 25, 18}));
        // The slider stands at the window's corner, framed by a pixel.
        EXPECT_EQ(g_UiParts[kHeightCutSliderPart].HitTop, y - 1);
        // At 1280 x 720 the slider's hit area runs from 452 to 453 + 252 + 1 = 706.
        EXPECT_EQ(g_UiParts[kHeightCutSliderPart].HitBottom, y + 12 * 21 + 1);
        for (int part : {kHeightCutCornerPart, kHeightCutSwitchesPart, kHeightCutOffPart, kHeightCutOnPart,
                         kHeightCutSliderPart})
            EXPECT_EQ(g_UiParts[part].HitEnabled, 1) << part;
    }
}

TEST_F(HeightCutWindowTest, TheSliderShowsTheCutOrElseTheBuildLevel)
{
    // Marked uses -1 for "nothing", because 0 is a real level: a cut at 0 must still mark 0. With
    // the cut on, Upper follows the cut and the build level has no effect.
    struct Case {
        int Flag, Value, BuildLevel;
        bool Cut;
        int Marked, Upper;
    };
    const Case cases[] = {
        {1, 5, 3, true, 5, 5},
        {1, 11, 3, true, 11, 11},
        {1, 0, 9, true, 0, 0},
        {0, 5, 3, false, -1, 3}, // off: nothing marked, lit up to the build level
        {0, 5, 9, false, -1, 9},
    };
    for (const Case& c : cases) {
        // The digits are flag, value and build level, so the first case reads 153. A value of 11
        // carries into the hundreds and gives 213, still unlike the others.
        SCOPED_TRACE(c.Flag * 100 + c.Value * 10 + c.BuildLevel);
        g_OptionTable[kOptionHeightCut].flag = static_cast<int8_t>(c.Flag);
        g_OptionTable[kOptionHeightCut].value = c.Value;
        g_BuildLevelSetting = c.BuildLevel;
        const HeightCutWindowView v = GetHeightCutWindowView();
        EXPECT_EQ(v.Cut, c.Cut);
        EXPECT_EQ(v.Marked, c.Marked);
        EXPECT_EQ(v.Upper, c.Upper);
    }
}

TEST_F(HeightCutWindowTest, TheTerrainUnderTheCursorIsMarkedUpToTheLevelBelowIt)
{
    // Flat ground of height 6 is marked at 6 - 1 = 5. The slope below has base 3 but a highest
    // corner of 8, so its mark is 7.
    Terrain.Cells[{kHcWinCursorX, kHcWinCursorY}] = {6, false, 0};
    EXPECT_EQ(GetHeightCutWindowView().TerrainMark, 5);
    // A slope counts its highest corner.
    Terrain.Cells[{kHcWinCursorX, kHcWinCursorY}] = {3, true, 8};
    EXPECT_EQ(GetHeightCutWindowView().TerrainMark, 7);
    // A cursor off the map marks nothing, and reads no terrain.
    Control.CursorCellX = -1;
    EXPECT_EQ(GetHeightCutWindowView().TerrainMark, -1);
    EXPECT_EQ(Terrain.OffMapReads, 0);
}

TEST_F(HeightCutWindowTest, ABlockedPanelDrawsItsSwitchesDisabledButKeepsItsCorner)
{
    // The open file menu is what blocks the panel. The two background areas must stay enabled
    // while the switches on them are not.
    OpenWindow(kFileMenuWindow); // the file menu
    Frame();
    EXPECT_EQ(g_UiParts[kHeightCutOffPart].HitEnabled, 0);
    EXPECT_EQ(g_UiParts[kHeightCutOnPart].HitEnabled, 0);
    EXPECT_EQ(g_UiParts[kHeightCutCornerPart].HitEnabled, 1);
    EXPECT_EQ(g_UiParts[kHeightCutSwitchesPart].HitEnabled, 1);
}

} // namespace
