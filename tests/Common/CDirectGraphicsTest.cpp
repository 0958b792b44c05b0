/*
 * Drives the device wrapper through mode choice, multisampling, fallback creation and reset on
 * fake display hardware with a recording back end. A test first shapes m_Hw, then calls Start to
 * build the system on it, then creates a device and reads back the wrapper, the device and the
 * shared application error code. Filters on g_pD3D or the device make chosen creations fail, and
 * they must be set after Start, which makes the object they belong to. Tests with several sections
 * call Release and SetUp between them to get fresh hardware and a cleared error code.
 */
#include "Common/CDirectGraphics.h"

#include "core/AppError.h"

#include "support/FakeDisplayAdapters.h"

#include <gtest/gtest.h>

namespace {

// The device wrapper on fake display hardware and the recording back end.
class CDirectGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        *GetAppErrorCode() = 0;
        // Tests rely on this table: 1366 x 768 is not offered, multisampling goes up to 4, and a
        // windowed device gets 4 samples but not 2. The depth formats carry the same limits, since
        // the depth surface must match the back buffer's sample count.
        m_Hw = FakeDisplayHardware::OneAdapter();
        m_Hw.AddModes(0, kDisplayFormatX8R8G8B8, {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}});
        m_Hw.AddModes(0, kDisplayFormatR5G6B5, {{1024, 768}});
        m_Hw.AllowMultiSample(0, kDisplayFormatX8R8G8B8, false, 2);
        m_Hw.AllowMultiSample(0, kDisplayFormatX8R8G8B8, false, 4);
        m_Hw.AllowMultiSample(0, kDisplayFormatX8R8G8B8, true, 4);
        for (int32_t depth : {kFmtD32, kFmtD24X8, kFmtD16}) {
            m_Hw.AllowMultiSample(0, depth, false, 2);
            m_Hw.AllowMultiSample(0, depth, false, 4);
            m_Hw.AllowMultiSample(0, depth, true, 4);
        }
    }
    void TearDown() override
    {
        // The system is released before the hardware it was made on is uninstalled.
        CDirectGraphics::GetInstance()->Release();
        m_Installed.reset();
        *GetAppErrorCode() = 0;
    }

    // Makes the system on the hardware as it stands and returns the wrapper.
    CDirectGraphics* Start()
    {
        // Assigning directly would construct the new installation before destroying the old one;
        // the reset makes sure that the old one is gone first.
        m_Installed.reset();
        m_Installed = std::make_unique<FakeDisplayHardware::Installed>(&m_Hw);
        EXPECT_TRUE(CreateGraphicsSystem(GfxBackendKind::Recording));
        return CDirectGraphics::GetInstance();
    }

    FakeDisplayHardware m_Hw;
    std::unique_ptr<FakeDisplayHardware::Installed> m_Installed;
};

TEST_F(CDirectGraphicsTest, NoDisplayMeansNoSystem)
{
    // Stands in for the display hardware until the end of the test.
    NoDisplayHardware none;
    EXPECT_FALSE(CreateGraphicsSystem(GfxBackendKind::Recording));
    EXPECT_EQ(g_pD3D, nullptr);
    // The failed creation only returns false; this separate call is what records error 2.
    SetD3DCreateError();
    EXPECT_EQ(*GetAppErrorCode(), 2);
}

