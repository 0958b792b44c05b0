// Window 5, train tracking: its place from the screen, the margins and the
// train list's rows, the hit areas it registers, and the camera switches
// that show only for a selected train on the track, lit by the camera mode.
#include "ui/windows/game/TrainTrackingWindow.h"

#include "ui/TrainCamera.h"
#include "core/WorldPointers.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "ui/GameUi.h"
#include "ui/UiPart.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"
#include "ui/TrainTrackingCommands.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// Checks where the tracking window places itself, which hit areas it registers and which camera
// switch it lights. SetUp puts in a train table of its own with one train on the track and one
// only in use, then opens the window. The tests change the screen, the selection or the camera
// mode through globals, and read the result from the view or from the parts after Frame. Frame
// wipes the old hit areas first, so an area that was not drawn shows as -1.
class TrainTrackingWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Table = g_pTrainOperation;
        m_Selected = g_SelectedTrain;
        m_Rows = g_TrainListRows;
        Table = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Table.get();
        g_InGameUi = 1;
        g_TrainListRows = 8;
        // Train 3 is in use and on the track, train 4 in use only.
        Table->slotType[3] = 1;
        Table->placed[3] = 1;
        Table->slotType[4] = 1;
        g_SelectedTrain = 3;
        // The three switches are consecutive parts, so the tests reach the switch of camera mode m
        // as the first part + m.
        for (int part = kTrainTrackingFreePart; part < kTrainTrackingFreePart + 3; ++part)
            g_UiParts[part].Kind = kUiPartClickable;
        for (int part : {kTrainTrackingBottomPart, kTrainTrackingRightPart, kTrainTrackingSwitchAreaPart})
            g_UiParts[part].Kind = kUiPartArea;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kTrainTrackingWindow);
    }
    void TearDown() override
    {
        // The global goes back to the saved table here, while Table is freed only later with the
        // fixture object, so nothing is left pointing at freed memory.
        g_pTrainOperation = m_Table;
        g_SelectedTrain = m_Selected;
        g_TrainListRows = m_Rows;
        WindowContentsFixture::TearDown();
    }

    static void Frame(int alpha = 255)
    {
        for (UiPart& p : g_UiParts) {
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
        const GameWindowRecord& w = g_GameWindows[kTrainTrackingWindow];
        DrawTrainTrackingWindow(w.x, w.y, alpha);
    }
    // Turns the inclusive edges into left, top, width and height, the form in which the expected
    // areas are written.
    static std::array<int, 4> HitOf(int part)
    {
        const UiPart& p = g_UiParts[part];
        return {p.HitLeft, p.HitTop, p.HitRight - p.HitLeft + 1, p.HitBottom - p.HitTop + 1};
    }
    static bool Registered(int part) { return g_UiParts[part].HitTop != -1; }

    std::unique_ptr<CTrainOperation> Table;

private:
    CTrainOperation* m_Table = nullptr;
    int32_t m_Selected = 0;
    int m_Rows = 0;
};

