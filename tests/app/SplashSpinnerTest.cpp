#include "app/SplashSpinner.h"

#include "Common/Dib32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace {

TEST(SplashSpinnerTest, TurnsInWholeSixteenMillisecondSteps)
{
    uint32_t t0 = 1000;
    EXPECT_DOUBLE_EQ(AdvanceSplashSpinner(1.0, &t0, 1015), 1.0);
    EXPECT_EQ(t0, 1000u);
    EXPECT_DOUBLE_EQ(AdvanceSplashSpinner(1.0, &t0, 1016), 1.0625);
    EXPECT_EQ(t0, 1016u);
    // A 50 ms frame takes three steps; the 2 ms left over are dropped.
    EXPECT_DOUBLE_EQ(AdvanceSplashSpinner(1.0, &t0, 1066), 1.1875);
    EXPECT_EQ(t0, 1066u);
    // Past 6.28 it falls back by 6.28.
    t0 = 0;
    EXPECT_NEAR(AdvanceSplashSpinner(6.25, &t0, 16), 6.3125 - 6.28, 1e-12);
    // Across the wrap of the millisecond clock.
    t0 = 0xFFFFFFF8u;
    EXPECT_DOUBLE_EQ(AdvanceSplashSpinner(0.0, &t0, 8), 0.0625);
}

class SplashRenderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(background.Create(kSplashWidth, kSplashHeight));
        ASSERT_TRUE(spinner.Create(kSpinnerSize, kSpinnerSize));
        ASSERT_TRUE(frame.Create(kSplashWidth, kSplashHeight));
        for (int32_t y = 0; y < kSplashHeight; ++y) {
            for (int32_t x = 0; x < kSplashWidth; ++x) {
                uint8_t* p = background.GetRow(y) + 4 * x;
                p[0] = 100;
                p[1] = 0;
                p[2] = 200;
                p[3] = 7;
                uint8_t* f = frame.GetRow(y) + 4 * x;
                f[0] = f[1] = f[2] = f[3] = 0xAA;
            }
        }
    }
    void Light(int32_t x, int32_t y, uint8_t blue, uint8_t green = 0)
    {
        uint8_t* p = spinner.GetRow(y) + 4 * x;
        p[0] = blue;
        p[1] = green;
    }
    const uint8_t* Frame(int32_t x, int32_t y) const { return frame.GetRow(y) + 4 * x; }
    // Frame pixels of the square that differ from the background.
    int LitPixels() const
    {
        int lit = 0;
        for (int32_t j = 0; j < kSpinnerSize; ++j)
            for (int32_t i = 0; i < kSpinnerSize; ++i)
                lit += Frame(kSpinnerLeft + i, kSpinnerTop + j)[0] != 100;
        return lit;
    }

    CDib background, spinner, frame;
};

TEST_F(SplashRenderTest, UnturnedSpinnerBlendsTowardWhiteByItsBlue)
{
    Light(3, 4, 128);
    Light(5, 6, 255);
    Light(7, 8, 0, 9); // blue 0 but not black: drawn with no effect
    ASSERT_TRUE(RenderSplashSpinner(background, spinner, frame, 0.0));

    const uint8_t* half = Frame(kSpinnerLeft + 3, kSpinnerTop + 4);
    EXPECT_EQ(half[0], 177); // 100 x 0.5 + 255 x 0.5 = 177.5
    EXPECT_EQ(half[1], 127); // 0 x 0.5 + 127.5
    EXPECT_EQ(half[2], 227); // 200 x 0.5 + 127.5
    EXPECT_EQ(half[3], 7);   // the fourth byte stays the background's
    const uint8_t* full = Frame(kSpinnerLeft + 5, kSpinnerTop + 6);
    EXPECT_EQ(full[1], 254); // a = 255 / 256: never quite white
    EXPECT_EQ(full[2], 254);
    EXPECT_EQ(Frame(kSpinnerLeft + 7, kSpinnerTop + 8)[0], 100);
    EXPECT_EQ(LitPixels(), 2);

    // The rest of the square shows the background; outside it the frame is untouched.
    EXPECT_EQ(Frame(kSpinnerLeft, kSpinnerTop)[3], 7);
    EXPECT_EQ(Frame(kSpinnerLeft - 1, kSpinnerTop)[0], 0xAA);
    EXPECT_EQ(Frame(kSpinnerLeft + kSpinnerSize, kSpinnerTop)[0], 0xAA);
    EXPECT_EQ(Frame(kSpinnerLeft, kSpinnerTop - 1)[0], 0xAA);
    EXPECT_EQ(Frame(kSpinnerLeft, kSpinnerTop + kSpinnerSize)[0], 0xAA);
}

TEST_F(SplashRenderTest, QuarterTurnSamplesTheRotatedPixel)
{
    // At pi/2: c = 0, s = 1024; frame (i, j) samples spinner (32 - j, i).
    Light(20, 5, 255);
    ASSERT_TRUE(RenderSplashSpinner(background, spinner, frame, 1.5707963267948966));
    EXPECT_EQ(LitPixels(), 1);
    EXPECT_EQ(Frame(kSpinnerLeft + 5, kSpinnerTop + 12)[2], 254);
}

TEST_F(SplashRenderTest, NegativeProductsShiftTowardMinusInfinity)
{
    // At 0.5 rad: c = 898, s = 490. Frame (0, 16): x = (-14368 >> 10) + 16 = 1,
    // y = (-7840 >> 10) + 16 = 8; a truncating division would give (2, 9).
    Light(1, 8, 255);
    ASSERT_TRUE(RenderSplashSpinner(background, spinner, frame, 0.5));
    EXPECT_EQ(Frame(kSpinnerLeft + 0, kSpinnerTop + 16)[2], 254);

    ASSERT_TRUE(frame.Create(kSplashWidth, kSplashHeight));
    ASSERT_TRUE(spinner.Create(kSpinnerSize, kSpinnerSize));
    Light(2, 9, 255);
    ASSERT_TRUE(RenderSplashSpinner(background, spinner, frame, 0.5));
    EXPECT_EQ(Frame(kSpinnerLeft + 0, kSpinnerTop + 16)[2], 200);
}

TEST_F(SplashRenderTest, RefusesPicturesOfTheWrongSize)
{
    CDib small;
    ASSERT_TRUE(small.Create(16, 16));
    EXPECT_FALSE(RenderSplashSpinner(background, small, frame, 0.0));
    EXPECT_FALSE(RenderSplashSpinner(small, spinner, frame, 0.0));
    CDib empty;
    EXPECT_FALSE(RenderSplashSpinner(background, spinner, empty, 0.0));
}

TEST(SplashThreadFlagsTest, StartAndStopHandshake)
{
    SplashThreadFlags flags;
    std::thread splash([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        flags.Created = 1;
        while (!flags.TakeStopRequest())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        flags.Stopped = 1;
    });
    flags.WaitUntilCreated();
    EXPECT_EQ(flags.Created.load(), 1);
    flags.RequestStopAndWait();
    EXPECT_EQ(flags.Stopped.load(), 1);
    EXPECT_EQ(flags.StopRequest.load(), 0); // the thread took it
    splash.join();

    // A splash thread that ended without showing anything does not hang the start.
    SplashThreadFlags failed;
    failed.Stopped = 1;
    failed.WaitUntilCreated();
}

} // namespace
