#pragma once
#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/GameStateBlocks.h"
#include "core/SaveSections.h"
#include "core/SectionFile.h"
#include "core/SlotFiles.h"
#include "core/SlotPreviews.h"
#include "core/SystemSettings.h"
#include "core/Calendar.h"
#include "sim/NearbyPropertyList.h"
#include "sim/SimTicks.h"
#include "trains/StationTimetable.h"
#include "trains/TrainPoses.h"
#include "ui/GameWindows.h"
#include "support/FinanceSnapshot.h"
#include "support/GameSetupState.h"
#include "support/KeptPassState.h"
#include "support/KeptGlobals.h"
#include "support/TempDir.h"
#include "support/KeptSavedState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// Runs a test inside a fresh folder with "savedata" and "Data\mapdata", the
// container set up, the built-in section handlers, no outside services, and
// puts the process-wide game state back afterwards (the header, the clock,
// the options and the blocks of the game state a new game or a load
// writes).
class GameDataTest : public ::testing::Test {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

protected:
    void SetUp() override
    {
        // What a new game's set-up and a load write besides: the state
        // blocks, the system records, the yearly values and the marks, the
        // windows, the calendar and the slot previews.
        m_Kept.Keep(g_GameStateBlocks, g_SystemRecordBlock, g_YearlyValue, g_TrainMarks, g_WindowStack, g_GameWindows,
                    g_ActiveWindow, g_ActiveMenuWindow, g_StopEntriesShared, g_RealEstateCategory, g_CalendarView,
                    g_SlotPreviews, g_FrameDeltaMs);
        // And what the other subsystems' steps of a set-up or a load write.
        KeepGameSetupState(m_Kept);
        KeepPassState(m_Kept);
        std::memcpy(m_Options, g_OptionTable, sizeof(m_Options));
        m_Hooks = g_GameHooks;
        m_Header = g_GameHeader;
        m_Clock = g_GameClock;
        m_Date = GameDate;
        m_Speed = g_TimeSpeed;
        m_ScenarioId = g_ScenarioId;
        m_NewGameFlag = g_NewGameFileFlag;
        m_Slot = g_CurrentSlot;
        m_SlotKind = g_CurrentSlotKind;
        m_Language = g_LanguageIndex;
        m_Sandbox = g_SandboxMode;
        m_Blocks = std::make_unique<GameStateBlocks>(g_GameStateBlocks);
        g_GameHooks = GameHooks{};
        ResetSectionHandlers();
        InitSaveSystem();
        m_Dir = std::make_unique<TempDir>(true);
        std::filesystem::create_directories("savedata");
        std::filesystem::create_directories("Data/mapdata");
    }

    void TearDown() override
    {
        m_Dir.reset();
        ReleaseSaveSystem();
        ResetSectionHandlers();
        std::memcpy(g_OptionTable, m_Options, sizeof(m_Options));
        g_GameHooks = m_Hooks;
        g_GameHeader = m_Header;
        g_GameClock = m_Clock;
        GameDate = m_Date;
        g_TimeSpeed = m_Speed;
        g_ScenarioId = m_ScenarioId;
        g_NewGameFileFlag = m_NewGameFlag;
        g_CurrentSlot = m_Slot;
        g_CurrentSlotKind = m_SlotKind;
        g_LanguageIndex = m_Language;
        g_SandboxMode = m_Sandbox;
        g_GameStateBlocks = *m_Blocks;
        g_DiagramWizardActive = 0;
        g_KeepWizardSchedules = 0;
        g_SaveCompleteMark = 1;
    }

    static std::string ReadBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static void WriteBytes(const std::string& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::unique_ptr<TempDir> m_Dir;

private:
    // The economy a set-up or a load makes.
    FinanceSnapshot m_Economy;
    KeptGlobals m_Kept;
    GameOptionEntry m_Options[kGameOptionCount];
    GameHooks m_Hooks;
    GameHeader m_Header;
    GameClockState m_Clock;
    GameDateRecord m_Date;
    TimeSpeedState m_Speed;
    int32_t m_ScenarioId = 0;
    int32_t m_NewGameFlag = 0;
    int32_t m_Slot = 0;
    int32_t m_SlotKind = 0;
    int32_t m_Language = 0;
    int32_t m_Sandbox = 0;
    std::unique_ptr<GameStateBlocks> m_Blocks;
};
