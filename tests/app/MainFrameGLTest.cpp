/*
 * Feeds close, mouse and activation messages straight into the main window's WindowProc and checks
 * what becomes of them. The table test covers DecideClose alone; the fixture tests reach the same
 * choices through a loaded frame, where the scene, the open game windows and globals such as
 * g_ClosePending and g_UiCommand decide the outcome. The placement tests read back the ini file
 * that SetUp names in the settings record. Where a test needs a device, it makes one before the
 * running scene.
 */
#include "SceneFixture.h"

#include "Common/CDirectGraphics.h"
#include "core/AppError.h"
#include "core/InputState.h"
#include "app/MainFrame.h"
#include "ui/UiInput.h"
#include "platform/PlatProfileIni.h"
#include "settings/AppProfile.h"

#include "support/FakeDisplayAdapters.h"
#include "core/GameWindowIds.h"

#include <SDL2/SDL.h>

namespace {

TEST(CloseRulesTest, WhatACloseRequestDoes)
{
    struct Case {
        CloseQuery Query;
        CloseAction Expected;
        const char* What;
    };
    // Fields: scene running, benchmark screen open, confirmation open, yes
    // is current.
    const Case cases[] = {
        {{false, false, false, false}, CloseAction::Defer, "loading"},
        {{false, true, true, true}, CloseAction::Defer, "loading whatever is open"},
        {{true, true, false, false}, CloseAction::Close, "benchmark screen"},
        {{true, true, true, false}, CloseAction::Close, "benchmark screen with the confirmation open"},
        {{true, false, false, false}, CloseAction::OpenConfirmation, "game screens"},
        {{true, false, true, false}, CloseAction::Ignore, "confirmation open"},
        {{true, false, true, true}, CloseAction::Close, "confirmation's yes"},
    };
    // The label goes into the failure text because a failing row would otherwise show just its
    // values. EXPECT lets the remaining rows run after a mismatch.
    for (const Case& c : cases)
        EXPECT_EQ(DecideClose(c.Query), c.Expected) << c.What;
}

// The main window over a scene, the fake application and the window table.
class MainFrameGLTest : public SceneTest {
protected:
    void SetUp() override
    {
        // The base fixture goes up first and down last, so its state surrounds everything done
        // here.
        SceneTest::SetUp();
        *GetAppErrorCode() = 0;
        CDVNAppProfile& profile = GetAppProfile();
        m_SavedPath = profile.Path;
        m_SavedWidth = profile.DeviceWidth;
        m_SavedHeight = profile.DeviceHeight;
        profile.Path = (std::filesystem::current_path() / "Dovrin.ini").string();
        profile.DeviceWidth = 1280;
        profile.DeviceHeight = 720;
        // A fatal failure here skips the test body but not TearDown, so the settings have to be
        // saved before this point.
        ASSERT_TRUE(Frame.LoadFrame());
        g_ClosePending = 0;
        g_MouseCaptured = 0;
        g_UiCommand = 0;
    }
    void TearDown() override
    {
        // Ended while the settings record still names this test's file.
        Frame.DestroyWindow();
        // A borrowed pointer: Scene owns the object, and the global must not outlast it.
        g_pGameScene = nullptr;
        g_UiCommand = 0;
        g_ClosePending = 0;
        g_MouseCaptured = 0;
        CDVNAppProfile& profile = GetAppProfile();
        profile.Path = m_SavedPath;
        profile.DeviceWidth = m_SavedWidth;
        profile.DeviceHeight = m_SavedHeight;
        CDirectGraphics::GetInstance()->Release();
        // Taken out after the graphics release above, so the device goes while its adapters are
        // still installed.
        m_Hardware.reset();
        *GetAppErrorCode() = 0;
        SceneTest::TearDown();
    }

