// Interface parts from the sample data's pictures on OpenGL at 1280 x 720
// and 1920 x 1080: the title logo, plates, slice bars, the clock, menu
// buttons and an event picture, read back and saved as screenshots.
#include "Common/CDirectGraphics.h"
#include "app/GameClockState.h"
#include "render/GLib.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiFrame.h"
#include "ui/UiPartTable.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSprites.h"
#include "ui/UiTextures.h"

#include "render/GLibGLSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kUiShotBackground = 0xFF203040u;

class UiSpritesGLTest : public testing::TestWithParam<std::pair<uint32_t, uint32_t>> {
protected:
    void SetUp() override
    {
        m_Width = GetParam().first;
        m_Height = GetParam().second;
        ASSERT_NO_FATAL_FAILURE(m_Session.Start(m_Width, m_Height, true));
        std::memcpy(m_SavedParts, g_UiParts, sizeof g_UiParts);
        std::memcpy(m_SavedWindows, g_GameWindows, sizeof g_GameWindows);
        m_SavedWidth = g_UiScreenWidth;
        m_SavedHeight = g_UiScreenHeight;
        for (int id = 0; id < kUiPartCount; ++id)
            g_UiParts[id] = GetUiPartDefault(id);
        for (GameWindowRecord& w : g_GameWindows)
            w.x = w.y = 0;
        g_UiScreenWidth = static_cast<int>(m_Width);
        g_UiScreenHeight = static_cast<int>(m_Height);
        g_UiDrawOffsetX = g_UiDrawOffsetY = 0;
        LoadUiTextures();
    }
    void TearDown() override
    {
        ReleaseUiTextures();
        std::memcpy(g_UiParts, m_SavedParts, sizeof g_UiParts);
        std::memcpy(g_GameWindows, m_SavedWindows, sizeof g_GameWindows);
        g_UiScreenWidth = m_SavedWidth;
        g_UiScreenHeight = m_SavedHeight;
        m_Session.Stop();
    }
    // Lit pixels (differing from the background) in a rectangle.
    int InkIn(int x0, int y0, int x1, int y1) const
    {
        int count = 0;
        for (int y = std::max(0, y0); y < std::min<int>(y1, static_cast<int>(m_ShotHeight)); ++y)
            for (int x = std::max(0, x0); x < std::min<int>(x1, static_cast<int>(m_ShotWidth)); ++x) {
                const uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_ShotWidth + x) * 4];
                const int d = std::abs(p[0] - 0x40) + std::abs(p[1] - 0x30) + std::abs(p[2] - 0x20);
                count += d > 24;
            }
        return count;
    }

    uint32_t m_Width = 0, m_Height = 0;
    std::vector<uint8_t> m_Pixels;
    uint32_t m_ShotWidth = 0, m_ShotHeight = 0;

private:
    GLibGLSession m_Session;
    UiPart m_SavedParts[kUiPartCount];
    GameWindowRecord m_SavedWindows[kGameWindowCount];
    int m_SavedWidth = 0, m_SavedHeight = 0;
};

TEST_P(UiSpritesGLTest, PartsDrawCrispFromTheSamplePictures)
{
    for (int n : {151, 152, 154, 21, 23, 24, 25, 29, 72, 84, 130})
        EXPECT_GT(g_UiTextures[n].Width, 0) << g_UiTextures[n].Path;
    GfxDevice* d = g_pD3DDevice;
    d->BeginScene();
    d->Clear(0, nullptr, kClearTarget | kClearZBuffer, kUiShotBackground, 1.0f, 0);
    d->SetRenderState(kRsAlphaBlendEnable, 1);
    d->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    d->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    d->SetRenderState(kRsZEnable, 0);
    d->SetRenderState(kRsZWriteEnable, 0);
    const float cx = static_cast<float>(m_Width) / 2.0f;
    DrawTitleLogo(cx, 170.0f, 0.6f, 0.0f, 1.0f, 0.0f, 255);
    for (int k = 0; k < 12; ++k)
        DrawUiPart(21 + k, 40.0f + 70.0f * static_cast<float>(k), 330.0f, 0, 0, 255, 1.0f, 1.0f, 0xFFFFFF, 0);
    for (int k = 0; k < 12; ++k)
        DrawUiPart(33 + k, 48.0f + 70.0f * static_cast<float>(k), 338.0f, 0, 0, 255, 1.0f, 1.0f, 0xFFFFFF, 0);
    DrawThreeSliceBar(9, 40, 420, 40, 200, 40, 17, 0, 255);
    DrawThreeSliceBar(9, 40, 450, 40, 200, 40, 17, 1, 255);
    DrawUiPart(620, 40.0f, 480.0f, 0, 0, 255, 1.0f, 1.0f, 0xFFFFFF, 0);
    DrawUiPart(621, 40.0f, 505.0f, 0, 0, 255, 1.0f, 1.0f, 0xFFFFFF, 0);
    DrawUiPart(629, 40.0f, 530.0f, 0, 0, 255, 1.0f, 1.0f, 0xFFFFFF, 0);
    DrawClockPanel(380, 440, 10, 8, 0, 255);
    DrawUiPart(648, 460.0f, 410.0f, 0, 0, 255, 1.0f, 1.0f, 0xFFFFFF, 0);
    DrawUiPart(643, 740.0f, 410.0f, 0, 0, 255, 0.5f, 0.5f, 0xFFFFFF, 0);
    DrawUiPart(461, 40.0f, 580.0f, 0, 0, 255, 1.0f, 1.0f, 0xFFFFFF, 0);
    DrawUiPart(464, 150.0f, 580.0f, 0, 0, 255, 1.0f, 1.0f, 0xFFFFFF, 0);
    for (int k = 0; k < 9; ++k)
        DrawUiPart(79 + k, 40.0f + 56.0f * static_cast<float>(k), 620.0f, 0, 0, 254, 1.0f, 1.0f, 0xFFFFFF, 0);
    d->EndScene();
    ASSERT_TRUE(d->ReadBackBuffer(&m_Pixels, &m_ShotWidth, &m_ShotHeight));

    // The logo (scaled about its centre) and the plates leave ink where they
    // were drawn; the corners stay clear.
    const float scale = 0.6f * (m_Width > 1280 ? static_cast<float>(m_Width) / 1280.0f : 1.0f);
    EXPECT_GT(InkIn(static_cast<int>(cx - 200.0f * scale), 60, static_cast<int>(cx + 200.0f * scale), 200), 1000);
    EXPECT_GT(InkIn(40, 420, 320, 437), 3000);
    EXPECT_GT(InkIn(40, 480, 296, 497), 3000);
    EXPECT_GT(InkIn(360, 420, 400, 460), 400);
    EXPECT_EQ(InkIn(static_cast<int>(m_Width) - 30, static_cast<int>(m_Height) - 30, static_cast<int>(m_Width),
                    static_cast<int>(m_Height)),
              0);

    const std::filesystem::path shots = std::filesystem::path(DOVRIN_RUN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(d->SaveScreenshot((shots / ("ui-parts-" + std::to_string(m_Width) + ".png")).string()));
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, UiSpritesGLTest,
                         testing::Values(std::make_pair(1280u, 720u), std::make_pair(1920u, 1080u)),
                         [](const auto& info) { return std::to_string(info.param.first); });

} // namespace