TEST_F(CDirectGraphicsTest, FullScreenTakesTheRequestedModeOr1024x768)
{
    CDirectGraphics* g = Start();
    g->CreateDevice(nullptr, 1280, 720, kDisplayFormatX8R8G8B8, 0, 0, false);
    ASSERT_EQ(*GetAppErrorCode(), 0);
    ASSERT_NE(g_pD3DDevice, nullptr);
    EXPECT_EQ(g->GetBackBufferWidth(), 1280u);
    EXPECT_EQ(g->GetRequestedHeight(), 720u);
    const GfxPresentParameters& pp = g->GetPresentParameters();
    EXPECT_FALSE(pp.Windowed);
    EXPECT_EQ(pp.BackBufferFormat, kDisplayFormatX8R8G8B8);
    EXPECT_EQ(pp.SwapEffect, kSwapFlip);
    EXPECT_EQ(pp.PresentationInterval, kPresentIntervalOne);
    EXPECT_FALSE(pp.EnableAutoDepthStencil);
    EXPECT_EQ(g->GetDepthFormat(), kFmtD32);
    EXPECT_NE(g->GetDepthStencilSurface(), nullptr);
    // Starts at a value the state cannot have here, so a call that writes nothing does not pass as
    // 0.
    uint32_t aa = 7;
    g_pD3DDevice->GetRenderState(kRsMultisampleAntialias, &aa);
    EXPECT_EQ(aa, 0u);
    GfxViewport vp;
    g_pD3DDevice->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 1280u);
    EXPECT_EQ(vp.Height, 720u);
    EXPECT_FLOAT_EQ(g->GetAspect(), 1280.0f / 720.0f);
    g->Release();
    EXPECT_EQ(g_pD3DDevice, nullptr);
    EXPECT_EQ(g_pD3D, nullptr);

    // A size the format does not offer: 1024 x 768 for the back buffer and
    // for the requested size.
    g = Start();
    g->CreateDevice(nullptr, 1366, 768, kDisplayFormatX8R8G8B8, 0, 0, false);
    ASSERT_EQ(*GetAppErrorCode(), 0);
    EXPECT_EQ(g->GetBackBufferWidth(), 1024u);
    EXPECT_EQ(g->GetBackBufferHeight(), 768u);
    EXPECT_EQ(g->GetRequestedWidth(), 1024u);
    EXPECT_EQ(g->GetRequestedHeight(), 768u);
    // The aspect follows the replaced size, 1.333, and not the 1.779 of the 1366 x 768 asked for.
    EXPECT_FLOAT_EQ(g->GetAspect(), 1024.0f / 768.0f);
}

TEST_F(CDirectGraphicsTest, WindowedBackBufferIsTheLargestDesktopMode)
{
    m_Hw.Adapters[0].Desktop = DisplayMode{1280, 720, 60, kDisplayFormatX8R8G8B8};
    CDirectGraphics* g = Start();
    // The back buffer takes the largest listed mode, 1920 x 1080, while the requested 1024 x 720
    // lives on in the viewport and the aspect. A window can therefore change size within the
    // buffer without a reset.
    g->CreateDevice(nullptr, 1024, 720, kDisplayFormatR5G6B5, 0, 0, true);
    ASSERT_EQ(*GetAppErrorCode(), 0);
    EXPECT_EQ(g->GetBackBufferWidth(), 1920u);
    EXPECT_EQ(g->GetBackBufferHeight(), 1080u);
    EXPECT_EQ(g->GetRequestedWidth(), 1024u);
    EXPECT_EQ(g->GetRequestedHeight(), 720u);
    // The desktop's format, whatever the setting says.
    EXPECT_EQ(g->GetPresentParameters().BackBufferFormat, kDisplayFormatX8R8G8B8);
    EXPECT_EQ(g->GetPresentParameters().SwapEffect, kSwapDiscard);
    GfxViewport vp;
    g_pD3DDevice->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 1024u);
    EXPECT_EQ(vp.Height, 720u);
    EXPECT_FLOAT_EQ(g->GetAspect(), 1024.0f / 720.0f);

    // The window-fit step: a new requested size and the viewport follows.
    g->SetRequestedSize(1200, 700);
    // SetRequestedSize alone does not reach the device; the viewport has to be set after it.
    g->SetViewport();
    g_pD3DDevice->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 1200u);
    EXPECT_EQ(vp.Height, 700u);
}

