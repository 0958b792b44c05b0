#include "core/GameOptions.h"
#include "ui/windows/events/QuitWindow.h"

#include "sim/GameClock.h"
#include "support/SimClockSnapshot.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

class QuitWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        OpenWindow(kQuitConfirmationWindow);
    }
    // One frame of window 64 after a frame of dt ms.
    static void Frame(int dt)
    {
        g_FrameDeltaMs = dt;
        DrawQuitWindow(0, 0, 255);
    }
    // Frames of dt ms until the question is asked; the veil after each.
    static std::vector<int32_t> DimIn(int dt)
    {
        std::vector<int32_t> veils;
        for (int i = 0; i < 100 && g_QuitState != 2; ++i) {
            Frame(dt);
            veils.push_back(g_QuitDim);
        }
        return veils;
    }
    // The veil's opacity byte in the last frame's fills of the whole screen.
    std::vector<uint32_t> VeilsDrawn() const
    {
        std::vector<uint32_t> out;
        for (const Fill& f : Fills())
            if (f.Left == 0.0f && f.Top == 0.0f && f.Right == 1280.0f && f.Bottom == 720.0f)
                out.push_back(f.Argb >> 24);
        return out;
    }
};

TEST_F(QuitWindowTest, VeilReachesFullOpacityIn100MsThenTheQuestionStopsClockAndCamera)
{
    // The first frame only arms the dimming; the veil then grows by 1.4 per ms.
    EXPECT_EQ(DimIn(10), (std::vector<int32_t>{0, 14, 28, 42, 56, 70, 84, 98, 112, 126, 140}));
    EXPECT_EQ(g_QuitState, 2);
    EXPECT_EQ(g_QuitDimActive, 0);

    g_pD3DDevice->ClearCallLog();
    Frame(10);
    EXPECT_EQ(g_QuitDimActive, 1);
    EXPECT_EQ(VeilsDrawn(), (std::vector<uint32_t>{140}));
    // Asking does not count time: the veil and state stay whatever the frame.
    Frame(0);
    EXPECT_EQ(g_QuitState, 2);

    // While the question is shown the clock measures no time and the camera
    // takes no input; the cancel gives both back.
    SimClockSnapshot clock;
    clock.Take();
    static uint32_t now = 1000;
    SetGameClockTimeSource([] { return now; });
    g_TimeSpeed.PauseFlags[kPauseFlagMenus] = 1; // no game minutes to step through
    TickGameClock();
    now += 40;
    EXPECT_EQ(TickGameClock(), 0);
    OpenWindow(kMenuBarWindow);
    EXPECT_TRUE(IsCameraInputBlocked());
    g_QuitCancel = 1;
    Frame(0);
    EXPECT_EQ(g_QuitDimActive, 0);
    now += 40;
    EXPECT_EQ(TickGameClock(), 40);
    SetGameClockTimeSource(nullptr);
    clock.Restore();
}

