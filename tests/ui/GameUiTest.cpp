#include "ui/GameUi.h"

#include "UiInputFixture.h"
#include "core/InputEnvironment.h"
#include "core/GameClockState.h"
#include "core/GameSections.h"
#include "core/InputState.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>

// The client rectangle the interface step reads its screen size from.
class GameUiClientEnvironment : public IInputEnvironment {
public:
    bool GetCursorPos(InputPoint* point) override
    {
        *point = {0, 0};
        return true;
    }
    InputRect GetClientRect() override { return Client; }
    void GetKeyboardState(uint8_t keys[256]) override { std::memset(keys, 0, 256); }
    uint32_t GetDoubleClickTime() override { return 500; }
    uint32_t GetFrameDeltaMs() override { return 16; }
    bool IsKeyboardForGame() override { return true; }
    InputRect Client{0, 0, 1024, 720};
};

namespace {

struct RowCase {
    int Height;
    bool InGame;
    int Train, Stock, Loan, Property, Type, File, Wizard;
};

} // namespace

class GameUiTest : public UiInputFixture {
protected:
    void SetUp() override
    {
        UiInputFixture::SetUp();
        m_SavedQueue = std::make_unique<GameMessageQueue>(g_MessageQueue);
        std::memset(&g_MessageQueue, 0, sizeof g_MessageQueue);
        m_SavedEnvironment = SetInputEnvironment(&env);
        m_SavedInput = g_pInputState;
        g_pInputState = &input;
        m_SavedListLength = g_TrainListLength;
        g_TrainListLength = 40;
        ResetGameUiState();
    }
    void TearDown() override
    {
        ResetGameUiState();
        g_TrainListLength = m_SavedListLength;
        g_pInputState = m_SavedInput;
        SetInputEnvironment(m_SavedEnvironment);
        g_MessageQueue = *m_SavedQueue;
        UiInputFixture::TearDown();
    }

    GameUiClientEnvironment env;
    CInputState input;

private:
    std::unique_ptr<GameMessageQueue> m_SavedQueue;
    IInputEnvironment* m_SavedEnvironment = nullptr;
    CInputState* m_SavedInput = nullptr;
    int32_t m_SavedListLength = 40;
};

TEST_F(GameUiTest, ListRowsFollowTheScreenHeight)
{
    const RowCase cases[] = {
        {720, true, 6, 10, 10, 9, 14, 5, 10},
        {600, true, 6, 10, 10, 9, 14, 5, 10},
        {1080, true, 15, 20, 20, 18, 25, 10, 15},
        {1080, false, 15, 20, 20, 18, 25, 8, 15},
        {900, true, 10, 15, 15, 13, 19, 7, 12},
        {2000, true, 15, 30, 30, 30, 30, 10, 20},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Height << (c.InGame ? " in game" : " title"));
        ComputeListRows(c.Height, c.InGame);
        EXPECT_EQ(g_TrainListRows, c.Train);
        EXPECT_EQ(g_StockListRows, c.Stock);
        EXPECT_EQ(g_LoanListRows, c.Loan);
        EXPECT_EQ(g_PropertyListRows, c.Property);
        EXPECT_EQ(g_TypeListRows, c.Type);
        EXPECT_EQ(g_FileListRows, c.File);
        EXPECT_EQ(g_WizardStopRows, c.Wizard);
    }
}

// A small client area is laid out as 1024 x 720; the menu bar and the map
// view take the whole screen.
TEST_F(GameUiTest, ScreenIsAtLeast1024By720)
{
    struct Case {
        int W, H;
        int WantW, WantH;
    };
    const Case cases[] = {{800, 600, 1024, 720}, {1920, 1080, 1920, 1080}, {0, 0, 1024, 720}};
    for (const Case& c : cases) {
        env.Client = {0, 0, c.W, c.H};
        g_BenchmarkRunRequest = 2;
        UpdateGameUI();
        EXPECT_EQ(g_UiScreenWidth, c.WantW);
        EXPECT_EQ(g_UiScreenHeight, c.WantH);
        EXPECT_EQ(g_GameWindows[kMenuBarWindow].width, c.WantW);
        EXPECT_EQ(g_GameWindows[kMenuBarWindow].height, c.WantH);
        EXPECT_EQ(g_UiParts[1].HitRight, c.WantW);
        EXPECT_EQ(g_UiParts[1].HitBottom, c.WantH);
        EXPECT_EQ(g_UiParts[1].HitEnabled, 1);
        // The menu bar opens from a whole screen above.
        EXPECT_EQ(g_WindowDefaults[kMenuBarWindow].slideY, -c.WantH);
        CopyWindowDefaults();
        EXPECT_EQ(g_GameWindows[kMenuBarWindow].slideY, -c.WantH);
    }
    g_WindowDefaults[kMenuBarWindow].slideY = -720;
    EXPECT_EQ(g_TypeListRows, 14);
}

// Start-up asks for a run without a fade; the run window's closing ends it;
// a request 0 starts one that fades in.
TEST_F(GameUiTest, RunRequestLifecycle)
{
    EXPECT_EQ(g_BenchmarkRunRequest, -1);
    UpdateGameUI();
    EXPECT_EQ(g_BenchmarkRunRequest, 1);
    EXPECT_EQ(g_GameWindows[kRunWindow].open, 1);
    EXPECT_EQ(g_RunWithFade, 0);

    UpdateGameUI();
    EXPECT_EQ(g_BenchmarkRunRequest, 1);

    g_GameWindows[kRunWindow].open = 0;
    UpdateGameUI();
    EXPECT_EQ(g_BenchmarkRunRequest, 2);
    UpdateGameUI();
    EXPECT_EQ(g_BenchmarkRunRequest, 2);
    EXPECT_EQ(g_GameWindows[kRunWindow].open, 0);

    g_BenchmarkRunRequest = 0;
    UpdateGameUI();
    EXPECT_EQ(g_BenchmarkRunRequest, 1);
    EXPECT_EQ(g_RunWithFade, 1);
    EXPECT_EQ(g_GameWindows[kRunWindow].open, 1);
}

