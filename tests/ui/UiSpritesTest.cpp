// Interface parts drawn through the recording device: placement, mirroring,
// hit registration, the lazy texture load, hover zoom, the pulse, the
// composite sprites and the clock panel.
#include "math/ScalarMath.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSprites.h"

#include "UiSpritesFixture.h"
#include "core/GameWindowIds.h"

#include <cmath>

namespace {

constexpr int kTestPart = 300;
constexpr int kPlateEntry = 21; // cmd1.tga

class UiSpritesTest : public UiSpritesFixture {};

TEST_F(UiSpritesTest, APartIsDrawnAtItsPlaceAndRegistersItsRectangle)
{
    AddPicture("cmd1.tga", 64, 16);
    SetPart(kTestPart, kUiPartClickable, kPlateEntry, 64, 17);
    g_UiDrawOffsetX = 3;
    g_UiDrawOffsetY = 4;
    DrawUiPart(kTestPart, 10.0f, 20.0f, 5, 0, 128, 1.0f, 1.0f, 0x123456, 1);
    ASSERT_EQ(Draws().size(), 1u);
    const auto b = BoundsOf(Draws()[0]);
    EXPECT_FLOAT_EQ(b[0], 18.0f);
    EXPECT_FLOAT_EQ(b[1], 24.0f);
    EXPECT_FLOAT_EQ(b[2], 82.0f); // the texture's own size is drawn
    EXPECT_FLOAT_EQ(b[3], 40.0f);
    const UiPart& p = g_UiParts[kTestPart];
    EXPECT_EQ(p.HitLeft, 18); // the part's size is registered
    EXPECT_EQ(p.HitTop, 24);
    EXPECT_EQ(p.HitRight, 81);
    EXPECT_EQ(p.HitBottom, 40);
    EXPECT_EQ(p.HitEnabled, 1);
    // Clamp addressing on stage 0 for the sprite.
    EXPECT_EQ(Draws()[0].State.SamplerStates[0][kSampAddressU], kAddressClamp);
    EXPECT_EQ(Draws()[0].State.SamplerStates[0][kSampAddressV], kAddressClamp);
}

TEST_F(UiSpritesTest, NegativeScalesMirrorInPlaceWithAPositiveHitRectangle)
{
    AddPicture("cmd1.tga", 64, 16);
    SetPart(kTestPart, kUiPartClickable, kPlateEntry, 64, 16);
    DrawUiPart(kTestPart, 100.0f, 50.0f, 0, 0, 255, 1.0f, 1.0f, 0xFFFFFF, 1);
    DrawUiPart(kTestPart, 100.0f, 50.0f, 0, 0, 255, -1.0f, 1.0f, 0xFFFFFF, 1);
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(BoundsOf(Draws()[0]), BoundsOf(Draws()[1]));
    const auto plain = VerticesOf(Draws()[0]);
    const auto mirrored = VerticesOf(Draws()[1]);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(mirrored[0].U, 1.0f - plain[0].U);
    EXPECT_EQ(mirrored[0].V, plain[0].V);
    EXPECT_EQ(g_UiParts[kTestPart].HitRight - g_UiParts[kTestPart].HitLeft + 1, 64);
}

TEST_F(UiSpritesTest, WhichPartsDrawTheirPicture)
{
    AddPicture("ck_am.tga", 16, 16);
    AddPicture("cmd1.tga", 64, 16);
    struct Case {
        uint8_t Kind;
        int Texture;
        size_t Draws;
        bool Registered;
    };
    const Case cases[] = {
        {kUiPartClickable, 0, 0, true},        // a hit area without a picture
        {kUiPartClickable, 1, 0, true},
        {kUiPartArea, 0, 0, true},
        {kUiPartDrawn, 1, 1, false},           // decorations always draw
        {kUiPartClickable, kPlateEntry, 1, true},
        {kUiPartClickable, 29, 0, true},       // clock.tga is not in the package
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.Kind) << " texture " << c.Texture);
        g_pD3DDevice->ClearCallLog();
        UiPart& p = SetPart(kTestPart, c.Kind, c.Texture, 20, 10);
        DrawUiPart(kTestPart, 5.0f, 6.0f, 0, 0, 255, 1.0f, 1.0f, 0xFFFFFF, 1);
        EXPECT_EQ(Draws().size(), c.Draws);
        EXPECT_EQ(p.HitEnabled == 1 && p.HitLeft == 5 && p.HitBottom == 15, c.Registered);
    }
    // Out-of-range part ids draw and register nothing.
    g_pD3DDevice->ClearCallLog();
    DrawUiPart(-1, 0, 0, 0, 0, 255, 1, 1, 0, 1);
    DrawUiPart(kUiPartCount, 0, 0, 0, 0, 255, 1, 1, 0, 1);
    DrawWindowPart(kTestPart, kGameWindowCount, 0, 0, 255, 1, 1);
    EXPECT_TRUE(Draws().empty());
}