    // One Update is enough to bring a new scene to the running state. Until then a close request
    // is deferred.
    void MakeRunningScene()
    {
        Scene = std::make_unique<CGameScene>(&Host);
        g_pGameScene = Scene.get();
        ASSERT_EQ(Scene->Update(0.016f), 0);
        ASSERT_EQ(Scene->GetState(), CGameScene::kStateRunning);
    }
    // A windowed or full-screen device on the recording back end.
    void MakeDevice(bool windowed)
    {
        m_Hw = FakeDisplayHardware::OneAdapter();
        m_Hw.AddModes(0, kDisplayFormatX8R8G8B8, {{1280, 720}, {1920, 1080}});
        m_Hardware = std::make_unique<FakeDisplayHardware::Installed>(&m_Hw);
        ASSERT_TRUE(CreateGraphicsSystem(GfxBackendKind::Recording));
        // Size and format match the first mode added above. There is no window handle, as the
        // device is on the recording back end.
        CDirectGraphics::GetInstance()->CreateDevice(nullptr, 1280, 720, kDisplayFormatX8R8G8B8, 0, 0, windowed);
        ASSERT_EQ(*GetAppErrorCode(), 0);
    }
    void Close() { Frame.WindowProc(PlatMessage{kPlatMsgClose, 0, 0, 0}); }
    // Reads the queue until it meets a quit message or runs empty, so messages ahead of the quit
    // are used up by the call.
    bool QuitPosted()
    {
        PlatMessage m;
        while (Frame.Window().PeekMessage(&m))
            if (m.Message == kPlatMsgQuit)
                return true;
        return false;
    }
    // Reads the same file SetUp gives the settings record. A missing key comes back as -1.
    static int ReadKey(const char* section, const char* key)
    {
        return PlatGetProfileInt(section, key, -1, (std::filesystem::current_path() / "Dovrin.ini").string());
    }

    CMainFrame Frame;

private:
    std::string m_SavedPath;
    int32_t m_SavedWidth = 0, m_SavedHeight = 0;
    // Declared before m_Hardware, which is given its address, so it is also destroyed after it.
    FakeDisplayHardware m_Hw;
    std::unique_ptr<FakeDisplayHardware::Installed> m_Hardware;
};

TEST_F(MainFrameGLTest, CloseDuringTheLoadWaitsForTheRunningScene)
{
    Close();
    // No scene is running yet, so the request is remembered here instead of acted on.
    EXPECT_EQ(g_ClosePending, 1);
    EXPECT_FALSE(Frame.IsDestroyed());

    MakeRunningScene();
    // The next message or pass opens the quit confirmation ...
    Frame.CheckDeferredClose();
    EXPECT_EQ(IsGameWindowOpen(kQuitConfirmationWindow), 1);
    // Opening the confirmation does not clear the flag; that takes a later check that finds it
    // open.
    EXPECT_EQ(g_ClosePending, 1);
    // ... and the one after sees it open.
    Frame.WindowProc(PlatMessage{kPlatMsgActivateApp, 1, 0, 0});
    EXPECT_EQ(g_ClosePending, 0);
    EXPECT_FALSE(Frame.IsDestroyed());

    // A second close while it is open needs its yes button.
    Close();
    EXPECT_FALSE(Frame.IsDestroyed());
    // With this command current the confirmation's yes counts as chosen, so the same close that
    // was ignored above now ends the window.
    g_UiCommand = 510;
    Close();
    EXPECT_TRUE(Frame.IsDestroyed());
    EXPECT_FALSE(Frame.Window().IsVisible());
    EXPECT_TRUE(QuitPosted());
}

TEST_F(MainFrameGLTest, CloseOnABenchmarkScreenEndsAtOnce)
{
    MakeRunningScene();
    ShowGameWindow(kRunWindow, 1);
    Close();
    EXPECT_TRUE(Frame.IsDestroyed());
    EXPECT_EQ(IsGameWindowOpen(kQuitConfirmationWindow), 0);
    EXPECT_TRUE(QuitPosted());
}

TEST_F(MainFrameGLTest, WindowedCloseWritesTheRestoredPlacement)
{
    MakeDevice(true);
    MakeRunningScene();
    // The placement the ini must show at the end. It differs from the 1280 by 720 of the settings
    // and the device, so writing those instead would fail the test.
    Frame.Window().SetWindowRect(100, 50, 1296, 758);
    // Minimised: the window system moves it away, the placement stays.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(Frame.Window().GetSdlWindow());
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&e);
    // SDL_PushEvent copies the event, so the same struct can be changed and pushed again. The
    // order matters: the move must arrive when the window is already minimised.
    e.window.event = SDL_WINDOWEVENT_MOVED;
    // If this move were taken as the placement, POS_X would read -32000 below instead of 100.
    e.window.data1 = -32000;
    e.window.data2 = -32000;
    SDL_PushEvent(&e);
    Frame.Window().PumpEvents();
    ASSERT_TRUE(Frame.Window().IsMinimized());

