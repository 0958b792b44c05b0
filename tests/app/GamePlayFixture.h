#pragma once
// A game played in the program started in-process: "--game" opens the
// new-game page, a row of its list is started and the game-start sequence
// plays; then main-loop passes run with a real clock that advances a fixed
// time a pass. The clock, the date, the speed, the windows, the state blocks
// a loaded game brings and the session flags the game changes come back
// afterwards.
#include "ProgramStartFixture.h"

#include "app/GameClockState.h"
#include "app/GameHooks.h"
#include "app/GameStateBlocks.h"
#include "app/GameWindowIds.h"
#include "app/SystemSettings.h"
#include "sim/GameClock.h"
#include "ui/FileCommands.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiCommands.h"
#include "ui/windows/game/FilePageState.h"

#include "platform/PlatProfileIni.h"

#include "support/WaitFor.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

class GamePlayTest : public ProgramStartTest {
protected:
    // The real time of a pass.
    static constexpr uint32_t kPassMs = 100;

    void SetUp() override
    {
        ProgramStartTest::SetUp();
        // A small back buffer: the play is about the game, not the fill rate
        // of the software renderer the tests draw with.
        const std::string ini = (std::filesystem::path(m_Run.Path()) / "Dovrin.ini").string();
        for (const auto& [key, value] : {std::pair<const char*, const char*>{"DEVICE_WIDTH", "320"},
                                         {"DEVICE_HEIGHT", "240"}, {"WIDTH", "320"}, {"HEIGHT", "240"}})
            ASSERT_TRUE(PlatWriteProfileString("WINDOW", key, value, ini));
        m_Clock = g_GameClock;
        m_Date = GameDate;
        m_Speed = g_TimeSpeed;
        m_BenchmarkRequest = g_BenchmarkRunRequest;
        m_InGameUi = g_InGameUi;
        m_ConstructionMode = g_MapConstructionMode;
        m_NewGameRow = g_NewGameListSelectedRow;
        m_NewGameFirstRow = g_NewGameListFirstRow;
        m_Blocks = std::make_unique<GameStateBlocks>(g_GameStateBlocks);
        std::memcpy(m_Windows, g_GameWindows, sizeof m_Windows);
        m_Frame.SetClock(PlayClock);
        SetGameClockTimeSource(PlayClock);
        ClockMs() = 1000;
    }
    void TearDown() override
    {
        ProgramStartTest::TearDown();
        m_Frame.SetClock(nullptr);
        SetGameClockTimeSource(nullptr);
        g_GameClock = m_Clock;
        GameDate = m_Date;
        g_TimeSpeed = m_Speed;
        g_BenchmarkRunRequest = m_BenchmarkRequest;
        g_InGameUi = m_InGameUi;
        g_MapConstructionMode = m_ConstructionMode;
        g_NewGameListSelectedRow = m_NewGameRow;
        g_NewGameListFirstRow = m_NewGameFirstRow;
        g_GameStateBlocks = *m_Blocks;
        std::memcpy(g_GameWindows, m_Windows, sizeof m_Windows);
    }

    static uint32_t& ClockMs()
    {
        static uint32_t ms = 1000;
        return ms;
    }
    static uint32_t PlayClock() { return ClockMs(); }

    // One pass of the main loop, drawn.
    void Pass()
    {
        ClockMs() += kPassMs;
        RunPass();
    }
    // A pass that updates the game without drawing it.
    void UpdatePass()
    {
        ClockMs() += kPassMs;
        m_Frame.UpdateFrame();
    }

    // Passes until `done`; false when the program reported an error or
    // `limit` passes went by without it.
    template <typename Done>
    bool PassUntil(Done done, int64_t limit)
    {
        for (int64_t i = 0; i < limit; ++i) {
            if (done())
                return true;
            Pass();
            if (*GetAppErrorCode() != 0)
                return false;
        }
        return done();
    }

    // A click on a part whose command is `command`, as the interface's input
    // hands it on.
    static void Click(int command) { DispatchUiCommand(command, true); }

    bool PassUntilLoaded()
    {
        return test_wait::WaitUntil(
            [&] {
                const CLoadGameThread* load = g_pGameScene->GetLoadThread();
                if (load && !load->IsDone())
                    return false;
                Pass();
                return g_pGameScene->GetState() == CGameScene::kStateRunning && !g_pGameScene->GetLoadThread();
            },
            std::chrono::milliseconds(1));
    }

    static std::string OpenWindows()
    {
        std::string open;
        for (int id = 0; id < kGameWindowCount; ++id)
            if (IsGameWindowOpen(id))
                open += " " + std::to_string(id);
        return open;
    }

    // The start of "--game" with row `row` of the new-game list chosen and
    // started; the game-start sequence plays to its end.
    void StartNewGame(int row)
    {
        constexpr int kCmdAnswer = 461;
        g_BenchmarkRunRequest = 2;
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_TRUE(PassUntil([] { return g_pGameScene->GetState() == CGameScene::kStateRunning; }, 10));
        LoadScrambledTables();
        LoadSystemSettings();
        OpenTitleFilePage(TitlePage::NewGame);
        Pass();
        ASSERT_TRUE(IsGameWindowOpen(kFilePageNewGame)) << OpenWindows();
        g_NewGameListSelectedRow = row;
        g_NewGameListFirstRow = 0;
        KeepPendingSlot();
        ASSERT_EQ(g_CurrentSlot, row);
        Click(kCmdAnswer);
        ASSERT_TRUE(PassUntil([] { return g_pGameScene->GetState() == CGameScene::kStateLoading; }, 100))
            << "the start never asked for the map; windows open:" << OpenWindows();
        ASSERT_TRUE(PassUntilLoaded()) << "the map load did not end";
        ASSERT_EQ(g_MapLoadResult, 1);
        ASSERT_EQ(g_CurrentSlot, row);
        ASSERT_TRUE(PassUntil([] { return g_InGameUi == 1 && !IsGameWindowOpen(kGameStartWindow); }, 2000))
            << "the game-start sequence did not end; windows open:" << OpenWindows();
    }

private:
    GameClockState m_Clock{};
    GameDateRecord m_Date{};
    TimeSpeedState m_Speed{};
    int32_t m_BenchmarkRequest = 0;
    int m_InGameUi = 0;
    int32_t m_ConstructionMode = 0;
    int32_t m_NewGameRow = 0;
    int32_t m_NewGameFirstRow = 0;
    std::unique_ptr<GameStateBlocks> m_Blocks;
    GameWindowRecord m_Windows[kGameWindowCount];
};
