#include "render/LightPointSystem.h"

CParticleSystem2::CParticleSystem2()
    : StaticLights(std::make_unique<LightPoint[]>(kStaticCapacity)),
      FrameLights(std::make_unique<LightPoint[]>(kFrameCapacity))
{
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

CParticleSystem2& GetLightPointSystem()
{
    static CParticleSystem2 system;
    return system;
}
