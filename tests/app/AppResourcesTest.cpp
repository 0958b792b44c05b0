/*
 * Tests the resources built into the program: strings, the splash bitmaps, the icon and the
 * startup logo. Bitmaps are loaded as bytes and decoded by CDib, whose pixels are then checked
 * against what the splash window relies on; pictures are made twice to show that they come out the
 * same.
 */
#include "app/AppResources.h"

#include "Common/Dib32.h"
#include "app/SplashSpinner.h"

#include <gtest/gtest.h>

namespace {

TEST(AppResourcesTest, StringsOfTheProgram)
{
    EXPECT_EQ(LoadResourceString(kIdsAppTitle), "Dovrin");
    EXPECT_EQ(LoadResourceString(kIdpOleInitFailed),
              "OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを確認してください。");
    // An unknown id gives an empty string and no error.
    EXPECT_EQ(LoadResourceString(12345), "");
}

TEST(AppResourcesTest, SplashBitmapsLoadAsTheSplashWindowNeedsThem)
{
    CDib background, spinner;
    const std::vector<uint8_t> b = LoadBitmapResource(kIdbSplash);
    const std::vector<uint8_t> s = LoadBitmapResource(kIdbSplashSpinner);
    // ASSERT, because the pixel checks below read rows of these bitmaps and need them decoded.
    ASSERT_TRUE(background.CopyFrom24(b.data(), b.size()));
    ASSERT_TRUE(spinner.CopyFrom24(s.data(), s.size()));
    EXPECT_EQ(background.GetWidth(), kSplashWidth);
    EXPECT_EQ(background.GetHeight(), kSplashHeight);
    EXPECT_EQ(spinner.GetWidth(), kSpinnerSize);
    EXPECT_EQ(spinner.GetHeight(), kSpinnerSize);
    EXPECT_TRUE(LoadBitmapResource(999).empty());

    // The spinner is grey: its blue channel carries the coverage; black
    // around and inside the ring, bright on the dots.
    int covered = 0;
    for (int32_t y = 0; y < kSpinnerSize; ++y) {
        const uint8_t* row = spinner.GetRow(y);
        for (int32_t x = 0; x < kSpinnerSize; ++x) {
            EXPECT_EQ(row[4 * x], row[4 * x + 1]);
            EXPECT_EQ(row[4 * x], row[4 * x + 2]);
            // Each pixel takes 4 bytes, blue first, then green and red. With all three equal,
            // counting the blue ones that are not 0 counts the pixels the spinner covers.
            covered += row[4 * x] != 0;
        }
    }
    EXPECT_GT(covered, 50);
    EXPECT_EQ(spinner.GetRow(16)[4 * 16], 0); // the middle
    EXPECT_EQ(spinner.GetRow(0)[0], 0);       // a corner

    // The spinner's square of the background is plain, so the spinner shows.
    const uint8_t* top = background.GetRow(kSpinnerTop);
    const uint8_t* bottom = background.GetRow(kSpinnerTop + kSpinnerSize - 1);
    // The bottom row is checked across the spinner's whole width: red and green together must stay
    // below 255.
    for (int32_t x = kSpinnerLeft; x < kSpinnerLeft + kSpinnerSize; ++x)
        EXPECT_LT(bottom[4 * x + 2] + bottom[4 * x + 1], 255) << x;
    EXPECT_LT(top[4 * kSpinnerLeft + 2], 64);
}

TEST(AppResourcesTest, PicturesAreTheSameEveryTime)
{
    // Each side is drawn afresh, so anything random or left over from an earlier call would show
    // as a difference.
    EXPECT_EQ(DrawStartupLogo(kStartupLogoHeight).Argb, DrawStartupLogo(kStartupLogoHeight).Argb);
    EXPECT_EQ(LoadBitmapResource(kIdbSplashSpinner), LoadBitmapResource(kIdbSplashSpinner));
    const StartupPicture icon = LoadIconResource(kIdrMainFrame);
    EXPECT_EQ(icon.Width, kStartupIconSize);
    // One 32-bit value per pixel, with the alpha in the top 8 bits, hence the shifts by 24 below.
    EXPECT_EQ(icon.Argb.size(), size_t(kStartupIconSize * kStartupIconSize));
    // The logo's corners are transparent, its middle opaque.
    const StartupPicture logo = DrawStartupLogo(kStartupLogoHeight);
    EXPECT_EQ(logo.Argb[0] >> 24, 0u);
    // Row 70, column 256: the row times the width, plus the column.
    EXPECT_EQ(logo.Argb[size_t(70) * kStartupLogoWidth + 256] >> 24, 0xFFu);
}

} // namespace
