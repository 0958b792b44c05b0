/*
 * Turns two lists of light points into red vertices whose alpha carries blinking and distance
 * fade, and draws them as additive point sprites. Each update steps to the next dynamic buffer of
 * a ring, builds the vertices in system memory and copies them over; the draw then reads that same
 * buffer and count. The system-memory copy lets a device reset refill the current buffer without a
 * new update. CreateBuffers has to run before the lists are filled, because it empties them.
 */
#include "render/LightPointSystem.h"

#include "Common/CDirectGraphics.h"
#include "core/GameClockState.h"
#include "math/Camera.h"
#include "math/MatrixMath.h"
#include "render/ParticleShader.h"
#include "render/PointSpriteStates.h"
#include "render/ShaderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The vertex the update writes: position and colour 0xAARRGGBB.
struct LightPointVertex {
    float X, Y, Z;
    uint32_t Colour;
};
// Vertices are copied as raw bytes and read by the device with this stride, so padding or a new
// field would shift every following point.
static_assert(sizeof(LightPointVertex) == CParticleSystem2::kVertexStride);

// 4097 vertices of 16 bytes make 65552 bytes; an update writes at most 65536 of them.
constexpr uint32_t kLightRingBytes = CParticleSystem2::kBufferVertices * CParticleSystem2::kVertexStride;
// The vertex register of the largest point size.
constexpr uint32_t kLightMaxSizeRegister = 5;
// The structures fade out over the last 80 / 900 of the far distance; the
// programs take a fade of no length as 0.001 long.
constexpr float kFarFadeShare = 80.0f / 900.0f;
constexpr float kMinFarFadeLength = 0.001f;

} // namespace

CParticleSystem2::CParticleSystem2()
    : StaticLights(std::make_unique<LightPoint[]>(kStaticCapacity)),
      FrameLights(std::make_unique<LightPoint[]>(kFrameCapacity))
{
    // Room for the fullest update, so that the inserts of a frame never reallocate.
    m_Written.reserve(static_cast<size_t>(kMaxVertices) * kVertexStride);
}

CParticleSystem2::~CParticleSystem2()
{
    Unregister();
    ReleaseBuffers();
}

void CParticleSystem2::OnLostDevice()
{
    // Only the device buffers go; m_Written and m_RingIndex stay, and OnResetDevice needs both.
    ReleaseBuffers();
}

void CParticleSystem2::OnResetDevice()
{
    MakeRing();
    m_pCurrent = m_Ring[m_RingIndex];
    m_VertexCount = 0;
    // Counted from the saved bytes, because ReleaseBuffers has set m_VertexCount to 0. The count
    // is put back only after the copy, so a failed lock leaves nothing to draw.
    const uint32_t count = static_cast<uint32_t>(m_Written.size() / kVertexStride);
    void* data = nullptr;
    if (count == 0 || !m_pCurrent || GfxFailed(m_pCurrent->Lock(0, kLightRingBytes, &data, 0)) || !data)
        return;
    std::memcpy(data, m_Written.data(), m_Written.size());
    m_pCurrent->Unlock();
    m_VertexCount = count;
}

bool CParticleSystem2::CreateBuffers()
{
    const bool all = MakeRing();
    m_RingIndex = 0;
    m_pCurrent = m_Ring[0];
    m_VertexCount = 0;
    m_Written.clear();
    StaticCount = 0;
    FrameCount = 0;
    return all;
}

bool CParticleSystem2::MakeRing()
{
    bool all = true;
    GfxDevice* device = g_pD3DDevice;
    for (GfxVertexBuffer*& buffer : m_Ring) {
        // Buffers that still exist are kept, so calling this again fills gaps without leaking a
        // reference.
        if (buffer)
            continue;
        if (!device || GfxFailed(device->CreateVertexBuffer(kLightRingBytes, kUsageDynamic | kUsageWriteOnly, 0,
                                                            kPoolDefault, &buffer))) {
            buffer = nullptr;
            all = false;
        }
    }
    return all;
}

int CParticleSystem2::ReleaseBuffers()
{
    for (GfxVertexBuffer*& buffer : m_Ring)
        GfxSafeRelease(buffer);
    // The current buffer was one of the ring: nothing is left to draw.
    m_pCurrent = nullptr;
    m_VertexCount = 0;
    return 0;
}

