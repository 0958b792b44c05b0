/*
 * Runs the loading screen's thread on a real OpenGL device and checks its pixels, its reaction to
 * a lost device and its end when a picture is missing. The fixture changes process-wide state
 * (error code, display adapters, texture level, graphics system) and puts back or releases it
 * afterwards. Each test creates the thread object on the heap, waits for a frame count, a lost
 * flag or its end, and lets Stop delete it while the device still exists.
 */
#include "Common/CDirectGraphics.h"
#include "core/AppError.h"
#include "app/BootThread.h"
#include "app/StartupPictures.h"
#include "platform/GfxDevice.h"
#include "platform/PlatClock.h"
#include "platform/SdlDisplayAdapters.h"
#include "settings/AppProfile.h"

#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The loading screen on an OpenGL device as large as the display, in a
// folder with the sample data's pictures.
class BootThreadGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        *GetAppErrorCode() = 0;
        // The old factory is taken before the SDL adapters are installed, or TearDown would have
        // nothing to put back.
        m_PreviousFactory = SetDisplayAdaptersFactory(nullptr);
        InstallSdlDisplayAdapters();
        m_SavedTextureLevel = GetAppProfile().TextureLevel;
        GetAppProfile().TextureLevel = 1;
        const std::filesystem::path run(DOVRIN_RUN_DIR);
        std::filesystem::create_directories(std::filesystem::path(m_Dir.Path()) / "Data" / "startup");
        // Copies, so that a test can delete a picture without harming the shared run folder.
        for (const char* name : {"logo.tga", "load.tga"})
            std::filesystem::copy_file(run / "Data" / "startup" / name,
                                       std::filesystem::path(m_Dir.Path()) / "Data" / "startup" / name);

        ASSERT_TRUE(CreateGraphicsSystem(GfxBackendKind::OpenGL));
        CDirectGraphics::GetInstance()->CreateDevice(nullptr, 1280, 720, kFmtX8R8G8B8, 0, 0, true);
        ASSERT_EQ(*GetAppErrorCode(), 0);
        ASSERT_NE(g_pD3DDevice, nullptr);
        // The device may be smaller than the 1280 x 720 asked for, so every position is worked out
        // from the real back buffer size.
        W = static_cast<int32_t>(CDirectGraphics::GetInstance()->GetBackBufferWidth());
        H = static_cast<int32_t>(CDirectGraphics::GetInstance()->GetBackBufferHeight());
        GfxViewport whole{0, 0, uint32_t(W), uint32_t(H), 0.0f, 1.0f};
        g_pD3DDevice->SetViewport(&whole);
    }
    // GoogleTest runs this even after a failed assertion in SetUp, which is why SetUp saves the
    // old values before its first assertion.
    void TearDown() override
    {
        CDirectGraphics::GetInstance()->Release();
        SetDisplayAdaptersFactory(m_PreviousFactory);
        GetAppProfile().TextureLevel = m_SavedTextureLevel;
        *GetAppErrorCode() = 0;
    }

    static uint32_t Pixel(const std::vector<uint8_t>& bgra, uint32_t width, int32_t x, int32_t y)
    {
        // Four bytes a pixel, blue first, rows without padding. Bytes 10 20 30 FF (hex) give
        // 0x302010; alpha is dropped. The point must lie inside the picture.
        const uint8_t* p = bgra.data() + (size_t(y) * width + size_t(x)) * 4;
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    // Waits for the loading screen's thread: done, or the thread ended.
    static bool WaitFor(CBootThread* boot, const std::function<bool()>& done)
    {
        // A thread that ends early also ends the wait, so the condition is asked once more to tell
        // success from a mere end.
        test_wait::WaitUntil([&] { return done() || boot->HasEnded(); });
        return done();
    }

    TempDir m_Dir{true};
    int32_t W = 0, H = 0;

private:
    DisplayAdaptersFactory m_PreviousFactory;
    int32_t m_SavedTextureLevel = 0;
};

