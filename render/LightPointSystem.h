#pragma once
// The blinking warning lights: two lists of points the light-point pass
// draws as red point sprites. The static list holds the warning lights of
// tall structures, collected when the map scene is built; the frame list
// holds the lights of one frame (the construction cranes), emptied by the
// scene at the start of every running frame.
#include <cstdint>
#include <memory>

struct LightPoint {
    float X, Y, Z, W; // world position; w is carried, not drawn
    int32_t Phase;    // blink phase in steps of 12 game minutes
    int32_t Blink;    // 0 steady, otherwise blinking
};
static_assert(sizeof(LightPoint) == 24);

class CParticleSystem2 {
public:
    static constexpr uint32_t kStaticCapacity = 3072;
    static constexpr uint32_t kFrameCapacity = 1024;

    // Both lists allocated and empty.
    CParticleSystem2();
    CParticleSystem2(const CParticleSystem2&) = delete;
    CParticleSystem2& operator=(const CParticleSystem2&) = delete;

    // Appends a blinking point of phase 0 to the frame list: 0, or 1 (and
    // nothing added) when the list is full.
    int AddLight(float x, float y, float z, float w);
    // Appends a point to the static list: false when it is full.
    bool AddStaticLight(const LightPoint& point);
    void ClearStaticLights() { StaticCount = 0; }
    void ClearFrameLights() { FrameCount = 0; }

    std::unique_ptr<LightPoint[]> StaticLights;
    std::unique_ptr<LightPoint[]> FrameLights;
    uint32_t StaticCapacity = kStaticCapacity;
    uint32_t FrameCapacity = kFrameCapacity;
    uint32_t StaticCount = 0;
    uint32_t FrameCount = 0;
};

// The program's light-point system.
CParticleSystem2& GetLightPointSystem();