TEST_F(CDirectGraphicsTest, AdapterWithoutTheModeFallsBackToAdapterZero)
{
    m_Hw.Adapters.emplace_back();
    // Adapter 1 offers only 800 x 600, so the 1920 x 1080 request has to move to adapter 0. Its
    // 1.4 pixel programs would raise error 10 if it were used after all.
    m_Hw.AddModes(1, kDisplayFormatX8R8G8B8, {{800, 600}});
    m_Hw.Adapters[1].Caps.PixelShaderVersion = MakePixelProgramVersion(1, 4); // would fail if used
    CDirectGraphics* g = Start();
    g->CreateDevice(nullptr, 1920, 1080, kDisplayFormatX8R8G8B8, 0, 1, false);
    ASSERT_EQ(*GetAppErrorCode(), 0);
    EXPECT_EQ(g_pD3DDevice->AdapterIndex(), 0u);
    EXPECT_EQ(g->GetBackBufferWidth(), 1920u);

    // A device that cannot be made on the chosen adapter is tried on 0.
    g->Release();
    // Adapter 1 now passes the mode and program checks, which leaves the device filter as the sole
    // reason to fall back.
    m_Hw.AddModes(1, kDisplayFormatX8R8G8B8, {{1920, 1080}});
    m_Hw.Adapters[1].Caps.PixelShaderVersion = MakePixelProgramVersion(2, 0);
    g = Start();
    g_pD3D->SetDeviceFilter([](uint32_t adapter, const GfxPresentParameters&) { return adapter == 0; });
    g->CreateDevice(nullptr, 1920, 1080, kDisplayFormatX8R8G8B8, 0, 1, false);
    ASSERT_EQ(*GetAppErrorCode(), 0);
    EXPECT_EQ(g_pD3DDevice->AdapterIndex(), 0u);
}

TEST_F(CDirectGraphicsTest, MultiSampleStepsDownAndNeverBelowTwo)
{
    struct Case {
        int32_t Requested;
        bool Windowed;
        uint32_t QualityOf4;
        int32_t Type;
        uint32_t Quality;
        uint32_t Swap;
    };
    // The count steps down to the nearest one the hardware allows: 3 gives 2, while 8 and 16 give
    // 4. Windowed, 2 is not allowed and 1 is never used, so the result is 0. The quality is the
    // number of levels less one, so 3 levels give 2. Flip is expected only for full screen without
    // multisampling.
    const Case cases[] = {
        {0, false, 1, 0, 0, kSwapFlip},     {1, false, 1, 0, 0, kSwapFlip},
        {2, false, 1, 2, 0, kSwapDiscard},  {3, false, 1, 2, 0, kSwapDiscard},
        {8, false, 3, 4, 2, kSwapDiscard},  {16, false, 1, 4, 0, kSwapDiscard},
        {2, true, 1, 0, 0, kSwapDiscard},   {8, true, 1, 4, 0, kSwapDiscard},
    };
    for (const Case& c : cases) {
        // The level count is set before Start, and each case ends with Release so that the next
        // one begins without a device.
        m_Hw.Adapters[0].MultiSampleQuality[4] = c.QualityOf4;
        CDirectGraphics* g = Start();
        g->CreateDevice(nullptr, 1024, 768, kDisplayFormatX8R8G8B8, c.Requested, 0, c.Windowed);
        ASSERT_EQ(*GetAppErrorCode(), 0) << c.Requested;
        const GfxPresentParameters& pp = g->GetPresentParameters();
        EXPECT_EQ(pp.MultiSampleType, c.Type) << c.Requested << " " << c.Windowed;
        EXPECT_EQ(pp.MultiSampleQuality, c.Quality) << c.Requested;
        EXPECT_EQ(pp.SwapEffect, c.Swap) << c.Requested;
        uint32_t aa = 7;
        g_pD3DDevice->GetRenderState(kRsMultisampleAntialias, &aa);
        EXPECT_EQ(aa, c.Type != 0 ? 1u : 0u);
        // A depth surface with another sample count could not be used with the back buffer.
        EXPECT_EQ(g->GetDepthStencilSurface()->Desc().MultiSampleType, c.Type);
        g->Release();
    }
}

