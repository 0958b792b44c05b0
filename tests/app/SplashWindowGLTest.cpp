/*
 * Opens a real splash window and judges it by the pixels read back from it. One picture is taken
 * after a short sleep, then more are read until a pixel in the spinner's square differs. The last
 * of them is compared with the splash bitmap from the resources and saved as a PNG. Position and
 * pixels are read between Start and Stop, while the window exists.
 */
#include "app/AppResources.h"
#include "app/SplashWindow.h"
#include "platform/GfxPng.h"
#include "platform/PlatClock.h"

#include <SDL2/SDL.h>

#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The driver name is part of the file name, so runs under different SDL video drivers keep
// separate pictures.
std::string ScreenshotPath(const std::string& what)
{
    const std::filesystem::path shots = std::filesystem::path(DOVRIN_RUN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (shots / (what + "-" + (driver ? driver : "default") + ".png")).string();
}

// Packs a pixel as 0xRRGGBB and drops the fourth byte: bytes 100, 0, 200 give 0xC80064. Rows are
// taken as kSplashWidth pixels with no padding, and x and y must lie inside the picture.
uint32_t Pixel(const std::vector<uint8_t>& bgrx, int32_t x, int32_t y)
{
    const uint8_t* p = bgrx.data() + (size_t(y) * kSplashWidth + size_t(x)) * 4;
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

TEST(SplashWindowGLTest, ShowsThePictureWithATurningSpinnerUntilStopped)
{
    CSplashWindow splash;
    // Constructing the object is enough to set the global pointer; Start has not run yet.
    EXPECT_EQ(g_pSplashWindow, &splash);
    ASSERT_TRUE(splash.Start());
    EXPECT_TRUE(splash.IsStarted());
    ASSERT_TRUE(splash.GetWindow().IsCreated());

    // In the middle of the primary display.
    SDL_Rect screen;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
    int32_t x = 0, y = 0;
    splash.GetWindow().GetPosition(&x, &y);
    EXPECT_EQ(x, screen.x + screen.w / 2 - kSplashWidth / 2);
    EXPECT_EQ(y, screen.y + screen.h / 2 - kSplashHeight / 2);

    CDib background;
    const std::vector<uint8_t> bytes = LoadBitmapResource(kIdbSplash);
    ASSERT_TRUE(background.CopyFrom24(bytes.data(), bytes.size()));
    // Packs in the same order as Pixel, so the two results compare directly.
    auto backgroundPixel = [&](int32_t px, int32_t py) {
        const uint8_t* p = background.GetRow(py) + 4 * px;
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    };

    // A few frames later the spinner has moved: its square changes while
    // the rest of the picture stays the background.
    std::vector<uint8_t> first, later;
    PlatSleepMs(100);
    ASSERT_TRUE(splash.GetWindow().ReadPixels(&first));
    bool changed = false;
    test_wait::WaitUntil(
        [&] {
            // A failed read ends the wait at once with changed still false, so the test fails
            // below instead of polling on.
            if (!splash.GetWindow().ReadPixels(&later))
                return true;
            for (int32_t sy = kSpinnerTop; sy < kSpinnerTop + kSpinnerSize && !changed; ++sy)
                for (int32_t sx = kSpinnerLeft; sx < kSpinnerLeft + kSpinnerSize && !changed; ++sx)
                    changed = Pixel(first, sx, sy) != Pixel(later, sx, sy);
            return changed;
        },
        std::chrono::milliseconds(50));
    ASSERT_EQ(later.size(), first.size());
    EXPECT_TRUE(changed);
    for (const auto& [px, py] : {std::pair{10, 120}, std::pair{100, 40}, std::pair{300, 80}, std::pair{511, 136}})
        EXPECT_EQ(Pixel(later, px, py), backgroundPixel(px, py)) << px << "," << py;
    int lifted = 0;
    // The spinner blends toward white, so it raises blue, the low byte. Over a background blue of
    // 100, a pixel counts from 165 up.
    for (int32_t sy = kSpinnerTop; sy < kSpinnerTop + kSpinnerSize; ++sy)
        for (int32_t sx = kSpinnerLeft; sx < kSpinnerLeft + kSpinnerSize; ++sx)
            lifted += (Pixel(later, sx, sy) & 0xFF) > (backgroundPixel(sx, sy) & 0xFF) + 64;
    EXPECT_GT(lifted, 20);

    EXPECT_TRUE(GfxWritePng(ScreenshotPath("splash"), later.data(), kSplashWidth, kSplashHeight, kSplashWidth * 4));

    splash.Stop();
    EXPECT_FALSE(splash.IsStarted());
    EXPECT_FALSE(splash.GetWindow().IsCreated());
    EXPECT_GT(splash.GetAngle(), 0.0);
    // Stopping again does nothing.
    splash.Stop();
}

TEST(SplashWindowGLTest, StopWithoutStartDoesNothing)
{
    CSplashWindow splash;
    splash.Stop();
    EXPECT_FALSE(splash.IsStarted());
}

} // namespace
