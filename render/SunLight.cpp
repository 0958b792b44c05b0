/*
 * Turns a time of day into the sun's placement and the light, sky and fog values. SelectLightTime
 * picks the clock or a fixed time, and its result supplies the hour and minute the other two
 * functions work from. Nothing is stored between calls.
 */
#include "render/SunLight.h"

#include "math/ScalarMath.h"

LightTimeOfDay SelectLightTime(bool followClock, int32_t fixedSeconds, const LightTimeOfDay& clock)
{
    if (followClock)
        return clock;
    // The option holds seconds since midnight; keep it within one day.
    int32_t seconds = fixedSeconds % 86400;
    // The remainder keeps the sign of a negative input, so -3600 becomes 82800, which is 23:00.
    if (seconds < 0)
        seconds += 86400;
    return LightTimeOfDay{seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
}

SunLightPlacement ComputeSunLight(const LightTimeOfDay& time)
{
    const float hours = static_cast<float>(time.Hour + 24) +
                        static_cast<float>(time.Minute * 60 + time.Second) / 3600.0f;
    // The angle makes one full turn a day, 15 degrees an hour; the 24 added to the hour is a whole
    // turn and drops out on wrapping. Noon gives 4 pi, equivalent to 0.
    float angle = kPi + hours * kPi / 12.0f;
    WrapAngle(angle);
    SunLightPlacement placement;
    placement.Yaw = 4.712389f;
    placement.Pitch = angle;
    placement.Roll = 0.4363323f;
    placement.Distance = 80.0f;
    placement.Daytime = time.Hour >= 6 && time.Hour <= 17 ? 1 : 0;
    return placement;
}

LightColors InterpolateLightColors(const LightRecord* table, int hour, int minute, float farPlane)
{
    // Records are two hours apart and record 0 stands at 07:00. At 08:30 r is 1, so records 0 and
    // 1 are blended with 90 minutes elapsed and p = 75 percent.
    const int r = (hour + 17) % 24;
    const LightRecord& current = table[r / 2];
    const LightRecord& next = table[(r / 2 + 1) % kLightRecordCount];
    const int minutes = (r % 2) * 60 + minute;
    const float p = static_cast<float>(minutes) * 100.0f / 120.0f;

    auto sky = [p](const uint8_t* from, const uint8_t* to) {
        uint32_t argb = 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
            // The step is truncated toward zero: channels round toward the
            // current record's value.
            const int step = static_cast<int>(static_cast<float>(to[c] - from[c]) * p / 100.0f);
            // Channel 0 lands in bits 16 to 23, channel 2 in the lowest byte.
            argb |= static_cast<uint32_t>((from[c] + step) & 0xFF) << (16 - 8 * c);
        }
        return argb;
    };
    auto colour = [p](const uint8_t* from, const uint8_t* to, float* out) {
        for (int c = 0; c < 3; ++c)
            out[c] = (static_cast<float>(from[c]) + static_cast<float>(to[c] - from[c]) * p / 100.0f) / 255.0f;
        out[3] = 1.0f;
    };
    auto value = [p](float from, float to) { return from + (to - from) * p / 100.0f; };

    LightColors colors;
    colors.SkyColor1 = sky(current.SkyColor1, next.SkyColor1);
    colors.SkyColor2 = sky(current.SkyColor2, next.SkyColor2);
    colour(current.SunColor, next.SunColor, colors.SunColor);
    colour(current.AmbientColor, next.AmbientColor, colors.AmbientColor);
    colour(current.FogColor, next.FogColor, colors.FogColor);
    colors.FogStart = value(current.FogStart, next.FogStart);
    // Only the fog end scales: a far plane of 1800 doubles it while the start stays put.
    colors.FogEnd = value(current.FogEnd, next.FogEnd) * (farPlane / 900.0f);
    colors.AmbientShare = value(current.AmbientShare, next.AmbientShare);
    return colors;
}
