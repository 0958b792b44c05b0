// The frame's 3D world: the matrices, the renderer clock, the draw lists,
// the sky, the light colours and the fog, the terrain, the model passes, the
// rail walls, the water and the terrain cursor, in this order.
#include "render/Renderer.h"

#include "Common/CDirectGraphics.h"
#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "math/Camera.h"
#include "math/MapView.h"
#include "math/MatrixMath.h"
#include "platform/GfxDevice.h"
#include "render/GLib.h"
#include "render/MapDraw.h"
#include "render/ShaderDevice.h"
#include "render/SkyPass.h"
#include "core/Weather.h"
#include "world/AreaSelector.h"
#include "world/MapData.h"
#include "world/TerrainQueries.h"

#include <cmath>

namespace {

constexpr float kBenchmarkFar = 900.0f;
constexpr uint32_t kModelAlphaRef = 16;
// The cursor highlight of the terrain programs.
constexpr float kSceneCursorHighlight[4] = {0.2362169f, 0.2509804f, 0.1810996f, 0.2509804f};

Vector4 Point4(const Vector3& p)
{
    return {p.x, p.y, p.z, 1.0f};
}

void Vertex4(uint32_t reg, float x, float y, float z, float w)
{
    const float v[4] = {x, y, z, w};
    SetVertexShaderConstant4(reg, v);
}

void Pixel4(uint32_t reg, float x, float y, float z, float w)
{
    const float v[4] = {x, y, z, w};
    SetPixelShaderConstant4(reg, v);
}

uint32_t PackColour(const float c[4])
{
    const auto byte = [](float v) { return static_cast<uint32_t>(static_cast<int>(v * 255.0f)) & 0xFFu; };
    return byte(c[3]) << 24 | byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2]);
}

} // namespace

