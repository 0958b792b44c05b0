// Window 3, the camera grip: its read-outs' texts, its place in the menu
// bar and the dials it registers for the next frame's hit test.
#include "ui/windows/game/CameraGrip.h"

#include "core/GameOptions.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "ui/windows/game/MenuBar.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

class CameraGripTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Wide = g_OptionTable[kOptionWideMargin].flag;
        m_Rate = g_OptionTable[kOptionGripFrameRate].flag;
        m_Yaw = g_UiViewYaw;
        m_Pitch = g_UiViewPitch;
        m_Sequence = g_SequenceCamera;
        m_Left = g_MenuBarLeftEnd;
        m_Right = g_MenuBarRightStart;
        m_CentreX = g_GripCentreX;
        m_CentreY = g_GripCentreY;
        g_OptionTable[kOptionWideMargin].flag = 0;
        g_OptionTable[kOptionGripFrameRate].flag = 0;
        g_UiViewYaw = 0.0f;
        g_UiViewPitch = 0.0f;
        g_SequenceCamera = CameraPose{};
        g_SequenceCamera.Distance = 240.0f;
        g_MenuBarLeftEnd = 500;
        g_MenuBarRightStart = 1000;
        g_InGameUi = 1;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kGripWindow);
    }
    void TearDown() override
    {
        g_OptionTable[kOptionWideMargin].flag = m_Wide;
        g_OptionTable[kOptionGripFrameRate].flag = m_Rate;
        g_UiViewYaw = m_Yaw;
        g_UiViewPitch = m_Pitch;
        g_SequenceCamera = m_Sequence;
        g_MenuBarLeftEnd = m_Left;
        g_MenuBarRightStart = m_Right;
        g_GripCentreX = m_CentreX;
        g_GripCentreY = m_CentreY;
        WindowContentsFixture::TearDown();
    }

    static std::vector<int> Rect(int part)
    {
        const UiPart& p = g_UiParts[part];
        return {p.HitLeft, p.HitTop, p.HitRight, p.HitBottom};
    }

private:
    int8_t m_Wide = 0;
    int8_t m_Rate = 0;
    float m_Yaw = 0.0f, m_Pitch = 0.0f;
    CameraPose m_Sequence;
    int32_t m_Left = 0, m_Right = 0;
    float m_CentreX = 0.0f, m_CentreY = 0.0f;
};

