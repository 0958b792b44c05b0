/*
 * Checks how objects that hold device resources are kept in a global list, told about a lost
 * device, and brought back after a reset. The fixture makes a recording device on fake hardware,
 * and LoseAndReset plays the whole sequence: lose the device, walk the list so that resources are
 * released, reset, and walk it again so that they are made anew. The list outlives a test while
 * the registered objects are locals, so each test unregisters its objects before it ends. The
 * render target tests also check that Begin and End hand the device back with the surfaces it had.
 */
#include "Common/CDirect3DDeviceObject.h"
#include "Common/CDirectGraphics.h"
#include "Common/CDynamicIndexBuffer.h"
#include "Common/CDynamicVertexBufferPNT.h"
#include "Common/CRenderTargetSurface.h"
#include "Common/CRenderTargetTexture.h"
#include "Common/CVertexBuffer.h"

#include "core/AppError.h"

#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Filled by all probes together, so it shows the order across objects. SetUp empties it.
std::vector<std::string> g_Calls;

class Probe : public CDirect3DDeviceObject {
public:
    explicit Probe(std::string name) : m_Name(std::move(name)) {}
    void OnLostDevice() override { g_Calls.push_back("lost " + m_Name); }
    void OnResetDevice() override { g_Calls.push_back("reset " + m_Name); }

private:
    std::string m_Name;
};

// Copies the links into a vector from the head on, so that order and membership can be compared in
// one step.
std::vector<CDirect3DDeviceObject*> Listed()
{
    std::vector<CDirect3DDeviceObject*> v;
    for (CDirect3DDeviceObject* o = g_DeviceObjectList; o; o = o->m_pNext)
        v.push_back(o);
    return v;
}

// A recording device on fake hardware, made through the device wrapper.
class DeviceObjectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        *GetAppErrorCode() = 0;
        g_Calls.clear();
        // Added before Create, so the adapter already offers the format when the device is made.
        m_Device.Hw.Adapters[0].DepthFormats.insert(kFmtD24S8);
        ASSERT_TRUE(m_Device.Create());
        ASSERT_EQ(*GetAppErrorCode(), 0);
    }
    void TearDown() override
    {
        EXPECT_EQ(g_DeviceObjectList, nullptr) << "a test left objects registered";
        // Cleared even if the check above failed, since the next test would otherwise walk to
        // objects that no longer exist.
        g_DeviceObjectList = nullptr;
        m_Device.Release();
        *GetAppErrorCode() = 0;
    }

    // The frame's reset protocol.
    void LoseAndReset()
    {
        // A failed ASSERT in here ends only this helper, and the calling test goes on.
        g_pD3DDevice->LoseDevice();
        ASSERT_EQ(g_pD3DDevice->TestCooperativeLevel(), kGfxErrDeviceNotReset);
        // This walk has to come before Reset: objects give up their default-pool resources in it,
        // and the walk after Reset creates them again.
        DeviceObjectsOnLostDevice();
        ASSERT_TRUE(CDirectGraphics::GetInstance()->Reset());
        ASSERT_EQ(*GetAppErrorCode(), 0);
        DeviceObjectsOnResetDevice();
    }

    RecordingDevice m_Device;
};

TEST_F(DeviceObjectsTest, ListAppendsAndUnlinksAnyMember)
{
    // The stranger is never registered, so its Unregister must leave the list alone. The others
    // are removed as head, middle, tail and last remaining member, which each change different
    // links.
    Probe a("a"), b("b"), c("c"), d("d"), stranger("x");
    EXPECT_STREQ(a.GetClassName(), "CDirect3DDeviceObject");
    a.Register();
    b.Register();
    c.Register();
    d.Register();
    EXPECT_EQ(Listed(), (std::vector<CDirect3DDeviceObject*>{&a, &b, &c, &d}));
    stranger.Unregister();
    EXPECT_EQ(Listed(), (std::vector<CDirect3DDeviceObject*>{&a, &b, &c, &d}));
    a.Unregister(); // head
    EXPECT_EQ(Listed(), (std::vector<CDirect3DDeviceObject*>{&b, &c, &d}));
    EXPECT_EQ(a.m_pNext, &b); // its own link is left as it was
    c.Unregister(); // middle
    EXPECT_EQ(Listed(), (std::vector<CDirect3DDeviceObject*>{&b, &d}));
    d.Unregister(); // tail
    EXPECT_EQ(Listed(), (std::vector<CDirect3DDeviceObject*>{&b}));
    b.Unregister();
    EXPECT_EQ(g_DeviceObjectList, nullptr);
}

