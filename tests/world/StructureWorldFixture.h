#pragma once
// The structure world (StructureFixture.h) as a test fixture, over a flat
// level-2 terrain without a graphics device installed as g_pMapData. The
// affected-cell lists start empty; g_GameHooks, g_pMapData and what a
// placement check leaves (the affected-cell lists, the placement cursor and
// the build preview) are put back afterwards.
#include "StructureFixture.h"
#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "math/CameraControl.h"
#include "render/ConstructionPreviews.h"
#include "world/AffectedCells.h"
#include "world/MapData.h"
#include "world/StructPlacement.h"
#include "world/TerrainServices.h"
#include "support/KeptSavedState.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A call of the develop hooks a placement or a removal makes; a removal
// reports no index (-1).
struct DevelopHookCall {
    int X;
    int Y;
    int Level;
    int Index;
    bool operator==(const DevelopHookCall&) const = default;
};

// The camera's cursor cell, which the build cursor follows, over the terrain
// of g_pMapData: a camera controller and the terrain services while it
// lives.
class BuildCursorCamera {
public:
    BuildCursorCamera() : m_Control(g_pCameraControl)
    {
        g_pCameraControl = &Control;
        InstallTerrainServices();
    }
    ~BuildCursorCamera()
    {
        RemoveTerrainServices();
        g_pCameraControl = m_Control;
    }
    BuildCursorCamera(const BuildCursorCamera&) = delete;
    BuildCursorCamera& operator=(const BuildCursorCamera&) = delete;

    void PointAt(int x, int y)
    {
        Control.CursorCellX = x;
        Control.CursorCellY = y;
    }

    CCameraControl Control;

private:
    CCameraControl* m_Control;
};

class StructureWorldTest : public ::testing::Test, public StructureWorld {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

protected:
    void SetUp() override
    {
        ASSERT_NE(Grid->Cells.get(), nullptr);
        m_Hooks = g_GameHooks;
        m_Map = g_pMapData;
        m_Affected = std::make_unique<AffectedCellList>(g_AffectedCells);
        m_Preview = g_BuildPreview;
        Map = std::make_unique<CMapData>();
        Map->Register();
        g_pMapData = Map.get();
        ClearAffectedCells();
        ClearSecondAffectedCells();
    }

    void TearDown() override
    {
        g_GameHooks = m_Hooks;
        g_pMapData = m_Map;
        g_BuildPreview = m_Preview;
        if (m_Affected)
            g_AffectedCells = *m_Affected;
    }

    // Records the calls of the develop hooks in PlacedCalls() and
    // RemovedCalls(), both emptied first.
    static void RecordDevelopHooks()
    {
        PlacedCalls().clear();
        RemovedCalls().clear();
        g_GameHooks.DevelopStructurePlaced = [](int x, int y, int level, int index) {
            PlacedCalls().push_back({x, y, level, index});
        };
        g_GameHooks.DevelopStructureRemoved = [](int x, int y, int level) {
            RemovedCalls().push_back({x, y, level, -1});
        };
    }
    static std::vector<DevelopHookCall>& PlacedCalls()
    {
        static std::vector<DevelopHookCall> calls;
        return calls;
    }
    static std::vector<DevelopHookCall>& RemovedCalls()
    {
        static std::vector<DevelopHookCall> calls;
        return calls;
    }

    // Sets the four corner heights of cell (x, y) (corners (x, y),
    // (x + 1, y), (x + 1, y + 1), (x, y + 1)) and recomputes the cells
    // around, which share those corners.
    void SetCorners(int x, int y, int c0, int c1, int c2, int c3)
    {
        TerrainGrid& t = Map->Grid;
        t.Height(x, y) = static_cast<uint8_t>(c0);
        t.Height(x + 1, y) = static_cast<uint8_t>(c1);
        t.Height(x + 1, y + 1) = static_cast<uint8_t>(c2);
        t.Height(x, y + 1) = static_cast<uint8_t>(c3);
        for (int cy = y - 1; cy <= y + 1; ++cy)
            for (int cx = x - 1; cx <= x + 1; ++cx)
                if (cx >= 0 && cy >= 0 && cx < kMapCells && cy < kMapCells)
                    t.Cell(cx, cy).Level = CMapData::CalcCellShape(cy, cx, t);
    }
    // A whole cell at one height.
    void SetFlat(int x, int y, int height) { SetCorners(x, y, height, height, height, height); }

    StructCell& At(int level, int x, int y) { return Grid->Cell(level, x, y); }

    // Number of non-empty cells of the grid.
    int CountOccupiedCells() const
    {
        int n = 0;
        for (int level = 0; level < kStructLevels; ++level)
            for (int y = 0; y < kStructMapSide; ++y)
                for (int x = 0; x < kStructMapSide; ++x)
                    if (!IsEmptyStructCell(Grid->Cell(level, x, y)))
                        ++n;
        return n;
    }

    std::unique_ptr<CMapData> Map;

private:
    GameHooks m_Hooks;
    CMapData* m_Map = nullptr;
    std::unique_ptr<AffectedCellList> m_Affected;
    BuildPreviewRecord m_Preview{};
};
