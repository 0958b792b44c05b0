/*
 * Exercises a game frame against fakes: a recording graphics device, a scripted clock, a host
 * whose flags the tests set, and fake sound devices. The fixture installs fake display hardware
 * before a device can be made, and the tests then drive the frame by hand through RenderFrame,
 * UpdateFrame, CreateGameObjects and DestroyGameObjects. Results are read back from the device's
 * call log and states, the application error code, the sound manager's mute state and the list of
 * device walks. Much of this is global, so the teardown puts it back in a set order for the next
 * test.
 */
#include "SceneFixture.h"

#include "Common/CDirect3DDeviceObject.h"
#include "Common/CDirectGraphics.h"
#include "Common/DirectSound.h"
#include "Common/FakeSoundDevice.h"
#include "Common/SoundManager.h"
#include "Common/WaveFixtures.h"
#include "core/AppError.h"
#include "app/GameFrame.h"
#include "core/InputState.h"
#include "render/GLib.h"

#include "render/GLibTestSupport.h"
#include "support/FakeDisplayAdapters.h"

#include <string>
#include <vector>

namespace {

// Points at the fixture's Walk between SetUp and TearDown and is null otherwise. A noting object
// must not be walked outside that span, because its callbacks use the pointer unchecked.
std::vector<std::string>* g_Walk = nullptr;

// A device object that notes the two walks; with a resource of the default
// pool that it keeps over a loss, the device cannot be reset.
class NotingObject final : public CDirect3DDeviceObject {
public:
    explicit NotingObject(std::string name) : m_Name(std::move(name)) {}
    ~NotingObject() override
    {
        // Runs while the device still exists, because TearDown destroys both objects before it
        // releases the device.
        GfxSafeRelease(Kept);
        Unregister();
    }
    void OnLostDevice() override { g_Walk->push_back("lost " + m_Name); }
    void OnResetDevice() override { g_Walk->push_back("reset " + m_Name); }
    // Owned by this object once CreateVertexBuffer has filled it in. OnLostDevice leaves it alone,
    // and that is what makes the reset fail in the error 5 test.
    GfxVertexBuffer* Kept = nullptr;

private:
    std::string m_Name;
};

class FakeFrameHost final : public IGameFrameHost {
public:
    bool IsAppActive() const override { return Active; }
    bool IsMainWindowMinimized() const override { return Minimized; }
    bool Active = true;
    bool Minimized = false;
};

// The time FakeClock reports, in milliseconds. It stands still until a test moves it, so a frame's
// duration is exactly the step the test chose.
uint32_t g_Now = 0;
uint32_t FakeClock()
{
    return g_Now;
}

// The frame over a recording device, a scene and the sound manager's mute
// state.
class GameFrameTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        *GetAppErrorCode() = 0;
        g_Walk = &Walk;
        m_Hw = FakeDisplayHardware::OneAdapter();
        // The list includes 1280 x 720 in X8R8G8B8, the size and format MakeDevice asks for.
        m_Hw.AddModes(0, kDisplayFormatX8R8G8B8, {{1280, 720}, {1920, 1080}});
        m_Hardware = std::make_unique<FakeDisplayHardware::Installed>(&m_Hw);
        Frame.SetHost(&FrameHost);
        GetSoundManager().SetMute(0);
    }
    void TearDown() override
    {
        // The library object goes before the device. After a test that called DestroyGameObjects
        // the pointer is already null, and the delete does nothing.
        delete g_pGLib;
        g_pGLib = nullptr;
        FreeShaderArchive();
        // Only the global is cleared here: the scene from MakeRunningScene belongs to Scene, so
        // deleting it through this pointer would destroy it twice.
        g_pGameScene = nullptr;
        A.reset();
        B.reset();
        CDirectGraphics::GetInstance()->Release();
        m_Hardware.reset();
        g_Walk = nullptr;
        GetSoundManager().SetMute(0);
        *GetAppErrorCode() = 0;
        SceneTest::TearDown();
    }

    void MakeDevice(bool windowed)
    {
        ASSERT_TRUE(CreateGraphicsSystem(GfxBackendKind::Recording));
        CDirectGraphics::GetInstance()->CreateDevice(nullptr, 1280, 720, kDisplayFormatX8R8G8B8, 0, 0, windowed);
        ASSERT_EQ(*GetAppErrorCode(), 0);
        A = std::make_unique<NotingObject>("a");
        B = std::make_unique<NotingObject>("b");
        // The walk tests expect "a" before "b", so the order of these two registrations matters.
        A->Register();
        B->Register();
    }
    // The device and, in the test's folder, what the graphics library object
    // reads: the shader archive (loaded), the archives, the character lists.
    void MakeDeviceAndLibraryFiles(const GLibRunOptions& options = GLibRunOptions())
    {
        MakeDevice(true);
        WriteGLibRunFiles(options);
    }
    void MakeRunningScene()
    {
        Scene = std::make_unique<CGameScene>(&Host);
        g_pGameScene = Scene.get();
        ASSERT_EQ(Scene->Update(0.016f), 0);
    }

    // The test framework builds a new fixture for each test, so RenderedFrames is counted from a
    // fresh frame object.
    CGameFrame Frame;
    FakeFrameHost FrameHost;
    std::vector<std::string> Walk;
    std::unique_ptr<NotingObject> A, B;

