#pragma once
// The blinking warning lights: two lists of points the light-point pass
// draws as red point sprites. The static list holds the warning lights of
// tall structures, collected when the map scene is built; the frame list
// holds the lights of one frame (the construction cranes), emptied by the
// scene at the start of every running frame.
//
// Every running frame the update writes both lists, as coloured points, into
// the next of a ring of ten dynamic vertex buffers; the draw draws the
// buffer the latest update filled. A blinking light fades in over 30 game
// minutes and out over the next 30, shifted by 12 game minutes per step of
// its phase.
#include "Common/CDirect3DDeviceObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class CCamera;
class CParticleShader;
class GfxTexture;
class GfxVertexBuffer;
class GfxVertexDeclaration;

struct LightPoint {
    float X, Y, Z, W; // world position; w is carried, not drawn
    int32_t Phase;    // blink phase in steps of 12 game minutes
    int32_t Blink;    // 0 steady, otherwise blinking
};
static_assert(sizeof(LightPoint) == 24);

// The far fade of the structures the lights stand on (the structure
// programs fade every vertex out by its distance from the eye, vertex c35):
// whole up to Start units from the eye, gone at Start + Length. A light is
// drawn only while its structure is: it fades with it, and is left out
// where the fade has removed the structure.
struct LightFarFade {
    float EyeX = 0.0f, EyeY = 0.0f, EyeZ = 0.0f;
    float Start = 0.0f;
    float Length = 0.0f;
};

class CParticleSystem2 : public CDirect3DDeviceObject {
public:
    static constexpr uint32_t kStaticCapacity = 3072;
    static constexpr uint32_t kFrameCapacity = 1024;
    // Points one update writes at most.
    static constexpr uint32_t kMaxVertices = kStaticCapacity + kFrameCapacity;
    // Each ring buffer holds one vertex more than that.
    static constexpr uint32_t kBufferVertices = kMaxVertices + 1;
    // A vertex: position 3 floats and a colour 0xAARRGGBB.
    static constexpr uint32_t kVertexStride = 16;
    static constexpr uint32_t kRingSize = 10;
    // The largest point size the pass asks for, before the device's limit.
    static constexpr float kMaxPointSize = 1024.0f;
    // The size in pixels of a light one world unit from the eye (a glow about
    // five units across, a few pixels over the city from the usual views).
    static constexpr float kLightPointScale = 4096.0f;

    // Both lists allocated and empty; no device resource yet.
    CParticleSystem2();
    // Unlinks itself from the device-object list and releases the ring.
    ~CParticleSystem2() override;

    const char* GetClassName() const override { return "CParticleSystem2"; }
    void OnLostDevice() override; // ReleaseBuffers
    // Makes the ring again and writes the points of the latest update into
    // its current buffer: the lists, the ring entry and the points drawn
    // are what they were before the loss.
    void OnResetDevice() override;

    // Makes the ten ring buffers on the device (g_pD3DDevice), starts the
    // ring at entry 0 and empties both lists. False when there is no device
    // or a buffer could not be made; the buffers that were made are kept,
    // and an update or draw that meets a missing one does nothing.
    bool CreateBuffers();
    // The ring's missing buffers; false when one could not be made.
    bool MakeRing();
    // Releases every buffer of the ring; returns 0.
    int ReleaseBuffers();

    // Appends a blinking point of phase 0 to the frame list: 0, or 1 (and
    // nothing added) when the list is full.
    int AddLight(float x, float y, float z, float w);
    // Appends a point to the static list: false when it is full.
    bool AddStaticLight(const LightPoint& point);
    void ClearStaticLights() { StaticCount = 0; }
    void ClearFrameLights() { FrameCount = 0; }

    // The alpha of a point at game minute `minute` (0..59): 255 for a steady
    // point; for a blinking one a triangle wave, 0 at q = 0 and 255 at
    // q = 30, q = (minute + 12 x phase) mod 60 folded at 30.
    static uint8_t LightAlpha(const LightPoint& point, int32_t minute);
    // Its vertex colour: the alpha over pure red.
    static uint32_t LightColour(const LightPoint& point, int32_t minute);

    // The far fade of a camera: the last 80 / 900 of its far distance, as
    // the frame loads it for the structures.
    static LightFarFade FarFadeOf(const CCamera& camera);
    // 1 up to the fade's start, 0 from its end, linear between.
    static float FarFadeFactor(const LightFarFade& fade, const LightPoint& point);

    // Moves to the next ring buffer and writes both lists into it at the
    // minute of the game clock (GameDate), with the far fade of `camera`
    // when one is given: a light's alpha is scaled by its fade, and a light
    // whose fade is 0 is not written. The step has no effect: the blinking
    // follows the game clock. Writes nothing (the previous vertex count
    // stays) while the device is lost, or when the buffer is missing or
    // cannot be locked. Returns 0.
    int Update(float timeStep, const CCamera* camera = nullptr);
    // The same at a given game minute, with a far fade when one is given.
    int UpdateAtMinute(int32_t minute, const LightFarFade* fade = nullptr);

    // Draws the points of the latest update as point sprites with the
    // warning-light texture through the set's point-sprite program and the
    // point declaration (16-byte vertices); `deviceMaxPointSize` is the
    // largest point the device draws (0: ask the device's capabilities), and
    // the largest size the pass asks for is clamped to it. Depth test on and writes off,
    // additive blending, alpha test off while drawing; afterwards no
    // programs, no texture 0, the usual blending (INVSRCALPHA), alpha test,
    // depth test and writes on. Nothing happens without a device, a current
    // buffer, a program or a declaration; no points draws nothing.
    void Draw(const CCamera& camera, GfxTexture* texture, const CParticleShader* shaders,
              GfxVertexDeclaration* declaration, float deviceMaxPointSize) const;
    // The largest point size the pass loads: `size`, or the device's limit
    // when that is smaller (a limit below one pixel is taken as unknown).
    static float ClampPointSize(float size, float deviceMaxPointSize);

    // The buffer the latest update chose, and the points it wrote there.
    GfxVertexBuffer* CurrentBuffer() const { return m_pCurrent; }
    uint32_t VertexCount() const { return m_VertexCount; }
    uint32_t RingIndex() const { return m_RingIndex; }
    GfxVertexBuffer* RingBuffer(uint32_t index) const { return index < kRingSize ? m_Ring[index] : nullptr; }

    std::unique_ptr<LightPoint[]> StaticLights;
    std::unique_ptr<LightPoint[]> FrameLights;
    uint32_t StaticCapacity = kStaticCapacity;
    uint32_t FrameCapacity = kFrameCapacity;
    uint32_t StaticCount = 0;
    uint32_t FrameCount = 0;

private:
    GfxVertexBuffer* m_Ring[kRingSize] = {};
    GfxVertexBuffer* m_pCurrent = nullptr;
    uint32_t m_RingIndex = 0;
    uint32_t m_VertexCount = 0;
    // The vertices of the latest update, kept to be written again when a
    // device reset has made the ring anew (its buffers are write-only).
    std::vector<uint8_t> m_Written;
};

// The program's light-point system.
CParticleSystem2& GetLightPointSystem();
