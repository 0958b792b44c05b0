/*
 * Moves rain, snow, fountain, shell and sparkle particles on by one frame and writes them as
 * coloured vertices into a ring of buffers. The live particles fill the first LiveCount records of
 * one pool, in no lasting order. A frame has a fixed sequence: BeginFrame moves the box and
 * carries out a weather reset, FillVertices steps and writes the particles, and EndFrame emits new
 * ones, which are first seen a frame later. Rain and snow wrap round inside a box that travels
 * with the eye; the other kinds fly on paths worked out from their age.
 */
#include "math/ScalarMath.h"
#include "render/ParticleSystem.h"

#include "Common/CDirectGraphics.h"
#include "platform/GfxDevice.h"

#include <algorithm>
#include <cmath>

namespace {

// The box's lead ahead of the eye along the view: the floats just below
// 94.5 and 63.
constexpr float kBoxLeadHorizontal = 94.49999f;
constexpr float kBoxLeadVertical = 62.999996f;

// Rain stops: drops die at a wrap one in three, all below this count.
constexpr uint32_t kRainKeepCount = 300;
// Snow stops: flakes survive a wrap one in four, none below this count.
constexpr uint32_t kSnowKeepCount = 500;
// A full pool replaces one of the first records with a new sparkle.
constexpr int kSparkleReplaceRange = 300;

// A horizontal offset from the show's site: X is added to SiteX and Y to SiteZ, so Y is not a
// height.
struct FireworksOffset {
    float X, Y;
};
constexpr FireworksOffset kFountainTableA[4] = {{-35.5f, 38.0f}, {-38.0f, 44.5f}, {-44.5f, 42.0f}, {-42.0f, 35.5f}};
constexpr FireworksOffset kFountainTableB[4] = {{-40.0f, 31.0f}, {-31.0f, 40.0f}, {-40.0f, 49.0f}, {-49.0f, 40.0f}};
constexpr FireworksOffset kShellTableC[4] = {{-52.0f, 19.0f}, {-19.0f, 28.0f}, {-28.0f, 61.0f}, {-61.0f, 52.0f}};

constexpr uint8_t kSparkleColours[4][3] = {{204, 178, 51}, {128, 229, 51}, {77, 178, 255}, {255, 102, 51}};

// Snow wobble: cosines and sines of 2 pi i / 512, to 6 decimal places.
struct SnowWobbleTables {
    float Cos[512];
    float Sin[512];
    SnowWobbleTables()
    {
        for (int i = 0; i < 512; ++i) {
            const double a = 2.0 * 3.14159265358979323846 * i / 512.0;
            Cos[i] = static_cast<float>(std::round(std::cos(a) * 1e6) / 1e6);
            Sin[i] = static_cast<float>(std::round(std::sin(a) * 1e6) / 1e6);
        }
    }
};
const SnowWobbleTables& WobbleTables()
{
    static const SnowWobbleTables tables;
    return tables;
}

void SetParticleRgba(float* out, float r, float g, float b, float a)
{
    out[0] = r;
    out[1] = g;
    out[2] = b;
    out[3] = a;
}

// The vertex colour of a particle: each channel B + t (A - B), alpha times
// the factors.
uint32_t ParticleColour(const WeatherParticle& p, float alphaFactors)
{
    // A mix of 1 gives colour A and 0 gives colour B. Fountains and shells go below 0, past colour
    // B, and ParticleChannelByte cuts what leaves the range.
    float c[4];
    for (int i = 0; i < 4; ++i)
        c[i] = p.ColourB[i] + p.ColourMix * (p.ColourA[i] - p.ColourB[i]);
    c[3] *= alphaFactors;
    return ParticleChannelByte(c[3]) << 24 | ParticleChannelByte(c[0]) << 16 | ParticleChannelByte(c[1]) << 8 |
           ParticleChannelByte(c[2]);
}

float ParticleEyeDistance(const Vector4& p, const Vector3& eye)
{
    const float dx = p.x - eye.x, dy = p.y - eye.y, dz = p.z - eye.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool PrecipitationShown(const ParticleFrameInput& input, int32_t kind)
{
    return input.WeatherEffects && (kind == kParticleRain ? input.RainOn : input.SnowOn);
}

} // namespace

// The result keeps the sign of x: with y 180, 370 gives 10 and -190 gives -10. Callers that need a
// positive result add whole widths first.
float WrapFloat(float x, float y)
{
    return x - y * std::trunc(x / y);
}

uint32_t ParticleChannelByte(float c)
{
    if (c >= 1.0f)
        return 255;
    // Written as a negated test so that a NaN also gives 0.
    if (!(c > 0.0f))
        return 0;
    return static_cast<uint32_t>(std::trunc(c * 255.0f + 0.5f));
}

CParticleSystem::CParticleSystem(float scale)
    : Particles(std::make_unique<WeatherParticle[]>(kCapacity)), m_Scale(scale)
{
}

CParticleSystem::~CParticleSystem()
{
    Unregister();
    ReleaseBuffers();
}

int CParticleSystem::CreateBuffers()
{
    if (GfxDevice* device = g_pD3DDevice) {
        // May run again, as old buffers are released first. A buffer that cannot be created leaves
        // null in its slot; Update then steps the particles without writing vertices.
        for (GfxVertexBuffer*& buffer : m_Ring) {
            GfxSafeRelease(buffer);
            if (GfxFailed(device->CreateVertexBuffer(kBufferBytes, kUsageDynamic | kUsageWriteOnly, 0,
                                                      kPoolDefault, &buffer)))
                buffer = nullptr;
        }
    }
    m_RingIndex = 0;
    m_pCurrentBuffer = m_Ring[0];
    return 0;
}

int CParticleSystem::ReleaseBuffers()
{
    for (GfxVertexBuffer*& buffer : m_Ring)
        GfxSafeRelease(buffer);
    m_pCurrentBuffer = nullptr;
    return 0;
}

// Places the box ahead of the eye and notes how far it moved. A level view with yaw 0 from (1000,
// 100, 1000) puts the corner near (910, 80, 1004.5), unless kBoxFloor is higher. The displacement
// is taken after that floor is applied, so it is the box's real movement.
void CParticleSystem::MoveBox(const ParticleFrameInput& input)
{
    const Vector4 previous = BoxCorner;
    Vector4 corner{input.Eye.x - 90.0f, input.Eye.y - 40.0f, input.Eye.z - 90.0f, 0.0f};
    const float c = std::fabs(std::cos(input.Pitch));
    corner.x += std::sin(input.Yaw) * kBoxLeadHorizontal * c;
    corner.z += std::cos(input.Yaw) * kBoxLeadHorizontal * c;
    corner.y -= std::sin(input.Pitch) * kBoxLeadVertical - 20.0f;
    corner.y = std::max(corner.y, kBoxFloor);
    BoxCorner = corner;
    BoxDisplacement = {corner.x - previous.x, corner.y - previous.y, corner.z - previous.z, corner.w - previous.w};
    WrapOffset = {WrapFloat(corner.x, kBoxWidth), WrapFloat(corner.y, kBoxHeight), WrapFloat(corner.z, kBoxWidth)};
    const float move = std::sqrt(BoxDisplacement.x * BoxDisplacement.x + BoxDisplacement.y * BoxDisplacement.y +
                                 BoxDisplacement.z * BoxDisplacement.z);
    // Streaks weaken as the box moves faster: up to about 3.3 units a frame they keep full
    // strength, 25 gives 0.35, and from about 28.3 on it stays at 0.25.
    StreakFactor = std::clamp(1.1f - 0.75f * move / 25.0f, 0.25f, 1.0f);
}

void CParticleSystem::BeginFrame(float dt, const ParticleFrameInput& input)
{
    Clock += dt;
    MoveBox(input);
    // A reset drops every particle, fireworks included, and sets the accumulators as if the new
    // weather had long been there. The flag stays set until EndFrame, because EmitPrecipitation
    // reads it too.
    if (ParticleWeatherState* weather = input.Weather; weather && weather->ResetFlag == 1) {
        LiveCount = 0;
        switch (weather->Kind) {
        case ParticleWeatherState::kFine:
            weather->SnowCoverAccumulator = 0;
            weather->CloudAccumulator = 0;
            break;
        case ParticleWeatherState::kCloudy:
        case ParticleWeatherState::kRain:
            weather->SnowCoverAccumulator = 0;
            weather->CloudAccumulator = ParticleWeatherState::kFullAccumulator;
            break;
        case ParticleWeatherState::kSnow:
            weather->SnowCoverAccumulator = ParticleWeatherState::kFullAccumulator;
            weather->CloudAccumulator = ParticleWeatherState::kFullAccumulator;
            break;
        default:
            break;
        }
    }
    m_PointVertexCount = 0;
    m_LineVertexCount = 0;
}

void CParticleSystem::FillVertices(float dt, const ParticleFrameInput& input, ParticleVertex* vertices)
{
    if (Clock >= 60.0f) {
        // Ages stay as they were: every clock value held moves with it.
        Clock -= 10.0f;
        for (uint32_t i = 0; i < LiveCount; ++i) {
            // Both times must move: the flight paths run on BirthTime, the shells' flare on
            // BurstStartTime. A birth at 55 seen at 61 becomes 45 seen at 51, age 6 either way.
            Particles[i].BirthTime -= 10.0f;
            Particles[i].BurstStartTime -= 10.0f;
        }
    }
    // Nothing is stepped or written, but the clock runs on and EndFrame still emits. The shift
    // above comes first so that ages stay right meanwhile.
    if (input.ParticlesOff)
        return;
    // Points: snow, fireworks and sparkles; the dead are replaced by the last.
    for (uint32_t i = 0; i < LiveCount;) {
        WeatherParticle& p = Particles[i];
        if (StepParticle(p, dt, input)) {
            // The last record fills the gap and i stays put, so the moved particle is stepped in
            // this same frame instead of being skipped.
            --LiveCount;
            p = Particles[LiveCount];
            continue;
        }
        float alpha = -1.0f;
        if (p.Kind == kParticleSnow && PrecipitationShown(input, kParticleSnow))
            alpha = p.AlphaFactor * p.Visibility * p.GroundFactor;
        else if (p.Kind == kParticleFountain || p.Kind == kParticleShell || p.Kind == kParticleSparkle)
            alpha = p.AlphaFactor * p.Visibility * p.DistanceFade;
        if (alpha >= 0.0f && vertices)
            vertices[m_PointVertexCount++] = {p.Position.x, p.Position.y, p.Position.z, ParticleColour(p, alpha)};
        if (m_PointVertexCount >= kCapacity)
            break;
        ++i;
    }
    // Lines: the rain streaks after the points, head then tail (alpha 0).
    if (!vertices || !PrecipitationShown(input, kParticleRain))
        return;
    // A second pass is needed because the streaks begin where the points end, which is known only
    // when the first pass is done.
    for (uint32_t i = 0; i < LiveCount; ++i) {
        const WeatherParticle& p = Particles[i];
        if (p.Kind != kParticleRain)
            continue;
        // The buffer holds capacity + 1 vertices: a pair must fit whole.
        if (m_PointVertexCount + m_LineVertexCount + 2 > kCapacity + 1)
            break;
        const uint32_t head = ParticleColour(p, p.AlphaFactor * p.Visibility * p.GroundFactor);
        ParticleVertex* v = vertices + m_PointVertexCount + m_LineVertexCount;
        v[0] = {p.Position.x, p.Position.y, p.Position.z, head};
        v[1] = {p.Tail.x, p.Tail.y, p.Tail.z, head & 0x00FFFFFFu};
        m_LineVertexCount += 2;
        if (m_PointVertexCount + m_LineVertexCount >= kCapacity)
            break;
    }
}

void CParticleSystem::EndFrame(float dt, const ParticleFrameInput& input)
{
    // Must come before the flag is cleared: new rain or snow is visible at once only while the
    // flag is 1.
    Emit(dt, input);
    if (input.Weather)
        input.Weather->ResetFlag = 0;
}

int CParticleSystem::Update(float dt, const ParticleFrameInput& input)
{
    m_RingIndex = (m_RingIndex + 1) % kRingSize;
    m_pCurrentBuffer = m_Ring[m_RingIndex];
    BeginFrame(dt, input);
    GfxDevice* device = g_pD3DDevice;
    // Without a usable device the frame ends here: the clock and the box have moved, but nothing
    // is stepped or emitted, and a pending reset flag waits for the next frame.
    if (!device || GfxFailed(device->TestCooperativeLevel()))
        return 0;
    GfxVertexBuffer* buffer = m_pCurrentBuffer;
    void* data = nullptr;
    // A no-overwrite lock promises to leave vertices still being drawn alone. The ring backs that
    // promise by moving on to the next buffer each frame.
    const bool locked = buffer && GfxSucceeded(buffer->Lock(0, 0, &data, kLockNoOverwrite)) && data;
    FillVertices(dt, input, locked ? static_cast<ParticleVertex*>(data) : nullptr);
    if (locked)
        buffer->Unlock();
    EndFrame(dt, input);
    return 0;
}

// The same frame without device or ring. The array needs room for kCapacity + 1 vertices; null
// steps the particles without writing.
int CParticleSystem::UpdateInto(float dt, const ParticleFrameInput& input, ParticleVertex* vertices)
{
    BeginFrame(dt, input);
    FillVertices(dt, input, vertices);
    EndFrame(dt, input);
    return 0;
}

// Moves a raindrop or snowflake inside the box; 1 means it has died. Sideways the drop stays fixed
// in the world while the box passes over it: with a width of 180, a start at 10 and the box corner
// at 30, lx is 340 wrapped to 160, so the drop stands at 190, one width beyond 10. The added 360
// keeps the wrapped value from going negative.
int CParticleSystem::StepBoxed(WeatherParticle& p, float dt, const ParticleFrameInput& input)
{
    const float age = Clock - p.BirthTime;
    float lx = WrapFloat(p.Start.x + 360.0f - WrapOffset.x, kBoxWidth);
    float lz = WrapFloat(p.Start.z + 360.0f - WrapOffset.z, kBoxWidth);
    const float ly = WrapFloat(WrapFloat(p.Velocity.y * age, kBoxHeight) + p.Start.y + 160.0f - WrapOffset.y,
                               kBoxHeight);
    // Velocity is negative, so this asks whether the drop was above the top one step ago, which
    // means it has just wrapped. Rain falls 160 a second, about 2.7 in 1/60 s; with a height of
    // 80, ly from about 77.3 on counts.
    if (ly - p.Velocity.y * dt >= kBoxHeight) {
        // Through the bottom: the drop or flake comes round at the top.
        const bool rain = p.Kind == kParticleRain;
        const int32_t falling = rain ? ParticleWeatherState::kRain : ParticleWeatherState::kSnow;
        if (!input.Weather || input.Weather->Kind != falling) {
            const int draw = Random.Next();
            if (rain ? (draw % 3 == 0 || LiveCount < kRainKeepCount)
                     : (draw % 4 != 0 || LiveCount < kSnowKeepCount))
                return 1;
        }
        // Drops emitted without a reset stay unseen until their first wrap, so new rain or snow
        // comes in from the top instead of filling the box at once. Later wraps draw a new place.
        if (p.Visibility == 0.0f) {
            p.Visibility = 1.0f;
        } else {
            p.Start.x = static_cast<float>((Random.Next() % 1800) / 10);
            p.Start.z = static_cast<float>((Random.Next() % 1800) / 10);
            if (!rain)
                p.WobbleMode = Random.Next() % 3;
            lx = WrapFloat(p.Start.x + 360.0f - WrapOffset.x, kBoxWidth);
            lz = WrapFloat(p.Start.z + 360.0f - WrapOffset.z, kBoxWidth);
        }
    }
    p.Position = {BoxCorner.x + lx, BoxCorner.y + ly, BoxCorner.z + lz, p.Position.w};
    // Below the terrain a drop is not drawn; off the map it keeps its factor.
    const float ix = std::trunc(p.Position.x / 20.0f), iz = std::trunc(-p.Position.z / 20.0f);
    if (ix >= 0.0f && ix <= 255.0f && iz >= 0.0f && iz <= 255.0f) {
        float h = 0.0f;
        // trunc turns -0.5 into zero, so x down to just above -20 passes the map test. There the
        // ground counts as height 0 and TerrainHeight is not asked.
        if (p.Position.x >= 0.0f && input.TerrainHeight)
            h = input.TerrainHeight(p.Position.x, -p.Position.z);
        p.GroundFactor = h <= p.Position.y ? 1.0f : 0.0f;
    }
    return 0;
}

int CParticleSystem::StepParticle(WeatherParticle& p, float dt, const ParticleFrameInput& input)
{
    const float age = Clock - p.BirthTime;
    switch (p.Kind) {
    case kParticleRain: {
        if (StepBoxed(p, dt, input))
            return 1;
        // The streak's length in seconds of fall: at 1/60 s it is about 0.126, which at 160 a
        // second makes some 20 units. The box's displacement slants the streak against the moving
        // view.
        const float k = dt / 3.0f + 0.12f;
        p.Tail = {p.Position.x - k * p.Velocity.x + BoxDisplacement.x,
                  p.Position.y - k * p.Velocity.y + BoxDisplacement.y,
                  p.Position.z - k * p.Velocity.z + BoxDisplacement.z, p.Position.w - k * p.Velocity.w};
        p.AlphaFactor = (1.0f - static_cast<float>(input.SpeedSetting) * 0.55f / 90.0f) * StreakFactor;
        break;
    }
    case kParticleSnow: {
        if (StepBoxed(p, dt, input))
            return 1;
        // The angle comes from the height, so a flake circles as it falls, once in about 14 units.
        // Position is rebuilt each frame, so the offsets do not add up.
        const float turns = std::trunc(p.Position.y * kPi / 7.0f * 81.5f);
        // Converting a value that is not finite to int is undefined, and fmod keeps the sign, so
        // both cases are handled before the table is read.
        int i = std::isfinite(turns) ? static_cast<int>(std::fmod(turns, 512.0f)) : 0;
        if (i < 0)
            i += 512;
        const SnowWobbleTables& t = WobbleTables();
        // Mode 0 circles with radius 0.8; modes 1 and 2 go round the other way with radii 0.12 and
        // 0.72.
        if (p.WobbleMode == 0) {
            p.Position.x += t.Cos[i] * 0.8f;
            p.Position.z += t.Sin[i] * 0.8f;
        } else {
            const float k = static_cast<float>(p.WobbleMode - 1) * 0.6f + 0.12f;
            p.Position.x -= t.Cos[i] * k;
            p.Position.z += t.Sin[i] * k;
        }
        break;
    }
    case kParticleFountain: {
        p.Position = {p.Start.x + p.Velocity.x * age, p.Start.y + p.Velocity.y * age - 4.41f * age * age,
                      p.Start.z + p.Velocity.z * age, p.Position.w};
        p.ColourMix -= 0.2f * dt;
        const float site = input.Weather ? input.Weather->SiteHeight : 0.0f;
        if (p.Position.y < site)
            return 1;
        break;
    }
    case kParticleShell: {
        p.Position = {p.Start.x + p.Velocity.x * age, p.Start.y + p.Velocity.y * age - 4.41f * age * age,
                      p.Start.z + p.Velocity.z * age, p.Position.w};
        // The shell climbs as one body until its vertical speed falls to 5.1: launched at 30, it
        // bursts after (30 - 5.1) / 9.8, about 2.5 s. Until then BurstStartTime follows the clock,
        // so it ends up holding the moment of the burst.
        const float vertical = p.Velocity.y - 9.8f * age;
        p.LaunchVelocity.y = vertical;
        if (vertical > 5.1f) {
            p.AlphaFactor -= 0.5f * dt;
            p.BurstStartTime = Clock;
        } else {
            p.AlphaFactor = 1.0f;
            p.Visibility = 1.0f;
            // Position is worked out afresh from the age each frame, so the spread has to be
            // summed up apart and added on top. Its speed dies away at 1.5 a second.
            p.BurstDisplacement.x += p.BurstVelocity.x * dt;
            p.BurstDisplacement.y += p.BurstVelocity.y * dt;
            p.BurstDisplacement.z += p.BurstVelocity.z * dt;
            p.Position.x += p.BurstDisplacement.x;
            p.Position.y += p.BurstDisplacement.y;
            p.Position.z += p.BurstDisplacement.z;
            p.BurstVelocity.x -= p.BurstVelocity.x * dt * 1.5f;
            p.BurstVelocity.y -= p.BurstVelocity.y * dt * 1.5f;
            p.BurstVelocity.z -= p.BurstVelocity.z * dt * 1.5f;
            p.ColourMix -= 0.88f * dt;
            // The mix falls from 1 to about 0.3 in the first 0.8 s, climbs to about 0.64 by 1.14
            // s, then falls again and passes -1 some 3 s after the burst.
            const float s = Clock - p.BurstStartTime;
            if (s > 0.8f && s < 1.14f)
                p.ColourMix += 1.9f * dt; // the flare
        }
        // At a mix of -1 the shell's alpha is 0.502 - 0.498 = 0.004, so a particle has practically
        // faded out when it is removed.
        if (p.ColourMix < -1.0f || p.Position.y < 40.0f)
            return 1;
        break;
    }
    case kParticleSparkle: {
        p.Position = {p.Start.x + p.Velocity.x * age, p.Start.y + p.Velocity.y * age - 6.86f * age * age,
                      p.Start.z + p.Velocity.z * age, p.Position.w};
        p.AlphaFactor = std::min(p.AlphaFactor + 6.0f * dt, 1.0f);
        // Both sparkle colours are the same, so the mix serves purely as a lifetime: it runs out
        // about 0.4 + 1 / 1.4 = 1.1 s after birth.
        if (age > 0.4f)
            p.ColourMix -= 1.4f * dt;
        if (p.ColourMix < 0.0f || p.Position.y < 40.0f)
            return 1;
        break;
    }
    default:
        return 1;
    }
    ApplyFades(p, input);
    return 0;
}

// Rain and snow have two colours that differ in alpha alone, so their mix acts as opacity. The
// other kinds need the mix for their own colour change and fade through DistanceFade instead.
void CParticleSystem::ApplyFades(WeatherParticle& p, const ParticleFrameInput& input) const
{
    const float d = ParticleEyeDistance(p.Position, input.Eye);
    if (p.Kind == kParticleRain || p.Kind == kParticleSnow) {
        if (PrecipitationShown(input, p.Kind)) {
            p.ColourMix = 1.0f;
            // Far rain thins out: full at 20, half at 87.5, gone at 155.
            if (p.Kind == kParticleRain && d > 20.0f)
                p.ColourMix = (135.0f - (d - 20.0f)) / 135.0f;
            // Close to the eye both kinds fade, from full at 15.5 to nothing at 0.5, so that no
            // drop fills the view.
            if (d < 15.5f)
                p.ColourMix = (d - 15.5f + 15.0f) / 15.0f;
            p.ColourMix = std::clamp(p.ColourMix, 0.0f, 1.0f);
        }
    } else {
        const float f = input.FarDistance;
        // With a FarDistance of 1000 there is no fade up to 200, half at 600, and from 960 on the
        // cap leaves 0.05.
        const float fade = d <= f / 5.0f ? 0.0f : std::min((d - f / 5.0f) / (f * 4.0f / 5.0f), 0.95f);
        p.DistanceFade = 1.0f - fade;
    }
    p.AlphaFactor = std::clamp(p.AlphaFactor, 0.0f, 1.0f);
}

void CParticleSystem::Emit(float dt, const ParticleFrameInput& input)
{
    if (input.Sparkle && input.Sparkle->Active == 1)
        EmitSparkles(dt, *input.Sparkle);
    ParticleWeatherState* weather = input.Weather;
    if (!weather)
        return;
    switch (weather->Kind) {
    case ParticleWeatherState::kFine:
    case ParticleWeatherState::kCloudy:
        EmitFireworks(dt, *weather);
        break;
    case ParticleWeatherState::kRain:
    case ParticleWeatherState::kSnow:
        EmitPrecipitation(*weather);
        break;
    default:
        break;
    }
}

void CParticleSystem::EmitSparkles(float dt, const SparkleSourceState& source)
{
    const float m = source.Factors[0] * source.Factors[1] * source.Factors[2];
    const float rate = std::max(8.0f * m, 1.0f);
    if (!std::isfinite(rate))
        return;
    // The carry is the time left over since the last sparkle was due. At rate 8 with carry 0.05
    // and dt 0.1, 0.15 s gives one sparkle and leaves 0.15 - 0.125 = 0.025. A carry out of range,
    // NaN included, starts again at 0.
    const float carry = SparkleCarry > 0.0f && SparkleCarry < 1.0f ? SparkleCarry : 0.0f;
    const float t = carry + dt;
    // More than the pool holds in one frame would only replace its own.
    const float wanted = std::trunc(rate * t);
    const uint32_t n = wanted > 0.0f ? static_cast<uint32_t>(std::min(wanted, static_cast<float>(kSpawnLimit))) : 0;
    SparkleCarry = WrapFloat(t, 1.0f / rate);
    const float* now = source.Position;
    const float* before = source.PreviousPosition;
    for (uint32_t k = 0; k < n; ++k) {
        // The last record moves onto the one given up, which frees the end slot and keeps the pool
        // without gaps.
        if (LiveCount >= kSpawnLimit) {
            --LiveCount;
            Particles[Random.Next() % kSparkleReplaceRange] = Particles[LiveCount];
        }
        WeatherParticle& p = Particles[LiveCount++];
        p = WeatherParticle{};
        // One draw sets both place and time: 0 is the source's previous position and age t, 1 its
        // present position and age 0. This spreads the sparkles along the path instead of bunching
        // them.
        const float f = Random.NextUnit();
        p.Velocity.x = (2.0f * Random.NextUnit() - 1.0f) * 5.0f;
        p.Velocity.y = (2.0f * Random.NextUnit() - 1.0f) * 5.0f;
        p.Velocity.z = (2.0f * Random.NextUnit() - 1.0f) * 5.0f;
        const uint8_t* c = kSparkleColours[Random.Next() % 4];
        SetParticleRgba(p.ColourA, c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f);
        SetParticleRgba(p.ColourB, c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f);
        p.Start.x = before[0] + f * (now[0] - before[0]) + p.Velocity.x * 0.2f;
        // The source gives map x, map y and height, and world z runs against map y.
        p.Start.z = -(before[1] + f * (now[1] - before[1])) + p.Velocity.z * 0.2f;
        p.Start.y = before[2] + f * (now[2] - before[2]) + 0.4f + p.Velocity.y * 0.2f;
        p.Position = p.Start;
        p.LaunchVelocity = p.Velocity;
        p.ColourMix = 1.0f;
        p.BirthTime = Clock - t + t * f;
        p.AlphaFactor = 0.0f;
        p.Visibility = 1.0f;
        p.DistanceFade = 1.0f;
        p.GroundFactor = 1.0f;
        p.Kind = kParticleSparkle;
    }
}

void CParticleSystem::EmitFireworks(float dt, ParticleWeatherState& weather)
{
    // A site facing outside the four orientations has no launch points.
    const int32_t o = weather.SiteOrientation;
    const bool siteKnown = o >= 0 && o <= 3;
    if (weather.FountainOn == 1 && siteKnown) {
        const float wanted = std::trunc(400.0f * dt);
        const uint32_t n = wanted > 0.0f ? static_cast<uint32_t>(std::min(wanted, static_cast<float>(kSpawnLimit))) : 0;
        for (uint32_t k = 0; k < n && LiveCount < kSpawnLimit; ++k) {
            WeatherParticle& p = Particles[LiveCount++];
            p = WeatherParticle{};
            const float a = 2.0f * kPi * Random.NextUnit();
            // Tilts the jet by up to 45 degrees from the vertical; the draw for a then turns that
            // tilt to any side.
            const float b = kPi / 4.0f * Random.NextUnit();
            const bool inner = Random.Next() % 100 < 30;
            const FireworksOffset& at = inner ? kFountainTableA[o] : kFountainTableB[o];
            const float reach = inner ? 20.0f : 30.0f;
            p.Start = {weather.SiteX + at.X, weather.SiteHeight + 10.0f, weather.SiteZ + at.Y, 0.0f};
            p.Velocity = {std::cos(a) * std::sin(b) * 2.5f, Random.NextUnit() * reach * std::cos(b),
                          std::sin(a) * std::sin(b) * 2.5f, 0.0f};
            p.Position = p.Start;
            p.LaunchVelocity = p.Velocity;
            SetParticleRgba(p.ColourA, 1.0f, 0.698f, 0.2f, 1.0f);
            SetParticleRgba(p.ColourB, 1.0f, 0.2f, 0.0f, 0.502f);
            p.ColourMix = 1.0f;
            p.BirthTime = Clock;
            p.AlphaFactor = p.Visibility = p.DistanceFade = p.GroundFactor = 1.0f;
            p.Kind = kParticleFountain;
        }
    }
    if (weather.ShellsOn != 1)
        return;
    // max stops the countdown at exactly 0, which this comparison relies on. The launch follows in
    // the next call, not in the one that reaches 0.
    if (weather.ShellCountdown != 0.0f) {
        weather.ShellCountdown = std::max(weather.ShellCountdown - dt, 0.0f);
        return;
    }
    weather.ShellCountdown = static_cast<float>(Random.Next() % 1000) * 0.2f / 1000.0f;
    const uint32_t n = static_cast<uint32_t>(Random.Next() % 1600 + 1200);
    // The particle count also sets the force: 1200 gives a burst speed near 12 and a climb of 30,
    // 2799 about 28 and 38, so bigger shells rise higher and spread wider.
    const float s = static_cast<float>(n) / 100.0f;
    Vector4 launch;
    launch.x = static_cast<float>(Random.Next() % 1000) * 4.0f / 1000.0f - 2.0f;
    launch.y = s * 0.5f + 24.0f;
    launch.z = static_cast<float>(Random.Next() % 1000) * 4.0f / 1000.0f - 2.0f;
    // A shell starts whole or not at all. The new countdown is already set, so a refused launch
    // waits for it too.
    if (!siteKnown || LiveCount + n >= kSpawnLimit)
        return;
    const FireworksOffset& at = kShellTableC[o];
    for (uint32_t i = 0; i < n && LiveCount < kSpawnLimit; ++i) {
        WeatherParticle& p = Particles[LiveCount++];
        p = WeatherParticle{};
        const float a = 2.0f * kPi * Random.NextUnit();
        const float b = 2.0f * kPi * Random.NextUnit();
        const int m = Random.Next() % 4;
        float speed;
        if (m <= 1) {
            speed = s + 0.5f * Random.NextUnit();
            SetParticleRgba(p.ColourB, 1.0f, 0.2f, 0.0f, 0.502f);
        } else {
            speed = s - 2.0f * Random.NextUnit();
            if (m == 2)
                SetParticleRgba(p.ColourB, 1.0f, 0.2f, 0.0f, 0.502f);
            else
                SetParticleRgba(p.ColourB, 0.6f, 0.698f, 0.102f, 0.502f);
        }
        SetParticleRgba(p.ColourA, 1.0f, 0.698f, 0.102f, 1.0f);
        p.Start = {weather.SiteX + at.X, weather.SiteHeight, weather.SiteZ + at.Y, 0.0f};
        p.Position = p.Start;
        // The shared launch speed holds the shell together until the burst. The first three
        // particles alone are visible on the way up; StepParticle shows the rest when they spread.
        p.Velocity = launch;
        p.LaunchVelocity = launch;
        p.BurstVelocity = {std::cos(a) * std::cos(b) * speed, std::sin(b) * speed, std::sin(a) * std::cos(b) * speed,
                           0.0f};
        p.ColourMix = 1.0f;
        p.BirthTime = Clock;
        p.BurstStartTime = Clock;
        p.Visibility = i < 3 ? 1.0f : 0.0f; // the rocket
        p.AlphaFactor = p.DistanceFade = p.GroundFactor = 1.0f;
        p.Kind = kParticleShell;
    }
}

void CParticleSystem::EmitPrecipitation(const ParticleWeatherState& weather)
{
    const bool rain = weather.Kind == ParticleWeatherState::kRain;
    // Fills the pool up to kSpawnLimit in a single call; after that, it tops up what has died or
    // made room.
    while (LiveCount < kSpawnLimit) {
        WeatherParticle& p = Particles[LiveCount++];
        p = WeatherParticle{};
        p.Start.x = static_cast<float>((Random.Next() % 1800) / 10);
        p.Start.z = static_cast<float>((Random.Next() % 1800) / 10);
        p.Start.y = static_cast<float>((Random.Next() % 800) / 10);
        if (rain) {
            p.Velocity = {0.0f, -160.0f, 0.0f, 0.0f};
            p.Tail = p.Start;
            SetParticleRgba(p.ColourA, 0.8f, 0.898f, 1.0f, 0.502f);
            SetParticleRgba(p.ColourB, 0.8f, 0.898f, 1.0f, 0.0f);
            p.Kind = kParticleRain;
        } else {
            p.Velocity = {0.0f, -6.0f, 0.0f, 0.0f};
            SetParticleRgba(p.ColourA, 1.0f, 1.0f, 1.0f, 1.0f);
            SetParticleRgba(p.ColourB, 1.0f, 1.0f, 1.0f, 0.0f);
            p.WobbleMode = Random.Next() % 3;
            p.Kind = kParticleSnow;
        }
        p.LaunchVelocity = p.Velocity;
        p.ColourMix = 1.0f;
        p.BirthTime = Clock;
        p.Visibility = weather.ResetFlag == 1 ? 1.0f : 0.0f;
        p.AlphaFactor = p.DistanceFade = p.GroundFactor = 1.0f;
    }
}
