/*
 * Holds the device to its rules by driving it on the recording back end with one fake display
 * adapter. A test calls Make first, windowed or full screen, then works through m_Device and reads
 * results from the state, the call log, the draw records or the back buffer. The cases cover
 * starting states, refused arguments, clears, loss and reset, and a texture that lives on after
 * its device. Buffers and textures arrive as raw pointers, which the tests release themselves.
 */
#include "platform/GfxSystem.h"

#include "support/FakeDisplayAdapters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The device front end on the recording back end.
class GfxDeviceTest : public ::testing::Test {
protected:
    void Make(bool windowed)
    {
        // Teardown runs device, system, installed hardware, so a second call within one test
        // starts afresh. Installed holds a pointer to m_Hw and has to be gone before m_Hw is
        // assigned again.
        m_Device.reset();
        m_System.reset();
        m_Installed.reset();
        m_Hw = FakeDisplayHardware::OneAdapter();
        m_Installed = std::make_unique<FakeDisplayHardware::Installed>(&m_Hw);
        m_System = GfxSystem::Create(GfxBackendKind::Recording);
        GfxPresentParameters pp;
        pp.BackBufferWidth = 320;
        pp.BackBufferHeight = 200;
        pp.BackBufferFormat = kFmtX8R8G8B8;
        pp.Windowed = windowed;
        ASSERT_EQ(m_System->CreateDevice(0, nullptr, 0, &pp, &m_Device), kGfxOk);
    }

    // The order of declaration matters: members are destroyed in reverse, so the device goes first
    // and m_Hw outlasts the Installed object that points to it.
    FakeDisplayHardware m_Hw;
    std::unique_ptr<FakeDisplayHardware::Installed> m_Installed;
    std::unique_ptr<GfxSystem> m_System;
    std::unique_ptr<GfxDevice> m_Device;
};

TEST_F(GfxDeviceTest, StartsWithTheDefaultStates)
{
    Make(true);
    const GfxState& s = m_Device->State();
    EXPECT_EQ(s.RenderStates[kRsZEnable], 0u); // no automatic depth buffer
    EXPECT_EQ(s.RenderStates[kRsCullMode], static_cast<uint32_t>(kCullCcw));
    EXPECT_EQ(s.RenderStates[kRsColorWriteEnable], 0xFu);
    EXPECT_EQ(s.RenderStates[kRsAlphaFunc], static_cast<uint32_t>(kCmpAlways));
    EXPECT_EQ(s.SamplerStates[3][kSampAddressU], static_cast<uint32_t>(kAddressWrap));
    EXPECT_EQ(s.StageStates[0][kTssColorOp], static_cast<uint32_t>(kTopModulate));
    EXPECT_EQ(s.StageStates[1][kTssColorOp], static_cast<uint32_t>(kTopDisable));
    // A stage starts with its own number as its texture coordinate index, hence 5 for stage 5.
    EXPECT_EQ(s.StageStates[5][kTssTexCoordIndex], 5u);
    EXPECT_EQ(s.Viewport.Width, 320u);
    EXPECT_TRUE(s.RenderTarget->IsBackBuffer());
    DisplayAdapterCaps caps;
    ASSERT_EQ(m_Device->GetDeviceCaps(&caps), kGfxOk);
    EXPECT_GE(caps.MaxVertexIndex, 32767u);
}

