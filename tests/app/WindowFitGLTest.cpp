// The window-fit step of the main loop on a real window: the client area is
// put back within its limits and the device wrapper renders at that size.
#include "Common/CDirectGraphics.h"
#include "core/AppError.h"
#include "app/WindowFit.h"
#include "platform/PlatWindow.h"

#include "support/FakeDisplayAdapters.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

namespace {

// A windowed device on the recording back end whose back buffer is the
// largest desktop mode, 1920 x 1080, and the main window over it.
class WindowFitGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        *GetAppErrorCode() = 0;
        m_Hw = FakeDisplayHardware::OneAdapter();
        m_Hw.AddModes(0, kDisplayFormatX8R8G8B8, {{1280, 720}, {1920, 1080}});
        m_Installed = std::make_unique<FakeDisplayHardware::Installed>(&m_Hw);
        ASSERT_TRUE(CreateGraphicsSystem(GfxBackendKind::Recording));
        CDirectGraphics::GetInstance()->CreateDevice(nullptr, 1280, 720, kDisplayFormatX8R8G8B8, 0, 0, true);
        ASSERT_EQ(*GetAppErrorCode(), 0);
        ASSERT_EQ(CDirectGraphics::GetInstance()->GetBackBufferWidth(), 1920u);
        ASSERT_TRUE(window.Create("Dovrin　テスト", 1280, 720)) << SDL_GetError();
    }
    void TearDown() override
    {
        window.Destroy();
        CDirectGraphics::GetInstance()->Release();
        m_Installed.reset();
        *GetAppErrorCode() = 0;
    }

    PlatWindow window;

private:
    FakeDisplayHardware m_Hw;
    std::unique_ptr<FakeDisplayHardware::Installed> m_Installed;
};

TEST_F(WindowFitGLTest, ResizedClientSnapsBackAndTheDeviceRendersAtItsSize)
{
    struct Case {
        int32_t Width, Height;
        uint32_t ExpectedWidth, ExpectedHeight;
    };
    const Case cases[] = {
        {800, 600, 1024, 720},    // too small: grows to the minimum
        {2400, 900, 1600, 900},   // too wide: 16:9 of the height
        {1280, 1200, 1280, 1080}, // too tall: the back buffer's height
        {1366, 768, 1365, 768},   // 768 x 16/9 = 1365.33, truncated
        {1280, 720, 1280, 720},   // within every limit: as it is
    };
    CDirectGraphics* graphics = CDirectGraphics::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        // The user drags the frame: the window system's size and its event.
        SDL_SetWindowSize(window.GetSdlWindow(), c.Width, c.Height);
        window.PumpEvents();
        FitWindowToClient(window);

        int32_t w = 0, h = 0;
        window.GetClientSize(&w, &h);
        EXPECT_EQ(w, static_cast<int32_t>(c.ExpectedWidth));
        EXPECT_EQ(h, static_cast<int32_t>(c.ExpectedHeight));
        EXPECT_EQ(graphics->GetRequestedWidth(), c.ExpectedWidth);
        EXPECT_EQ(graphics->GetRequestedHeight(), c.ExpectedHeight);
        GfxViewport vp;
        g_pD3DDevice->GetViewport(&vp);
        EXPECT_EQ(vp.X, 0u);
        EXPECT_EQ(vp.Width, c.ExpectedWidth);
        EXPECT_EQ(vp.Height, c.ExpectedHeight);
        EXPECT_FLOAT_EQ(graphics->GetAspect(),
                        static_cast<float>(c.ExpectedWidth) / static_cast<float>(c.ExpectedHeight));
        // What the input side measures the cursor against follows too.
        window.Input().GetClientSize(&w, &h);
        EXPECT_EQ(w, static_cast<int32_t>(c.ExpectedWidth));
        EXPECT_EQ(h, static_cast<int32_t>(c.ExpectedHeight));
    }
}

} // namespace
