// The clip stack on OpenGL: a fill over the whole screen inside a clip
// lands on the clip's rows counted from the top of the screen.
#include "Common/CDirectGraphics.h"
#include "render/GLib.h"
#include "ui/GameUi.h"
#include "ui/UiClip.h"
#include "ui/UiFrame.h"
#include "ui/UiPrimitives.h"

#include "render/GLibGLSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t kClipScreenWidth = 1024;
constexpr uint32_t kClipScreenHeight = 768;

class UiClipGLTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The session has to run before anything else here, because the clip and the fill go
        // through the device it provides; a failed start ends SetUp and gtest skips the test body.
        ASSERT_NO_FATAL_FAILURE(m_Session.Start(kClipScreenWidth, kClipScreenHeight, false));
        m_SavedWidth = g_UiScreenWidth;
        m_SavedHeight = g_UiScreenHeight;
        g_UiScreenWidth = kClipScreenWidth;
        g_UiScreenHeight = kClipScreenHeight;
        g_UiDrawOffsetX = 0;
        g_UiDrawOffsetY = 0;
        ResetClipStack();
    }
    void TearDown() override
    {
        // The clip stack is emptied while the session still runs; Stop comes last.
        ResetClipStack();
        g_UiScreenWidth = m_SavedWidth;
        g_UiScreenHeight = m_SavedHeight;
        m_Session.Stop();
    }

    // The box of the lit pixels (any channel above 128) of the back buffer.
    bool LitBox(int box[4])
    {
        std::vector<uint8_t> pixels;
        uint32_t w = 0, h = 0;
        if (!g_pD3DDevice->ReadBackBuffer(&pixels, &w, &h))
            return false;
        bool any = false;
        // The box starts inside out, so the first lit pixel sets all four edges. With no lit pixel
        // it stays that way and the result is false.
        box[0] = box[1] = 1 << 30;
        box[2] = box[3] = -1;
        // A back buffer larger than the test screen is searched only within 1024 x 768, while the
        // row stride below still uses its real width w.
        for (uint32_t y = 0; y < std::min(h, kClipScreenHeight); ++y)
            for (uint32_t x = 0; x < std::min(w, kClipScreenWidth); ++x) {
                const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
                if (p[0] > 128 || p[1] > 128 || p[2] > 128) {
                    any = true;
                    box[0] = std::min(box[0], static_cast<int>(x));
                    box[1] = std::min(box[1], static_cast<int>(y));
                    // Right and bottom are exclusive: a last lit column of 299 gives 300.
                    box[2] = std::max(box[2], static_cast<int>(x) + 1);
                    box[3] = std::max(box[3], static_cast<int>(y) + 1);
                }
            }
        return any;
    }

private:
    GLibGLSession m_Session;
    int m_SavedWidth = 0;
    int m_SavedHeight = 0;
};

TEST_F(UiClipGLTest, AClipNearTheTopClipsTheTopRows)
{
    GfxDevice* d = g_pD3DDevice;
    d->BeginScene();
    // The clear to black comes before the clip is pushed, so the white fill alone can pass the
    // threshold of 128.
    d->Clear(0, nullptr, kClearTarget | kClearZBuffer, 0xFF000000u, 1.0f, 0);
    d->SetRenderState(kRsZEnable, 0);
    SetClipRect(100, 50, 200, 30);
    PushClip(1);
    FillUiRectInt(0, 0, kClipScreenWidth - 1, kClipScreenHeight - 1, 0xFFFFFF, 255);
    PushClip(0);
    d->EndScene();
    int box[4];
    ASSERT_TRUE(LitBox(box));
    // x runs from 100 to 100 + 200 = 300 and y from 50 to 50 + 30 = 80. Rows counted from the
    // bottom would put the band at 688 to 718 instead.
    EXPECT_EQ(box[0], 100);
    EXPECT_EQ(box[1], 50);
    EXPECT_EQ(box[2], 300);
    EXPECT_EQ(box[3], 80);
}

} // namespace
