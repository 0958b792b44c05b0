// The clip stack on the device scissor.
#include "Common/CDirectGraphics.h"
#include "platform/GfxDevice.h"
#include "ui/GameUi.h"
#include "ui/UiClip.h"
#include "ui/UiFrame.h"

#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

class UiClipTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Device.Create());
        m_SavedWidth = g_UiScreenWidth;
        m_SavedHeight = g_UiScreenHeight;
        g_UiScreenWidth = 1024;
        g_UiScreenHeight = 768;
        g_UiDrawOffsetX = 0;
        g_UiDrawOffsetY = 0;
        ResetClipStack();
    }
    void TearDown() override
    {
        ResetClipStack();
        g_UiDrawOffsetX = 0;
        g_UiDrawOffsetY = 0;
        g_UiScreenWidth = m_SavedWidth;
        g_UiScreenHeight = m_SavedHeight;
        m_Device.Release();
    }
    static GfxRect Scissor()
    {
        GfxRect rect;
        g_pD3DDevice->GetScissorRect(&rect);
        return rect;
    }
    static bool ScissorOn()
    {
        uint32_t on = 0;
        g_pD3DDevice->GetRenderState(kRsScissorTestEnable, &on);
        return on != 0;
    }
    static void ExpectRect(const GfxRect& r, int left, int top, int right, int bottom)
    {
        EXPECT_EQ(r.Left, left);
        EXPECT_EQ(r.Top, top);
        EXPECT_EQ(r.Right, right);
        EXPECT_EQ(r.Bottom, bottom);
    }

private:
    RecordingDevice m_Device;
    int m_SavedWidth = 0;
    int m_SavedHeight = 0;
};

TEST_F(UiClipTest, SetClipRectClampsOrFallsBackToTheWholeScreen)
{
    struct Case {
        int OffsetX, OffsetY, X, Y, W, H;
        int Left, Top, Right, Bottom;
    };
    const Case cases[] = {
        {0, 0, 10, 20, 100, 50, 10, 20, 110, 70},
        {5, 7, 10, 20, 100, 50, 15, 27, 115, 77},       // the draw offset is added
        {0, 0, -30, 10, 100, 50, 0, 10, 70, 60},        // partly left: left edge clamped
        {0, 0, 1000, 740, 100, 100, 1000, 740, 1024, 768}, // right and bottom clamped
        {0, 0, 10, 800, 50, 50, 0, 0, 1024, 768},       // wholly below: whole screen
        {0, 0, 1100, 10, 50, 50, 0, 0, 1024, 768},      // wholly right
        {0, 0, -200, 10, 100, 50, 0, 0, 1024, 768},     // right edge below 0
        {0, 0, 10, -90, 50, 50, 0, 0, 1024, 768},       // bottom edge below 0
        {0, 0, 1024, 768, 10, 10, 1024, 768, 1024, 768}, // touching the corner stays
    };
    for (const Case& c : cases) {
        g_UiDrawOffsetX = c.OffsetX;
        g_UiDrawOffsetY = c.OffsetY;
        SetClipRect(c.X, c.Y, c.W, c.H);
        SCOPED_TRACE(testing::Message() << "clip " << c.X << "," << c.Y << " " << c.W << "x" << c.H);
        ExpectRect(Scissor(), c.Left, c.Top, c.Right, c.Bottom);
    }
}

TEST_F(UiClipTest, NestedClipsRestoreTheOuterRectangle)
{
    SetClipRect(10, 10, 200, 100);
    PushClip(1);
    EXPECT_TRUE(ScissorOn());
    SetClipRect(50, 40, 20, 20); // replaces the outer one, not intersected
    PushClip(1);
    ExpectRect(Scissor(), 50, 40, 70, 60);
    EXPECT_EQ(GetClipDepth(), 2);

    PushClip(0);
    EXPECT_TRUE(ScissorOn());
    ExpectRect(Scissor(), 10, 10, 210, 110);
    EXPECT_EQ(GetClipDepth(), 1);

    PushClip(0);
    EXPECT_FALSE(ScissorOn());
    EXPECT_EQ(GetClipDepth(), 0);

    // A pop on the empty stack only switches the test off.
    g_pD3DDevice->SetRenderState(kRsScissorTestEnable, 1);
    PushClip(0);
    EXPECT_FALSE(ScissorOn());
    EXPECT_EQ(GetClipDepth(), 0);
}

TEST_F(UiClipTest, TheRectangleReachesTheDeviceTopDown)
{
    // The device counts rows from the top, as the interface does: a clip on
    // the top band of the screen is a scissor rectangle at top 0; the OpenGL
    // back end turns it into the driver's bottom-up rows itself.
    SetClipRect(0, 0, 1024, 100);
    PushClip(1);
    g_pD3DDevice->ClearCallLog();
    PushClip(0);
    SetClipRect(0, 668, 1024, 100);
    ExpectRect(Scissor(), 0, 668, 1024, 768);
}