TEST_F(QuitWindowTest, CancelDimsOutIn200MsClosesAndRearms)
{
    struct Case {
        const char* Name;
        int FramesBeforeCancel; // frames of 10 ms after the opening frame
    };
    const Case cases[] = {
        {"while asking", 12},
        {"during the dim-in", 4},
        {"at the opening frame", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_QuitState = 0;
        OpenWindow(kQuitConfirmationWindow);
        Frame(10);
        for (int i = 0; i < c.FramesBeforeCancel; ++i)
            Frame(10);
        g_QuitCancel = 1;
        // The veil starts again from 140 and falls by 0.7 per ms.
        std::vector<int32_t> veils;
        while (g_GameWindows[kQuitConfirmationWindow].open == 1 && veils.size() < 100) {
            g_pD3DDevice->ClearCallLog();
            Frame(10);
            veils.push_back(g_QuitDim);
            if (g_GameWindows[kQuitConfirmationWindow].open == 1) {
                EXPECT_EQ(VeilsDrawn(), (std::vector<uint32_t>{static_cast<uint32_t>(g_QuitDim)}));
            }
        }
        const std::vector<int32_t> expected = {140, 133, 126, 119, 112, 105, 98, 91, 84, 77, 70,
                                               63,  56,  49,  42,  35,  28,  21, 14, 7,  0,  0};
        EXPECT_EQ(veils, expected);
        EXPECT_EQ(g_GameWindows[kQuitConfirmationWindow].open, 0);
        EXPECT_EQ(g_QuitCancel, 0);
        EXPECT_EQ(g_QuitDimActive, 0);
        // Re-armed: the next opening dims in at once, its clock counting from
        // the closing frame's time.
        EXPECT_EQ(g_QuitState, 1);
        OpenWindow(kQuitConfirmationWindow);
        Frame(50);
        EXPECT_EQ(g_QuitDim, 14);
        Frame(50);
        EXPECT_EQ(g_QuitDim, 84);
    }
}

TEST_F(QuitWindowTest, LayoutAndButtonsFollowScreenAndFontSize)
{
    struct Case {
        int W, H;
        bool LargeFont;
        int X, Y, Width;
        std::array<int32_t, 4> Yes; // hit rectangle of part 510
    };
    // w300 = ScaleUiSize(300) (353 with the large font: 300 x 1.18f truncated),
    // buttons ScaleUiSize(270) wide (318) at (105, 76) and (105, 96).
    const Case cases[] = {
        {1280, 720, false, 440, 293, 401, {546, 370, 807, 388}},
        {1920, 1080, false, 760, 473, 401, {866, 550, 1127, 568}},
        {1280, 720, true, 413, 293, 454, {519, 370, 828, 388}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.W);
        g_UiScreenWidth = c.W;
        g_UiScreenHeight = c.H;
        g_OptionTable[kOptionLargeFont].flag = c.LargeFont ? 1 : 0;
        g_QuitState = 2;
        g_UiParts[510].HitEnabled = 0;
        g_UiParts[511].HitEnabled = 0;
        Frame(10);
        const GameWindowRecord& w = g_GameWindows[kQuitConfirmationWindow];
        EXPECT_EQ(w.x, c.X);
        EXPECT_EQ(w.y, c.Y);
        EXPECT_EQ(w.width, c.Width);
        EXPECT_EQ(w.height, 50);
        const UiPart& yes = g_UiParts[510];
        EXPECT_EQ((std::array<int32_t, 4>{yes.HitLeft, yes.HitTop, yes.HitRight, yes.HitBottom}), c.Yes);
        EXPECT_EQ(g_UiParts[511].HitTop, c.Yes[1] + 20);
        EXPECT_EQ(yes.HitEnabled, 1);
        EXPECT_EQ(g_UiParts[511].HitEnabled, 1);
    }
}

TEST_F(QuitWindowTest, ButtonsStayPutWhileTheWindowsSlide)
{
    g_QuitState = 2;
    g_UiDrawOffsetY = -30;
    Frame(10);
    EXPECT_EQ(g_UiParts[510].HitTop, 370);
    EXPECT_EQ(g_UiParts[511].HitTop, 390);
}

TEST_F(QuitWindowTest, AsksTheBenchmarkQuestionOnTheBenchmarkScreensAndTheGameQuestionInAGame)
{
    ProvideFaces();
    // Mark the two questions by their sender's expression.
    g_MessageTable[2 * 64 + 61].face = 1;
    g_MessageTable[2 * 64 + 62].face = 3;
    for (const int inGame : {0, 1}) {
        g_InGameUi = inGame;
        g_QuitState = 2;
        ClearLookups();
        Frame(10);
        EXPECT_EQ(FacesLookedUp(), (std::vector<int>{inGame ? 2 * 4 + 3 : 2 * 4 + 1})) << inGame;
    }
    EXPECT_NE(std::u16string(g_MessageTable[2 * 64 + 61].text).find(u"終了"), std::u16string::npos);
}