TEST_F(BootThreadGLTest, DrawsTheLogoAndTheSpinnerInTheMiddleUntilStopped)
{
    auto* boot = new CBootThread(g_pD3DDevice, W, H);
    ASSERT_TRUE(boot->Start());
    ASSERT_TRUE(WaitFor(boot, [&] { return boot->GetFramesDrawn() >= 3; }));
    // The thread draws on this same device, so it must be gone before the state and the back
    // buffer are read.
    CBaseThread::Stop(boot, true);

    // The thread's device state is gone again: the sprite put back what was
    // there.
    EXPECT_EQ(g_pD3DDevice->State().Textures[0], nullptr);
    EXPECT_EQ(g_pD3DDevice->State().Fvf, 0u);
    EXPECT_EQ(g_pD3DDevice->State().RenderStates[kRsAlphaBlendEnable], 0u);

    std::vector<uint8_t> pixels;
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(g_pD3DDevice->ReadBackBuffer(&pixels, &width, &height));
    ASSERT_EQ(width, uint32_t(W));
    ASSERT_EQ(height, uint32_t(H));

    // The logo sits at (w / 2 - 256, h / 2 - 70), texel for pixel.
    const StartupPicture logo = DrawStartupLogo(kStartupLogoHeight);
    // For 1280 x 720 this gives (384, 290), so logo point (100, 60) is read at (484, 350).
    const int32_t left = W / 2 - 256, top = H / 2 - 70;
    for (const auto& [x, y] : {std::pair{100, 60}, std::pair{30, 30}, std::pair{400, 120}, std::pair{5, 130}}) {
        const uint32_t expected = logo.Argb[size_t(y) * kStartupLogoWidth + size_t(x)] & 0xFFFFFF;
        EXPECT_EQ(Pixel(pixels, width, left + x, top + y), expected) << x << "," << y;
    }
    // Black around it and in its transparent corner.
    EXPECT_EQ(Pixel(pixels, width, 10, 10), 0u);
    EXPECT_EQ(Pixel(pixels, width, left - 1, top + 50), 0u);
    EXPECT_EQ(Pixel(pixels, width, left, top), 0u);
    // The spinner's dots light its square beside the logo's top right.
    int lit = 0;
    // At 1280 x 720 the square covers x 859 to 890 and y 294 to 325. Only a minimum of bright
    // pixels is asked for, since the number of frames drawn before the stop varies.
    for (int32_t y = H / 2 - 66; y < H / 2 - 66 + 32; ++y)
        for (int32_t x = W / 2 + 219; x < W / 2 + 219 + 32; ++x)
            lit += (Pixel(pixels, width, x, y) & 0xFF) > 0xC0;
    EXPECT_GT(lit, 10);

    const std::filesystem::path shots = std::filesystem::path(DOVRIN_RUN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    // The driver's name in the file name keeps runs under different video drivers from overwriting
    // each other's picture.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string name = std::string("loading-") + (driver ? driver : "default") + ".png";
    EXPECT_TRUE(g_pD3DDevice->SaveScreenshot((shots / name).string()));
}

TEST_F(BootThreadGLTest, LostDeviceStopsTheDrawingNotTheThread)
{
    auto* boot = new CBootThread(g_pD3DDevice, W, H);
    ASSERT_TRUE(boot->Start());
    ASSERT_TRUE(WaitFor(boot, [&] { return boot->GetFramesDrawn() >= 1; }));
    g_pD3DDevice->LoseDevice();
    ASSERT_TRUE(WaitFor(boot, [&] { return boot->IsLost(); }));
    // Read only after the thread has reported the loss; before that, a frame under way could still
    // raise the count.
    const uint32_t drawn = boot->GetFramesDrawn();
    PlatSleepMs(150);
    EXPECT_EQ(boot->GetFramesDrawn(), drawn);
    EXPECT_FALSE(boot->HasEnded());
    CBaseThread::Stop(boot, true);
}

TEST_F(BootThreadGLTest, MissingPicturesEndTheThreadWithoutDrawing)
{
    // The logo stays in place: one missing picture is enough to end the thread.
    std::filesystem::remove(std::filesystem::path(m_Dir.Path()) / "Data" / "startup" / "load.tga");
    auto* boot = new CBootThread(g_pD3DDevice, W, H);
    ASSERT_TRUE(boot->Start());
    ASSERT_TRUE(WaitFor(boot, [&] { return boot->HasEnded(); }));
    EXPECT_EQ(boot->GetFramesDrawn(), 0u);
    // A missing picture still gives exit code 0, so only the frame count shows that nothing was
    // drawn.
    EXPECT_EQ(boot->GetExitCode(), 0u);
    CBaseThread::Stop(boot, true);
}

} // namespace
