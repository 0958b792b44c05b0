#pragma once
// A small development world for unit tests: the structure catalogue, a real
// structure grid and station table (world/StructureFixture.h), a flat terrain
// at level 2 installed as g_pMapData, a construction manager, a scene (whose
// redraw words the development raises) and a development manager made and
// installed as g_pDevelopManager. The C run time's sequence is seeded with 1.
// Every global pointer and the game hooks come back afterwards.
//
// The grid is written directly (no placement checks, no hooks): Put puts a
// structure's owner and continuation cells on the ground level of the owner
// column, PutStation a whole station and its record, Bind tells the manager
// about a station or road as the structure grid would.
#include "world/StructureFixture.h"

#include "core/GameHooks.h"
#include "app/GameScene.h"
#include "support/SceneMadeGlobals.h"
#include "core/WorldPointers.h"
#include "platform/PlatRand.h"
#include "sim/DevelopManager.h"
#include "world/ConstructionManager.h"
#include "world/MapData.h"
#include "world/StationTable.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

class DevelopWorld {
public:
    static constexpr int kGround = 2; // the terrain level of every cell

    DevelopWorld()
        : m_PrevMap(g_pMapData), m_PrevManager(g_pDevelopManager), m_PrevConstruction(g_pConstructionManager),
          m_PrevScene(g_pGameScene), m_PrevHooks(g_GameHooks)
    {
        Map = std::make_unique<CMapData>();
        CMapData::InitFlatAtLevel(Map->Grid, kGround);
        g_pMapData = Map.get();
        Construction = std::make_unique<CConstructionManager>();
        Construction->Reset();
        g_pConstructionManager = Construction.get();
        Scene = std::make_unique<CGameScene>();
        g_pGameScene = Scene.get();
        Manager = std::make_unique<CDevelopManager>();
        g_pDevelopManager = Manager.get();
        PlatSrand(1);
    }
    ~DevelopWorld()
    {
        g_pDevelopManager = m_PrevManager;
        g_pGameScene = m_PrevScene;
        g_pConstructionManager = m_PrevConstruction;
        g_pMapData = m_PrevMap;
        g_GameHooks = m_PrevHooks;
    }
    DevelopWorld(const DevelopWorld&) = delete;
    DevelopWorld& operator=(const DevelopWorld&) = delete;

    CStructMap& Grid() { return *Structures.Grid; }
    CDevelopManager& Dev() { return *Manager; }

    // The owner cell of (kind, index, direction) at (x, y) on the column's
    // ground level, with continuation cells over sizeX x sizeY cells towards
    // lower x and y; the columns' level ranges brought up to date.
    StructCell& Put(int kind, int index, int x, int y, int sizeX = 1, int sizeY = 1, int direction = 0)
    {
        const int level = GroundLevel(x, y);
        Structures.PlaceOwner(level, x, y, kind, index, direction, sizeX, sizeY);
        for (int dy = 0; dy < sizeY; ++dy)
            for (int dx = 0; dx < sizeX; ++dx)
                UpdateColumnLevelRange(Structures.Grid.get(), x - dx, y - dy);
        return Grid().Cell(level, x, y);
    }
    // Empties the ground cell of (x, y).
    void Clear(int x, int y)
    {
        Grid().Cell(GroundLevel(x, y), x, y) = kEmptyStructCell;
        UpdateColumnLevelRange(Structures.Grid.get(), x, y);
    }
    // The ground structure cell of (x, y).
    StructCell& Ground(int x, int y) { return Grid().Cell(GroundLevel(x, y), x, y); }

    // A whole station (kind 0 ground, 1 elevated, 2 underground) with its
    // owner at (x, y) in record `slot`; length 5 or 7.
    StationRecord& PutStation(int slot, int kind, int tracks, int direction, int x, int y, int length = 5)
    {
        StationRecord& r = Structures.PlaceStation(slot, kind, tracks, length, direction, x, y, GroundLevel(x, y));
        Structures.UpdateAllColumns();
        return r;
    }
    // Tells the manager about the structure owning (x, y) on the ground
    // level as the structure grid does when it places one.
    void Bind(int x, int y)
    {
        const StructCell& c = Ground(x, y);
        Manager->OnStructurePlaced(c.Kind, x, y, 0, GroundLevel(x, y), c.Index, 0);
    }

    // Terrain: the ground level byte and the variant bits (3..6) of cell
    // (x, y).
    int GroundLevel(int x, int y) const { return Map->Grid.Cell(x, y).Level; }
    void SetGroundLevel(int x, int y, int level) { Map->Grid.Cell(x, y).Level = static_cast<uint8_t>(level); }
    void SetVariant(int x, int y, int variant)
    {
        uint8_t& flags = Map->Grid.Cell(x, y).Flags;
        flags = static_cast<uint8_t>((flags & ~0x78) | ((variant & 0x0F) << 3));
    }
    // Marks column (x, y) as the player's company's.
    void Own(int x, int y) { g_CellFlagTable[StructColumnOffset(x, y)] |= kCellOwnedFlag; }

    int Level(int x, int y) const { return Manager->GetLevel(x, y); }
    void SetLevel(int x, int y, int level) { Manager->SetLevel(x, y, level); }

    // Declared first: the manager and the others go before the grid.
    StructureWorld Structures;
    std::unique_ptr<CMapData> Map;
    std::unique_ptr<CConstructionManager> Construction;
    SceneMadeGlobals SceneGlobals;
    std::unique_ptr<CGameScene> Scene;
    std::unique_ptr<CDevelopManager> Manager;

private:
    CMapData* m_PrevMap;
    CDevelopManager* m_PrevManager;
    CConstructionManager* m_PrevConstruction;
    CGameScene* m_PrevScene;
    GameHooks m_PrevHooks;
};

// The world as a gtest fixture.
class DevelopWorldTest : public ::testing::Test, public DevelopWorld {};
