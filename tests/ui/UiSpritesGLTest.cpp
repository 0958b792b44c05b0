// Interface parts from the sample data's pictures on OpenGL at 1280 x 720
// and 1920 x 1080: the title logo with its strips, the menu buttons with
// their icons, slice bars, plates, the clock, the tool buttons, the
// confirmation buttons, a run caption and an event picture, each in a cell
// of its own, read back and saved as screenshots.
#include "ui/UiClip.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSprites.h"

#include "support/UiGlPageFixture.h"

#include <gtest/gtest.h>

namespace {

class UiSpritesGLTest : public UiGlPageTest {};

TEST_P(UiSpritesGLTest, PartsDrawCrispFromTheSamplePictures)
{
    for (int n : {151, 152, 154, 21, 23, 24, 25, 29, 72, 84, 130, 156})
        EXPECT_GT(g_UiTextures[n].Width, 0) << g_UiTextures[n].Path;
    const int W = static_cast<int>(m_Width);
    const int H = static_cast<int>(m_Height);
    // The logo's height grows with the page width; the rows below start
    // under its lower strip.
    const float logoScale = 0.5f;
    const float grown = logoScale * (W > 1280 ? static_cast<float>(W) / 1280.0f : 1.0f);
    const float cx = static_cast<float>(W) / 2.0f;
    const float cy = 40.0f + 128.0f * grown;
    const int rows = static_cast<int>(cy + 140.0f * grown) + 20;
    const int gap = (H - rows - 40) / 4;

    BeginPage();
    DrawTitleLogo(cx, cy, logoScale, 0.0f, 1.0f, 0.0f, 255);
    // Row 1: the twelve menu buttons, each with its icon centred on it.
    const int y1 = rows;
    for (int k = 0; k < 12; ++k) {
        const float x = 40.0f + 76.0f * static_cast<float>(k);
        DrawUiPart(21 + k, x, static_cast<float>(y1), 0, 0, 255, 1.0f, 1.0f, 0xFFFFFF, 0);
        DrawUiPart(33 + k, x + 8.0f, static_cast<float>(y1 + 8), 0, 0, 255, 1.0f, 1.0f, 0xFFFFFF, 0);
    }
    // Row 2: the tool buttons.
    const int y2 = y1 + gap;
    for (int k = 0; k < 9; ++k)
        DrawUiPart(79 + k, 40.0f + 60.0f * static_cast<float>(k), static_cast<float>(y2), 0, 0, 255, 1.0f, 1.0f,
                   0xFFFFFF, 0);
    // Row 3: slice bars in both styles, the text plates, the confirmation
    // buttons and the clock.
    const int y3 = y2 + gap;
    DrawThreeSliceBar(kTitleWindow, 40, y3, 40, 200, 40, 17, 0, 255);
    DrawThreeSliceBar(kTitleWindow, 40, y3 + 28, 40, 200, 40, 17, 1, 255);
    DrawUiPart(620, 360.0f, static_cast<float>(y3), 0, 0, 255, 1.0f, 1.0f, 0xFFFFFF, 0);
    DrawUiPart(621, 360.0f, static_cast<float>(y3 + 28), 0, 0, 255, 1.0f, 1.0f, 0xFFFFFF, 0);
    DrawUiPart(629, 640.0f, static_cast<float>(y3), 0, 0, 255, 1.0f, 1.0f, 0xFFFFFF, 0);
    DrawUiPart(461, 920.0f, static_cast<float>(y3), 0, 0, 255, 1.0f, 1.0f, 0xFFFFFF, 0);
    DrawUiPart(464, 1030.0f, static_cast<float>(y3), 0, 0, 255, 1.0f, 1.0f, 0xFFFFFF, 0);
    DrawClockPanel(1180, y3 + 20, 10, 8, 0, 255);
    // Row 4: an event picture and a run caption at half size.
    const int y4 = y3 + gap;
    DrawUiPart(648, 40.0f, static_cast<float>(y4), 0, 0, 255, 1.0f, 1.0f, 0xFFFFFF, 0);
    DrawUiPart(643, 340.0f, static_cast<float>(y4), 0, 0, 255, 0.5f, 0.5f, 0xFFFFFF, 0);
    EXPECT_EQ(GetClipDepth(), 0);
    ASSERT_NO_FATAL_FAILURE(EndPage("ui-parts"));

    // Every cell leaves ink where it was drawn; the far corner stays clear.
    EXPECT_GT(InkIn(static_cast<int>(cx - 200.0f * grown), 40, static_cast<int>(cx + 200.0f * grown),
                    static_cast<int>(cy)),
              1000);
    EXPECT_GT(InkIn(40, y1, 40 + 76 * 12, y1 + 64), 12 * 1500);
    EXPECT_GT(InkIn(40, y2, 40 + 60 * 9, y2 + 48), 9 * 500);
    EXPECT_GT(InkIn(40, y3, 320, y3 + 17), 3000);
    EXPECT_GT(InkIn(40, y3 + 28, 320, y3 + 45), 3000);
    EXPECT_GT(InkIn(1160, y3, 1200, y3 + 40), 400);
    EXPECT_GT(InkIn(40, y4, 296, y4 + 128), 10000);
    EXPECT_EQ(InkIn(W - 30, H - 30, W, H), 0);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, UiSpritesGLTest, kUiGlPageSizes, UiGlPageSizeName);

} // namespace
