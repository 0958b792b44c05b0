#pragma once
// A game played in the program started in-process: "--game" opens the
// new-game page, a row of its list is started and the game-start sequence
// plays; then main-loop passes run with a real clock that advances a fixed
// time a pass (m_PassMs, which a test may change between passes). The
// clock, the date, the speed, the windows, the state blocks a loaded game
// brings, the message queue, the interface's parts and input state and the
// session flags the game changes come back afterwards.
#include "ProgramStartFixture.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameStateBlocks.h"
#include "core/GameWindowIds.h"
#include "core/SystemSettings.h"
#include "sim/GameClock.h"
#include "ui/FileCommands.h"
#include "ui/GameMessages.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/windows/game/FilePageState.h"

#include "platform/PlatProfileIni.h"

#include "support/WaitFor.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GamePlayTest : public ProgramStartTest {
protected:
    // The real time of a pass, unless a test sets another.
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
        m_Messages = std::make_unique<GameMessageQueue>(g_MessageQueue);
        m_Input = InputState{g_UiCommand, g_UiHoverPart, g_PointerX,  g_PointerY,      g_WheelCode,     g_PointerMode,
                             g_HeldPart,  g_PrevHeldPart, g_PointerBusy, g_PendingUiSound, g_UiDrag, g_UiInputFrame};
        std::memcpy(m_Windows, g_GameWindows, sizeof m_Windows);
        m_Parts.assign(std::begin(g_UiParts), std::end(g_UiParts));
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
        g_MessageQueue = *m_Messages;
        g_UiCommand = m_Input.Command;
        g_UiHoverPart = m_Input.HoverPart;
        g_PointerX = m_Input.PointerX;
        g_PointerY = m_Input.PointerY;
        g_WheelCode = m_Input.WheelCode;
        g_PointerMode = m_Input.PointerMode;
        g_HeldPart = m_Input.HeldPart;
        g_PrevHeldPart = m_Input.PrevHeldPart;
        g_PointerBusy = m_Input.PointerBusy;
        g_PendingUiSound = m_Input.PendingSound;
        g_UiDrag = m_Input.Drag;
        g_UiInputFrame = m_Input.Frame; // the program's key state went with it
        std::memcpy(g_GameWindows, m_Windows, sizeof m_Windows);
        std::copy(m_Parts.begin(), m_Parts.end(), std::begin(g_UiParts));
    }

    static uint32_t& ClockMs()
    {
        static uint32_t ms = 1000;
        return ms;
    }
    static uint32_t PlayClock() { return ClockMs(); }

    // One pass of the main loop, m_PassMs long, drawn and presented.
    void Pass()
    {
        ClockMs() += m_PassMs;
        RunPass();
        ++m_Passes;
    }
    // A pass that updates the game and draws it without presenting the
    // picture.
    void DrawPass()
    {
        ClockMs() += m_PassMs;
        ++m_Passes;
        m_Frame.UpdateFrame();
        if (*GetAppErrorCode() == 0)
            m_Frame.RenderFrame();
    }
    // A pass that updates the game without drawing it, `ms` of real time
    // long (m_PassMs unless given).
    void UpdatePass() { UpdatePass(m_PassMs); }
    void UpdatePass(uint32_t ms)
    {
        ClockMs() += ms;
        m_Frame.UpdateFrame();
        ++m_Passes;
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

    // Passes until `done` holds after one, whose picture is then left drawn
    // and not presented, so that the test presents it itself; false when the
    // program reported an error or `limit` passes went by without it. While
    // the loading thread reads a map the passes wait for it and do not count.
    template <typename Done>
    bool DrawUntil(Done done, int64_t limit)
    {
        for (int64_t i = 0; i < limit;) {
            const CLoadGameThread* load = g_pGameScene ? g_pGameScene->GetLoadThread() : nullptr;
            if (load && !load->IsDone()) {
                if (!test_wait::WaitUntil([load] { return load->IsDone(); }, std::chrono::milliseconds(1)))
                    return false;
                continue;
            }
            DrawPass();
            ++i;
            if (*GetAppErrorCode() != 0)
                return false;
            if (done())
                return true;
            g_pD3DDevice->Present(nullptr, nullptr);
        }
        return false;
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

    // "--game" started: the program's world runs on the title screen, and
    // the tables and settings a game reads are loaded.
    void StartOnTheTitle()
    {
        g_BenchmarkRunRequest = 2;
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_TRUE(PassUntil([] { return g_pGameScene->GetState() == CGameScene::kStateRunning; }, 10));
        LoadScrambledTables();
        LoadSystemSettings();
    }

    // The title screen's new-game page open with row `row` of its list
    // chosen, and its button pressed.
    void ChooseNewGameOnTheTitle(int row)
    {
        OpenTitleFilePage(TitlePage::NewGame);
        Pass();
        ASSERT_TRUE(IsGameWindowOpen(kFileNewGamePage)) << OpenWindows();
        g_NewGameListSelectedRow = row;
        g_NewGameListFirstRow = 0;
        KeepPendingSlot();
        ASSERT_EQ(g_CurrentSlot, row);
        Click(kPartAction);
    }

    // The start asked for on a file page: passes through the map load to the
    // end of the game-start sequence. `loaded` runs when the map load has
    // ended, before the sequence goes on.
    template <typename Loaded>
    void PlayStart(Loaded loaded)
    {
        ASSERT_TRUE(PassUntil([] { return g_pGameScene->GetState() == CGameScene::kStateLoading; }, 100))
            << "the start never asked for the map; windows open:" << OpenWindows();
        ASSERT_TRUE(PassUntilLoaded()) << "the map load did not end";
        ASSERT_EQ(g_MapLoadResult, 1);
        loaded();
        ASSERT_TRUE(PassUntil([] { return g_InGameUi == 1 && !IsGameWindowOpen(kGameStartWindow); }, 5000))
            << "the game-start sequence did not end; windows open:" << OpenWindows();
    }

    // The start of "--game" with row `row` of the new-game list chosen and
    // started; the game-start sequence plays to its end.
    void StartNewGame(int row)
    {
        ASSERT_NO_FATAL_FAILURE(StartOnTheTitle());
        ASSERT_NO_FATAL_FAILURE(ChooseNewGameOnTheTitle(row));
        ASSERT_NO_FATAL_FAILURE(PlayStart([row] { EXPECT_EQ(g_CurrentSlot, row); }));
    }

    // The real time of the next passes.
    uint32_t m_PassMs = kPassMs;

    // The passes run so far, drawn or not.
    int64_t m_Passes = 0;

private:
    // The interface's input state, which the passes leave pointing at the
    // program's own.
    struct InputState {
        int Command = 0, HoverPart = 0, PointerX = 0, PointerY = 0, WheelCode = 0, PointerMode = 0, HeldPart = 0,
            PrevHeldPart = 0, PointerBusy = 0, PendingSound = 0;
        UiDragState Drag{};
        UiInputFrame Frame{};
    };

    GameClockState m_Clock{};
    GameDateRecord m_Date{};
    TimeSpeedState m_Speed{};
    int32_t m_BenchmarkRequest = 0;
    int m_InGameUi = 0;
    int32_t m_ConstructionMode = 0;
    int32_t m_NewGameRow = 0;
    int32_t m_NewGameFirstRow = 0;
    std::unique_ptr<GameStateBlocks> m_Blocks;
    std::unique_ptr<GameMessageQueue> m_Messages;
    InputState m_Input{};
    GameWindowRecord m_Windows[kGameWindowCount];
    std::vector<UiPart> m_Parts;
};
