#pragma once
// The structure test world with a construction manager installed as
// g_pConstructionManager, a scene whose redraw flags the sites and yards
// raise, and a game clock that advanced by one game second; writers of yard
// cells. Everything global comes back afterwards.
#include "StructureWorldFixture.h"
#include "core/GameClockState.h"
#include "app/GameScene.h"
#include "support/SceneMadeGlobals.h"
#include "world/ConstructionManager.h"
#include "world/ConstructionMaterials.h"
#include "world/StructMap.h"

#include <memory>
#include <optional>

class ConstructionWorldTest : public StructureWorldTest {
protected:
    void SetUp() override
    {
        StructureWorldTest::SetUp();
        m_Clock = g_GameClock;
        m_Manager = g_pConstructionManager;
        m_Scene = g_pGameScene;
        g_GameClock.FrameDelta = 1000;
        Manager = std::make_unique<CConstructionManager>();
        Manager->Reset();
        g_pConstructionManager = Manager.get();
        SceneGlobals.emplace();
        Scene = std::make_unique<CGameScene>();
        g_pGameScene = Scene.get();
        g_MaterialTransportGate = 0;
    }
    void TearDown() override
    {
        g_pGameScene = m_Scene;
        g_pConstructionManager = m_Manager;
        g_GameClock = m_Clock;
        g_MaterialTransportGate = 0;
        StructureWorldTest::TearDown();
    }

    // A yard cell of (kind, index) at (x, y, level) with its offset bytes;
    // the column's level range brought up to date.
    void PutYard(int level, int x, int y, int kind, int index, uint8_t dx = 0, uint8_t dy = 0)
    {
        PlaceYardCell(level, x, y, kind, index, dx, dy);
        UpdateColumnLevelRange(Grid.get(), x, y);
    }
    // A free-standing material yard cell holding `units`.
    void PutMaterials(int level, int x, int y, int units) { PutYard(level, x, y, kKindMaterialYard, units); }
    int UnitsAt(int level, int x, int y) const
    {
        const StructCell& c = Grid->Cell(level, x, y);
        return GetYardCellUnits(c.Kind, c.Index);
    }
    // The units held by the yard cells x0..x1 of row y.
    int TotalUnits(int level, int x0, int x1, int y) const
    {
        int sum = 0;
        for (int x = x0; x <= x1; ++x)
            sum += UnitsAt(level, x, y);
        return sum;
    }

    std::unique_ptr<CConstructionManager> Manager;
    std::optional<SceneMadeGlobals> SceneGlobals;
    std::unique_ptr<CGameScene> Scene;

private:
    GameClockState m_Clock{};
    CConstructionManager* m_Manager = nullptr;
    CGameScene* m_Scene = nullptr;
};
