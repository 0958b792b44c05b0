// The graphics library's particle systems: making them, their running
// frame and the particle pass.
#include "Common/CDirectGraphics.h"
#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "math/Camera.h"
#include "math/MapView.h"
#include "math/MatrixMath.h"
#include "platform/GfxDevice.h"
#include "render/GLib.h"
#include "render/LightPointSystem.h"
#include "render/NightShowFireworks.h"
#include "render/ParticleShader.h"
#include "render/PointSpriteStates.h"
#include "render/ShaderDevice.h"
#include "core/Weather.h"

namespace {

// Kept by the weather particles and read by nothing.
constexpr float kWeatherParticleScale = 0.03f;
// The register of the largest point size (x, and y for the weather).
constexpr uint32_t kParticleMaxSizeRegister = 5;
// The size of a weather point one unit from the eye, in largest points.
constexpr float kWeatherPointScale = 4.0f;
// The weather's largest point on a back buffer up to 1280 pixels wide.
constexpr float kWeatherBasePointSize = 150.0f;
constexpr float kWeatherReferenceWidth = 1280.0f;

constexpr float kDefaultFarDistance = 900.0f;

// The particles' view of the weather: the simulation's kind, cloud and
// snow-cover accumulators and plan flag, beside the night show's fireworks
// (GetNightShowFireworks, render/NightShowFireworks).
// Filled before each running update and given back after it, since the
// particles reset the accumulators and clear the flag.
ParticleWeatherState* TakeParticleWeather()
{
    ParticleWeatherState* state = GetNightShowFireworks();
    state->Kind = g_Weather.Kind;
    state->CloudAccumulator = g_Weather.CloudMs;
    state->SnowCoverAccumulator = g_Weather.SnowCoverMs;
    state->ResetFlag = g_Weather.PlanFlag;
    return state;
}

void GiveBackParticleWeather(const ParticleWeatherState& state)
{
    g_Weather.CloudMs = state.CloudAccumulator;
    g_Weather.SnowCoverMs = state.SnowCoverAccumulator;
    g_Weather.PlanFlag = state.ResetFlag;
}

} // namespace

void GLib::CreateParticleSystems()
{
    m_pWeatherParticles = std::make_unique<CParticleSystem>(kWeatherParticleScale);
    m_pWeatherParticles->Register();
    if (GfxDevice* device = g_pD3DDevice) {
        const GfxVertexElement elements[] = {
            {0, 0, kDeclFloat3, 0, kUsagePosition, 0},
            {0, 12, kDeclColor, 0, kUsageColor, 0},
            kGfxDeclEnd,
        };
        GfxSafeRelease(m_pPointDeclaration);
        if (GfxFailed(device->CreateVertexDeclaration(elements, &m_pPointDeclaration)))
            m_pPointDeclaration = nullptr;
    }
    m_pWeatherParticles->CreateBuffers();
    // The light-point system outlives every graphics library: an unlinked
    // object keeps its old link, so it is cleared before the system enters
    // the list again.
    m_pLightPoints = &GetLightPointSystem();
    m_pLightPoints->Unregister();
    m_pLightPoints->m_pNext = nullptr;
    m_pLightPoints->Register();
    m_pLightPoints->CreateBuffers();
}

void GLib::ReleaseParticleSystems()
{
    GfxSafeRelease(m_pPointDeclaration);
    m_pWeatherParticles.reset();
    if (m_pLightPoints) {
        m_pLightPoints->Unregister();
        m_pLightPoints->m_pNext = nullptr;
        m_pLightPoints->ReleaseBuffers();
        m_pLightPoints = nullptr;
    }
}

ParticleFrameInput GLib::MakeWeatherParticleInput(const CCamera& camera)
{
    ParticleFrameInput input;
    input.Eye = {camera.Position.x, camera.Position.y, camera.Position.z};
    input.Yaw = camera.Yaw;
    input.Pitch = camera.Pitch;
    // While the height cut is on the particles stand still and draw nothing.
    input.ParticlesOff = GetOptionFlag(kOptionHeightCut) != 0;
    input.WeatherEffects = GetOptionFlag(kOptionWeatherEffects) != 0;
    input.RainOn = GetOptionFlag(kOptionRain) != 0;
    input.SnowOn = GetOptionFlag(kOptionSnow) != 0;
    input.SpeedSetting = g_TimeSpeed.SpeedSetting;
    input.FarDistance = g_GameHooks.GetFarDistanceSetting ? g_GameHooks.GetFarDistanceSetting() : kDefaultFarDistance;
    input.TerrainHeight = GetTerrainHeightAt;
    input.Weather = TakeParticleWeather();
    return input;
}

