/*
 * Checks the layout and drawing of the message window and the status window. The tests set the
 * global state the windows read, such as screen size, margins, font option and message or text
 * index, then draw one frame and examine the window record and the recorded draw calls. The call
 * log has to be cleared before each draw, since the counts and the first and last quads are taken
 * from it. The message window works out its own place, while the status window is drawn where the
 * caller puts it.
 */
#include "core/GameOptions.h"
#include "ui/windows/events/MessageWindow.h"

#include "ui/windows/events/StatusWindow.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

class MessageWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        OpenWindow(kMessageWindow);
        ProvideFaces();
    }
    // Draws window 60 showing message (group, id); the draws it made.
    size_t Show(int group, int id)
    {
        g_MessageDisplay.Group = group;
        g_MessageDisplay.Id = id;
        g_pD3DDevice->ClearCallLog();
        // The position passed is 0, 0, yet the window is expected at places such as 881, 592: it
        // takes them from the screen and its margins.
        DrawMessageWindow(0, 0, 255);
        return Draws().size();
    }
};

TEST_F(MessageWindowTest, LaysItselfOutAtTheBottomRightFromScreenAndMargins)
{
    struct Case {
        int W, H, MarginX, MarginY;
        bool LargeFont;
        int X, Y, Width;
    };
    // Changes of margin and screen size move the window one for one: 1920 - 64 - 1477 and 1280 -
    // 20 - 881 are both 379. With the large font the text width grows from 300 to 353, so the
    // window gets 53 wider and starts 53 further left.
    const Case cases[] = {
        {1280, 720, 20, 11, false, 881, 592, 401},
        {1920, 1080, 64, 36, false, 1477, 927, 401},
        // 300 x 1.18f truncates to 353.
        {1280, 720, 20, 11, true, 828, 592, 454},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.W);
        g_UiScreenWidth = c.W;
        g_UiScreenHeight = c.H;
        g_UiOriginX = c.MarginX;
        g_UiOriginY = c.MarginY;
        g_OptionTable[kOptionLargeFont].flag = c.LargeFont ? 1 : 0;
        // Laid out whether or not the menu bar lets it draw.
        for (const int menuBar : {0, 1}) {
            g_GameWindows[kMenuBarWindow].open = menuBar;
            // Cleared so that the place found by the previous pass can't satisfy the checks.
            g_GameWindows[kMessageWindow].x = g_GameWindows[kMessageWindow].y = 0;
            Show(2, 40);
            const GameWindowRecord& w = g_GameWindows[kMessageWindow];
            EXPECT_EQ(w.x, c.X);
            EXPECT_EQ(w.y, c.Y);
            EXPECT_EQ(w.width, c.Width);
            EXPECT_EQ(w.height, 114);
        }
    }
}

TEST_F(MessageWindowTest, DrawsOnlyWhileTheMenuBarIsOpenAndOnlyKnownMessages)
{
    struct Case {
        int Group, Id;
        bool MenuBar;
        bool Drawn;
    };
    // Groups run from 0 to 7 and ids from 0 to 63, and each has to be checked by itself. The table
    // is flat, so 0/64 would otherwise read message 1/0, and 3/-1 would read 2/63.
    const Case cases[] = {
        {2, 40, true, true},    {2, 40, false, false}, {0, 0, true, true},     {7, 63, true, true},
        {8, 0, true, false},    {-1, 5, true, false},  {0, 64, true, false},   {3, -1, true, false},
        {1000, 1000, true, false},
    };
    for (const Case& c : cases) {
        g_GameWindows[kMenuBarWindow].open = c.MenuBar ? 1 : 0;
        EXPECT_EQ(Show(c.Group, c.Id) > 0, c.Drawn) << c.Group << "/" << c.Id << " menu bar " << c.MenuBar;
    }
}

TEST_F(MessageWindowTest, UrgentMessageKeepsItsPlaceWhileTheWindowsSlideVertically)
{
    OpenWindow(kMenuBarWindow);
    g_UiDrawOffsetX = 7;
    g_UiDrawOffsetY = 50;
    struct Case {
        int Group, Id;
        float FaceTop;
    };
    // Message (2, 7) is urgent (kind 3); (2, 40) is not.
    ASSERT_EQ(g_MessageTable[2 * 64 + 7].kind, kMessageUrgent);
    ASSERT_NE(g_MessageTable[2 * 64 + 40].kind, kMessageUrgent);
    // Both faces move 7 sideways, but only the ordinary message follows the vertical slide: 592 +
    // 50 = 642.
    const Case cases[] = {{2, 7, 592.0f}, {2, 40, 642.0f}};
    for (const Case& c : cases) {
        g_MessageDisplay.Face = 1;
        ProvideFaces();
        // Forgets earlier lookups, so the list below holds only the face this draw asked for. Each
        // group has four faces, so group 2 with expression 1 gives 2 * 4 + 1 = 9.
        ClearLookups();
        ASSERT_GT(Show(c.Group, c.Id), 0u);
        // The face of the sender (the topic) with the message's expression,
        // drawn last, beside the box; the slide stays sideways.
        EXPECT_EQ(FacesLookedUp(), (std::vector<int>{c.Group * 4 + 1}));
        const std::array<float, 4> face = BoundsOf(Draws().back());
        EXPECT_EQ(face[0], 881.0f + 7.0f) << c.Id;
        EXPECT_EQ(face[1], c.FaceTop) << c.Id;
    }
}

class StatusWindowTest : public WindowContentsFixture {};

TEST_F(StatusWindowTest, PlateGrowsWithTheFontAndTheTextIndexIsChecked)
{
    AddPicture("cmd1.tga", 128, 24);
    SetPart(631, kUiPartDrawn, 21, 128, 24, 0);
    OpenWindow(kStatusWindow);
    struct Case {
        bool LargeFont;
        int Index;
        int Width;
        bool Text;
    };
    // The large font widens the plate by 1.18: 390 becomes 460.2, cut to 460. The index covers 65
    // groups of 150 texts, so 9749 is the last one accepted and 9750 the first refused.
    const Case cases[] = {
        {false, 5, 390, true},   {true, 5, 460, true},         {false, 64 * 150 + 149, 390, true},
        {false, -1, 390, false}, {false, 65 * 150, 390, false}, {false, 0x7FFFFFFF, 390, false},
    };
    size_t plateOnly = 0;
    for (const Case& c : cases) {
        g_OptionTable[kOptionLargeFont].flag = c.LargeFont ? 1 : 0;
        g_StatusTextIndex = c.Index;
        g_pD3DDevice->ClearCallLog();
        DrawStatusWindow(300, 200, 255);
        EXPECT_EQ(g_GameWindows[kStatusWindow].width, c.Width) << c.Index;
        EXPECT_EQ(g_GameWindows[kStatusWindow].height, 114);
        // The plate is drawn even when the index is refused; only the text is left out.
        ASSERT_FALSE(Draws().empty());
        // The plate at the window's place, stretched to the width.
        const std::array<float, 4> plate = BoundsOf(Draws().front());
        EXPECT_EQ(plate[0], 300.0f);
        EXPECT_EQ(plate[1], 200.0f);
        EXPECT_EQ(plate[2], 300.0f + static_cast<float>(c.Width));
        if (!c.Text)
            plateOnly = Draws().size();
    }
    // The count comes from the last case with a refused index: one draw, the plate alone.
    EXPECT_EQ(plateOnly, 1u);
}