TEST_F(GameUiTest, TitleStepSkipsTheDispatcherOnceAndStartsTheGame)
{
    g_BenchmarkRunRequest = 2;
    g_SkipNextUiCommand = 1;
    g_UiCommand = 77;
    UpdateGameUI();
    EXPECT_EQ(g_SkipNextUiCommand, 0);
    EXPECT_EQ(g_UiCommand, 77); // the dispatcher did not run
    UpdateGameUI();
    EXPECT_EQ(g_UiCommand, 0);

    g_GameStartRequest = 1;
    UpdateGameUI();
    EXPECT_EQ(g_GameStartRequest, 0);
    EXPECT_EQ(g_RunWithFade, 1);
    EXPECT_EQ(g_GameWindows[kGameStartWindow].open, 1);
}

// The start a file page asked for (its button on the title screen, yes to
// its question in a game) opens the game-start sequence with its fade at
// the next step, in a game as on the title screen; in a game the title
// screen, should it still be open, goes.
TEST_F(GameUiTest, AStartFromAFilePageOpensTheStartSequenceInAGameAsOnTheTitle)
{
    for (const int inGame : {0, 1}) {
        SCOPED_TRACE(inGame ? "in a game" : "on the title screen");
        ResetGameUiState();
        g_BenchmarkRunRequest = 2;
        g_InGameUi = inGame;
        Open(9, inGame == 1);
        Open(58, false);
        g_GameStartRequest = 1;
        UpdateGameUI();
        EXPECT_EQ(g_GameStartRequest, 0);
        EXPECT_EQ(g_RunWithFade, 1);
        EXPECT_EQ(g_GameWindows[58].open, 1);
        EXPECT_EQ(g_GameWindows[9].open, 0);
    }
}

TEST_F(GameUiTest, StatusWindowClosesAfterItsMinimumTime)
{
    g_BenchmarkRunRequest = 2;
    g_GameWindows[kStatusWindow].open = 1;
    g_StatusWindowState = {100, 1};
    const uint32_t savedRaw = g_GameClock.RawFrameMs;
    g_GameClock.RawFrameMs = 60;
    UpdateGameUI();
    EXPECT_EQ(g_StatusWindowState.MinDisplayMs, 40);
    EXPECT_EQ(g_GameWindows[kStatusWindow].open, 1);
    UpdateGameUI();
    EXPECT_EQ(g_StatusWindowState.MinDisplayMs, 0);
    EXPECT_EQ(g_StatusWindowState.CloseRequest, 0);
    EXPECT_EQ(g_GameWindows[kStatusWindow].open, 0);
    g_GameClock.RawFrameMs = savedRaw;
}

// While a message waits for its click, a click closes it and goes nowhere
// else.
TEST_F(GameUiTest, MessagePauseTakesTheClick)
{
    g_BenchmarkRunRequest = 2;
    g_GameWindows[kMessageWindow].open = 1;
    g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 1;
    AddPart(300, 100, 100, 40, 40, 0);
    input.CursorX = 110;
    input.CursorY = 110;
    UpdateGameUI();
    UpdateGameUI();
    EXPECT_EQ(g_GameWindows[kMessageWindow].open, 1);
    input.ButtonsHeld = input.FrameButtons = kInputLeft;
    UpdateGameUI();
    EXPECT_EQ(g_GameWindows[kMessageWindow].open, 0);
    EXPECT_EQ(g_UiCommand, 0); // reset after the click
}

// The window pause of the interface step: during an event screen of the
// railway game the user's stop sets pause flag 0 either way; otherwise an
// open window may stop time but the step never restarts it.
TEST_F(GameUiTest, EventScreensFollowTheUserStopAndWindowsOnlyStopTime)
{
    struct Case {
        bool EventScreen;
        int MapConstruction;
        int UserStop;
        int FlagBefore;
        int FlagAfter;
    };
    const Case cases[] = {
        {true, 0, 1, 0, 1}, {true, 0, 0, 1, 0},  // the user's stop rules
        {true, 1, 0, 1, 1},                      // not in map construction
        {false, 0, 0, 1, 1}, {false, 0, 1, 0, 1}, // never restarted; stopped by the user's stop
    };
    const int32_t savedMode = g_MapConstructionMode;
    const TimeSpeedState savedSpeed = g_TimeSpeed;
    for (const Case& c : cases) {
        ResetGameUiState();
        g_BenchmarkRunRequest = 2;
        g_InGameUi = 1;
        g_GameWindows[kMenuBarWindow].open = 1;
        g_GameWindows[kAchievementWindow].open = c.EventScreen ? 1 : 0;
        g_MapConstructionMode = c.MapConstruction;
        g_TimeSpeed.UserStop = c.UserStop;
        g_TimeSpeed.PauseFlags[kPauseFlagWindows] = c.FlagBefore;
        UpdateGameUI();
        EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], c.FlagAfter)
            << c.EventScreen << " " << c.MapConstruction << " " << c.UserStop << " " << c.FlagBefore;
    }
    g_GameWindows[kAchievementWindow].open = 0;
    g_InGameUi = 0;
    g_MapConstructionMode = savedMode;
    g_TimeSpeed = savedSpeed;
}