int CParticleSystem2::AddLight(float x, float y, float z, float w)
{
    if (FrameCount >= FrameCapacity)
        return 1;
    FrameLights[FrameCount++] = LightPoint{x, y, z, w, 0, 1};
    return 0;
}

bool CParticleSystem2::AddStaticLight(const LightPoint& point)
{
    if (StaticCount >= StaticCapacity)
        return false;
    StaticLights[StaticCount++] = point;
    return true;
}

uint8_t CParticleSystem2::LightAlpha(const LightPoint& point, int32_t minute)
{
    if (point.Blink == 0)
        return 255;
    // Wide arithmetic and a positive remainder whatever the phase and minute.
    int64_t q = (static_cast<int64_t>(minute) + 12 * static_cast<int64_t>(point.Phase)) % 60;
    // In C++ the remainder takes the sign of the dividend, so a negative phase can give a negative
    // q.
    if (q < 0)
        q += 60;
    // Folds the second half hour back: minute 45 at phase 0 gives q = 45, then 15, and alpha 15 x
    // 255 / 30 = 127. Minute 50 at phase 1 wraps from 62 to 2 and gives alpha 17.
    if (q > 30)
        q = 60 - q;
    return static_cast<uint8_t>(q * 255 / 30);
}

uint32_t CParticleSystem2::LightColour(const LightPoint& point, int32_t minute)
{
    return static_cast<uint32_t>(LightAlpha(point, minute)) << 24 | 0x00FF0000u;
}

LightFarFade CParticleSystem2::FarFadeOf(const CCamera& camera)
{
    LightFarFade fade;
    fade.EyeX = camera.Position.x;
    fade.EyeY = camera.Position.y;
    fade.EyeZ = camera.Position.z;
    // A far distance of 900 gives a length of 80 and a start of 820.
    fade.Length = kFarFadeShare * camera.Far;
    fade.Start = camera.Far - fade.Length;
    return fade;
}

float CParticleSystem2::FarFadeFactor(const LightFarFade& fade, const LightPoint& point)
{
    const float dx = point.X - fade.EyeX, dy = point.Y - fade.EyeY, dz = point.Z - fade.EyeZ;
    // With start 820 and length 80, a light 860 units away gets (900 - 860) / 80 = 0.5.
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // As the programs do: a fade of no length cuts at its start.
    const float f = (fade.Start + fade.Length - distance) / std::max(fade.Length, kMinFarFadeLength);
    // A light at a distance that is not a number is not drawn.
    return f > 0.0f ? std::min(f, 1.0f) : 0.0f;
}

int CParticleSystem2::Update(float /*timeStep*/, const CCamera* camera)
{
    if (!camera)
        return UpdateAtMinute(GameDate.Minute);
    const LightFarFade fade = FarFadeOf(*camera);
    return UpdateAtMinute(GameDate.Minute, &fade);
}

