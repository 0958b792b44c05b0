// The title screen with a result of 3,000 frames over 50 s (60 fps) on
// OpenGL at 1280 x 720 from the sample data's pictures and fonts, read back
// and saved as a screenshot.
#include "ui/windows/benchmark/TitleScreen.h"

#include "Common/CDirectGraphics.h"
#include "app/AppError.h"
#include "app/GameClockState.h"
#include "app/GameScene.h"
#include "math/MapView.h"
#include "render/GLib.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiFrame.h"
#include "ui/UiPartTable.h"
#include "ui/UiTextures.h"
#include "ui/windows/events/QuitWindow.h"

#include "render/GLibTestSupport.h"
#include "support/FakeDisplayAdapters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Alpha, red, green, blue from the high byte down. InkIn repeats the colour as the bytes 0x40,
// 0x30, 0x20, so a change here has to be made there too.
constexpr uint32_t kTitleShotBackground = 0xFF203040u;
constexpr int32_t kTitleShotFormat = 22;

// The graphics library on OpenGL with a 1280 x 720 back buffer: the display
// adapter's desktop is that size (the offscreen video driver's own desktop
// is smaller).
class TitleShotSession {
public:
    // Brings the layers up in order of dependence: display modes, graphics system, device, run
    // folder, then the library with its packages. A failed ASSERT returns from this function
    // alone, so the caller has to wrap the call in ASSERT_NO_FATAL_FAILURE.
    void Start(uint32_t width, uint32_t height)
    {
        *GetAppErrorCode() = 0;
        m_Hw.Adapters[0].Desktop = DisplayMode{width, height, 60, kTitleShotFormat};
        m_Hw.AddModes(0, kTitleShotFormat, {{width, height}});
        m_Installed = std::make_unique<FakeDisplayHardware::Installed>(&m_Hw);
        ASSERT_TRUE(CreateGraphicsSystem(GfxBackendKind::OpenGL));
        CDirectGraphics::GetInstance()->CreateDevice(nullptr, width, height, kTitleShotFormat, 0, 0, true);
        ASSERT_EQ(*GetAppErrorCode(), 0);
        ASSERT_NE(g_pD3DDevice, nullptr);
        m_Folder = std::make_unique<GLibRunFolder>();
        g_pGLib = new GLib();
        ASSERT_EQ(g_pGLib->Init(), 1);
        ASSERT_EQ(g_pGLib->LoadResourcePackages(), 1);
    }
    // Undoes Start in reverse: the library goes while its folder and the device still exist, and
    // the fake adapters are withdrawn last.
    void Stop()
    {
        delete g_pGLib;
        g_pGLib = nullptr;
        m_Folder.reset();
        CDirectGraphics::GetInstance()->Release();
        m_Installed.reset();
        *GetAppErrorCode() = 0;
    }

private:
    // Declared before m_Installed, which is given its address, so that it is destroyed after it.
    FakeDisplayHardware m_Hw = FakeDisplayHardware::OneAdapter();
    std::unique_ptr<FakeDisplayHardware::Installed> m_Installed;
    std::unique_ptr<GLibRunFolder> m_Folder;
};

class TitleScreenGLTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_Session.Start(1280, 720));
        std::memcpy(m_SavedParts, g_UiParts, sizeof g_UiParts);
        std::memcpy(m_SavedWindows, g_GameWindows, sizeof g_GameWindows);
        m_SavedMusic = g_TitleMusic;
        m_SavedDelta = g_FrameDeltaMs;
        m_SavedTimeSpeed = g_TimeSpeed;
        m_SavedDate = GameDate;
        m_SavedScene = g_pGameScene;
        m_SavedCamera = GetSceneCamera();
        // Parts and windows start from known values, so the picture does not depend on what an
        // earlier test left; window 9 is the one left open.
        for (int id = 0; id < kUiPartCount; ++id)
            g_UiParts[id] = GetUiPartDefault(id);
        for (GameWindowRecord& w : g_GameWindows) {
            w.x = w.y = 0;
            w.open = 0;
        }
        g_GameWindows[9].open = 1;
        g_UiScreenWidth = 1280;
        g_UiScreenHeight = 720;
        g_UiDrawOffsetX = g_UiDrawOffsetY = 0;
        g_TitleMusic = TitleMusicHooks{};
        // A fixed time in place of the running clock keeps the dial the same on every run.
        SetTitleClockSource([] { return TitleLocalTime{2024, 6, 15, 6, 15, 42}; });
        LoadUiTextures();
    }
    void TearDown() override
    {
        // The textures are released while the library and device still stand; m_Session.Stop()
        // comes last for that reason.
        ReleaseUiTextures();
        SetTitleClockSource(nullptr);
        g_pGameScene = m_SavedScene;
        SetSceneCamera(m_SavedCamera);
        std::memcpy(g_UiParts, m_SavedParts, sizeof g_UiParts);
        std::memcpy(g_GameWindows, m_SavedWindows, sizeof g_GameWindows);
        g_TitleMusic = m_SavedMusic;
        g_FrameDeltaMs = m_SavedDelta;
        g_TimeSpeed = m_SavedTimeSpeed;
        GameDate = m_SavedDate;
        g_TitlePhase = 0;
        g_TitleClock = 0;
        g_TitleIdleClock = 0;
        g_TitleFade = 1.0f;
        g_TitleDriftSpeed = 1.0f;
        m_Session.Stop();
    }
    // Counts the pixels that differ from the background in the rectangle from (x0, y0) up to but
    // not including (x1, y1), clamped to the shot. m_Pixels must have been read back first.
    int InkIn(int x0, int y0, int x1, int y1) const
    {
        int count = 0;
        for (int y = std::max(0, y0); y < std::min<int>(y1, static_cast<int>(m_ShotHeight)); ++y)
            for (int x = std::max(0, x0); x < std::min<int>(x1, static_cast<int>(m_ShotWidth)); ++x) {
                const uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_ShotWidth + x) * 4];
                const int d = std::abs(p[0] - 0x40) + std::abs(p[1] - 0x30) + std::abs(p[2] - 0x20);
                // The three channel differences are summed and must exceed 24: differences of 16,
                // 8 and 0 still pass as background, 16, 8 and 1 count as ink.
                count += d > 24;
            }
        return count;
    }

    std::vector<uint8_t> m_Pixels;
    uint32_t m_ShotWidth = 0, m_ShotHeight = 0;