TEST_F(GfxDeviceTest, RefusesWhatDoesNotFit)
{
    Make(true);
    GfxVertexBuffer* vb = nullptr;
    ASSERT_EQ(m_Device->CreateVertexBuffer(100, 0, 0, kPoolManaged, &vb), kGfxOk);
    void* p = nullptr;
    // Offset 96 plus 8 bytes ends at 104, past the 100 in the buffer, and the refused call leaves
    // p null. Offset 101 is refused even with a size of 0, while 96 plus 4 ends exactly at 100 and
    // passes.
    EXPECT_NE(vb->Lock(96, 8, &p, 0), kGfxOk);
    EXPECT_EQ(p, nullptr);
    EXPECT_NE(vb->Lock(101, 0, &p, 0), kGfxOk);
    EXPECT_EQ(vb->Lock(96, 4, &p, 0), kGfxOk);
    vb->Unlock();
    EXPECT_NE(vb->Unlock(), kGfxOk);
    EXPECT_EQ(vb->Lock(40, 0, &p, kLockReadOnly), kGfxOk); // to the end
    vb->Unlock();

    GfxIndexBuffer* ib = nullptr;
    ASSERT_EQ(m_Device->CreateIndexBuffer(12, 0, kFmtIndex16, kPoolManaged, &ib), kGfxOk);
    m_Device->SetIndices(ib);
    // Twelve bytes hold six 16-bit indices. One triangle from index 3 reads 3, 4 and 5 and fits;
    // from index 4 it would need index 6, so the next draw is refused.
    EXPECT_EQ(m_Device->DrawIndexedPrimitive(kPrimTriangleList, 0, 0, 3, 3, 1), kGfxOk);
    EXPECT_NE(m_Device->DrawIndexedPrimitive(kPrimTriangleList, 0, 0, 3, 4, 1), kGfxOk);
    EXPECT_NE(m_Device->DrawPrimitive(9, 0, 1), kGfxOk);
    EXPECT_NE(m_Device->SetRenderState(kGfxRenderStateCount, 0), kGfxOk);
    EXPECT_NE(m_Device->SetVertexShaderConstantF(250, p ? static_cast<const float*>(p) : nullptr, 8), kGfxOk);
    float c[4] = {};
    // Two registers from 31 would reach 32, while a single one at 31 is accepted, so 31 is the
    // last pixel constant register.
    EXPECT_NE(m_Device->SetPixelShaderConstantF(31, c, 2), kGfxOk);
    EXPECT_EQ(m_Device->SetPixelShaderConstantF(31, c, 1), kGfxOk);

    GfxTexture* t = nullptr;
    ASSERT_EQ(m_Device->CreateTexture(8, 4, 1, 0, kFmtA8R8G8B8, kPoolManaged, &t), kGfxOk);
    GfxLockedRect locked;
    // Right and bottom edges are exclusive. This rectangle ends at column 9 of a texture 8 wide;
    // the one below ends at 8 and 4, exactly at the edges.
    GfxRect outside{4, 0, 9, 2};
    EXPECT_NE(t->LockRect(0, &locked, &outside, 0), kGfxOk);
    GfxRect inside{4, 1, 8, 4};
    ASSERT_EQ(t->LockRect(0, &locked, &inside, 0), kGfxOk);
    EXPECT_EQ(locked.Pitch, 32);
    // The pointer is to the rectangle's first pixel, not to the start of the level: one row of 8
    // pixels at 4 bytes is 32, and 4 pixels to the left make 16 more.
    EXPECT_EQ(static_cast<uint8_t*>(locked.Bits) - t->LevelData(0).data(), 32 + 16);
    EXPECT_NE(t->LockRect(0, &locked, nullptr, 0), kGfxOk); // already locked
    t->UnlockRect(0);
    GfxTexture* managedTarget = nullptr;
    EXPECT_NE(m_Device->CreateTexture(8, 8, 1, kUsageRenderTarget, kFmtA8R8G8B8, kPoolManaged, &managedTarget),
              kGfxOk);

    m_Device->SetIndices(nullptr);
    ib->Release();
    vb->Release();
    t->Release();
}