TEST_F(TrainTrackingWindowTest, StandsAtTheBottomRightAboveTheTrainRowsAndCoversItsMargins)
{
    struct Case {
        int Width, Height, MarginX, MarginY, Rows;
    };
    // Each case overwrites the screen size, margins and row count together, because the window's
    // place is derived from all of them at draw time.
    for (const Case& c : {Case{1280, 720, 20, 11, 8}, Case{1920, 1080, 64, 36, 15}, Case{1024, 720, 20, 11, 6}}) {
        SCOPED_TRACE(c.Width);
        g_UiScreenWidth = c.Width;
        g_UiScreenHeight = c.Height;
        g_UiOriginX = c.MarginX;
        g_UiOriginY = c.MarginY;
        g_TrainListRows = c.Rows;
        Frame();
        // A train row is 33 high. For 1280 by 720 with margins 20 and 11 and 8 rows, cells is 264,
        // x is 1280 - 20 - 291 = 969 and y is 720 - 264 - 11 - 50 = 395.
        const int cells = 33 * c.Rows;
        const int x = c.Width - c.MarginX - 291;
        const int y = c.Height - cells - c.MarginY - 50;
        EXPECT_EQ(g_GameWindows[kTrainTrackingWindow].x, x);
        EXPECT_EQ(g_GameWindows[kTrainTrackingWindow].y, y);
        // In the first case this area starts at 720 - 11 - 36 = 673 and is 48 high. It ends at
        // 721, one past the screen's height, so no strip is left uncovered below the panel.
        EXPECT_EQ(HitOf(kTrainTrackingBottomPart),
                  (std::array<int, 4>{x, c.Height - c.MarginY - 36, 310, c.MarginY + 37}));
        EXPECT_EQ(HitOf(kTrainTrackingSwitchAreaPart),
                  (std::array<int, 4>{x + 129, y + cells - 17, c.Width - x - 128, c.Height - (cells - 17) - y + 1}));
        EXPECT_EQ(HitOf(kTrainTrackingRightPart), (std::array<int, 4>{x + 203, y, c.Width - x - 202, cells + 14}));
        // The switches are 23 apart but 25 wide, so neighbours share two columns. In the first
        // case they start at 1099, 1122 and 1145.
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(HitOf(kTrainTrackingFreePart + m),
                      (std::array<int, 4>{x + 130 + 23 * m, y + cells - 16, 25, 18}))
                << m;
    }
}

TEST_F(TrainTrackingWindowTest, SwitchesShowOnlyForASelectedTrainOnTheTrack)
{
    struct Case {
        int Selected;
        bool Switches;
    };
    const Case cases[] = {
        {3, true},   // in use and on the track
        {4, false},  // in use, not placed
        {5, false},  // a free slot
        {60, false}, // no train
        {-1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Selected);
        g_SelectedTrain = c.Selected;
        // The view is asked before the frame, and both have to agree: what it reports as shown
        // must also be registered by the drawing.
        EXPECT_EQ(GetTrainTrackingWindowView().Switches, c.Switches);
        Frame();
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(Registered(kTrainTrackingFreePart + m), c.Switches) << m;
        // The area around the switches is covered all the same.
        EXPECT_TRUE(Registered(kTrainTrackingSwitchAreaPart));
        EXPECT_TRUE(Registered(kTrainTrackingBottomPart));
        EXPECT_TRUE(Registered(kTrainTrackingRightPart));
    }
    // Without a train table nothing is on the track.
    g_SelectedTrain = 3;
    g_pTrainOperation = nullptr;
    // Train 3 is selected again first, so only the missing table can turn the switches off. This
    // state is asked of the view alone and not drawn.
    EXPECT_FALSE(GetTrainTrackingWindowView().Switches);
}

TEST_F(TrainTrackingWindowTest, TheCameraModeLightsItsSwitch)
{
    // The outer index is the camera mode and the inner one the switch, so mode 1 lights only the
    // middle switch.
    const std::array<std::array<bool, 3>, 4> lit = {{
        {true, false, false},
        {false, true, false},
        {false, false, true},
        {false, false, false}, // a mode outside 0..2 lights none
    }};
    for (int mode = 0; mode < 4; ++mode) {
        g_TrainCameraMode = mode;
        EXPECT_EQ(GetTrainTrackingWindowView().Lit, lit[static_cast<size_t>(mode)]) << mode;
    }
}

TEST_F(TrainTrackingWindowTest, ABlockedPanelRegistersItsSwitchesDisabled)
{
    OpenWindow(kFileNewMapPage); // a file page
    Frame();
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ(g_UiParts[kTrainTrackingFreePart + m].HitEnabled, 0) << m;
    // Frame sets HitEnabled to 0 beforehand, so the 1 comes from this draw: the covering area
    // stays active while the panel is blocked.
    EXPECT_EQ(g_UiParts[kTrainTrackingSwitchAreaPart].HitEnabled, 1);
}

} // namespace
