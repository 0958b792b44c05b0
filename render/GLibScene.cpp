// What the graphics library object does for the 3D scene: projecting world
// points to the screen, loading models with their textures, and the sun
// light with the colours of the time of day.
#include "render/GLib.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "math/Camera.h"
#include "render/LightTable.h"
#include "render/ModelLoader.h"
#include "render/SunLight.h"
#include "render/WorldToScreen.h"
#include "world/MapData.h"

#include <cstring>

int32_t g_UiScreenWidth = 1024;
int32_t g_UiScreenHeight = 720;

namespace {

// The time the light shows: the game clock's while option 26 is on,
// otherwise the option's value as seconds since midnight.
LightTimeOfDay LightTime()
{
    const LightTimeOfDay clock{GameDate.Hour, GameDate.Minute, GameDate.Second};
    return SelectLightTime(GetOptionFlag(kOptionFixedTimeOfDay) > 0, g_OptionTable[kOptionFixedTimeOfDay].value,
                           clock);
}

} // namespace

Vector4* GLib::WorldToScreen(Vector4* out, const Matrix4& world, const Vector4& point) const
{
    *out = ::WorldToScreen(point, world, m_Renderer.View, m_Renderer.Projection, static_cast<float>(g_UiScreenWidth),
                           static_cast<float>(g_UiScreenHeight));
    return out;
}

int GLib::LoadModel(CXModel* model, int packageIndex, int fallbackPackageIndex, const void* bytes, size_t size)
{
    if (!model)
        return 0;
    return LoadModelFromPackage(*this, *model, packageIndex, fallbackPackageIndex, bytes, size);
}

int GLib::LoadModelWithTextures(CXModel* model, CTextureTable* table, const void* bytes, size_t size,
                                const char* directory)
{
    if (!model)
        return 0;
    return LoadModelWithTextureTable(*this, *model, table, bytes, size, directory);
}

void GLib::UpdateSunLight(const CCamera& camera)
{
    const SunLightPlacement sun = ComputeSunLight(LightTime());
    m_SunLight.Yaw = sun.Yaw;
    m_SunLight.Pitch = sun.Pitch;
    m_SunLight.Roll = sun.Roll;
    m_SunLight.Distance = sun.Distance;
    m_SunLight.Update();
    m_Daytime = sun.Daytime;
    UpdateLightColors(camera);
}

void GLib::UpdateLightColors(const CCamera& camera)
{
    const LightTimeOfDay time = LightTime();
    const LightColors colors = InterpolateLightColors(g_LightTable, time.Hour, time.Minute, camera.Far);
    m_Renderer.SkyColor1 = colors.SkyColor1;
    m_Renderer.SkyColor2 = colors.SkyColor2;
    std::memcpy(m_Renderer.Light.SunColor, colors.SunColor, sizeof colors.SunColor);
    std::memcpy(m_Renderer.Light.AmbientColor, colors.AmbientColor, sizeof colors.AmbientColor);
    std::memcpy(m_Renderer.FogColor, colors.FogColor, sizeof colors.FogColor);
    m_Renderer.FogStart = colors.FogStart;
    m_Renderer.FogEnd = colors.FogEnd;
    m_Renderer.Light.AmbientShare = colors.AmbientShare;
}

void GLib::ComputeSceneLightPoints(const CCamera& camera, const CLight& sun, Vector3* lightA, Vector3* lightB)
{
    // C3DPoint::Update turns (0, distance, 0) by the normalised quaternion of
    // the three angles about the target.
    C3DPoint point;
    point.Target = camera.Target;
    point.Yaw = sun.Yaw;
    point.Pitch = sun.Pitch;
    point.Roll = sun.Roll;
    point.Distance = camera.Distance;
    point.Update();
    *lightA = {point.Position.x, point.Position.y, point.Position.z};
    *lightB = {camera.Target.x, camera.Target.y, camera.Target.z};
}

void GLib::RenderScene(const CCamera& camera, const TerrainTileList* tiles)
{
    // A camera at distance 0 gives A = B: the passes' direction from B to A
    // is then the zero vector (CalcObjectSpaceDirection keeps it zero).
    Vector3 a, b;
    ComputeSceneLightPoints(camera, m_SunLight, &a, &b);
    m_Renderer.RenderScene(g_pMapData, tiles, camera, a, b);
}