TEST_F(GfxDeviceTest, LogsCallsAndDrawsFromMemoryLeaveStreamZeroUnbound)
{
    Make(true);
    GfxVertexBuffer* vb = nullptr;
    ASSERT_EQ(m_Device->CreateVertexBuffer(64, 0, 0, kPoolManaged, &vb), kGfxOk);
    // Emptied after the setup, so that the sizes and indices checked below count from
    // SetStreamSource.
    m_Device->ClearCallLog();
    m_Device->SetStreamSource(0, vb, 0, 16);
    m_Device->SetRenderState(kRsAlphaBlendEnable, 1);
    const float quad[16] = {};
    m_Device->DrawPrimitiveUP(kPrimTriangleStrip, 2, quad, 16);
    // The draw from memory unbinds stream 0 without a log entry of its own, which is why the log
    // holds three calls. The draw record was taken before that and still shows vb as bound.
    EXPECT_EQ(m_Device->State().Streams[0].Buffer, nullptr);
    ASSERT_EQ(m_Device->CallLog().size(), 3u);
    EXPECT_EQ(m_Device->CallLog()[0].Kind, GfxCallKind::SetStreamSource);
    EXPECT_EQ(m_Device->CallLog()[0].Object, vb);
    EXPECT_EQ(m_Device->CallLog()[1].Kind, GfxCallKind::SetRenderState);
    EXPECT_EQ(m_Device->CallLog()[2].Kind, GfxCallKind::DrawPrimitiveUP);
    ASSERT_EQ(m_Device->DrawRecords().size(), 1u);
    EXPECT_EQ(m_Device->DrawRecords()[0].State.RenderStates[kRsAlphaBlendEnable], 1u);
    EXPECT_EQ(m_Device->DrawRecords()[0].State.Streams[0].Buffer, vb);

    // Clearing a region of the recording back buffer.
    GfxRect r{10, 10, 12, 11};
    // The region covers columns 10 and 11 of row 10. Column 11 therefore has the new colour, and
    // column 12, on the exclusive right edge, keeps the black it had before.
    m_Device->Clear(1, &r, kClearTarget, 0xFF123456, 1.0f, 0);
    std::vector<uint8_t> pixels;
    uint32_t w, h;
    ASSERT_TRUE(m_Device->ReadBackBuffer(&pixels, &w, &h));
    uint32_t px;
    std::memcpy(&px, &pixels[(10 * w + 11) * 4], 4);
    EXPECT_EQ(px, 0xFF123456u);
    std::memcpy(&px, &pixels[(10 * w + 12) * 4], 4);
    EXPECT_EQ(px, 0xFF000000u);
    vb->Release();
}

// The recording back end keeps a frame's clears as rectangles of colour
// until the picture is read: what reads back is every clear in the order
// made, whole or in part, within the viewport, however many there were.
TEST_F(GfxDeviceTest, RecordingClearsReadBackInTheOrderMade)
{
    Make(true);
    std::vector<uint8_t> pixels;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(m_Device->ReadBackBuffer(&pixels, &w, &h));
    // The model picture starts from what the device reads back, so the test does not depend on the
    // colour a new back buffer has.
    std::vector<uint32_t> expected(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < expected.size(); ++i)
        std::memcpy(&expected[i], &pixels[i * 4], 4);
    GfxRect view{0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h)};
    // Makes the same clear on the device and in the model. The model cuts the rectangle to the
    // viewport and the picture; a null rectangle stands for the whole of view. Since view is
    // captured by reference, it has to be changed along with the device's viewport.
    auto clear = [&](const GfxRect* rect, uint32_t colour) {
        m_Device->Clear(rect ? 1 : 0, rect, kClearTarget, colour, 1.0f, 0);
        const GfxRect r = rect ? *rect : view;
        for (int32_t y = std::max({r.Top, view.Top, 0}); y < std::min({r.Bottom, view.Bottom, int32_t(h)}); ++y)
            for (int32_t x = std::max({r.Left, view.Left, 0}); x < std::min({r.Right, view.Right, int32_t(w)}); ++x)
                expected[static_cast<size_t>(y) * w + x] = colour;
    };
    auto check = [&](const char* when) {
        ASSERT_TRUE(m_Device->ReadBackBuffer(&pixels, &w, &h)) << when;
        for (size_t i = 0; i < expected.size(); ++i) {
            uint32_t px = 0;
            std::memcpy(&px, &pixels[i * 4], 4);
            ASSERT_EQ(px, expected[i]) << when << ": pixel " << i % w << ", " << i / w;
        }
    };
    clear(nullptr, 0xFF102030);
    check("a whole clear");
    // Region b covers part of a, and inside lies within both, so a wrong order of painting would
    // show in the pixels they share.
    const GfxRect a{2, 3, 20, 9}, b{10, 5, 40, 30}, inside{12, 6, 14, 8};
    clear(&a, 0xFFAA0000);
    clear(&b, 0xFF00BB00);
    clear(&inside, 0xFF0000CC);
    check("overlapping parts");
    clear(nullptr, 0xFF445566);
    // Neighbours overlap: each rectangle is 5 by 4 and sits 3 right and 1 down from the one
    // before. The last ends at column 62 and row 23, well within the picture.
    for (int i = 0; i < 20; ++i) {
        const GfxRect small{i * 3, i, i * 3 + 5, i + 4};
        clear(&small, 0xFF000000u | static_cast<uint32_t>(i * 0x0A0B0C));
    }
    check("more parts than are kept");
    const GfxViewport viewport{8, 4, 16, 12, 0.0f, 1.0f};
    m_Device->SetViewport(&viewport);
    // The viewport is given as origin and size, view as edges: 8 + 16 = 24 and 4 + 12 = 16. The
    // clear of a that follows is cut to columns 8 to 19 and rows 4 to 8.
    view = {8, 4, 24, 16};
    clear(nullptr, 0xFF778899);
    clear(&a, 0xFF123456);
    check("within the viewport");
}

