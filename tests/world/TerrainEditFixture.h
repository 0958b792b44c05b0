#pragma once
// A flat level-2 terrain map (g_pMapData) with an empty structure world and a
// camera controller whose cursor cell the window tools act on; helpers to
// shape heights by hand and to compare them with a copy.
#include "math/CameraControl.h"
#include "world/StructureFixture.h"
#include "world/TerrainEdit.h"
#include "world/TerrainFixture.h"

#include <vector>

class TerrainEditTest : public TerrainTest {
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        m_PreviousControl = g_pCameraControl;
        g_pCameraControl = &Control;
    }
    void TearDown() override
    {
        g_pCameraControl = m_PreviousControl;
        TerrainTest::TearDown();
    }

    int H(int vx, int vy) const { return Map.Grid.Height(vx, vy); }
    static CVertexPosition Key(int vx, int vy, int target = 0) { return CVertexPosition(2 * vx, 2 * vy, target); }

    // Sets one vertex and recomputes the cells around it.
    void SetHeight(int vx, int vy, int h)
    {
        Map.Grid.Height(vx, vy) = static_cast<uint8_t>(h);
        for (int y = vy - 1; y <= vy; ++y)
            for (int x = vx - 1; x <= vx; ++x)
                if (x >= 0 && y >= 0 && x < kMapCells && y < kMapCells)
                    Map.Grid.Cell(x, y).Level = CMapData::CalcCellShape(y, x, Map.Grid);
    }

    // Puts the camera cursor on cell (x, y).
    void PointAt(int x, int y)
    {
        Control.CursorCellX = x;
        Control.CursorCellY = y;
    }

    // The vertices whose heights differ from `before`, as (vx, vy) pairs.
    std::vector<std::pair<int, int>> ChangedSince(const std::vector<uint8_t>& before) const
    {
        std::vector<std::pair<int, int>> changed;
        for (int i = 0; i < kMapVertexCount; ++i)
            if (Map.Grid.Heights[static_cast<size_t>(i)] != before[static_cast<size_t>(i)])
                changed.emplace_back(i % kMapVertices, i / kMapVertices);
        return changed;
    }

    // A building (a one-cell structure on the ground level) at cell (x, y).
    void PlaceBuilding(int x, int y)
    {
        World.PlaceOwner(2, x, y, 11, 0, 0);
        UpdateColumnLevelRange(World.Grid.get(), x, y);
    }

    CCameraControl Control;
    StructureWorld World;

private:
    CCameraControl* m_PreviousControl = nullptr;
};