TEST_F(DeviceObjectsTest, LostDeviceWalksInRegistrationOrderAndBuffersComeBack)
{
    // The probes stand at both ends of the list with the buffers between them, so a walk that
    // stopped at a buffer would miss "3".
    Probe first("1"), last("3");
    CVertexBuffer dynamic, managed;
    first.Register();
    dynamic.Register();
    managed.Register();
    last.Register();
    ASSERT_TRUE(dynamic.Create(96, kUsageDynamic | kUsageWriteOnly, 0, kPoolDefault));
    ASSERT_TRUE(managed.Create(96, kUsageWriteOnly, kFvfXyz | kFvfNormal | kFvfTex1, kPoolManaged));
    // Position and normal take 12 bytes each and one pair of texture coordinates takes 8, together
    // 32.
    EXPECT_EQ(managed.GetStride(), 32u);
    EXPECT_STREQ(dynamic.GetClassName(), "CVertexBuffer");
    // Kept so that the same buffer, and not merely an equal one, can be recognised after the
    // reset.
    GfxVertexBuffer* managedBuffer = managed.GetBuffer();
    EXPECT_FALSE(dynamic.Create(0, 0, 0, kPoolDefault)); // refused: nothing changes
    EXPECT_EQ(dynamic.GetLength(), 96u);

    LoseAndReset();
    // The whole list hears of the loss before any object hears of the reset.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"lost 1", "lost 3", "reset 1", "reset 3"}));
    ASSERT_NE(dynamic.GetBuffer(), nullptr);
    EXPECT_EQ(dynamic.GetBuffer()->GetLength(), 96u);
    EXPECT_EQ(dynamic.GetBuffer()->GetUsage(), kUsageDynamic | kUsageWriteOnly);
    EXPECT_EQ(managed.GetBuffer(), managedBuffer); // the managed pool survives

    // After the lost walk only the wrapper's own depth surface is left, which
    // its Reset releases.
    g_pD3DDevice->LoseDevice();
    DeviceObjectsOnLostDevice();
    EXPECT_EQ(g_pD3DDevice->DefaultPoolResourceCount(), 1u);
    ASSERT_TRUE(CDirectGraphics::GetInstance()->Reset());
    DeviceObjectsOnResetDevice();

    first.Unregister();
    dynamic.Unregister();
    managed.Unregister();
    last.Unregister();
    // Unregister released the buffer as well as taking the object off the list.
    EXPECT_EQ(dynamic.GetBuffer(), nullptr);
}

TEST_F(DeviceObjectsTest, IndexRingWrapsWhenTheNextReservationDoesNotFit)
{
    // The start position and lock flag expected from each of three locks in a row.
    struct Case {
        uint32_t Capacity;
        std::vector<uint32_t> Starts;
        std::vector<uint32_t> Flags;
    };
    // One lock reserves 30000 indices. With 60000, the second ends exactly at the end (30000 +
    // 30000), and the third would need 90000, so it goes back to 0. With 59999, the second already
    // misses by one index.
    const Case cases[] = {
        // An exact fit does not wrap; the next lock does, with discard.
        {60000, {0, 30000, 0}, {kLockNoOverwrite, kLockNoOverwrite, kLockDiscard}},
        // One index less: the second lock already wraps.
        {59999, {0, 0, 0}, {kLockNoOverwrite, kLockDiscard, kLockDiscard}},
        // The renderer's buffer: every lock after the first discards.
        {32767, {0, 0, 0}, {kLockNoOverwrite, kLockDiscard, kLockDiscard}},
    };
    for (const Case& c : cases) {
        CDynamicIndexBuffer ib;
        // Set before Create, which sizes the buffer from the capacity and the bytes per index.
        ib.m_Format = kFmtIndex32;
        ib.m_IndexSize = 4;
        ib.m_Capacity = c.Capacity;
        ib.Register();
        ASSERT_TRUE(ib.Create());
        EXPECT_EQ(ib.GetBuffer()->GetLength(), c.Capacity * 4);
        for (size_t i = 0; i < c.Starts.size(); ++i) {
            uint32_t* p = static_cast<uint32_t*>(ib.Lock());
            ASSERT_NE(p, nullptr) << c.Capacity << " lock " << i;
            p[0] = 1;
            p[CDynamicIndexBuffer::kLockCount - 1] = 2; // the whole reservation is writable
            EXPECT_EQ(ib.m_LockStart, c.Starts[i]) << c.Capacity << " lock " << i;
            // No-overwrite promises that indices already handed out are not touched, which holds
            // only while the ring moves forward. Going back to 0 would break that promise, so it
            // is done with discard.
            EXPECT_EQ(ib.GetBuffer()->LastLockFlags(), c.Flags[i]) << c.Capacity << " lock " << i;
            EXPECT_EQ(ib.GetBuffer()->LastLockOffset(), c.Starts[i] * 4);
            EXPECT_EQ(ib.m_NextPosition, c.Starts[i] + CDynamicIndexBuffer::kLockCount);
            EXPECT_EQ(ib.m_LockedCount, CDynamicIndexBuffer::kLockCount);
            EXPECT_EQ(ib.m_IndicesWritten, 0u);
            // Lock leaves the buffer locked, and the caller has to unlock it before the next
            // round.
            ib.GetBuffer()->Unlock();
        }
        ib.Unregister();
    }

    // A buffer smaller than one reservation is refused instead of overrun.
    CDynamicIndexBuffer small;
    // 20000 is less than the 30000 of one reservation. Create still succeeds, and only Lock
    // refuses.
    small.m_Capacity = 20000;
    small.Register();
    ASSERT_TRUE(small.Create());
    EXPECT_EQ(small.Lock(), nullptr);
    small.Unregister();
}

