#pragma once
// The structure world of the tests with a graphics library object (no
// device) whose renderer takes the map scene's draw items, and model tables
// whose rows hold distinct empty models, so that a draw item tells which
// table row it draws.
#include "render/GLib.h"
#include "render/LightPointSystem.h"
#include "render/MapScene.h"
#include "render/ModelPool.h"
#include "render/ModelTables.h"
#include "render/XModel.h"
#include "world/StructureWorldFixture.h"

#include <memory>
#include <string>
#include <vector>

struct MapSceneItem {
    bool Rail; // the rail table, else the structure table
    int Row;
    const tagMODEL* Item;
};

class MapSceneTest : public StructureWorldTest {
protected:
    void SetUp() override
    {
        StructureWorldTest::SetUp();
        m_PreviousGLib = g_pGLib;
        g_pGLib = new GLib();
        ASSERT_TRUE(CreateModelPool());
        for (int r = 0; r < kStructureModelRows; ++r)
            SetRow(g_StructureModels[r], &m_StructureFakes[r], &m_StructureLowFakes[r]);
        for (int r = 0; r < kRailModelRows; ++r)
            SetRow(g_RailModels[r], &m_RailFakes[r], &m_RailLowFakes[r]);
        GetLightPointSystem().ClearStaticLights();
        GetLightPointSystem().ClearFrameLights();
    }
    void TearDown() override
    {
        for (int r = 0; r < kStructureModelRows; ++r)
            SetRow(g_StructureModels[r], nullptr, nullptr);
        for (int r = 0; r < kRailModelRows; ++r)
            SetRow(g_RailModels[r], nullptr, nullptr);
        delete g_pGLib;
        g_pGLib = m_PreviousGLib;
        GetLightPointSystem().ClearStaticLights();
        GetLightPointSystem().ClearFrameLights();
        StructureWorldTest::TearDown();
    }

    // The column level ranges of the hand-written cells, then the whole
    // map scene.
    void Rebuild()
    {
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x)
                UpdateColumnLevelRange(Grid.get(), x, y);
        RebuildMapScene();
    }

    DrawBucketSet& Buckets() { return g_pGLib->GetRenderer().Buckets; }

    // The items of a bucket in submission order, with their table rows.
    std::vector<MapSceneItem> Items(int bucket)
    {
        std::vector<MapSceneItem> out;
        for (const tagMODEL* item : Buckets().Buckets[bucket])
            out.push_back(Identify(item));
        return out;
    }
    // "s<row>" or "r<row>" for each item of a bucket.
    std::vector<std::string> Rows(int bucket)
    {
        std::vector<std::string> out;
        for (const MapSceneItem& i : Items(bucket))
            out.push_back((i.Rail ? "r" : "s") + std::to_string(i.Row));
        return out;
    }
    bool IsLowModel(const tagMODEL* item) const
    {
        return (item->Model >= &m_StructureLowFakes[0] && item->Model < &m_StructureLowFakes[kStructureModelRows]) ||
               (item->Model >= &m_RailLowFakes[0] && item->Model < &m_RailLowFakes[kRailModelRows]);
    }

private:
    static void SetRow(ModelTableRow& row, CXModel* full, CXModel* low)
    {
        row.Full.Model = full;
        row.Low.Model = low;
    }
    MapSceneItem Identify(const tagMODEL* item) const
    {
        const CXModel* m = item->Model;
        auto in = [m](const std::unique_ptr<CXModel[]>& a, int n) { return m >= &a[0] && m < &a[n]; };
        if (in(m_StructureFakes, kStructureModelRows))
            return {false, static_cast<int>(m - &m_StructureFakes[0]), item};
        if (in(m_StructureLowFakes, kStructureModelRows))
            return {false, static_cast<int>(m - &m_StructureLowFakes[0]), item};
        if (in(m_RailFakes, kRailModelRows))
            return {true, static_cast<int>(m - &m_RailFakes[0]), item};
        if (in(m_RailLowFakes, kRailModelRows))
            return {true, static_cast<int>(m - &m_RailLowFakes[0]), item};
        return {false, -1, item};
    }

    GLib* m_PreviousGLib = nullptr;
    std::unique_ptr<CXModel[]> m_StructureFakes = std::make_unique<CXModel[]>(kStructureModelRows);
    std::unique_ptr<CXModel[]> m_StructureLowFakes = std::make_unique<CXModel[]>(kStructureModelRows);
    std::unique_ptr<CXModel[]> m_RailFakes = std::make_unique<CXModel[]>(kRailModelRows);
    std::unique_ptr<CXModel[]> m_RailLowFakes = std::make_unique<CXModel[]>(kRailModelRows);
};