private:
    TitleShotSession m_Session;
    UiPart m_SavedParts[kUiPartCount];
    GameWindowRecord m_SavedWindows[kGameWindowCount];
    TitleMusicHooks m_SavedMusic;
    int32_t m_SavedDelta = 0;
    TimeSpeedState m_SavedTimeSpeed{};
    GameDateRecord m_SavedDate{};
    CGameScene* m_SavedScene = nullptr;
    CCamera* m_SavedCamera = nullptr;
};

TEST_F(TitleScreenGLTest, ResultScreenShowsTheAverage)
{
    auto scene = std::make_unique<CGameScene>();
    g_pGameScene = scene.get();
    CFrameRateCounter& counter = scene->GetFrameCounter();
    counter.Frames = 3'000;
    counter.ElapsedSeconds = 50;
    g_TitlePhase = 5;
    g_TitleClock = 5'000;
    g_TitleIdleClock = 5'000;
    g_FrameDeltaMs = 16;

    GfxDevice* d = g_pD3DDevice;
    d->BeginScene();
    d->Clear(0, nullptr, kClearTarget | kClearZBuffer, kTitleShotBackground, 1.0f, 0);
    d->SetRenderState(kRsAlphaBlendEnable, 1);
    d->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    d->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    // With the depth test off, later draws cover earlier ones, whatever their depth.
    d->SetRenderState(kRsZEnable, 0);
    d->SetRenderState(kRsZWriteEnable, 0);
    DrawTitleScreen(0, 0, 255);
    d->EndScene();
    // InkIn indexes by the size returned here, so the read and both dimensions are asserted before
    // any counting.
    ASSERT_TRUE(d->ReadBackBuffer(&m_Pixels, &m_ShotWidth, &m_ShotHeight));
    ASSERT_EQ(m_ShotWidth, 1280u);
    ASSERT_EQ(m_ShotHeight, 720u);

    // Logo, result box, buttons and the clock leave ink; the corner stays
    // clear. Yb = 136 + 11: the box at 194, the buttons at 291 and 308.
    const int yb = 720 * 19 / 100 + 11;
    EXPECT_GT(InkIn(440, 60, 840, 160), 1000);          // logo
    // The integer division cuts 136.8 to 136, so yb is 147 and this band covers rows 194 to 210;
    // over a third of its 8,500 pixels must be ink.
    EXPECT_GT(InkIn(390, yb + 47, 890, yb + 64), 3000); // result box
    // Rows 291 to 324 hold both buttons, 17 rows each.
    EXPECT_GT(InkIn(530, yb + 144, 750, yb + 178), 3000); // two buttons
    EXPECT_GT(InkIn(620, 620, 660, 660), 300);          // clock dial
    // This also guards the byte order: with red and blue swapped, bare background would differ by
    // 32 + 0 + 32 = 64 and all 900 pixels would count.
    EXPECT_EQ(InkIn(1250, 0, 1280, 30), 0);

    const std::filesystem::path shots = std::filesystem::path(DOVRIN_RUN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    // The ink checks are EXPECTs, so the picture is saved even when one fails.
    EXPECT_TRUE(d->SaveScreenshot((shots / "title-1280.png").string()));
    // The scene dies with this function, before TearDown puts the saved pointer back.
    g_pGameScene = nullptr;
}

} // namespace