void Renderer::RenderScene(CMapData* map, const TerrainTileList* tiles, const CCamera& camera, const Vector3& lightA,
                           const Vector3& lightB)
{
    GfxDevice* device = g_pD3DDevice;
    if (!device)
        return;
    // The scene is thousands of device calls: the device is held once for
    // all of them, so that none takes the device's lock anew.
    const auto hold = device->Hold();

    // 1. Matrices.
    Projection = camera.Projection;
    ViewProjection = MatrixMultiply(View, Projection);
    SkyViewProjection = ComputeSkyViewProjection(View, camera.Aspect);

    // 2. The renderer clock: the game clock's, or option 26's fixed time.
    if (GetOptionFlag(kOptionFixedTimeOfDay) > 0) {
        ClockHour = GameDate.Hour;
        ClockMinute = GameDate.Minute;
        ClockSecond = GameDate.Second;
    } else {
        const int32_t value = g_OptionTable[kOptionFixedTimeOfDay].value;
        ClockSecond = value % 60;
        ClockMinute = (value / 60) % 60;
        ClockHour = (value / 3600) % 60;
    }

    // 3. The far fade.
    const float farFade = 80.0f * camera.Far / kBenchmarkFar;
    Vertex4(35, camera.Far - farFade, farFade, 0.0f, 0.0f);

    // 4. The draw lists.
    BuildDrawLists(camera.PlaneFrustum);

    // 5. The sky.
    const int precipitation = GetPrecipitationLevel();
    if (Simple)
        DrawSkySimple(camera, Point4(lightA), Point4(lightB), precipitation);
    else
        DrawSky(camera, Point4(lightA), Point4(lightB), precipitation);

    // 6. Light colours, fog line and fog colour.
    ScaleAmbientColor(DerivedLightColors[0]);
    ScaleLightColor(DerivedLightColors[1]);
    NormalizeAmbientColor(DerivedLightColors[2]);
    SetSceneLightConstants(Light);
    // Linear fog factor x + distance y; a fog that starts where it ends
    // (the empty light table) is no fog at all.
    const float fogRange = FogEnd - FogStart;
    if (fogRange != 0.0f && std::isfinite(1.0f / fogRange))
        Vertex4(31, FogEnd / fogRange, -1.0f / fogRange, 0.0f, 0.0f);
    else
        Vertex4(31, 1.0f, 0.0f, 0.0f, 0.0f);
    SetVertexShaderConstant4(39, FogColor);
    SetPixelShaderConstant4(8, FogColor);
    FogColorArgb = PackColour(FogColor);
    device->SetRenderState(kRsFogColor, FogColorArgb);

    const float* a = DerivedLightColors[0];
    const float* b = DerivedLightColors[1];
    const float* c = DerivedLightColors[2];

    // 7. The terrain.
    if (map) {
        if (Simple && map->ToolCursorFlag && g_pAreaSelector) {
            const SelectionBoxF box = g_pAreaSelector->GetBox();
            RenderSelectionMask(SelectionBox{box.X0, box.Z0, box.X1, box.Z1});
        }
        const float distance = GetTerrainDrawDistance();
        Vertex4(48, 1.0f / distance, 1.0f / distance, 1.0f / distance, 1.0f / distance);
        Vertex4(32, 1.0952381f, -0.0023809524f, 0.0f, 0.0f);
        // Nothing of the frame fills pixel c10; the terrain programs get zeros.
        Pixel4(10, 0.0f, 0.0f, 0.0f, 0.0f);
        SetVertexShaderConstant4(27, a);
        SetVertexShaderConstant4(28, b);
        Pixel4(5, 0.3f * c[0], 0.3f * c[1], 0.3f * c[2], c[3]);
        Pixel4(2, 16.0f, 0.0f, 0.0f, 0.0f);
        if (Simple)
            DrawTerrainSimple(*map, lightA, lightB, View, Projection);
        else
            DrawTerrain(*map, lightA, lightB, View, Projection);
    }

    // 8. The states of what follows.
    device->SetRenderState(kRsAlphaBlendEnable, 1);
    device->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    device->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    device->SetRenderState(kRsAlphaTestEnable, 1);
    device->SetRenderState(kRsAlphaRef, kModelAlphaRef);

    // 9. The cursor box of the terrain programs while a tool shows it.
    const int selection = map ? map->ToolCursorFlag : 0;
    if (selection) {
        float box[4] = {};
        if (g_pAreaSelector)
            g_pAreaSelector->GetBox(box);
        SetPixelShaderConstant4(20, box);
        int cursorX = 0, cursorY = 0, cursorLevel = 0;
        GetCursorBlock(&cursorX, &cursorY, &cursorLevel);
        Pixel4(21, 20.0f * static_cast<float>(cursorLevel), 0.0f, 0.0f, 0.0f);
        SetPixelShaderConstant4(22, kSceneCursorHighlight);
    }

    // 10, 11. The model passes and the rail walls.
    DrawModels(lightA, lightB, selection);
    if (RailWalls.FacingCount > 0)
        DrawRailWalls(lightA, lightB, selection);

    // 12. The water.
    if (map && tiles) {
        if (Simple) {
            SetVertexShaderConstant4(27, a);
            SetVertexShaderConstant4(28, b);
            Vertex4(38, 0.7f * c[0], 0.7f * c[1], 0.7f * c[2], c[3]);
            Vertex4(20, 10.0f, 0.0f, 0.0f, 0.0f);
            Vertex4(18, 0.7f, 0.7f, 0.7f, 1.0f);
            device->SetRenderState(kRsFogEnable, 1);
            // Stage 0 modulates the water's vertex colour with its texture:
            // with none bound the graphics layer reads black, so the white
            // texture stands in for the empty stage. The highlight comes in
            // the specular colour.
            device->SetTexture(0, g_WhiteTexture);
            device->SetRenderState(kRsSpecularEnable, 1);
            DrawWater(*map, *tiles, lightA, lightB, View, &DynamicIndices, Projection);
            device->SetRenderState(kRsSpecularEnable, 0);
            device->SetRenderState(kRsFogEnable, 0);
        } else {
            SetPixelShaderConstant4(3, a);
            SetPixelShaderConstant4(4, b);
            Pixel4(5, 0.7f * c[0], 0.7f * c[1], 0.7f * c[2], c[3]);
            Pixel4(2, 10.0f, 0.0f, 0.0f, 0.0f);
            Vertex4(18, 0.7f, 0.7f, 0.7f, 1.0f);
            Vertex4(20, 10.0f, 0.0f, 0.0f, 0.0f);
            device->SetTexture(0, nullptr);
            DrawWater(*map, *tiles, lightA, lightB, View, &DynamicIndices, Projection);
        }
    }

    // 13. The terrain cursor.
    device->SetTexture(0, nullptr);
    DrawTerrainCursor(map);

    // 14. No texture stays bound.
    for (uint32_t stage = 0; stage <= 6; ++stage)
        device->SetTexture(stage, nullptr);
    for (uint32_t stage = 1; stage <= 6; ++stage)
        device->SetTextureStageState(stage, kTssColorOp, kTopDisable);

    // 15. The particles: the weather, then the warning lights.
    if (Owner) {
        Owner->DrawWeatherParticles(camera);
        Owner->DrawLightPoints(camera);
    }

    // 16.
    device->SetStreamSource(0, nullptr, 0, 0);
    device->SetIndices(nullptr);
}
