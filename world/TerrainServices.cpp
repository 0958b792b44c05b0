#include "world/TerrainServices.h"

#include "core/GameHooks.h"
#include "core/SaveSections.h"
#include "math/CameraServices.h"
#include "world/MapData.h"
#include "world/TerrainColours.h"
#include "world/TerrainPick.h"
#include "world/TerrainQueries.h"
#include "core/SectionFile.h"

namespace {

bool IsServiceCell(int x, int y)
{
    return x >= 0 && y >= 0 && x < kMapCells && y < kMapCells;
}

class MapTerrainService final : public ICameraTerrain {
public:
    bool PickTerrainUnderCursor(const CCamera& camera, float x, float y, Vector3* point) override
    {
        return ::PickTerrainUnderCursor(camera, x, y, point) != 0;
    }
    int GetHeight(int row, int column) const override
    {
        return g_pMapData ? g_pMapData->GetHeight(column, row) : kGroundHeight;
    }
    bool GetHeightCut(float* cutHeight) const override
    {
        if (!g_pMapData || g_pMapData->HeightCut == 0)
            return false;
        *cutHeight = g_pMapData->ViewHeightLimit;
        return true;
    }
    int GetCellLevel(int x, int y) const override
    {
        return Ready(x, y) ? g_pMapData->Grid.Cell(x, y).Level : 0;
    }
    bool IsCellSloped(int x, int y) const override
    {
        return Ready(x, y) && g_pMapData->Grid.Cell(x, y).Uneven != 0;
    }
    int GetCellTopLevel(int x, int y) const override
    {
        return Ready(x, y) ? g_pMapData->GetCellTopLevel(y * kMapCells + x) : 0;
    }
    void GetCellCornerHeightsWorld(int column, int row, float heights[4]) const override
    {
        if (!Ready(column, row)) {
            heights[0] = heights[1] = heights[2] = heights[3] = 0.0f;
            return;
        }
        ::GetCellCornerHeightsWorld(column, row, &heights[0], &heights[1], &heights[2], &heights[3]);
    }
    void RedrawRect(int startY, int startX, int countY, int countX, int modeFlags) override
    {
        if (g_pMapData)
            g_pMapData->RedrawRect(startX, startY, countX, countY, modeFlags);
    }

private:
    static bool Ready(int x, int y) { return g_pMapData && g_pMapData->Grid.Allocated() && IsServiceCell(x, y); }
};

MapTerrainService s_Service;

SectionHandler TerrainSectionHandler()
{
    return SectionHandler{
        []() -> uint64_t { return kTerrainSectionSize; },
        [](uint8_t* dest, uint64_t* size) {
            *size = kTerrainSectionSize;
            return g_pMapData != nullptr && CMapData::SaveTerrain(g_pMapData->Grid, dest);
        },
        [](const uint8_t* bytes, uint64_t size) {
            return g_pMapData != nullptr && g_pMapData->LoadTerrain(bytes, static_cast<size_t>(size));
        },
    };
}

} // namespace

void InstallTerrainServices()
{
    SetSectionHandler(kTerrainSection, TerrainSectionHandler());
    SetCameraTerrain(&s_Service);
}

void RemoveTerrainServices()
{
    RestoreSectionHandler(kTerrainSection);
    SetCameraTerrain(nullptr);
}