TEST_F(CDirectGraphicsTest, CreationErrorsAndTheFallbackSizes)
{
    // 20: neither the size nor 1024 x 768.
    m_Hw.Adapters[0].Modes[kDisplayFormatX8R8G8B8] = {{800, 600, 60, kDisplayFormatX8R8G8B8}};
    CDirectGraphics* g = Start();
    g->CreateDevice(nullptr, 1280, 720, kDisplayFormatX8R8G8B8, 0, 0, false);
    EXPECT_EQ(*GetAppErrorCode(), 20);
    EXPECT_EQ(g_pD3DDevice, nullptr);

    // The fallback then makes a 1024 x 768 full-screen device.
    *GetAppErrorCode() = 0;
    // The hardware still lists 800 x 600 alone, so the full-screen fallback does not depend on the
    // mode list. It also ignores the 1280 x 720 passed in and uses 1024 x 768 for both sizes. The
    // system itself survived the failed CreateDevice, so no new Start is needed.
    g->CreateFallbackDevice(0, 1280, 720, kDisplayFormatX8R8G8B8, false, nullptr);
    ASSERT_EQ(*GetAppErrorCode(), 0);
    EXPECT_EQ(g->GetBackBufferWidth(), 1024u);
    EXPECT_EQ(g->GetRequestedWidth(), 1024u);
    EXPECT_EQ(g->GetPresentParameters().SwapEffect, kSwapFlip);
    EXPECT_EQ(g->GetPresentParameters().MultiSampleType, 0);
    g->Release();

    // 31: no depth format.
    SetUp();
    m_Hw.Adapters[0].DepthFormats.clear();
    g = Start();
    g->CreateDevice(nullptr, 1280, 720, kDisplayFormatX8R8G8B8, 0, 0, false);
    EXPECT_EQ(*GetAppErrorCode(), 31);
    g->Release();

    // The order D32, D24X8, D16.
    SetUp();
    // The hardware lists D16 first, yet D24X8 is chosen: the order of preference is the wrapper's
    // own.
    m_Hw.Adapters[0].DepthFormats = {kFmtD16, kFmtD24X8};
    g = Start();
    EXPECT_EQ(g->ChooseDepthFormat(0, kDisplayFormatX8R8G8B8), kFmtD24X8);
    // Changed while the system is running; the next call sees it, so the choice is made anew each
    // time.
    m_Hw.Adapters[0].DepthFormats = {kFmtD16};
    EXPECT_EQ(g->ChooseDepthFormat(0, kDisplayFormatX8R8G8B8), kFmtD16);
    g->Release();

    // 10: programs below 2.0, in both ways.
    SetUp();
    m_Hw.Adapters[0].Caps.PixelShaderVersion = MakePixelProgramVersion(1, 4);
    g = Start();
    g->CreateDevice(nullptr, 1280, 720, kDisplayFormatX8R8G8B8, 0, 0, false);
    EXPECT_EQ(*GetAppErrorCode(), 10);
    *GetAppErrorCode() = 0;
    // The code was cleared just before, so this 10 must come from the fallback and not from the
    // call above.
    g->CreateFallbackDevice(0, 1280, 720, kDisplayFormatX8R8G8B8, true, nullptr);
    EXPECT_EQ(*GetAppErrorCode(), 10);
    EXPECT_EQ(g_pD3DDevice, nullptr);
    g->Release();

    // 3: no device on the adapter nor on 0; 4: no depth surface.
    SetUp();
    g = Start();
    // The filter refuses both the chosen adapter and the retry on adapter 0.
    g_pD3D->SetDeviceFilter([](uint32_t, const GfxPresentParameters&) { return false; });
    g->CreateDevice(nullptr, 1280, 720, kDisplayFormatX8R8G8B8, 0, 0, false);
    EXPECT_EQ(*GetAppErrorCode(), 3);
    g->Release();
    SetUp();
    g = Start();
    // The device itself is made here; only depth surfaces are refused, which separates error 4
    // from error 3.
    g_pD3D->SetSurfaceFilter([](const GfxSurfaceDesc& d) { return !GfxIsDepthFormat(d.Format); });
    g->CreateDevice(nullptr, 1280, 720, kDisplayFormatX8R8G8B8, 0, 0, false);
    EXPECT_EQ(*GetAppErrorCode(), 4);
    g->Release();

    // 32: no size of the windowed list gives a device with a depth buffer;
    // the first that does is taken, with the first depth format that works.
    SetUp();
    g = Start();
    g_pD3D->SetDeviceFilter([](uint32_t, const GfxPresentParameters& pp) { return pp.BackBufferWidth < 1600; });
    // With the width limit above, 1280 x 1024 gets through: it is narrower than 1600 and not 768
    // high. D32 is refused at any size, so the depth format moves on to D24X8.
    g_pD3D->SetSurfaceFilter([](const GfxSurfaceDesc& d) { return d.Height != 768 && d.Format != kFmtD32; });
    g->CreateFallbackDevice(0, 1100, 720, kDisplayFormatX8R8G8B8, true, nullptr);
    ASSERT_EQ(*GetAppErrorCode(), 0);
    EXPECT_EQ(g->GetBackBufferWidth(), 1280u);
    EXPECT_EQ(g->GetBackBufferHeight(), 1024u);
    EXPECT_EQ(g->GetDepthFormat(), kFmtD24X8);
    // The requested size stays as passed even though the back buffer came from the list.
    EXPECT_EQ(g->GetRequestedWidth(), 1100u);
    EXPECT_EQ(g->GetRequestedHeight(), 720u);
    EXPECT_EQ(g->GetPresentParameters().SwapEffect, kSwapDiscard);
    EXPECT_TRUE(g->GetPresentParameters().Windowed);
    GfxViewport vp;
    g_pD3DDevice->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 1100u);
    g->Release();
    SetUp();
    g = Start();
    g_pD3D->SetSurfaceFilter([](const GfxSurfaceDesc& d) { return !GfxIsDepthFormat(d.Format); });
    g->CreateFallbackDevice(0, 1280, 720, kDisplayFormatX8R8G8B8, true, nullptr);
    EXPECT_EQ(*GetAppErrorCode(), 32);
    EXPECT_EQ(g_pD3DDevice, nullptr);
    g->Release();

    // 33: the 1024 x 768 full-screen device fails.
    SetUp();
    g = Start();
    // Windowed devices would still be allowed, but the full-screen fallback does not switch to
    // one.
    g_pD3D->SetDeviceFilter([](uint32_t, const GfxPresentParameters& pp) { return pp.Windowed; });
    g->CreateFallbackDevice(0, 1280, 720, kDisplayFormatX8R8G8B8, false, nullptr);
    EXPECT_EQ(*GetAppErrorCode(), 33);
}

