// The help menu on OpenGL at 1280 x 720 and 1920 x 1080 from the sample
// data's pictures and fonts, with the version entry chosen: its buttons and
// the version box, read back and saved as a screenshot.
#include "ui/windows/game/HelpMenu.h"

#include "sim/Accounts.h"
#include "ui/GameOptionsApply.h"
#include "ui/HelpCommands.h"

#include "support/UiGlPageFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

class HelpMenuGLTest : public UiGlPageTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UiGlPageTest::SetUp());
        m_Page = g_HelpPage;
        m_Milestone = g_MoneyTier.OneTrillion;
        PlaceWindow(kMenuBarWindow, 0, 0);
        PlaceWindow(kHelpWindow, 0, 0);
    }
    void TearDown() override
    {
        g_HelpPage = m_Page;
        g_MoneyTier.OneTrillion = m_Milestone;
        UiGlPageTest::TearDown();
    }

private:
    int32_t m_Page = -1;
    int32_t m_Milestone = 0;
};

TEST_P(HelpMenuGLTest, VersionEntryShowsTheVersionBoxUnderTheButtons)
{
    for (const int milestone : {0, 1}) {
        SCOPED_TRACE(milestone);
        g_MoneyTier.OneTrillion = milestone;
        g_HelpPage = 3;
        BeginPage();
        DrawHelpMenu(0, 0, 255);
        ASSERT_NO_FATAL_FAILURE(EndPage(milestone ? "help-staff" : "help"));
        const int x = g_GameWindows[kHelpWindow].x, y = g_GameWindows[kHelpWindow].y;
        const int rows = milestone ? 4 : 3;
        EXPECT_EQ(x, g_UiOriginX);
        EXPECT_EQ(y, g_UiOriginY + 69);
        // Each button with its label.
        for (int r = 0; r < rows; ++r)
            EXPECT_GT(InkIn(x + 10, y + 20 + 17 * r, x + 220, y + 36 + 17 * r), 1000) << r;
        // The pale box and its dark text in the middle.
        const int top = y + 17 * rows + 30;
        EXPECT_GT(InkIn(x + 6, top + 2, x + 274, top + 15), 3000);
        int dark = 0;
        for (int py = top + 3; py < top + 15; ++py)
            for (int px = x + 60; px < x + 230; ++px) {
                const uint8_t* p = &m_Pixels[(static_cast<size_t>(py) * m_ShotWidth + px) * 4];
                dark += p[0] < 0x80 && p[1] < 0x80 && p[2] < 0x80;
            }
        EXPECT_GT(dark, 50);
        // Nothing below the box.
        EXPECT_EQ(InkIn(x, top + 20, x + 300, top + 60), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, HelpMenuGLTest, kUiGlPageSizes, UiGlPageSizeName);
