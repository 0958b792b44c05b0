// Window 2, the satellite map: its opacities, the camera marker's geometry,
// the lines it draws and the parts it registers for the next frame's hit
// test and the map commands.
#include "ui/windows/game/SatelliteMap.h"

#include "core/GameOptions.h"
#include "math/CameraControl.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "ui/windows/game/MenuBar.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Checks the satellite map at two levels: two tests call the pure calculations for opacities and
// marker geometry with tables of cases, the rest draw the whole window and inspect what it left
// behind. The fixture fixes the camera, the yaw and the see-through option, so the expected pixels
// are constants. Lines are read back from the recorded draw calls, while hit rectangles and the
// map's centre are read from the globals that drawing fills in. A test therefore has to draw first
// and look afterwards.
constexpr float kPi = std::numbers::pi_v<float>;

class SatelliteMapTest : public WindowContentsFixture {
protected:
    // The base fixture runs first, then the globals are saved, and only then overwritten. TearDown
    // goes the other way and calls the base last, so the base's own clean-up has the final word.
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Option1 = g_OptionTable[kOptionSatelliteSeeThrough].flag;
        m_Yaw = g_UiViewYaw;
        m_Sequence = g_SequenceCamera;
        m_Pose = g_SatelliteMapPose;
        m_Control = g_pCameraControl;
        // With no camera control present, the view comes from the fixed values below: distance 320
        // and pitch 0.6, the same as in the "wide" geometry case.
        g_pCameraControl = nullptr;
        g_OptionTable[kOptionSatelliteSeeThrough].flag = 0;
        g_UiViewYaw = 0.0f;
        g_SequenceCamera = CameraPose{};
        g_SequenceCamera.Distance = 320.0f;
        g_SequenceCamera.Pitch = 0.6f;
        g_InGameUi = 1;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kSatelliteWindow).width = 258;
        // Hovering raises the marker's opacity, so a flag left over from elsewhere would change
        // the expected line colours.
        for (UiPart& p : g_UiParts)
            p.Hovered = 0;
    }
    void TearDown() override
    {
        g_OptionTable[kOptionSatelliteSeeThrough].flag = m_Option1;
        g_UiViewYaw = m_Yaw;
        g_SequenceCamera = m_Sequence;
        g_SatelliteMapPose = m_Pose;
        g_pCameraControl = m_Control;
        WindowContentsFixture::TearDown();
    }

    struct Line {
        int X1, Y1, X2, Y2;
        uint32_t Argb;
        // Lets a whole list of lines be compared at once, which checks drawing order as well as
        // positions and colours.
        bool operator==(const Line&) const = default;
    };
    // Rebuilds the drawn lines from the device's records. Only line-list draws with exactly two
    // vertices count, so a batch of several lines in one draw would be left out.
    std::vector<Line> Lines() const
    {
        std::vector<Line> out;
        for (const GfxDrawRecord& d : Draws()) {
            if (d.Call.A != kPrimLineList)
                continue;
            const std::vector<UiSpriteVertex> v = VerticesOf(d);
            if (v.size() != 2)
                continue;
            const auto& c = d.State.PixelConstants[0];
            // The colour is held as floats in the order red, green, blue, alpha. Adding 0.5 rounds
            // to the nearest byte, as plain truncation could turn 204 into 203.
            const auto byte = [](float f) { return static_cast<uint32_t>(f * 255.0f + 0.5f); };
            out.push_back({static_cast<int>(v[0].X), static_cast<int>(v[0].Y), static_cast<int>(v[1].X),
                           static_cast<int>(v[1].Y),
                           byte(c[3]) << 24 | byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2])});
        }
        return out;
    }
    static std::vector<int> Rect(int part)
    {
        const UiPart& p = g_UiParts[part];
        return {p.HitLeft, p.HitTop, p.HitRight, p.HitBottom};
    }

private:
    int8_t m_Option1 = 0;
    float m_Yaw = 0.0f;
    CameraPose m_Sequence;
    UiSatelliteMapPose m_Pose;
    CCameraControl* m_Control = nullptr;
};