private:
    FakeDisplayHardware m_Hw;
    std::unique_ptr<FakeDisplayHardware::Installed> m_Hardware;
};

TEST_F(GameFrameTest, DrawnFrameClearsDrawsTheSceneAndSetsTheStatesAfterIt)
{
    MakeDevice(true);
    MakeRunningScene();
    // Switched on after the device and scene are ready, so the log examined below is that of the
    // single RenderFrame.
    g_pD3DDevice->SetCallLogging(true);
    Frame.RenderFrame();
    EXPECT_EQ(Frame.RenderedFrames, 1u);
    EXPECT_TRUE(Walk.empty());

    bool cleared = false;
    // One clear has to carry both flags together; separate clears of the target and the depth
    // buffer would not satisfy this.
    for (const GfxCall& call : g_pD3DDevice->CallLog())
        if (call.Kind == GfxCallKind::Clear && call.A == (kClearTarget | kClearZBuffer) && call.B == 0)
            cleared = true;
    EXPECT_TRUE(cleared);
    // An assertion rather than an expectation, because taking the last element of an empty log is
    // undefined.
    ASSERT_FALSE(g_pD3DDevice->CallLog().empty());
    EXPECT_EQ(g_pD3DDevice->CallLog().back().Kind, GfxCallKind::EndScene);
    const GfxState& s = g_pD3DDevice->State();
    EXPECT_EQ(s.RenderStates[kRsAlphaBlendEnable], 1u);
    EXPECT_EQ(s.RenderStates[kRsZEnable], 0u);
    EXPECT_EQ(s.RenderStates[kRsZWriteEnable], 1u);
    EXPECT_EQ(s.SamplerStates[0][kSampMinFilter], kFilterPoint);
    EXPECT_EQ(s.SamplerStates[0][kSampMagFilter], kFilterPoint);
}

TEST_F(GameFrameTest, DeviceNotResetWalksEveryObjectAroundTheReset)
{
    MakeDevice(true);
    MakeRunningScene();
    g_pD3DDevice->LoseDevice();
    Frame.RenderFrame();
    // Both objects hear of the loss before either hears of the reset, since the reset of the
    // device lies between the two walks.
    EXPECT_EQ(Walk, (std::vector<std::string>{"lost a", "lost b", "reset a", "reset b"}));
    EXPECT_EQ(*GetAppErrorCode(), 0);
    EXPECT_EQ(g_pD3DDevice->TestCooperativeLevel(), kGfxOk);
    // Drawing goes on in the same frame.
    EXPECT_EQ(Frame.RenderedFrames, 1u);
}

TEST_F(GameFrameTest, FailedResetStopsBeforeTheResetWalkWithError5)
{
    MakeDevice(true);
    MakeRunningScene();
    // B keeps a resource of the default pool over the loss.
    ASSERT_EQ(g_pD3DDevice->CreateVertexBuffer(64, kUsageWriteOnly, 0, kPoolDefault, &B->Kept), kGfxOk);
    g_pD3DDevice->LoseDevice();
    Frame.RenderFrame();
    // The objects have been told of the loss but not of a reset, as the failed reset ends the
    // frame between the walks.
    EXPECT_EQ(Walk, (std::vector<std::string>{"lost a", "lost b"}));
    EXPECT_EQ(*GetAppErrorCode(), 5);
    EXPECT_EQ(Frame.RenderedFrames, 0u);
}

