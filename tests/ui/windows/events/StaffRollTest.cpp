// The staff roll of window 56: where it stands over its 88.3 seconds, on
// ordinary and wide screens, and how its pieces are placed when drawn.
#include "ui/windows/events/StaffRoll.h"

#include "ui/UiSpritesFixture.h"

#include <gtest/gtest.h>

TEST(StaffRollPlace, RisesFromTheBottomEdgeToAboveTheTopIn88Seconds)
{
    struct Case {
        int64_t T;
        int W, H;
        bool Shown;
        float Y;
        float X;
        float Scale;
    } const cases[] = {
        {14'899, 1280, 720, false, 720.0f, 168.0f, 1.0f},
        {14'900, 1280, 720, false, 720.0f, 168.0f, 1.0f}, // at the bottom edge, not yet in
        {15'783, 1280, 720, true, 720.0f - 0.01f * 3544.0f, 168.0f, 1.0f},
        {59'050, 1280, 720, true, 720.0f - 0.5f * 3544.0f, 168.0f, 1.0f},
        {103'200, 1280, 720, true, -2824.0f, 168.0f, 1.0f}, // the closing line leaves the top
        {109'100, 1280, 720, true, -2824.0f, 168.0f, 1.0f}, // and stays there
        {109'101, 1280, 720, false, 720.0f, 168.0f, 1.0f},
        {59'050, 1920, 1080, true, 1080.0f - 0.5f * (4236.0f + 1080.0f), 252.0f, 1.5f},
        {59'050, 1024, 768, true, 768.0f - 0.5f * (2824.0f + 768.0f), 40.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const StaffRollPlace roll = StaffRollAt(c.T, c.W, c.H);
        EXPECT_EQ(roll.Shown, c.Shown) << c.T << " on " << c.W;
        EXPECT_NEAR(roll.Scale, c.Scale, 1e-5f) << c.T << " on " << c.W;
        EXPECT_NEAR(roll.Length, 2824.0f * c.Scale, 1e-2f) << c.T << " on " << c.W;
        EXPECT_NEAR(roll.X, c.X, 1e-3f) << c.T << " on " << c.W;
        if (c.Shown) {
            EXPECT_NEAR(roll.Y, c.Y, 0.05f) << c.T << " on " << c.W;
        }
    }
}

class StaffRollDrawTest : public UiSpritesFixture {};

// The picture below the names is scaled with them about the names' top left
// corner; nothing is drawn outside the roll's time.
TEST_F(StaffRollDrawTest, PicturesScaleAboutTheTopOfTheNames)
{
    AddPicture("DK_TTL.tga", 1024, 256);
    AddPicture("DK_BAR_B.tga", 1024, 64);
    SetPart(667, kUiPartDrawn, 151, 1024, 256, 56);
    SetPart(668, kUiPartDrawn, 152, 1024, 64, 56);
    g_UiScreenWidth = 1920;
    g_UiScreenHeight = 1080;
    DrawStaffRoll(59'050, 255);
    ASSERT_GE(Draws().size(), 2u);
    const auto names = BoundsOf(Draws()[0]);
    const auto below = BoundsOf(Draws()[1]);
    const float y = 1080.0f - 0.5f * (4236.0f + 1080.0f);
    EXPECT_NEAR(names[0], 252.0f, 1.0f);
    EXPECT_NEAR(names[1], y, 1.0f);
    EXPECT_NEAR(names[2] - names[0], 1536.0f, 1.0f);
    EXPECT_NEAR(below[0], 252.0f, 1.0f);
    EXPECT_NEAR(below[1], y + 1755.0f * 1.5f, 2.0f);

    g_pD3DDevice->ClearCallLog();
    DrawStaffRoll(14'000, 255);
    DrawStaffRoll(109'101, 255);
    EXPECT_TRUE(Draws().empty());
}