TEST_F(SatelliteMapTest, TransparencyOptionLowersTheOpacities)
{
    struct Case {
        int Alpha;
        bool Transparent;
        int Ring, Map, Marks;
    };
    // The opaque map takes 9/10 of the window's opacity, 255 * 9 / 10 = 229. With the option on,
    // the ring takes 7/10 (178) and the marks 8/10 (204), all rounded down.
    const Case cases[] = {
        {255, false, 255, 229, 255},
        {255, true, 178, 137, 204},
        // 54 % of the window's opacity in integer steps.
        {100, true, 70, 54, 80},
        {100, false, 100, 90, 100},
        {0, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const SatelliteAlphas a = ComputeSatelliteAlphas(c.Alpha, c.Transparent);
        EXPECT_EQ(a.Ring, c.Ring) << c.Alpha << " " << c.Transparent;
        EXPECT_EQ(a.Map, c.Map) << c.Alpha << " " << c.Transparent;
        EXPECT_EQ(a.Marks, c.Marks) << c.Alpha << " " << c.Transparent;
    }
}

TEST_F(SatelliteMapTest, MarkerGeometryFollowsTheCameraAndTheScreen)
{
    struct Case {
        const char* Name;
        int TargetX, TargetY;
        float Angle, Distance, Pitch;
        int W, H;
        int TX, TY, A2, B;
    };
    // TX and TY are the target plus the map's corner, 100 + 10 and 100 + 20, before turning. A2 is
    // half the visible width: 16 * 1.2 / 2 = 9.6, cut to 9, or 16 * 0.9 / 2 = 7.2, cut to 7. B is
    // the distance along the ground, 16 * cos(0.6) = 13.2, cut to 13. The half turn gives 2 * 228
    // - 110 = 346 and 456 - 120 = 336. A screen height of 0 must give a width of 0.
    const Case cases[] = {
        // 16 cells away; the view 1.2 times that wide on a 16:9 screen.
        {"wide", 10, 20, 0.0f, 320.0f, 0.6f, 1280, 720, 110, 120, 9, 13},
        // A 4:3 screen sees 0.9 times the distance across.
        {"narrow", 10, 20, 0.0f, 320.0f, 0.6f, 1024, 768, 110, 120, 7, 13},
        // Straight down: the eye stands over the target.
        {"down", 10, 20, 0.0f, 320.0f, 1.5707964f, 1280, 720, 110, 120, 9, 0},
        // A half turn about the centre (228, 228) mirrors the point.
        {"turned", 10, 20, kPi, 320.0f, 0.6f, 1280, 720, 346, 336, 9, 13},
        {"no screen", 10, 20, 0.0f, 320.0f, 0.6f, 1280, 0, 110, 120, 0, 13},
    };
    for (const Case& c : cases) {
        const SatelliteMarker m = ComputeSatelliteMarker(c.TargetX, c.TargetY, 100, 100, 228, 228, c.Angle, c.Distance,
                                                         c.Pitch, c.W, c.H);
        // The turned point goes through sine and cosine, so one pixel of rounding is allowed; A2
        // and B must match exactly.
        EXPECT_NEAR(m.TX, c.TX, 1) << c.Name;
        EXPECT_NEAR(m.TY, c.TY, 1) << c.Name;
        EXPECT_EQ(m.A2, c.A2) << c.Name;
        EXPECT_EQ(m.B, c.B) << c.Name;
    }
}

TEST_F(SatelliteMapTest, DrawsTheCrossHairAndTheViewTriangle)
{
    DrawSatelliteMapWindow(0, 0, 255);
    // At the upper right: x = 1280 - 20 - 275, y = 11 + 75; the target cell
    // (0, 0) at the picture's corner (x + 1, y + 1).
    EXPECT_EQ(g_GameWindows[kSatelliteWindow].x, 985);
    EXPECT_EQ(g_GameWindows[kSatelliteWindow].y, 86);
    // The unhovered marker has 204 of 255. The hair lines take 9/10 of that (183), and the softer
    // lines and the black shadow take half (102).
    const uint32_t hair = 183u << 24 | 0xCCFFFF, half = 102u << 24 | 0xCCFFFF, full = 204u << 24 | 0xCCFFFF;
    const uint32_t shadow = 102u << 24;
    // The hair lines leave a gap around the target (986, 87). The triangle's tip is the eye, 13 px
    // below at (986, 100), and its base runs about 9 px to either side of the target. Both slanted
    // sides are drawn as shadow, half and full, in that order.
    const std::vector<Line> expected = {
        {986, 64, 986, 84, hair},    {986, 104, 986, 364, hair}, {965, 87, 977, 87, hair},
        {996, 87, 1265, 87, hair},   {977, 88, 986, 101, shadow}, {978, 87, 987, 100, half},
        {977, 87, 986, 100, full},   {996, 88, 986, 101, shadow}, {995, 87, 985, 100, half},
        {996, 87, 986, 100, full},
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(SatelliteMapTest, MarkerOpacityByOptionHoverAndBlocking)
{
    struct Case {
        bool Transparent, Hovered, Blocked;
        uint32_t HairAlpha, FullAlpha;
    };
    // Without hovering the marker has 8/10 of the opacity, with it the full value. The see-through
    // option scales by 7/10 first: 255 gives 178, and 178 * 8 / 10 = 142. Blocking turns 255 into
    // 153, and its hair lines into 153 * 9 / 10 = 137.
    const Case cases[] = {
        {false, false, false, 183, 204},
        {false, true, false, 229, 255},
        {true, false, false, 127, 142},
        {true, true, false, 160, 178},
        // Dimmed to 6/10 while a modal window (the file menu) is open.
        {false, true, true, 137, 153},
    };
    for (const Case& c : cases) {
        g_OptionTable[kOptionSatelliteSeeThrough].flag = c.Transparent ? 1 : 0;
        g_UiParts[71].Hovered = c.Hovered ? 1 : 0;
        g_GameWindows[kFileMenuWindow].open = c.Blocked ? 1 : 0;
        // Without this the records of the previous case would come first, and lines[0] and
        // lines[6] would be read from them.
        g_pD3DDevice->ClearCallLog();
        DrawSatelliteMapWindow(0, 0, 255);
        const std::vector<Line> lines = Lines();
        // Index 0 is the first hair line and index 6 the first full-strength side of the triangle,
        // so at least seven lines must exist before they are read.
        ASSERT_GE(lines.size(), 7u);
        EXPECT_EQ(lines[0].Argb >> 24, c.HairAlpha) << c.Transparent << c.Hovered << c.Blocked;
        EXPECT_EQ(lines[6].Argb >> 24, c.FullAlpha) << c.Transparent << c.Hovered << c.Blocked;
        // The parts are still registered, but not enabled while blocked.
        EXPECT_EQ(g_UiParts[73].HitEnabled, c.Blocked ? 0 : 1);
    }
}

TEST_F(SatelliteMapTest, RegistersTheTurnedMapAndItsFourHandles)
{
    g_UiViewYaw = 0.25f;
    DrawSatelliteMapWindow(0, 0, 255);
    // The centre for the hit test and the commands: x - 31 + 160, y - 33 +
    // 160, turned back by the view's yaw.
    EXPECT_FLOAT_EQ(g_SatelliteMapPose.CenterX, 1114.0f);
    EXPECT_FLOAT_EQ(g_SatelliteMapPose.CenterY, 213.0f);
    EXPECT_FLOAT_EQ(g_SatelliteMapPose.Angle, 0.25f);
    // The rectangle is 369 px wide and high and lies around the centre (1114, 213) to within a
    // pixel.
    EXPECT_EQ(Rect(71), (std::vector<int>{929, 28, 1298, 397}));
    EXPECT_EQ(g_UiParts[71].HitEnabled, 1);

    // Unturned, the handles sit above, left of, below and right of the map.
    g_UiViewYaw = 0.0f;
    // Drawing again replaces the rectangles registered at yaw 0.25, so the handles below are those
    // of the unturned map.
    DrawSatelliteMapWindow(0, 0, 255);
    struct Case {
        int Part;
        int X, Y; // the handle's centre
    };
    // The handles lie about 137 px from the centre (1114, 213): 213 - 137 = 76 for the upper one
    // and 1114 + 137 = 1251 for the right one.
    for (const Case& c : {Case{73, 1115, 76}, {74, 977, 212}, {75, 1113, 350}, {76, 1251, 214}}) {
        const std::vector<int> r = Rect(c.Part);
        EXPECT_NEAR(r[0] + 12, c.X, 1) << c.Part;
        EXPECT_NEAR(r[1] + 12, c.Y, 1) << c.Part;
        EXPECT_EQ(r[2] - r[0], 23) << c.Part;
        EXPECT_EQ(r[3] - r[1], 23) << c.Part;
    }
}

} // namespace