TEST_F(CDirectGraphicsTest, ResetRemakesTheDepthSurfaceAndReportsFailures)
{
    CDirectGraphics* g = Start();
    g->CreateDevice(nullptr, 1280, 720, kDisplayFormatX8R8G8B8, 0, 0, false);
    ASSERT_EQ(*GetAppErrorCode(), 0);
    // A lost device reports that it needs a reset until Reset has succeeded.
    g_pD3DDevice->LoseDevice();
    EXPECT_EQ(g_pD3DDevice->TestCooperativeLevel(), kGfxErrDeviceNotReset);
    ASSERT_TRUE(g->Reset());
    EXPECT_EQ(*GetAppErrorCode(), 0);
    EXPECT_EQ(g_pD3DDevice->TestCooperativeLevel(), kGfxOk);
    GfxSurface* bound = nullptr;
    ASSERT_EQ(g_pD3DDevice->GetDepthStencilSurface(&bound), kGfxOk);
    // The old depth surface could not outlive the reset, so the device must have the wrapper's new
    // one bound.
    EXPECT_EQ(bound, g->GetDepthStencilSurface());
    // The getter hands out a reference of its own, which is given back before the next reset.
    bound->Release();

    // The reset succeeds but the depth surface does not come back: true with 4.
    g_pD3D->SetSurfaceFilter(nullptr);
    // Set on the device, since it already exists and is what makes the new depth surface.
    g_pD3DDevice->SetSurfaceFilter([](const GfxSurfaceDesc& d) { return !GfxIsDepthFormat(d.Format); });
    g_pD3DDevice->LoseDevice();
    // The return value tells only of the reset itself, so a caller must also look at the error
    // code.
    EXPECT_TRUE(g->Reset());
    EXPECT_EQ(*GetAppErrorCode(), 4);

    // A default-pool resource still alive makes the reset fail: 5.
    *GetAppErrorCode() = 0;
    g_pD3DDevice->SetSurfaceFilter(nullptr);
    GfxVertexBuffer* held = nullptr;
    // Default-pool resources have to be released before a reset; this one is kept on purpose.
    ASSERT_EQ(g_pD3DDevice->CreateVertexBuffer(64, kUsageDynamic | kUsageWriteOnly, 0, kPoolDefault, &held), kGfxOk);
    g_pD3DDevice->LoseDevice();
    EXPECT_FALSE(g->Reset());
    EXPECT_EQ(*GetAppErrorCode(), 5);
    held->Release();
}

} // namespace
