#include "app/WindowFit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    int32_t Width, Height;
    uint32_t BackBufferWidth, BackBufferHeight;
    int32_t ExpectedWidth, ExpectedHeight;
};

TEST(WindowFitTest, ClientStaysWithinTheMinimumTheAspectAndTheBackBuffer)
{
    const FitCase cases[] = {
        // Dragged too small: back to the minimum.
        {800, 600, 1920, 1080, 1024, 720},
        {1000, 700, 1920, 1080, 1024, 720},
        // Too wide: cut to 16:9 of the height.
        {2400, 900, 2560, 1440, 1600, 900},
        {1300, 720, 1920, 1080, 1280, 720},
        // ... or to the back buffer when that is narrower.
        {2400, 900, 1440, 900, 1440, 900},
        // Taller than the back buffer: cut to it, the width follows the
        // height before the cut.
        {1280, 1200, 1920, 1080, 1280, 1080},
        // Already inside every limit.
        {1280, 720, 1920, 1080, 1280, 720},
        {1024, 768, 1024, 768, 1024, 768},
        // A back buffer below the minimum wins over it.
        {1280, 720, 1024, 768, 1024, 720},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height << " on " << c.BackBufferWidth << " x "
                                        << c.BackBufferHeight);
        const ClientSize fitted = FitClientSize(c.Width, c.Height, c.BackBufferWidth, c.BackBufferHeight);
        EXPECT_EQ(fitted.Width, c.ExpectedWidth);
        EXPECT_EQ(fitted.Height, c.ExpectedHeight);
    }
}

TEST(WindowFitTest, SixteenToNineIsTruncated)
{
    // 721 x 16/9 = 1281.78: the width may be 1281, not 1282.
    EXPECT_EQ(FitClientSize(1400, 721, 4096, 4096).Width, 1281);
    EXPECT_EQ(FitClientSize(1281, 721, 4096, 4096).Width, 1281);
}

} // namespace
