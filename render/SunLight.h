#pragma once
#include "render/LightTable.h"

#include <cstdint>

// Time of day of the sun light and the light colours: the game clock's time,
// or, when the time is fixed by the option, the option's value read as
// seconds since midnight.
struct LightTimeOfDay {
    int Hour;
    int Minute;
    int Second;
};

// followClock: the option that lets the light follow the clock is set.
LightTimeOfDay SelectLightTime(bool followClock, int32_t fixedSeconds, const LightTimeOfDay& clock);

// Where the sun light stands at a time: its angles (yaw, pitch, roll) and
// distance for the light's point, and the daytime flag (1 from 06:00 to
// 17:59).
struct SunLightPlacement {
    float Yaw;
    float Pitch;
    float Roll;
    float Distance;
    int Daytime;
};
SunLightPlacement ComputeSunLight(const LightTimeOfDay& time);

// The lighting of a time of day, interpolated between the two light table
// records around it.
struct LightColors {
    uint32_t SkyColor1; // ARGB, alpha 0xFF
    uint32_t SkyColor2;
    float SunColor[4]; // r, g, b, a in 0..1
    float AmbientColor[4];
    float FogColor[4];
    float FogStart;
    float FogEnd;
    float AmbientShare;
};
// farPlane: the scene camera's far plane; the fog end scales with it (900
// keeps the table's value).
LightColors InterpolateLightColors(const LightRecord* table, int hour, int minute, float farPlane);
