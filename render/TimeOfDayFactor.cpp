// The night lights' switching by the renderer clock.
#include "render/MaterialContext.h"
#include "render/Renderer.h"

namespace {

constexpr int32_t kTodNoonMinute = 720;
constexpr int32_t kTodMinutesPerDay = 1440;

} // namespace

float TimeOfDayFactorAt(int32_t now, int16_t on, int16_t off, uint8_t fadeIn, uint8_t fadeOut)
{
    // Equal non-zero times mean lit all day; two zeros, tested next, mean never lit.
    if (on != 0 && off != 0 && on == off)
        return 1.0f;
    if (on == 0 && off == 0)
        return 0.0f;
    // The day counted from noon: the morning hours come after the evening's.
    const int32_t n = now <= kTodNoonMinute ? now + kTodMinutesPerDay : now;
    // With on 1080 and off 360, off becomes 1800; at now 120, n is 1560 and the light is fully on.
    const int32_t f = (off >= 0 && off <= kTodNoonMinute) ? off + kTodMinutesPerDay : off;
    const int32_t o = on;
    if (o > n)
        return (f == n && fadeOut > 0) ? 1.0f : 0.0f;
    // With on 1080 and fadeIn 30, n 1095 gives 0.5. A fadeIn of 0 cannot reach the division,
    // because n is at least o here.
    if (n < o + fadeIn)
        return static_cast<float>(n - o) / static_cast<float>(fadeIn);
    if (n < f)
        return 1.0f;
    if (n < f + fadeOut)
        return static_cast<float>(f + fadeOut - n) / static_cast<float>(fadeOut);
    return 0.0f;
}

float TimeOfDayFactor(const Renderer& renderer, int16_t on, int16_t off, uint8_t fadeIn, uint8_t fadeOut)
{
    return TimeOfDayFactorAt(renderer.ClockHour * 60 + renderer.ClockMinute, on, off, fadeIn, fadeOut);
}