TEST_F(UiSpritesTest, TexturesLoadOnFirstUseAndAMissingOneDrawsNothing)
{
    SetPart(kTestPart, kUiPartClickable, kPlateEntry, 64, 16);
    DrawUiPart(kTestPart, 0, 0, 0, 0, 255, 1, 1, 0xFFFFFF, 0);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(g_UiTextures[kPlateEntry].Width, 0);
    EXPECT_EQ(GetUiTexture(kPlateEntry), nullptr);

    // Once the package holds it, the next draw loads it; later draws use the
    // stored size without asking again.
    AddPicture("cmd1.tga", 64, 16);
    ClearLookups();
    DrawUiPart(kTestPart, 0, 0, 0, 0, 255, 1, 1, 0xFFFFFF, 0);
    DrawUiPart(kTestPart, 0, 0, 0, 0, 255, 1, 1, 0xFFFFFF, 0);
    EXPECT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Lookups(), std::vector<std::string>{"cmd1.tga"});
    EXPECT_EQ(g_UiTextures[kPlateEntry].Width, 64);
    EXPECT_EQ(g_UiTextures[kPlateEntry].Height, 16);
}

// The drawn width over the part's width: the zoom factor of a frame.
float DrawnZoom(const GfxDrawRecord& draw)
{
    const auto b = UiSpritesFixture::BoundsOf(draw);
    return (b[2] - b[0]) / 100.0f;
}

TEST_F(UiSpritesTest, HoverZoomPulsesOnlyAtFullAlpha)
{
    AddPicture("cmd1.tga", 100, 20);
    UiPart& p = SetPart(kTestPart, kUiPartClickable, kPlateEntry, 100, 20);
    p.HoverZoom = 1;
    g_FrameDeltaMs = 16;

    // Below full alpha the part never zooms, hovered or not.
    p.Hovered = 1;
    for (int frame = 0; frame < 50; ++frame)
        DrawUiPart(kTestPart, 200, 200, 0, 0, 254, 1, 1, 0xFFFFFF, 0);
    EXPECT_EQ(p.HoverZoomAmount, 0.0f);
    EXPECT_EQ(p.HoverZoomState, 0);

    // Under the pointer at full alpha: between 1.0 and 1.12, both reached,
    // and growing again after it shrank back.
    g_pD3DDevice->ClearCallLog();
    float low = 2.0f, high = 0.0f;
    int grows = 0;
    int previousState = p.HoverZoomState;
    for (int frame = 0; frame < 600; ++frame) {
        DrawUiPart(kTestPart, 200, 200, 0, 0, 255, 1, 1, 0xFFFFFF, 0);
        const float zoom = DrawnZoom(Draws().back());
        low = std::min(low, zoom);
        high = std::max(high, zoom);
        if (p.HoverZoomState == 1 && previousState != 1)
            ++grows;
        previousState = p.HoverZoomState;
    }
    EXPECT_NEAR(low, 1.0f, 0.011f);
    EXPECT_NEAR(high, 1.12f, 0.011f);
    EXPECT_LE(high, 1.12f + 1e-4f);
    EXPECT_GE(grows, 2);

    // Left alone it shrinks back to 1.0 and stays there.
    p.Hovered = 0;
    for (int frame = 0; frame < 600; ++frame)
        DrawUiPart(kTestPart, 200, 200, 0, 0, 255, 1, 1, 0xFFFFFF, 0);
    EXPECT_LE(p.HoverZoomAmount, 0.0f);
    EXPECT_NEAR(DrawnZoom(Draws().back()), 1.0f, 1e-4f);
}

TEST_F(UiSpritesTest, PulseAlphaIsBrightestRightAfterAnInput)
{
    ResetPulsePhase();
    g_GameClock.RealTimeMs = 12345;
    g_UiCommand = 151;
    EXPECT_EQ(GetPulseAlpha(), 255);
    g_UiCommand = 0;
    struct Step {
        int64_t Later;
        int Alpha;
    };
    const Step steps[] = {{0, 255}, {200, 230}, {400, 30}, {600, 230}, {800, 255}, {1200, 30}};
    for (const Step& s : steps) {
        g_GameClock.RealTimeMs = 12345 + s.Later;
        EXPECT_EQ(GetPulseAlpha(), s.Alpha) << s.Later << " ms later";
    }
    // A wheel step restarts the wave as a command does.
    g_GameClock.RealTimeMs = 50000;
    g_WheelCode = kUiWheelDown;
    EXPECT_EQ(GetPulseAlpha(), 255);
    g_WheelCode = 0;
    g_GameClock.RealTimeMs = 50400;
    EXPECT_EQ(GetPulseAlpha(), 30);
}