TEST_F(DeviceObjectsTest, PositionNormalTextureBufferAndItsReset)
{
    CDynamicVertexBufferPNT vb;
    vb.Register();
    ASSERT_TRUE(vb.Create());
    EXPECT_EQ(vb.m_Stride, 32u);
    EXPECT_EQ(vb.m_Capacity, 65535u);
    EXPECT_EQ(vb.GetBuffer()->GetLength(), 65535u * 32u);
    ASSERT_NE(vb.GetDeclaration(), nullptr);
    const auto& e = vb.GetDeclaration()->Elements();
    // The elements are position at 0, normal at 12 and texture coordinates at 24, which with 8
    // more bytes gives the stride of 32.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[1].Offset, 12);
    EXPECT_EQ(e[1].Usage, kUsageNormal);
    EXPECT_EQ(e[2].Offset, 24);
    EXPECT_EQ(e[2].Usage, kUsageTexCoord);
    EXPECT_STREQ(vb.GetClassName(), "CDirect3DDeviceObject");
    LoseAndReset();
    ASSERT_NE(vb.GetBuffer(), nullptr);
    EXPECT_EQ(vb.GetBuffer()->GetLength(), 65535u * 32u);
    vb.Unregister();
    // The declaration goes with Unregister too.
    EXPECT_EQ(vb.GetDeclaration(), nullptr);
}