TEST_F(CameraGripTest, ReadoutTexts)
{
    struct Case {
        const char* Name;
        std::u16string Text, Expected;
    };
    const Case cases[] = {
        {"level", FormatGripPitch(0.0f), u"E=00"},
        {"pitch", FormatGripPitch(35.5f * kDegree), u"E=35"},
        // The remainder keeps the sign: the minus sign follows "E=".
        {"below", FormatGripPitch(-5.5f * kDegree), u"E=-5"},
        {"past a turn", FormatGripPitch(400.5f * kDegree), u"E=40"},
        {"north", FormatGripHeading(0.0f), u" 000 "},
        {"west of north", FormatGripHeading(-90.5f * kDegree), u" 269 "},
        // Two turns back still reads 0..359.
        {"two turns back", FormatGripHeading(-719.5f * kDegree), u" 000 "},
        {"almost round", FormatGripHeading(359.5f * kDegree), u" 359 "},
        {"rate", FormatGripFrameRate(59.6f), u"60"},
        {"no rate", FormatGripFrameRate(0.0f), u"0"},
        {"block", FormatGripCursorBlock(7, 123, 4), u"X=007 Y=123 Z=04"},
        {"far block", FormatGripCursorBlock(255, 0, 12), u"X=255 Y=000 Z=12"},
        // No number reads as 0 rather than an undefined conversion.
        {"nan pitch", FormatGripPitch(std::numeric_limits<float>::quiet_NaN()), u"E=00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Text, c.Expected) << c.Name;
}

TEST_F(CameraGripTest, SitsBetweenTheMenuButtonsAndTheToolBar)
{
    struct Case {
        bool Wide;
        int X, Y;
    };
    for (const Case& c : {Case{false, 690, 11 - 33}, {true, 690, 11 - 25}}) {
        g_OptionTable[kOptionWideMargin].flag = c.Wide ? 1 : 0;
        DrawCameraGrip(0, 0, 255);
        EXPECT_EQ(g_GameWindows[kGripWindow].x, c.X) << c.Wide;
        EXPECT_EQ(g_GameWindows[kGripWindow].y, c.Y) << c.Wide;
        EXPECT_FLOAT_EQ(g_GripCentreX, static_cast<float>(c.X + 63)) << c.Wide;
        EXPECT_FLOAT_EQ(g_GripCentreY, static_cast<float>(c.Y + 63)) << c.Wide;
        // The strip from the top of the screen to the grip's lower edge.
        EXPECT_EQ(Rect(10), (std::vector<int>{c.X + 12, 0, c.X + 101, c.Y + 92})) << c.Wide;
        EXPECT_EQ(g_UiParts[10].HitEnabled, 1);
    }
}

TEST_F(CameraGripTest, DialsRegisterWhereTheyAreDrawn)
{
    // x = 500 + 250 - 60 = 690, y = 11 - 33 = -22: centre (753, 41).
    DrawCameraGrip(0, 0, 255);
    EXPECT_EQ(Rect(11), (std::vector<int>{723, 11, 782, 70}));
    // The tilt handle 35 pixels left of the centre, level.
    EXPECT_EQ(Rect(12), (std::vector<int>{707, 30, 728, 53}));
    // The zoom knob a pixel lower for every 8 units of distance.
    EXPECT_EQ(Rect(13), (std::vector<int>{743, 58, 764, 78}));

    // Looking straight down turns the tilt handle to above the centre; a
    // farther camera lowers the knob.
    g_UiViewPitch = std::numbers::pi_v<float> / 2.0f;
    g_SequenceCamera.Distance = 400.0f;
    DrawCameraGrip(0, 0, 255);
    const std::vector<int> tilt = Rect(12);
    EXPECT_NEAR(tilt[0] + 11, 752, 1);
    EXPECT_NEAR(tilt[1] + 12, 6, 1);
    EXPECT_EQ(Rect(13), (std::vector<int>{743, 78, 764, 98}));
}

TEST_F(CameraGripTest, ReadoutBarsByFrameRateAndMarginOptions)
{
    AddPicture("cmd_2l.tga", 64, 17);
    AddPicture("cmd_2c.tga", 16, 17);
    AddPicture("cmd_2r.tga", 64, 17);
    // The middle piece of each bar: left, top, width (all 11 high).
    using Piece = std::array<int, 3>;
    struct Case {
        bool Rate, Wide;
        Piece Pitch, Middle, Block;
    };
    // x = 690; y = -22, or -14 with the wide margins.
    const Case cases[] = {
        // The direction: 16, 24, 16 at (75, 29).
        {false, false, {685, 56, 16}, {781, 7, 24}, {799, 56, 99}},
        // The frame rate: 16, 28, 16 at the same place.
        {true, false, {685, 56, 16}, {781, 7, 28}, {799, 56, 99}},
        // Wide margins shift each read-out by its own offset.
        {false, true, {681, 63, 16}, {771, 9, 24}, {807, 51, 99}},
        {true, true, {681, 63, 16}, {767, 9, 28}, {807, 51, 99}},
    };
    for (const Case& c : cases) {
        g_OptionTable[kOptionGripFrameRate].flag = c.Rate ? 1 : 0;
        g_OptionTable[kOptionWideMargin].flag = c.Wide ? 1 : 0;
        g_pD3DDevice->ClearCallLog();
        DrawCameraGrip(0, 0, 255);
        std::vector<Piece> pieces;
        for (const GfxDrawRecord& d : Draws()) {
            const std::array<float, 4> b = BoundsOf(d);
            if (std::lround(b[3] - b[1]) == 11)
                pieces.push_back({static_cast<int>(std::lround(b[0])), static_cast<int>(std::lround(b[1])),
                                  static_cast<int>(std::lround(b[2] - b[0]))});
        }
        ASSERT_EQ(pieces.size(), 9u) << c.Rate << c.Wide;
        EXPECT_EQ(pieces[1], c.Pitch) << c.Rate << c.Wide;
        EXPECT_EQ(pieces[4], c.Middle) << c.Rate << c.Wide;
        EXPECT_EQ(pieces[7], c.Block) << c.Rate << c.Wide;
    }
}

} // namespace