TEST_F(UiSpritesTest, TitleLogoScalesWithScreensWiderThan1280)
{
    AddPicture("DK_TTL.tga", 1024, 256);
    AddPicture("DK_BAR_B.tga", 1024, 64);
    AddPicture("DK_SIM.tga", 1024, 64);
    SetPart(638, kUiPartDrawn, 151, 1024, 256, 9);
    SetPart(639, kUiPartDrawn, 152, 1024, 64, 9);
    SetPart(641, kUiPartDrawn, 154, 1024, 64, 9);
    struct Case {
        int Width;
        float Scale;
    };
    for (const Case c : {Case{1280, 1.0f}, Case{1024, 1.0f}, Case{1920, 1.5f}}) {
        g_UiScreenWidth = c.Width;
        g_pD3DDevice->ClearCallLog();
        DrawTitleLogo(640.0f, 300.0f, 1.0f, 0.0f, 2.0f, 10.0f, 200);
        ASSERT_EQ(Draws().size(), 3u);
        const auto strip = BoundsOf(Draws()[0]);
        const auto logo = BoundsOf(Draws()[1]);
        EXPECT_NEAR(logo[2] - logo[0], 1024.0f * c.Scale, 0.01f) << c.Width;
        EXPECT_NEAR(strip[2] - strip[0], 2048.0f * c.Scale, 0.01f) << c.Width; // stretched in x only
        EXPECT_NEAR(strip[3] - strip[1], 64.0f * c.Scale, 0.01f) << c.Width;
        // Scaled about (centre x, centre y - 20).
        EXPECT_NEAR(logo[0], 640.0f - 512.0f * c.Scale, 0.01f);
        EXPECT_NEAR(logo[1], 280.0f - 108.0f * c.Scale, 0.01f);
        // Smooth filtering for the draw, point filtering afterwards.
        EXPECT_EQ(Draws()[1].State.SamplerStates[0][kSampMinFilter], kFilterLinear);
        EXPECT_EQ(g_pD3DDevice->State().SamplerStates[0][kSampMinFilter], kFilterPoint);
    }
}

TEST_F(UiSpritesTest, ThreeSliceBarSkipsEmptySlices)
{
    AddPicture("cmd_2l.tga", 64, 17);
    AddPicture("cmd_2c.tga", 16, 17);
    AddPicture("cmd_2r.tga", 64, 17);
    for (int i = 0; i < 3; ++i)
        SetPart(632 + i, kUiPartDrawn, 23 + i, i == 1 ? 16 : 64, 17, 9);
    g_GameWindows[kTitleWindow].x = 100;
    g_GameWindows[kTitleWindow].y = 200;
    DrawThreeSliceBar(kTitleWindow, 10, 5, 32, 80, 30, 34, 0, 255);
    ASSERT_EQ(Draws().size(), 3u);
    const auto left = BoundsOf(Draws()[0]);
    const auto middle = BoundsOf(Draws()[1]);
    const auto right = BoundsOf(Draws()[2]);
    EXPECT_FLOAT_EQ(left[0], 110.0f);
    EXPECT_FLOAT_EQ(left[2], 142.0f);
    EXPECT_FLOAT_EQ(left[3] - left[1], 34.0f);
    EXPECT_FLOAT_EQ(middle[0], 142.0f);
    EXPECT_FLOAT_EQ(middle[2], 222.0f);
    EXPECT_FLOAT_EQ(right[0], 222.0f);
    EXPECT_FLOAT_EQ(right[2], 254.0f); // (30 + 2) / 64 of the cap

    g_pD3DDevice->ClearCallLog();
    DrawThreeSliceBarPlain(kTitleWindow, 10, 5, 0, 80, -4, 0, 255);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_FLOAT_EQ(BoundsOf(Draws()[0])[3] - BoundsOf(Draws()[0])[1], 17.0f); // height 0 counts as 17
    g_pD3DDevice->ClearCallLog();
    DrawThreeSliceBar(kTitleWindow, 10, 5, 32, 80, 30, 17, 2, 255); // no such style
    EXPECT_TRUE(Draws().empty());
}