TEST_F(DeviceObjectsTest, SurfaceReadBackCopiesWhatBothPicturesHold)
{
    CRenderTargetSurface rt;
    rt.Register();
    ASSERT_TRUE(rt.Create());
    EXPECT_STREQ(rt.GetClassName(), "CRenderTargetSurface");
    // An unusual size, so that End must really restore the viewport for the width check below to
    // pass.
    GfxViewport before{0, 0, 1000, 700, 0.0f, 1.0f};
    g_pD3DDevice->SetViewport(&before);
    GfxSurface* mainTarget = nullptr;
    // Adds a reference, which is released before the device is reset further down.
    g_pD3DDevice->GetRenderTarget(0, &mainTarget);

    // Destinations smaller (fewer rows, shorter rows) and larger than 128.
    for (uint32_t size : {64u, 256u}) {
        GfxTexture* dest = nullptr;
        ASSERT_EQ(g_pD3DDevice->CreateTexture(size, size, 1, 0, kFmtA8R8G8B8, kPoolManaged, &dest), kGfxOk);
        // Emptied here so that the last entry after Begin is a call that Begin made.
        g_pD3DDevice->ClearCallLog();
        rt.Begin(dest, 1.0f);
        ASSERT_FALSE(g_pD3DDevice->CallLog().empty());
        const GfxCall& clear = g_pD3DDevice->CallLog().back();
        EXPECT_EQ(clear.Kind, GfxCallKind::Clear);
        EXPECT_EQ(clear.A, kClearTarget | kClearZBuffer | kClearStencil);
        // Stands in for a drawn picture, giving the target one colour that can be looked for in
        // the copy.
        g_pD3DDevice->Clear(0, nullptr, kClearTarget, 0xFF112233, 1.0f, 0);
        rt.End();
        GfxLockedRect locked;
        ASSERT_EQ(dest->LockRect(0, &locked, nullptr, kLockReadOnly), kGfxOk);
        const uint32_t* texels = static_cast<const uint32_t*>(locked.Bits);
        // The last texel both pictures hold: 63 for the small destination, and 127 for the large
        // one, where the 128 x 128 target ends.
        const uint32_t inside = std::min(size, 128u) - 1;
        EXPECT_EQ(texels[inside * size + inside], 0xFF112233u) << size;
        // Beyond the target's edge, below it and to its right, the larger destination keeps its
        // zeros.
        if (size > 128) {
            EXPECT_EQ(texels[128 * size + 5], 0u);
            EXPECT_EQ(texels[5 * size + 128], 0u);
        }
        dest->UnlockRect(0);
        dest->Release();

        // The target, depth surface and viewport are back.
        GfxSurface* now = nullptr;
        g_pD3DDevice->GetRenderTarget(0, &now);
        EXPECT_EQ(now, mainTarget);
        now->Release();
        GfxViewport vp;
        g_pD3DDevice->GetViewport(&vp);
        EXPECT_EQ(vp.Width, 1000u);
        GfxSurface* depth = nullptr;
        g_pD3DDevice->GetDepthStencilSurface(&depth);
        EXPECT_EQ(depth, CDirectGraphics::GetInstance()->GetDepthStencilSurface());
        GfxSafeRelease(depth);
        // End must not leave its own buffers bound to the device.
        EXPECT_EQ(g_pD3DDevice->State().Streams[0].Buffer, nullptr);
        EXPECT_EQ(g_pD3DDevice->State().Indices, nullptr);
    }
    mainTarget->Release();
    LoseAndReset();
    EXPECT_NE(rt.m_pColour, nullptr);
    EXPECT_NE(rt.m_pDepth, nullptr);
    rt.Unregister();
    EXPECT_EQ(rt.m_pColour, nullptr);
}

TEST_F(DeviceObjectsTest, RenderTargetTextureOwnOrSharedDepth)
{
    CRenderTargetTexture own, shared;
    own.Register();
    shared.Register();
    // With this format gone, the object has to settle for the next one, D24X8.
    m_Device.Hw.Adapters[0].DepthFormats.erase(kFmtD32); // the first that works is taken
    ASSERT_TRUE(own.Create(kFmtA8R8G8B8, false));
    ASSERT_TRUE(shared.Create(kFmtR5G6B5, true));
    EXPECT_EQ(own.m_pDepth->Desc().Format, kFmtD24X8);
    EXPECT_EQ(shared.m_pDepth, nullptr);
    EXPECT_EQ(own.GetTexture()->GetWidth(), 512u);
    EXPECT_TRUE(own.GetTexture()->IsRenderTarget());
    GfxSurface* deviceDepth = CDirectGraphics::GetInstance()->GetDepthStencilSurface();

    g_pD3DDevice->ClearCallLog();
    shared.Begin(0xFF000000, 1.0f);
    EXPECT_EQ(g_pD3DDevice->CallLog().back().Kind, GfxCallKind::Clear);
    // A target that shares the device's depth surface clears colour only, since clearing depth
    // would wipe what the screen's own drawing left there. The target with its own depth surface
    // clears both.
    EXPECT_EQ(g_pD3DDevice->CallLog().back().A, static_cast<uint32_t>(kClearTarget));
    EXPECT_EQ(g_pD3DDevice->State().DepthStencil, deviceDepth);
    EXPECT_TRUE(g_pD3DDevice->State().RenderTarget->SameImage(shared.m_pSurface));
    shared.End();

    own.Begin(0xFF000000, 1.0f);
    EXPECT_EQ(g_pD3DDevice->CallLog().back().A, kClearTarget | kClearZBuffer);
    EXPECT_EQ(g_pD3DDevice->State().DepthStencil, own.m_pDepth);
    own.End();
    EXPECT_EQ(g_pD3DDevice->State().DepthStencil, deviceDepth);

    // All depth formats failing fails the creation.
    CRenderTargetTexture none;
    m_Device.Hw.Adapters[0].DepthFormats.clear();
    EXPECT_FALSE(none.Create(kFmtA8R8G8B8, false));
    // A failed creation does not keep the requested format.
    EXPECT_EQ(none.m_Format, 0);
    m_Device.Hw.Adapters[0].DepthFormats = {kFmtD32, kFmtD24X8, kFmtD16, kFmtD24S8};

    // The adapter lists all formats again, but making a 512-wide surface fails for two of them.
    // The object must therefore try the next format when creation itself fails, and ends at D16.
    g_pD3DDevice->SetSurfaceFilter([](const GfxSurfaceDesc& d) {
        return !(d.Width == 512 && (d.Format == kFmtD32 || d.Format == kFmtD24X8));
    });
    LoseAndReset();
    ASSERT_NE(own.GetTexture(), nullptr);
    EXPECT_EQ(own.m_pDepth->Desc().Format, kFmtD16);
    EXPECT_EQ(shared.GetTexture()->GetFormat(), kFmtR5G6B5);
    own.Unregister();
    shared.Unregister();
}