void GLib::UpdateWeatherParticles(float timeStep)
{
    if (!m_pWeatherParticles)
        return;
    const CCamera* camera = GetSceneCamera();
    ParticleFrameInput input = camera ? MakeWeatherParticleInput(*camera) : ParticleFrameInput{};
    if (!camera)
        input.Weather = TakeParticleWeather();
    SparkleSourceState sparkle;
    if (g_GameHooks.GetSparkleSource && g_GameHooks.GetSparkleSource(&sparkle))
        input.Sparkle = &sparkle;
    m_pWeatherParticles->Update(timeStep, input);
    if (input.Weather)
        GiveBackParticleWeather(*input.Weather);
}

void GLib::UpdateWeatherParticles(float timeStep, const ParticleFrameInput& input)
{
    if (m_pWeatherParticles)
        m_pWeatherParticles->Update(timeStep, input);
}

void GLib::UpdateLightPoints(float timeStep)
{
    // The lights fade out with the structures they stand on.
    if (m_pLightPoints)
        m_pLightPoints->Update(timeStep, GetSceneCamera());
}

float GLib::WeatherMaxPointSize(uint32_t backBufferWidth)
{
    const float s = static_cast<float>(backBufferWidth) / kWeatherReferenceWidth;
    const float pointScale = s > 1.0f ? 1.25f * s : 1.0f;
    return kWeatherBasePointSize * pointScale;
}

float GLib::DeviceMaxPointSize()
{
    DisplayAdapterCaps caps;
    if (GfxDevice* device = g_pD3DDevice; device && GfxSucceeded(device->GetDeviceCaps(&caps)))
        return caps.MaxPointSize;
    return 0.0f;
}

void GLib::DrawWeatherParticles(const CCamera& camera)
{
    GfxDevice* d = g_pD3DDevice;
    CParticleSystem* system = m_pWeatherParticles.get();
    const CParticleShader* shaders = m_Shaders.Particle.get();
    if (!d || !system || !shaders || !m_pPointDeclaration)
        return;
    // A buffer that could not be made holds nothing to draw.
    GfxVertexBuffer* buffer = system->GetCurrentBuffer();
    const uint32_t points = system->GetPointVertexCount();
    const uint32_t lines = system->GetLineVertexCount();
    if (!buffer || (points == 0 && lines < 2))
        return;
    ShaderProgram* pointProgram = shaders->GetProgram(CParticleShader::kPointSpriteVS);
    ShaderProgram* lineVertex = shaders->GetProgram(CParticleShader::kParticleLineVS);
    ShaderProgram* linePixel = shaders->GetProgram(CParticleShader::kParticleLinePS);

    BeginParticleStates(d);
    IShaderDevice& shaderDevice = GetShaderDevice();
    shaderDevice.SetVertexProgram(pointProgram);
    shaderDevice.SetPixelProgram(nullptr);
    d->SetVertexDeclaration(m_pPointDeclaration);
    d->SetRenderState(kRsPointSpriteEnable, 1);
    // The largest point grows with screens wider than 1280 pixels, up to
    // what the device draws.
    const float maxSize =
        CParticleSystem2::ClampPointSize(WeatherMaxPointSize(d->PresentParameters().BackBufferWidth),
                                         DeviceMaxPointSize());
    const Matrix4 viewProjection = MatrixTranspose(MatrixMultiply(camera.View, camera.Projection));
    shaderDevice.SetVertexConstants(0, &viewProjection.m[0][0], 4);
    const float largest[4] = {maxSize, maxSize, 0.0f, 0.0f};
    shaderDevice.SetVertexConstants(kParticleMaxSizeRegister, largest, 1);
    d->SetTexture(0, m_pWeatherTexture);
    d->SetStreamSource(0, buffer, 0, sizeof(ParticleVertex));
    if (points != 0 && pointProgram) {
        // A flake one unit away is four largest points wide, whatever the
        // device's limit: flakes a few dozen units off stay a few pixels.
        BeginPointSpriteSize(kWeatherPointScale * WeatherMaxPointSize(d->PresentParameters().BackBufferWidth));
        d->DrawPrimitive(kPrimPointList, 0, points);
        EndPointSpriteSize();
    }
    d->SetRenderState(kRsPointSpriteEnable, 0);
    shaderDevice.SetVertexProgram(lineVertex);
    shaderDevice.SetPixelProgram(linePixel);
    if (lines >= 2 && lineVertex && linePixel)
        d->DrawPrimitive(kPrimLineList, points, lines / 2);
    shaderDevice.SetVertexProgram(nullptr);
    shaderDevice.SetPixelProgram(nullptr);
    EndParticleStates(d);
}

void GLib::DrawLightPoints(const CCamera& camera)
{
    if (m_pLightPoints)
        m_pLightPoints->Draw(camera, m_pWarningLightTexture, m_Shaders.Particle.get(), m_pPointDeclaration,
                             DeviceMaxPointSize());
}