TEST_F(UiSpritesTest, ClockPanelHandsAtHalfPastThree)
{
    AddPicture("clock.tga", 40, 40);
    SetPart(6, kUiPartClickable, 29, 40, 40, 1);
    SetPart(7, kUiPartDrawn, 30, 40, 40, 1);
    g_TimeSpeed.PauseFlags[kPauseFlagWindows] = 0;
    DrawClockPanel(100, 100, 15, 30, 0, 255);
    // The dial, then the shadow and the hand for hours and for minutes.
    ASSERT_EQ(Draws().size(), 5u);
    EXPECT_EQ(g_UiParts[6].HitEnabled, 0);
    EXPECT_FLOAT_EQ(BoundsOf(Draws()[0])[0], 80.0f);
    // Hour mark 17 (sin 102 deg, -cos 102 deg): tail (98, 100), tip
    // (111, 102).
    const auto hour = VerticesOf(Draws()[2]);
    ASSERT_EQ(hour.size(), 2u);
    EXPECT_FLOAT_EQ(hour[1].X - hour[0].X, 13.0f);
    EXPECT_FLOAT_EQ(hour[1].Y - hour[0].Y, 2.0f);
    // The minute hand points straight down: from (100, 97) to (100, 115).
    const auto minute = VerticesOf(Draws()[4]);
    ASSERT_EQ(minute.size(), 2u);
    EXPECT_FLOAT_EQ(minute[0].X, minute[1].X);
    EXPECT_FLOAT_EQ(minute[1].Y - minute[0].Y, 18.0f);
    EXPECT_NEAR(GetClockDirectionX(17), std::sin(102.0 * 3.14159265358979 / 180.0), 1e-6);
    EXPECT_NEAR(GetClockDirectionY(30), 1.0f, 1e-6f);

    // Hovered: the highlight at a fifth of the alpha.
    g_UiParts[6].Hovered = 1;
    AddPicture("clock_light.tga", 40, 40);
    g_pD3DDevice->ClearCallLog();
    DrawClockPanel(100, 100, 3, 30, 1, 255);
    EXPECT_EQ(Draws().size(), 6u);
    EXPECT_EQ(g_UiParts[6].HitEnabled, 1);
}

TEST_F(UiSpritesTest, RectanglesInAnyCornerOrderFillTheSamePixels)
{
    g_UiDrawOffsetX = 10;
    g_UiDrawOffsetY = 20;
    FillUiRect(5.7f, 6.2f, 30.0f, 40.0f, 0x112233, 200);
    FillUiRect(30.0f, 40.0f, 5.7f, 6.2f, 0x112233, 200);
    FillUiRectInt(30, 6, 5, 40, 0x112233, 200);
    ASSERT_EQ(Draws().size(), 3u);
    for (const GfxDrawRecord& draw : Draws()) {
        const auto b = BoundsOf(draw);
        EXPECT_FLOAT_EQ(b[0], 15.0f);
        EXPECT_FLOAT_EQ(b[1], 26.0f);
        EXPECT_FLOAT_EQ(b[2], 41.0f); // inclusive corners
        EXPECT_FLOAT_EQ(b[3], 61.0f);
    }
    EXPECT_EQ(MakeUiColour(0xABCDEF, 300), 0xFFABCDEFu);
    EXPECT_EQ(MakeUiColour(0x12ABCDEF, 128), 0x80ABCDEFu);
}

TEST(UiGeometryTest, DirectionsAndRotations)
{
    struct Case {
        float X1, Y1, X2, Y2, Angle;
    };
    const Case cases[] = {
        {0, 0, 1, 0, kPi},          // the vector from the second point to the first
        {1, 0, 0, 0, 0.0f},
        {0, 0, 0, 1, kPi / 2 + kPi}, // dx = 0 counts as positive
        {0, 1, 0, 0, -kPi / 2 + kPi},
        {0, 0, -1, -1, kPi / 4},
        {2, 2, 2, 2, kPi},          // equal points: no NaN
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GetDirectionAngle2D(c.X1, c.Y1, c.X2, c.Y2), c.Angle, 1e-5f)
            << c.X1 << "," << c.Y1 << " " << c.X2 << "," << c.Y2;
    float x = 0, y = 0;
    RotatePoint2D(10, 10, kPi / 2, 20, 10, &x, &y);
    EXPECT_NEAR(x, 10.0f, 1e-4f);
    EXPECT_NEAR(y, 20.0f, 1e-4f);
}

} // namespace