// A target whose texture did not come back after a reset draws nothing, and
// its Begin and End leave the device with the surfaces it had.
TEST_F(DeviceObjectsTest, RenderTargetTextureLostInAResetLeavesTheDeviceSurfaces)
{
    CRenderTargetTexture target;
    target.Register();
    ASSERT_TRUE(target.Create(kFmtA8R8G8B8, false));
    // No 512 x 512 depth surface after the reset: the target stays empty.
    g_pD3DDevice->SetSurfaceFilter([](const GfxSurfaceDesc& d) {
        // Only depth surfaces of this exact size are refused, so the device's own one still comes
        // back and the reset as a whole succeeds.
        return !((d.Usage & kUsageDepthStencil) && d.Width == 512 && d.Height == 512);
    });
    LoseAndReset();
    ASSERT_EQ(target.GetTexture(), nullptr);
    ASSERT_EQ(target.m_pSurface, nullptr);

    GfxSurface* deviceDepth = CDirectGraphics::GetInstance()->GetDepthStencilSurface();
    ASSERT_NE(deviceDepth, nullptr);
    GfxSurface* backBuffer = nullptr;
    ASSERT_EQ(g_pD3DDevice->GetBackBuffer(&backBuffer), kGfxOk);
    // Two rounds, because a surface wrongly kept by the first End would show up in the second
    // Begin.
    for (int round = 0; round < 2; ++round) {
        g_pD3DDevice->ClearCallLog();
        target.Begin(0xFF000000, 1.0f);
        EXPECT_EQ(g_pD3DDevice->State().RenderTarget, backBuffer) << round;
        EXPECT_EQ(g_pD3DDevice->State().DepthStencil, deviceDepth) << round;
        // The back buffer is still the render target here, so a clear made by Begin would hit the
        // screen.
        for (const GfxCall& call : g_pD3DDevice->CallLog())
            EXPECT_NE(call.Kind, GfxCallKind::Clear) << "nothing of the screen is cleared";
        target.End();
        EXPECT_EQ(g_pD3DDevice->State().RenderTarget, backBuffer) << round;
        EXPECT_EQ(g_pD3DDevice->State().DepthStencil, deviceDepth) << round;
        // After End no saved surface may be held, as a reference left over would outlive the pair
        // of calls.
        EXPECT_EQ(target.m_pSavedTarget, nullptr);
        EXPECT_EQ(target.m_pSavedDepth, nullptr);
        EXPECT_EQ(g_pD3DDevice->State().Streams[0].Buffer, nullptr);
    }
    // Returned before the next reset, like the main target in the read-back test.
    backBuffer->Release();

    // When the surfaces can be had again, the next reset brings it back.
    g_pD3DDevice->SetSurfaceFilter(nullptr);
    LoseAndReset();
    // The target kept its settings while it was empty, so it comes back without another call to
    // Create.
    ASSERT_NE(target.GetTexture(), nullptr);
    target.Begin(0xFF000000, 1.0f);
    EXPECT_EQ(g_pD3DDevice->State().DepthStencil, target.m_pDepth);
    target.End();
    EXPECT_EQ(g_pD3DDevice->State().DepthStencil, CDirectGraphics::GetInstance()->GetDepthStencilSurface());
    target.Unregister();
}

} // namespace
