/*
 * Checks the settings program's drawn pictures and its control table without opening a window. The
 * pictures are examined as raw RGBA bytes for size, opacity and repeatability. The table is walked
 * once for unique ids and bounds, then searched for the order of a group box and its title.
 */
#include "configtool/DovrinConfigArt.h"
#include "configtool/DovrinConfigLayout.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Pixels lie row by row, four bytes each with alpha last: in a 16-wide image, (8, 8) is at (8 * 16
// + 8) * 4 + 3 = 547. The point must lie inside the image.
uint8_t AlphaAt(const ArtImage& image, int x, int y)
{
    return image.Rgba[(static_cast<size_t>(y) * image.Width + x) * 4 + 3];
}

TEST(DovrinConfigArtTest, IconIsATileWithTransparentCorners)
{
    for (int size : {16, 32, 48}) {
        const ArtImage icon = DrawConfigIcon(size);
        ASSERT_EQ(icon.Width, size);
        ASSERT_EQ(icon.Height, size);
        ASSERT_EQ(icon.Rgba.size(), static_cast<size_t>(size * size * 4));
        EXPECT_EQ(AlphaAt(icon, 0, 0), 0) << size;
        EXPECT_EQ(AlphaAt(icon, size - 1, size - 1), 0) << size;
        EXPECT_EQ(AlphaAt(icon, size / 2, size / 2), 255) << size;
    }
}

TEST(DovrinConfigArtTest, BannerIsOpaqueDetailedAndTheSameEveryTime)
{
    const ArtImage banner = DrawConfigBanner(kConfigBannerWidth, kConfigBannerHeight);
    ASSERT_EQ(banner.Width, kConfigBannerWidth);
    ASSERT_EQ(banner.Height, kConfigBannerHeight);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < banner.Rgba.size(); i += 4) {
        ASSERT_EQ(banner.Rgba[i + 3], 255) << "pixel " << i / 4;
        // Packs red, green and blue into one number, so the set's size is the count of distinct
        // colours.
        colours.insert(banner.Rgba[i] << 16 | banner.Rgba[i + 1] << 8 | banner.Rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 500u) << "a picture, not a fill";
    // A second drawing must match byte for byte, so nothing random may enter the picture.
    EXPECT_EQ(DrawConfigBanner(kConfigBannerWidth, kConfigBannerHeight).Rgba, banner.Rgba);

    const ArtImage scaled = DrawConfigBanner(483, 138);
    EXPECT_EQ(scaled.Width, 483);
    EXPECT_EQ(scaled.Rgba.size(), 483u * 138u * 4u);
}

TEST(DovrinConfigLayoutTest, ControlsHaveUniqueIdsAndStayInTheirArea)
{
    std::set<int> ids;
    for (const DovrinConfigControl& c : DovrinConfigControls()) {
        EXPECT_TRUE(ids.insert(c.Id).second) << "id " << c.Id << " twice";
        // Compares addresses: the lookup must return the table's own entry, not a copy. The order
        // check at the end relies on this.
        EXPECT_EQ(FindDovrinConfigControl(c.Id), &c);
        if (c.Page == DovrinConfigPage::Dialog) {
            EXPECT_LE(c.X + c.Width, kDovrinConfigClientWidth) << c.Id;
            EXPECT_LE(c.Y + c.Height, kDovrinConfigClientHeight) << c.Id;
        } else {
            EXPECT_GE(c.X, kDovrinConfigPageX) << c.Id;
            EXPECT_GE(c.Y, kDovrinConfigPageY) << c.Id;
            EXPECT_LE(c.X + c.Width, kDovrinConfigPageX + kDovrinConfigPageWidth) << c.Id;
            EXPECT_LE(c.Y + c.Height, kDovrinConfigPageY + kDovrinConfigPageHeight) << c.Id;
        }
    }
    // Adding or removing a control means changing this count.
    EXPECT_EQ(ids.size(), 32u);
    // A group box's title is made before the box.
    const DovrinConfigControl* group = FindDovrinConfigControl(kIdScreenGroup);
    ASSERT_NE(group, nullptr);
    // Entries are created in table order, so a lower address means made earlier.
    EXPECT_LT(FindDovrinConfigControl(group->LabelControl), group);
}

} // namespace