    // On this screen one close is enough; on a game screen it would open the confirmation and
    // write no placement yet.
    ShowGameWindow(kAttractWindow, 1);
    Close();
    ASSERT_TRUE(Frame.IsDestroyed());
    EXPECT_EQ(ReadKey("WINDOW", "POS_X"), 100);
    EXPECT_EQ(ReadKey("WINDOW", "POS_Y"), 50);
    EXPECT_EQ(ReadKey("WINDOW", "WIDTH"), 1296);
    EXPECT_EQ(ReadKey("WINDOW", "HEIGHT"), 758);
}

TEST_F(MainFrameGLTest, FullScreenCloseWritesNothing)
{
    MakeDevice(false);
    MakeRunningScene();
    ShowGameWindow(kTitleWindow, 1);
    Close();
    ASSERT_TRUE(Frame.IsDestroyed());
    // -1 is ReadKey's default, so the key was not written.
    EXPECT_EQ(ReadKey("WINDOW", "POS_X"), -1);
    EXPECT_FALSE(std::filesystem::exists("Dovrin.ini"));
}

TEST_F(MainFrameGLTest, LeftAndRightPressesTakeTheCaptureAndReleasesGiveItBack)
{
    MakeRunningScene();
    ASSERT_NE(g_pInputState, nullptr);
    Frame.WindowProc(PlatMessage{kPlatMsgLButtonDown, kPlatMkLButton, PlatMakeMouseLParam(10, 20), 0});
    EXPECT_EQ(g_MouseCaptured, 1);
    EXPECT_EQ(g_pInputState->PressedCollect, kInputLeft);
    EXPECT_EQ(g_pInputState->CursorX, 10);
    // The second argument carries the buttons held after the press, here both.
    Frame.WindowProc(PlatMessage{kPlatMsgRButtonDown, kPlatMkLButton | kPlatMkRButton, PlatMakeMouseLParam(10, 20), 0});
    EXPECT_EQ(g_MouseCaptured, 1);
    Frame.WindowProc(PlatMessage{kPlatMsgLButtonUp, kPlatMkRButton, PlatMakeMouseLParam(12, 20), 0});
    // The capture is a flag and not a count: the left release gives it back although the right
    // button is still held.
    EXPECT_EQ(g_MouseCaptured, 0);
    EXPECT_EQ(g_pInputState->ReleasedCollect, kInputLeft);
    // Mouse messages are the input state's: a close pending is not looked at.
    g_ClosePending = 1;
    // With the confirmation open, an activation message would clear the pending close, as the
    // first close test shows. The mouse move below must leave it at 1.
    ShowGameWindow(kQuitConfirmationWindow, 1);
    Frame.WindowProc(PlatMessage{kPlatMsgMouseMove, 0, PlatMakeMouseLParam(12, 20), 0});
    EXPECT_EQ(g_ClosePending, 1);
}

TEST_F(MainFrameGLTest, ActivationReachesTheApplication)
{
    bool active = false;
    // A separate frame, since the fixture's has no callback. It is used without LoadFrame, and the
    // callback writes to a local declared before it, which therefore outlives it.
    CMainFrame frame([&active](bool a) { active = a; });
    frame.WindowProc(PlatMessage{kPlatMsgActivateApp, 1, 0, 0});
    EXPECT_TRUE(active);
    frame.WindowProc(PlatMessage{kPlatMsgActivateApp, 0, 0, 0});
    EXPECT_FALSE(active);
}

} // namespace