TEST_F(GameFrameTest, LostDeviceSkipsTheFrameMutedUntilItCanBeReset)
{
    MakeDevice(false);
    MakeRunningScene();
    // The device is full screen here, so minimising its window loses it and it cannot be reset
    // until the window is back.
    g_pD3DDevice->OnWindowMinimized(true);
    Frame.RenderFrame();
    Frame.RenderFrame();
    EXPECT_EQ(Frame.RenderedFrames, 0u);
    // While a reset is impossible the objects are not even told of the loss; both walks wait for
    // the frame that can reset.
    EXPECT_TRUE(Walk.empty());
    EXPECT_EQ(GetSoundManager().GetMuted(), 1);

    g_pD3DDevice->OnWindowMinimized(false);
    Frame.RenderFrame();
    EXPECT_EQ(Frame.RenderedFrames, 1u);
    EXPECT_EQ(Walk.size(), 4u);
    // FrameHost stayed active and not minimised throughout, so the mute above came from the lost
    // device alone.
    EXPECT_EQ(GetSoundManager().GetMuted(), 0);
}

TEST_F(GameFrameTest, MutedWhileInactiveOrMinimised)
{
    MakeDevice(true);
    MakeRunningScene();
    struct Case {
        bool Active, Minimized;
        int32_t Muted;
    };
    // Inactivity and minimising are tried separately, so each must mute by itself. The last case
    // repeats the first to show that the sound comes back.
    for (const Case& c : {Case{true, false, 0}, Case{false, false, 1}, Case{true, true, 1}, Case{true, false, 0}}) {
        FrameHost.Active = c.Active;
        FrameHost.Minimized = c.Minimized;
        Frame.RenderFrame();
        EXPECT_EQ(GetSoundManager().GetMuted(), c.Muted) << c.Active << c.Minimized;
    }
}

TEST_F(GameFrameTest, FrameTimesAreTheRealDurationUnclamped)
{
    MakeRunningScene();
    g_Now = 10000;
    Frame.SetClock(FakeClock);
    // Sets the start of the measured frame by hand: 13000 - 10000 gives the 3000 ms expected
    // below, with no upper limit applied.
    Frame.LastTime = g_Now;
    g_Now += 3000;
    Frame.UpdateFrame();
    EXPECT_EQ(Frame.FrameDeltaMs, 3000u);
    EXPECT_EQ(Frame.FrameDeltaMs2, 3000u);
    EXPECT_FLOAT_EQ(Frame.FrameDeltaSecondsF, 3.0f);
    EXPECT_DOUBLE_EQ(Frame.FrameDeltaSeconds, 3.0);
    EXPECT_EQ(Frame.LastTime, 13000u);

    // Across the wrap of the 32-bit clock.
    Frame.LastTime = 0xFFFFFFF0u;
    // Unsigned subtraction carries over the wrap: 0x10 - 0xFFFFFFF0 is 0x20 modulo 2^32, so the
    // frame lasts 32 ms.
    g_Now = 0x10;
    Frame.UpdateFrame();
    EXPECT_EQ(Frame.FrameDeltaMs, 0x20u);
    Frame.SetClock(nullptr);
}

// A sound device whose output has no listener: the sound manager's start
// fails without an error code.
class NoListenerDevice final : public IPlatAudioDevice {
public:
    PlatAudioResult CreatePrimaryBuffer(uint32_t flags, std::unique_ptr<PlatAudioPrimary>* primary) override
    {
        *primary = std::make_unique<PlatAudioPrimary>(flags & ~kPlatBufferCtrl3D, kPlatMixFormat);
        return PlatAudioResult::Ok;
    }
    PlatAudioResult CreateStreamBuffer(uint32_t flags, uint32_t bytes, const PlatWaveFormat& format,
                                       std::unique_ptr<IPlatSoundBuffer>* buffer) override
    {
        return m_Inner.CreateStreamBuffer(flags, bytes, format, buffer);
    }

private:
    FakeSoundDevice m_Inner;
};

