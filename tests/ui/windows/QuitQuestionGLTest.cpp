// The quit question drawn on OpenGL with the sample data's pictures: its
// yes and cancel buttons carry the same marks as the confirmation's.
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/windows/events/QuitWindow.h"
#include "ui/windows/game/ConfirmWindow.h"

#include "support/UiGlPageFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr int kButtonX = 105;       // both windows put their buttons 105 px right of their origin
constexpr int kQuitYesY = 76, kQuitCancelY = 96;
constexpr int kConfirmYesY = 78, kConfirmCancelY = 96;
constexpr int kMark = 16;           // the marks are 16 x 16 pictures

class QuitQuestionGLTest : public UiGlPageTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UiGlPageTest::SetUp());
        m_Quit = {g_QuitState, g_QuitDim, g_QuitDimActive, g_QuitCancel};
        m_QuitClock = g_QuitClock;
        m_Confirm = g_ConfirmRequest;
        m_Face = g_ConfirmFace;
        m_InGame = g_InGameUi;
    }
    void TearDown() override
    {
        g_QuitState = m_Quit[0];
        g_QuitDim = m_Quit[1];
        g_QuitDimActive = m_Quit[2];
        g_QuitCancel = m_Quit[3];
        g_QuitClock = m_QuitClock;
        g_ConfirmRequest = m_Confirm;
        g_ConfirmFace = m_Face;
        g_InGameUi = m_InGame;
        UiGlPageTest::TearDown();
    }

    // The page's pixels in the mark-sized square at (x, y).
    std::vector<uint8_t> Square(int x, int y) const
    {
        std::vector<uint8_t> out;
        for (int row = y; row < y + kMark; ++row)
            for (int col = x; col < x + kMark; ++col) {
                const uint8_t* p = &m_Pixels[(static_cast<size_t>(row) * m_ShotWidth + col) * 4];
                out.insert(out.end(), p, p + 3);
            }
        return out;
    }

private:
    std::array<int32_t, 4> m_Quit{};
    int64_t m_QuitClock = 0;
    ConfirmRequest m_Confirm{};
    int32_t m_Face = 0;
    int m_InGame = 0;
};

TEST_P(QuitQuestionGLTest, YesAndCancelShowTheMarksOfTheConfirmation)
{
    // The question in a game, asking, and a file page's yes-or-cancel
    // confirmation in the upper left, both under the same veil.
    g_InGameUi = 1;
    PlaceWindow(kQuitConfirmationWindow, 0, 0);
    g_QuitState = 2;
    g_QuitDim = 140;
    g_QuitCancel = 0;
    PlaceWindow(kConfirmWindow, 20, 20);
    g_ConfirmRequest = ConfirmRequest{41, 0, 2, 32};

    BeginPage();
    DrawQuitWindow(0, 0, 255);
    DrawConfirmWindow(20, 20, 255);
    ASSERT_NO_FATAL_FAILURE(EndPage("quit-question-marks"));

    const GameWindowRecord& quit = g_GameWindows[kQuitConfirmationWindow];
    const int qx = quit.x + kButtonX, cx = 20 + kButtonX;
    ASSERT_GT(quit.y, 20 + kConfirmCancelY + kMark) << "the two windows overlap";
    const std::vector<uint8_t> confirmYes = Square(cx, 20 + kConfirmYesY);
    const std::vector<uint8_t> confirmCancel = Square(cx, 20 + kConfirmCancelY);
    ASSERT_NE(confirmYes, confirmCancel);
    EXPECT_EQ(Square(qx, quit.y + kQuitYesY), confirmYes);
    EXPECT_EQ(Square(qx, quit.y + kQuitCancelY), confirmCancel);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, QuitQuestionGLTest, kUiGlPageSizes, UiGlPageSizeName);

} // namespace
