// How lit a draw item's night lights are at the renderer clock.
#include "render/MaterialContext.h"
#include "render/Renderer.h"

#include <gtest/gtest.h>

namespace {

struct LampCase {
    int16_t On, Off;
    uint8_t FadeIn, FadeOut;
    int Hour, Minute;
    float Expected;
};

TEST(TimeOfDayFactorTest, LampsSwitchAndFadeByTheClock)
{
    const LampCase cases[] = {
        // An evening lamp: on at 18:00, off at 06:00, half an hour of fade
        // each way.
        {1080, 360, 30, 30, 17, 0, 0.0f},
        {1080, 360, 30, 30, 18, 0, 0.0f},
        {1080, 360, 30, 30, 18, 15, 0.5f},
        {1080, 360, 30, 30, 18, 30, 1.0f},
        {1080, 360, 30, 30, 23, 0, 1.0f},
        {1080, 360, 30, 30, 0, 0, 1.0f},
        {1080, 360, 30, 30, 5, 0, 1.0f},
        {1080, 360, 30, 30, 6, 0, 1.0f},
        {1080, 360, 30, 30, 6, 15, 0.5f},
        {1080, 360, 30, 30, 7, 0, 0.0f},
        {1080, 360, 30, 30, 12, 0, 0.0f},
        // Never lit, always lit.
        {0, 0, 30, 30, 0, 0, 0.0f},
        {0, 0, 30, 30, 20, 0, 0.0f},
        {1020, 1020, 0, 0, 3, 0, 1.0f},
        {1020, 1020, 0, 0, 12, 0, 1.0f},
        {1020, 1020, 0, 0, 19, 0, 1.0f},
        // Without fades the switch is sharp.
        {1080, 360, 0, 0, 17, 59, 0.0f},
        {1080, 360, 0, 0, 18, 0, 1.0f},
        {1080, 360, 0, 0, 5, 59, 1.0f},
        {1080, 360, 0, 0, 6, 0, 0.0f},
        // On at 0: lit from noon until the off time.
        {0, 1320, 0, 0, 11, 0, 0.0f},
        {0, 1320, 0, 0, 13, 0, 1.0f},
        {0, 1320, 0, 0, 22, 30, 0.0f},
        // Before the on time at exactly the off time with a fade-out: lit.
        {1200, 1100, 0, 10, 18, 20, 1.0f},
        {1200, 1100, 0, 0, 18, 20, 0.0f},
    };
    for (const LampCase& c : cases) {
        EXPECT_FLOAT_EQ(TimeOfDayFactorAt(c.Hour * 60 + c.Minute, c.On, c.Off, c.FadeIn, c.FadeOut), c.Expected)
            << c.On << "/" << c.Off << " " << int(c.FadeIn) << "/" << int(c.FadeOut) << " at " << c.Hour << ":"
            << c.Minute;
    }
}

TEST(TimeOfDayFactorTest, TheRendererClockIsTheTimeRead)
{
    Renderer renderer;
    renderer.ClockHour = 18;
    renderer.ClockMinute = 15;
    renderer.ClockSecond = 59;
    EXPECT_FLOAT_EQ(TimeOfDayFactor(renderer, 1080, 360, 30, 30), 0.5f);
    renderer.ClockHour = 6;
    EXPECT_FLOAT_EQ(TimeOfDayFactor(renderer, 1080, 360, 30, 30), 0.5f);
}

} // namespace