TEST_F(GameFrameTest, FailedSoundStartStillMakesEveryObjectAndRunsSilent)
{
    for (const char* name : {"t1", "d1", "o1", "s1"}) {
        WaveFixture f;
        f.Data = PatternData(400);
        m_Dir->Write(std::string("Data/sou/") + name + ".bin", f.Bytes());
    }
    CDirectSound::GetInstance().Init(std::make_unique<NoListenerDevice>());
    // Sound must count as available at this point; otherwise the same check after
    // CreateGameObjects would not show that the failed start switched it off.
    ASSERT_FALSE(CDirectSound::GetInstance().IsNoSound());
    MakeDeviceAndLibraryFiles();

    // The result is 1 although the error code stays 0, so the two have to be checked separately.
    EXPECT_EQ(Frame.CreateGameObjects(&Host), 1);
    EXPECT_EQ(*GetAppErrorCode(), 0);
    ASSERT_NE(g_pGameScene, nullptr);
    EXPECT_NE(g_pInputState, nullptr);
    EXPECT_TRUE(CDirectSound::GetInstance().IsNoSound());
    EXPECT_EQ(GetSoundManager().GetPlayer(), nullptr);

    Frame.DestroyGameObjects();
    EXPECT_EQ(g_pGameScene, nullptr);
    EXPECT_EQ(g_pInputState, nullptr);
    CDirectSound::GetInstance().Release();
    // The sound object is a singleton that outlives the test, so the no-sound state must be
    // cleared for later tests.
    CDirectSound::GetInstance().SetNoSound(false);
}

TEST_F(GameFrameTest, SoundStartWithACodeFailsTheStartButMakesTheScene)
{
    // No sound device at all: the music player cannot be made (error 16).
    CDirectSound::GetInstance().Release();
    MakeDeviceAndLibraryFiles();
    EXPECT_EQ(Frame.CreateGameObjects(&Host), 1);
    // The result is 1 as with the missing listener, but here a code is left behind as well. The
    // scene is made in both cases.
    EXPECT_EQ(*GetAppErrorCode(), 16);
    EXPECT_NE(g_pGameScene, nullptr);
    Frame.DestroyGameObjects();
    GetSoundManager().Shutdown();
}

TEST_F(GameFrameTest, TheGraphicsLibraryObjectComesFirstAndGoesWithTheObjects)
{
    MakeDeviceAndLibraryFiles();
    CDirectSound::GetInstance().Init(std::make_unique<FakeSoundDevice>());
    EXPECT_EQ(Frame.CreateGameObjects(&Host), 0);
    EXPECT_EQ(*GetAppErrorCode(), 0);
    ASSERT_NE(g_pGLib, nullptr);
    EXPECT_NE(g_pGLib->GetCurrentBitmapFont(), nullptr);
    ASSERT_NE(g_pGameScene, nullptr);

    // After a device reset the frame puts the default states back.
    g_pD3DDevice->SetRenderState(kRsAlphaRef, 7);
    // Alpha reference 7 and no culling differ from the 128 and counterclockwise culling expected
    // below, so those values must have been written again during the frame.
    g_pD3DDevice->SetRenderState(kRsCullMode, kCullNone);
    g_pD3DDevice->LoseDevice();
    Frame.RenderFrame();
    EXPECT_EQ(*GetAppErrorCode(), 0);
    EXPECT_EQ(g_pD3DDevice->State().RenderStates[kRsAlphaRef], 128u);
    EXPECT_EQ(g_pD3DDevice->State().RenderStates[kRsCullMode], kCullCcw);

    Frame.DestroyGameObjects();
    EXPECT_EQ(g_pGLib, nullptr);
    EXPECT_EQ(g_pGameScene, nullptr);
    GetSoundManager().Shutdown();
    CDirectSound::GetInstance().Release();
}

TEST_F(GameFrameTest, AGraphicsLibraryObjectThatCannotStartMakesNothingElse)
{
    GLibRunOptions options;
    // Without this entry the library object fails to start, with error 14. Unlike a sound failure,
    // this stops the creation before the scene.
    options.RemovedShaderEntries = {"SpriteShaders.fx"};
    MakeDeviceAndLibraryFiles(options);
    EXPECT_EQ(Frame.CreateGameObjects(&Host), 1);
    EXPECT_EQ(*GetAppErrorCode(), 14);
    EXPECT_EQ(g_pGameScene, nullptr);
    // The exit deletes what was made.
    Frame.DestroyGameObjects();
    EXPECT_EQ(g_pGLib, nullptr);
}

} // namespace