TEST_F(GfxDeviceTest, MinimisedFullScreenDeviceIsLostUntilReset)
{
    Make(false);
    GfxPresentParameters pp = m_Device->PresentParameters();
    m_Device->OnWindowMinimized(true);
    EXPECT_EQ(m_Device->TestCooperativeLevel(), kGfxErrDeviceLost);
    EXPECT_EQ(m_Device->Present(nullptr, nullptr), kGfxErrDeviceLost);
    EXPECT_EQ(m_Device->Reset(&pp), kGfxErrDeviceLost); // not yet
    GfxVertexBuffer* vb = nullptr;
    EXPECT_EQ(m_Device->CreateVertexBuffer(64, 0, 0, kPoolDefault, &vb), kGfxErrDeviceLost);
    m_Device->OnWindowMinimized(false);
    // Restoring the window does not bring the device back by itself. It moves from lost to not
    // reset, and a successful Reset is what makes it usable again.
    EXPECT_EQ(m_Device->TestCooperativeLevel(), kGfxErrDeviceNotReset);
    // Changed from the default on purpose, so that finding kCullCcw after the Reset proves that
    // the states were set back.
    m_Device->SetRenderState(kRsCullMode, kCullNone);
    pp.BackBufferWidth = 640;
    ASSERT_EQ(m_Device->Reset(&pp), kGfxOk);
    EXPECT_EQ(m_Device->TestCooperativeLevel(), kGfxOk);
    EXPECT_EQ(m_Device->State().RenderStates[kRsCullMode], static_cast<uint32_t>(kCullCcw));
    GfxSurface* back = nullptr;
    m_Device->GetBackBuffer(&back);
    EXPECT_EQ(back->Desc().Width, 640u);
    back->Release();

    // A windowed device is not lost by minimising.
    Make(true);
    m_Device->OnWindowMinimized(true);
    EXPECT_EQ(m_Device->TestCooperativeLevel(), kGfxOk);
}

TEST_F(GfxDeviceTest, ResourcesOutliveTheirDevice)
{
    Make(true);
    GfxTexture* t = nullptr;
    ASSERT_EQ(m_Device->CreateTexture(4, 4, 0, 0, kFmtA8R8G8B8, kPoolManaged, &t), kGfxOk);
    // A level count of 0 asks for the full chain: 4x4, 2x2 and 1x1 make three levels.
    EXPECT_EQ(t->GetLevelCount(), 3u);
    m_Device.reset();
    // The texture outlives the device but no longer points to it. Its levels can still be locked,
    // and the reference held here is still to be released.
    EXPECT_EQ(t->GetDevice(), nullptr);
    GfxLockedRect locked;
    EXPECT_EQ(t->LockRect(0, &locked, nullptr, 0), kGfxOk);
    EXPECT_EQ(t->UnlockRect(0), kGfxOk);
    t->Release();
}

} // namespace
