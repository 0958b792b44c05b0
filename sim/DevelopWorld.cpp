/*
 * Connects the development simulation to the rest of the program: four hooks in g_GameHooks lead
 * to functions here that forward to g_pDevelopManager. CreateDevelopWorld has to run first,
 * because the other entry points do no development work while the manager is null. After a load,
 * DevelopAfterLoad prepares the manager, and UpdateDevelopment then advances it. FreeDevelopWorld
 * takes the hooks away and deletes the manager.
 */
#include "sim/DevelopWorld.h"
#include "sim/DevelopStations.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "sim/DevelopManager.h"
#include "sim/DevelopSection.h"
#include "world/StationTable.h"
#include "world/StructMap.h"

void DevelopStructurePlacedAt(int x, int y, int level, int index)
{
    if (g_pDevelopManager == nullptr || g_pStructMap == nullptr || !g_pStructMap->Allocated() ||
        !IsStructMapCell(x, y) || !IsStructLevel(level))
        return;
    // The kind is read back from the grid, so the structure must already be written to its cell
    // when this hook fires.
    const int kind = g_pStructMap->Cell(level, x, y).Kind;
    g_pDevelopManager->OnStructurePlaced(kind, x, y, 0, level, index, 0);
}

void DevelopStructureRemovedAt(int x, int y, int level)
{
    if (g_pDevelopManager != nullptr)
        g_pDevelopManager->OnStructureRemoved(level, x, y);
}

void DevelopPassengersAlight(int x, int y, int level, int passengers, const float mix[7])
{
    if (g_pDevelopManager != nullptr)
        g_pDevelopManager->AddStationPassengers(DevelopStationIndexAt(x, y, level), mix, passengers);
}

void DevelopBoardingShares(int x, int y, int level, float mix[7])
{
    if (g_pDevelopManager != nullptr) {
        g_pDevelopManager->GetStationShares(DevelopStationIndexAt(x, y, level), mix);
        return;
    }
    // Without a manager the caller still gets a filled mix: seven equal shares that add up to 1.
    for (int i = 0; i < 7; ++i)
        mix[i] = 1.0f / 7.0f;
}

void CreateDevelopWorld()
{
    // An existing manager is kept with its state; a second call only installs the handler and the
    // hooks again.
    if (g_pDevelopManager == nullptr)
        g_pDevelopManager = new CDevelopManager();
    InstallDevelopSectionHandler();
    g_GameHooks.DevelopStructurePlaced = DevelopStructurePlacedAt;
    g_GameHooks.DevelopStructureRemoved = DevelopStructureRemovedAt;
    g_GameHooks.AddStationPassengers = DevelopPassengersAlight;
    g_GameHooks.GetStationShares = DevelopBoardingShares;
}

void FreeDevelopWorld()
{
    // Each hook is cleared only while it still points here, so a target that other code has
    // installed since then stays in place.
    if (g_GameHooks.DevelopStructurePlaced == DevelopStructurePlacedAt)
        g_GameHooks.DevelopStructurePlaced = nullptr;
    if (g_GameHooks.DevelopStructureRemoved == DevelopStructureRemovedAt)
        g_GameHooks.DevelopStructureRemoved = nullptr;
    if (g_GameHooks.AddStationPassengers == DevelopPassengersAlight)
        g_GameHooks.AddStationPassengers = nullptr;
    if (g_GameHooks.GetStationShares == DevelopBoardingShares)
        g_GameHooks.GetStationShares = nullptr;
    RemoveDevelopSectionHandler();
    delete g_pDevelopManager;
    g_pDevelopManager = nullptr;
}

void DevelopAfterLoad(bool newGame)
{
    if (g_pDevelopManager == nullptr)
        return;
    // A new game's file carries a grid nobody has played; it starts afresh.
    g_pDevelopManager->AfterLoad(g_pDevelopManager->LevelGridLoaded && !newGame);
    // The flag serves one load only; left set, it would make a later load without a grid look as
    // if it had one.
    g_pDevelopManager->LevelGridLoaded = false;
}

void UpdateDevelopment()
{
    if (g_pDevelopManager == nullptr)
        return;
    // A missing hook counts as normal play, so the pass runs.
    const bool construction = g_GameHooks.IsMapConstructionMode != nullptr && g_GameHooks.IsMapConstructionMode() != 0;
    if (construction && GetOptionFlag(kOptionDevelopInConstruction) != 1)
        return;
    g_pDevelopManager->Update();
}
