#pragma once
// A world with the game's save sections, the terrain and the structure
// objects and the load path's section handlers installed, in the build's run folder while it lives, so
// that the generated benchmark map loads as the program loads it. The game
// hooks are emptied and put back, with the working folder and what a load
// of the map writes: its economy, header, state blocks, options and clock,
// and what the fixes after a load write (GameSetupState.h).
#include "app/GameSections.h"
#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/SaveSections.h"
#include "core/SectionFile.h"
#include "core/SlotFiles.h"
#include "core/WorldPointers.h"
#include "ui/WindowTableServices.h"
#include "world/MapData.h"
#include "world/StructureServices.h"
#include "world/TerrainServices.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/GameStateBlocks.h"
#include "core/SystemSettings.h"
#include "core/Calendar.h"
#include "sim/SimTicks.h"
#include "core/Weather.h"
#include "trains/TrainPoses.h"
#include "tests/support/FinanceSnapshot.h"
#include "tests/support/GameSetupState.h"
#include "tests/support/KeptPassState.h"
#include "tests/support/KeptGlobals.h"
#include "tests/support/KeptSavedState.h"

#include <filesystem>
#include <memory>

class GeneratedMapWorld {
public:
    GeneratedMapWorld()
        : m_Previous(std::filesystem::current_path()), m_Hooks(g_GameHooks)
    {
        m_Kept.Keep(g_GameHeader, g_GameStateBlocks, g_SystemRecordBlock, g_OptionTable, g_TimeSpeed, g_YearlyValue,
                    g_TrainMarks, g_CalendarView, g_Weather, g_CurrentSlot, g_CurrentSlotKind, g_ScenarioId,
                    g_NewGameFileFlag);
        KeepGameSetupState(m_Kept);
        KeepPassState(m_Kept);
        // And the rest of what a save writes, which the load changes.
        KeepSavedState(m_Kept);
        std::filesystem::current_path(DOVRIN_RUN_DIR);
        g_GameHooks = GameHooks{};
        InstallWindowTableServices();
        InstallGameSections();
        ResetSectionHandlers();
        InitSaveSystem();
        m_Map = std::make_unique<CMapData>();
        m_Map->Register();
        g_pMapData = m_Map.get();
        InstallTerrainServices();
        m_Made = CreateStructureWorld() != 0;
        InstallStructureServices();
    }
    ~GeneratedMapWorld()
    {
        RemoveStructureServices();
        FreeStructureWorld();
        RemoveTerrainServices();
        g_pMapData = nullptr;
        m_Map.reset();
        ReleaseSaveSystem();
        ResetSectionHandlers();
        g_GameHooks = m_Hooks;
        std::filesystem::current_path(m_Previous);
    }
    GeneratedMapWorld(const GeneratedMapWorld&) = delete;
    GeneratedMapWorld& operator=(const GeneratedMapWorld&) = delete;

    // Reads the benchmark map's file into the world.
    bool Load()
    {
        g_CurrentSlot = kBenchmarkSlot;
        g_CurrentSlotKind = kExtraSlotKind;
        return m_Made && LoadSlotFile(kExtraSlotKind);
    }
    CMapData& Map() { return *m_Map; }

private:
    FinanceSnapshot m_Economy;
    KeptGlobals m_Kept;
    std::filesystem::path m_Previous;
    GameHooks m_Hooks;
    std::unique_ptr<CMapData> m_Map;
    bool m_Made = false;
};
