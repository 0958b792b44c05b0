#include "world/TerrainQueries.h"

#include "Common/CDirectGraphics.h"
#include "core/GameOptions.h"
#include "platform/GfxDevice.h"
#include "world/MapData.h"
#include "world/SceneState.h"

int32_t g_TerrainToolLowerLimit = 0;
int32_t g_TerrainToolRaiseLimit = 11;
int32_t g_TerrainToolLevelling = 1;
int32_t g_TerrainToolLevelSetting = 10;
int32_t g_TerrainUndoPosition = 0;

namespace {

const TerrainGrid& QueryGrid()
{
    return g_pMapData->Grid;
}

int QueryCornerHeight(int x, int y, int corner)
{
    return QueryGrid().CornerHeight(x, y, corner & 3);
}

} // namespace

int32_t LogisticHash(int32_t seed, int32_t n)
{
    float x = static_cast<float>(seed) / 65536.0f;
    for (int i = 0; i < 6; ++i) {
        const float a = 1.0f - x;
        const float b = 4.0f * x;
        x = b * a;
    }
    const auto v = static_cast<int32_t>(x * 65536.0f);
    return v % n;
}

int GetTerrainLevel(int x, int y)
{
    return QueryGrid().Cell(x, y).Level;
}

int GetTerrainLevelOrDefault(int x, int y)
{
    if (x < 0 || y < 0)
        return 2;
    return GetTerrainLevel(x, y);
}

int GetTerrainTopLevelAt(int x, int y)
{
    return g_pMapData->GetCellTopLevel(y * kMapCells + x);
}

void ReadCellCornerHeights(int rotation, int x, int y, uint8_t out[4])
{
    const int base = y * kMapVertices + x;
    for (int k = 0; k < 4; ++k)
        out[k] = QueryGrid().Heights[static_cast<size_t>(base + kCornerOffsets[(rotation + k) & 3])];
}

int GetCellCornerHeightsWorld(int x, int y, float* h0, float* h1, float* h2, float* h3)
{
    uint8_t h[4];
    ReadCellCornerHeights(0, x, y, h);
    *h0 = static_cast<float>(h[0]) * kHeightUnit;
    *h1 = static_cast<float>(h[1]) * kHeightUnit;
    *h2 = static_cast<float>(h[2]) * kHeightUnit;
    *h3 = static_cast<float>(h[3]) * kHeightUnit;
    return h[0] == h[1] && h[1] == h[2] && h[2] == h[3] && h[0] % 8 == 0 ? 1 : 0;
}

int ClassifyCellAgainstLevel(int x, int y, int level)
{
    const TerrainCell& cell = QueryGrid().Cell(x, y);
    const int lo = QueryCornerHeight(x, y, cell.LowCorner);
    const int hi = QueryCornerHeight(x, y, cell.HighCorner);
    if (hi <= 4 * level)
        return 2;
    if (lo / 4 > level)
        return 0;
    if (hi / 4 <= level)
        return 3;
    return 1;
}

int GetTerrainCellByte3(int x, int y)
{
    return QueryGrid().Cell(x, y).Uneven;
}

int GetTerrainVariant(int x, int y)
{
    const auto index = static_cast<size_t>((y * kMapCells + x) & 0xFFFF);
    return (QueryGrid().Cells[index].Flags >> 3) & 0x0F;
}

void RotateGrid0(int x, int y, int* outX, int* outY)
{
    *outX = x;
    *outY = y;
}

void RotateGrid90(int x, int y, int* outX, int* outY)
{
    *outX = 255 - y;
    *outY = x;
}

void RotateGrid180(int x, int y, int* outX, int* outY)
{
    *outX = 255 - x;
    *outY = 255 - y;
}

void RotateGrid270(int x, int y, int* outX, int* outY)
{
    *outX = y;
    *outY = 255 - x;
}

const GridRotation g_GridRotations[4] = {RotateGrid0, RotateGrid90, RotateGrid180, RotateGrid270};
const GridRotation g_GridInverseRotations[4] = {RotateGrid0, RotateGrid270, RotateGrid180, RotateGrid90};

float GetFarDistance()
{
    if (GetOptionFlag(kOptionViewRange900) > 0)
        return 370.0f;
    if (GetOptionFlag(kOptionViewRange1100) > 0)
        return 300.0f;
    if (GetOptionFlag(kOptionViewRange1500) > 0)
        return 250.0f;
    // None of the three is on (option 16 is then the renderer's choice).
    return 230.0f;
}

float GetTerrainDrawDistance()
{
    return GetOptionFlag(kOptionViewRange700) > 0 ? 230.0f : GetFarDistance();
}

void SetTerrainSamplerStates(uint32_t sampler)
{
    GfxDevice* device = g_pD3DDevice;
    if (!device)
        return;
    device->SetSamplerState(sampler, kSampMinFilter, kFilterLinear);
    device->SetSamplerState(sampler, kSampMagFilter, kFilterLinear);
    device->SetSamplerState(sampler, kSampMipFilter, kFilterLinear);
    device->SetSamplerState(sampler, kSampAddressU, kAddressWrap);
    device->SetSamplerState(sampler, kSampAddressV, kAddressWrap);
    device->SetSamplerState(sampler, kSampAddressW, kAddressWrap);
}

void SetTerrainEditMinLevel()
{
    if (g_pMapData)
        g_pMapData->LowerLevelLimit = g_TerrainToolLowerLimit;
}

void SetTerrainEditMaxLevel()
{
    if (g_pMapData)
        g_pMapData->UpperLevelLimit = g_TerrainToolRaiseLimit;
}

void SetTerrainEditLevelling()
{
    if (g_pMapData)
        g_pMapData->Levelling = g_TerrainToolLevelling;
}

void SetTerrainEditToolLevel()
{
    if (g_pMapData)
        g_pMapData->ToolHeight = (12 - g_TerrainToolLevelSetting) * 4;
}

TerrainTileList* GetSceneTileList()
{
    return g_pSceneState ? &g_pSceneState->GetTerrainTiles() : nullptr;
}