int CParticleSystem2::UpdateAtMinute(int32_t minute, const LightFarFade* fade)
{
    // The ring moves on even when the device is lost; a later reset then refills the entry chosen
    // here.
    m_RingIndex = (m_RingIndex + 1) % kRingSize;
    m_pCurrent = m_Ring[m_RingIndex];
    GfxDevice* device = g_pD3DDevice;
    if (!device || GfxFailed(device->TestCooperativeLevel()))
        return 0;
    // A buffer that is missing or cannot be locked holds nothing to draw.
    m_VertexCount = 0;
    m_Written.clear();
    void* data = nullptr;
    // The no-overwrite lock promises not to touch data the device may still be reading. It does
    // not wait, so the promise rests on ten updates passing before a buffer comes round again.
    if (!m_pCurrent || GfxFailed(m_pCurrent->Lock(0, kLightRingBytes, &data, kLockNoOverwrite)) || !data)
        return 0;

    // Written here first, then into the buffer: the copy stays for a reset.
    const uint32_t staticCount = StaticCount < StaticCapacity ? StaticCount : StaticCapacity;
    const uint32_t frameCount = FrameCount < FrameCapacity ? FrameCount : FrameCapacity;
    const struct {
        const LightPoint* Points;
        uint32_t Count;
    } lists[2] = {{StaticLights.get(), staticCount}, {FrameLights.get(), frameCount}};
    for (const auto& list : lists) {
        for (uint32_t i = 0; i < list.Count && m_VertexCount < kMaxVertices; ++i) {
            const LightPoint& p = list.Points[i];
            uint32_t colour = LightColour(p, minute);
            if (fade) {
                const float f = FarFadeFactor(*fade, p);
                if (f <= 0.0f)
                    continue;
                // Scales the blink alpha and drops the fraction: 127 at fade 0.5 gives 63. The red
                // below it is untouched.
                const auto alpha = static_cast<uint32_t>(static_cast<float>(colour >> 24) * f);
                colour = alpha << 24 | (colour & 0x00FFFFFFu);
            }
            const LightPointVertex v{p.X, p.Y, p.Z, colour};
            const auto* bytes = reinterpret_cast<const uint8_t*>(&v);
            m_Written.insert(m_Written.end(), bytes, bytes + sizeof v);
            ++m_VertexCount;
        }
    }
    if (!m_Written.empty())
        std::memcpy(data, m_Written.data(), m_Written.size());
    m_pCurrent->Unlock();
    return 0;
}

float CParticleSystem2::ClampPointSize(float size, float deviceMaxPointSize)
{
    // A limit of 256 cuts the pass's 1024 to 256; a limit of 0, as when the capabilities could not
    // be read, leaves 1024.
    if (deviceMaxPointSize >= 1.0f && size > deviceMaxPointSize)
        return deviceMaxPointSize;
    return size;
}

void CParticleSystem2::Draw(const CCamera& camera, GfxTexture* texture, const CParticleShader* shaders,
                            GfxVertexDeclaration* declaration, float deviceMaxPointSize) const
{
    GfxDevice* d = g_pD3DDevice;
    if (!d || !m_pCurrent || !shaders || !declaration || m_VertexCount == 0)
        return;
    ShaderProgram* program = shaders->GetProgram(CParticleShader::kPointSpriteVS);
    if (!program)
        return;
    if (deviceMaxPointSize <= 0.0f) {
        DisplayAdapterCaps caps;
        if (GfxSucceeded(d->GetDeviceCaps(&caps)))
            deviceMaxPointSize = caps.MaxPointSize;
    }
    const float maxSize = ClampPointSize(kMaxPointSize, deviceMaxPointSize);

    BeginParticleStates(d);
    IShaderDevice& shaderDevice = GetShaderDevice();
    shaderDevice.SetVertexProgram(program);
    shaderDevice.SetPixelProgram(nullptr);
    d->SetVertexDeclaration(declaration);
    d->SetRenderState(kRsPointSpriteEnable, 1);

    // Transposed so that each of c0 to c3 holds one column of view x projection.
    const Matrix4 viewProjection = MatrixTranspose(MatrixMultiply(camera.View, camera.Projection));
    shaderDevice.SetVertexConstants(0, &viewProjection.m[0][0], 4);
    const float largest[4] = {maxSize, maxSize, 0.0f, 0.0f};
    shaderDevice.SetVertexConstants(kLightMaxSizeRegister, largest, 1);
    // The size one unit away is the same on every device; the device's
    // limit caps only the points close to the eye.
    BeginPointSpriteSize(kLightPointScale);
    d->SetTexture(0, texture);
    d->SetStreamSource(0, m_pCurrent, 0, kVertexStride);
    d->DrawPrimitive(kPrimPointList, 0, m_VertexCount);
    EndPointSpriteSize();

    // Sprite mode would turn any later point list into textured squares, so it is switched off
    // before the other states are put back.
    d->SetRenderState(kRsPointSpriteEnable, 0);
    EndParticleStates(d);
    shaderDevice.SetVertexProgram(nullptr);
    shaderDevice.SetPixelProgram(nullptr);
}

CParticleSystem2& GetLightPointSystem()
{
    // Built on the first call and destroyed at program exit, when its destructor releases any
    // buffers still held.
    static CParticleSystem2 system;
    return system;
}
