// The interface reset that the end of a game start asks for is carried out
// by the menu bar on its first frame in the game interface.
#include "ui/windows/EventSequenceFixture.h"

#include "ui/GameOptionsApply.h"
#include "ui/windows/game/MenuBar.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

class MenuBarResetRequestTest : public EventSequenceTest {
protected:
    void SetUp() override
    {
        EventSequenceTest::SetUp();
        m_Request = g_UiResetRequest;
        m_ListTop = g_TrainListTop;
        m_InGame = g_InGameUi;
    }
    void TearDown() override
    {
        g_UiResetRequest = m_Request;
        g_TrainListTop = m_ListTop;
        g_InGameUi = m_InGame;
        EventSequenceTest::TearDown();
    }

private:
    int32_t m_Request = 0;
    int32_t m_ListTop = 0;
    int m_InGame = 0;
};

TEST_F(MenuBarResetRequestTest, GameStartEndAsksAndTheMenuBarResetsOnce)
{
    g_StartKindFlag = 0;
    ShowGameWindow(kGameStartWindow, 1);
    g_RunStep = 4;
    for (int frame = 0; frame < 200 && g_RunStep != 6; ++frame)
        ASSERT_EQ(StartFrame(16), 1);
    ASSERT_EQ(g_RunStep, 6);
    g_UiResetRequest = 0;
    g_SequenceSkip = 1;
    ASSERT_EQ(StartFrame(16), 1);
    ASSERT_EQ(g_RunStep, 0);
    ASSERT_TRUE(IsGameWindowOpen(kMenuBarWindow));
    EXPECT_EQ(g_UiResetRequest, 1);

    g_InGameUi = 1;
    g_TrainListTop = 9;
    DrawMenuBar(0, 0, 255);
    EXPECT_EQ(g_UiResetRequest, 0);
    EXPECT_EQ(g_TrainListTop, 0);
}
