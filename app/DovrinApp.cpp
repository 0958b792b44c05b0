#include "app/DovrinApp.h"

#include "core/GameClockState.h"

#include "Common/CDirectGraphics.h"
#include "Common/DirectSound.h"
#include "Common/SoundManager.h"
#include "core/AppError.h"
#include "app/AppResources.h"
#include "app/BootThread.h"
#include "app/GameSections.h"
#include "core/GameHooks.h"
#include "core/InputEnvironment.h"
#include "core/InputState.h"
#include "app/MainFrame.h"
#include "app/ProgramImeWindow.h"
#include "app/ProgramServices.h"
#include "app/WindowFit.h"
#include "core/GameWindowIds.h"
#include "math/CameraServices.h"
#include "platform/PlatClock.h"
#include "platform/PlatMessageBox.h"
#include "platform/SdlDisplayAdapters.h"
#include "render/ShaderArchive.h"
#include "settings/AppProfile.h"
#include "ui/SessionCommands.h"
#include "core/SystemSettings.h"
#include "ui/LanguageTexts.h"
#include "ui/FileCommands.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiFocus.h"
#include "ui/windows/benchmark/BenchmarkRun.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "ui/windows/benchmark/TitleScreen.h"

#include <cstdio>

CDovrinApp* g_pDovrinApp = nullptr;

namespace {

// A desktop of 256 colours: no window can show the program.
constexpr int32_t kDesktopFormatP8 = 41;
// The index range the program's buffers need.
constexpr uint32_t kMinVertexIndex = 0x7FFF;

int32_t& ErrorCode()
{
    return *GetAppErrorCode();
}

// The input state and the application's active flag, for the camera
// controller.
class AppCameraInput final : public ICameraInput {
public:
    explicit AppCameraInput(const CDovrinApp& app) : m_App(app) {}
    bool IsAppActive() const override { return m_App.IsAppActive(); }
    bool GetCursorInClient(int* x, int* y) const override
    {
        InputPoint p;
        const bool inside = IsCursorInClient(&p);
        *x = p.X;
        *y = p.Y;
        return inside;
    }
    uint8_t GetHeldButtons() const override { return g_pInputState ? g_pInputState->FrameButtons : 0; }
    uint8_t GetPressedButtons() const override { return g_pInputState ? g_pInputState->Pressed : 0; }
    int16_t GetWheelDelta() const override { return g_pInputState ? g_pInputState->Wheel : 0; }
    bool IsKeyDown(int virtualKey) const override
    {
        return g_pInputState && virtualKey >= 0 && virtualKey < 256 &&
               (g_pInputState->KeyState[virtualKey] & kPlatKeyDown) != 0;
    }
    uint32_t GetFrameDeltaMs() const override { return static_cast<uint32_t>(g_FrameDeltaMs); }

private:
    const CDovrinApp& m_App;
};

} // namespace

CDovrinApp::CDovrinApp()
{
    g_pDovrinApp = this;
    m_Frame.SetHost(this);
}

CDovrinApp::~CDovrinApp()
{
    if (g_pDovrinApp == this)
        g_pDovrinApp = nullptr;
}

int CDovrinApp::Main()
{
    if (!InitInstance()) {
        // As the window system does when start-up gives up: the main window
        // goes first, then the exit.
        if (m_MainWnd)
            m_MainWnd->DestroyWindow();
        return ExitInstance();
    }
    const int status = Run();
    if (m_DeviceLoss.Requested()) {
        std::fprintf(stderr, "%s\n%s\n", m_DeviceLoss.Summary().c_str(), m_DeviceLoss.CostSummary().c_str());
        std::fflush(stderr);
    }
    return status;
}

bool CDovrinApp::Fail()
{
    ShowAppErrorBox(GetAppErrorCode());
    return false;
}

bool CDovrinApp::InitInstance()
{
    // Another copy in this folder: it goes on, this one ends without a word.
    if (!m_Mutex.Acquire(PlatInstanceLockName(LoadResourceString(kIdsAppTitle))))
        return false;

    // Common controls, OLE and COM have nothing to start here. The display
    // questions of the settings and the device go to SDL.
    InstallSdlDisplayAdapters();

    CDVNAppProfile& profile = GetAppProfile();
    if (!profile.Read()) {
        ErrorCode() = 1;
        return Fail();
    }

    m_MainWnd = std::make_unique<CMainFrame>([this](bool active) { m_Active = active ? 1 : 0; });
    if (!m_MainWnd->LoadFrame()) {
        // No window, no display to draw on.
        m_MainWnd.reset();
        ErrorCode() = 2;
        return Fail();
    }
    PlatWindow& window = m_MainWnd->Window();
    InstallServices();

    const bool windowed = profile.Window != 0;
    const uint32_t adapter = static_cast<uint32_t>(profile.Adapter);
    if (windowed)
        m_SplashWindow.Start();

    CDirectGraphics* graphics = CDirectGraphics::GetInstance();
    if (!CreateGraphicsSystem(m_GraphicsBackend))
        SetD3DCreateError();
    if (ErrorCode() != 0) {
        StopWindowedHelperThread();
        return Fail();
    }
    if (windowed) {
        DisplayMode desktop;
        if (g_pD3D->GetAdapterDisplayMode(adapter, &desktop) && desktop.Format == kDesktopFormatP8) {
            StopWindowedHelperThread();
            ErrorCode() = 28;
            return Fail();
        }
    }

    const uint32_t deviceWidth = static_cast<uint32_t>(profile.DeviceWidth);
    const uint32_t deviceHeight = static_cast<uint32_t>(profile.DeviceHeight);
    graphics->CreateDevice(window.GetSdlWindow(), deviceWidth, deviceHeight, profile.Format, profile.MultiSampleType,
                           adapter, windowed);
    if (ErrorCode() != 0) {
        ErrorCode() = 0;
        graphics->CreateFallbackDevice(adapter, deviceWidth, deviceHeight, profile.Format, windowed,
                                       window.GetSdlWindow());
    }
    if (ErrorCode() != 0) {
        StopWindowedHelperThread();
        return Fail();
    }
    if (graphics->GetCaps().MaxVertexIndex < kMinVertexIndex) {
        StopWindowedHelperThread();
        ErrorCode() = 21;
        return Fail();
    }

    if (windowed) {
        window.SetStyle(PlatWindowStyle::Overlapped);
        window.SetWindowRect(profile.PosX, profile.PosY, profile.Width, profile.Height);
    } else {
        window.SetStyle(PlatWindowStyle::Popup);
        window.SetTopmost(true);
        window.Show();
        window.Raise();
    }

    m_BootThread = nullptr;
    if (!windowed) {
        int32_t clientWidth = 0, clientHeight = 0;
        window.GetClientSize(&clientWidth, &clientHeight);
        m_BootThread = new CBootThread(g_pD3DDevice, clientWidth, clientHeight);
        if (!m_BootThread->Start()) {
            delete m_BootThread;
            m_BootThread = nullptr;
        }
    }

    // The IME is switched off here once the interface's IME focus exists.

    // Without a sound driver the program runs silent.
    CDirectSound::GetInstance().Init();

    if (!LoadShaderArchive(GetShaderArchive())) {
        StopLoadingScreen();
        HideMainWindow();
        return Fail();
    }

    g_pGameFrame = &m_Frame;
    m_Frame.CreateGameObjects(this);
    if (ErrorCode() != 0) {
        StopLoadingScreen();
        HideMainWindow();
        return Fail();
    }

    // Windowed, the window stays hidden until the world has loaded.
    if (windowed)
        window.Hide();
    return true;
}

void CDovrinApp::SetStartMode(StartMode mode)
{
    m_StartMode = mode;
    m_StartPagePending = mode != StartMode::Benchmark;
    // No benchmark run: the scene's first running pass would start one.
    if (m_StartPagePending)
        g_BenchmarkRunRequest = 2;
}

namespace {

TitlePage StartTitlePage(StartMode mode)
{
    switch (mode) {
    case StartMode::Load:
        return TitlePage::Open;
    case StartMode::Construction:
        return TitlePage::NewMap;
    default:
        return TitlePage::NewGame;
    }
}

} // namespace

void CDovrinApp::OpenStartPageWhenReady()
{
    if (m_StartMode == StartMode::Benchmark || !g_pGameScene || g_pGameScene->GetState() != CGameScene::kStateRunning)
        return;
    if (m_StartPagePending) {
        // The world load puts the window table back to its defaults: the page
        // opens after it, in the first frame the scene runs. First what the
        // run's first step does when the benchmark starts: the language
        // tables, then the stored settings with their language.
        m_StartPagePending = false;
        LoadScrambledTables();
        LoadSystemSettings();
        OpenTitleFilePage(StartTitlePage(m_StartMode));
        return;
    }
    // A game has ended: once the run that brings the title back is over, the
    // page comes back too.
    if (g_TitlePageRequest != 0 && g_InGameUi == 0 && g_BenchmarkRunRequest == 2 && !IsGameWindowOpen(kRunWindow) &&
        IsGameWindowOpen(kTitleWindow))
        OpenTitleFilePage(StartTitlePage(m_StartMode));
}

int CDovrinApp::Run()
{
    PlatWindow& window = m_MainWnd->Window();
    if (m_DeviceLoss.Requested() && g_pD3DDevice)
        m_DeviceLoss.Start(*g_pD3DDevice);
    for (;;) {
        PlatMessage message;
        while (window.PeekMessage(&message)) {
            if (message.Message == kPlatMsgQuit) {
                m_QuitCode = static_cast<int32_t>(message.WParam);
                return ExitInstance();
            }
            m_MainWnd->WindowProc(message);
        }
        m_MainWnd->CheckDeferredClose();
        if (m_MainWnd->IsDestroyed())
            continue; // the quit message is on its way

        if (GetAppProfile().Window != 0)
            FitWindowToClient(window);
        m_Frame.UpdateFrame();
        if (ErrorCode() != 0)
            return FinishWithErrorBox();
        OpenStartPageWhenReady();
        NoteRunStepBeforeDraw();
        m_Frame.RenderFrame();
        if (m_DeviceLoss.Requested())
            m_DeviceLoss.BeforePresent(m_Frame);

        if (g_pD3DDevice) {
            CDirectGraphics* graphics = CDirectGraphics::GetInstance();
            if (graphics->GetPresentParameters().Windowed) {
                const GfxRect whole{0, 0, static_cast<int32_t>(graphics->GetBackBufferWidth()),
                                    static_cast<int32_t>(graphics->GetBackBufferHeight())};
                g_pD3DDevice->Present(&whole, &whole);
            } else {
                g_pD3DDevice->Present(nullptr, nullptr);
            }
        }
        TakeScreenshot();
        RecordRunOutputs();
        if (ErrorCode() != 0 || !CheckDeviceLoss())
            return FinishWithErrorBox();
    }
}

bool CDovrinApp::CheckDeviceLoss()
{
    if (!m_DeviceLoss.Requested())
        return true;
    const std::optional<DeviceResetResult> reset = m_DeviceLoss.AfterPresent(m_Frame);
    if (!reset)
        return true;
    m_RunTrace.RecordDeviceReset(reset->Number, reset->Frame, reset->DifferingPixels);
    return ErrorCode() == 0;
}

int CDovrinApp::FinishWithErrorBox()
{
    HideMainWindow();
    ShowAppErrorBox(GetAppErrorCode());
    return ExitInstance();
}

int CDovrinApp::ExitInstance()
{
    // An error between a frame's drawing and the check after its present
    // leaves a map load held still: it goes on, so that its thread can end.
    m_DeviceLoss.ReleaseLoad();
    // What start-up or the first load left running when they could not end.
    StopBootThread();
    StopWindowedHelperThread();

    m_Frame.DestroyGameObjects();
    GetSoundManager().Shutdown();
    CDirectSound::GetInstance().Release();
    RemoveServices();
    CDirectGraphics::GetInstance()->Release();
    // After a normal close the window is already destroyed; after an error
    // box it goes now.
    m_MainWnd.reset();
    if (g_pGameFrame == &m_Frame)
        g_pGameFrame = nullptr;
    m_Mutex.Release();
    const int32_t code = ErrorCode();
    return code != 0 ? code : m_QuitCode;
}

void CDovrinApp::OnAppAbout()
{
    PlatShowMessageBox(AboutBoxText(), AboutBoxCaption(), PlatMessageBoxKind::Information);
}

void CDovrinApp::RequestScreenshot(const std::string& path, uint32_t frame)
{
    m_ScreenshotPath = path;
    m_ScreenshotFrame = frame;
}

void CDovrinApp::RequestRunScreenshots(CRunScreenshotPlan plan)
{
    m_RunScreenshots = std::move(plan);
}

bool CDovrinApp::RequestRunTrace(const std::string& path)
{
    return m_RunTrace.Open(path);
}

void CDovrinApp::RequestDeviceLossCheck(const DeviceLossRequest& request)
{
    m_DeviceLoss.Request(request);
}

void CDovrinApp::TakeScreenshot()
{
    if (m_ScreenshotPath.empty() || m_Frame.RenderedFrames < m_ScreenshotFrame || !g_pD3DDevice)
        return;
    WriteBackBuffer(m_ScreenshotPath);
    m_ScreenshotPath.clear();
}

bool CDovrinApp::WriteBackBuffer(const std::string& path)
{
    if (!g_pD3DDevice)
        return false;
    // The part of the back buffer the window shows: the viewport the frame
    // was drawn in.
    const std::string part = path + ".part";
    const GfxViewport& view = CDirectGraphics::GetInstance()->GetViewport();
    const GfxRect shown{static_cast<int32_t>(view.X), static_cast<int32_t>(view.Y),
                        static_cast<int32_t>(view.X + view.Width), static_cast<int32_t>(view.Y + view.Height)};
    if (!g_pD3DDevice->SaveScreenshot(part, view.Width && view.Height ? &shown : nullptr))
        return false;
    return std::rename(part.c_str(), path.c_str()) == 0;
}

void CDovrinApp::NoteRunStepBeforeDraw()
{
    m_RunStepBeforeDraw = g_RunStep;
}

void CDovrinApp::RecordRunOutputs()
{
    if (!m_RunTrace.IsOpen() && m_RunScreenshots.Done())
        return;
    const bool runOpen = IsGameWindowOpen(kRunWindow) != 0;
    const bool attractOpen = IsGameWindowOpen(kAttractWindow) != 0;
    const bool titleOpen = IsGameWindowOpen(kTitleWindow) != 0;
    if (m_RunTrace.IsOpen()) {
        RunTraceFrame frame;
        frame.Frame = m_Frame.RenderedFrames;
        frame.RealMs = PlatTimeMs();
        frame.RunOpen = runOpen;
        frame.AttractOpen = attractOpen;
        frame.TitleOpen = titleOpen;
        frame.SceneState = g_pGameScene ? g_pGameScene->GetState() : 0;
        frame.RunStepAtDraw = m_RunStepBeforeDraw;
        frame.RunStep = g_RunStep;
        frame.SequenceClock = g_EventSequenceClock;
        if (const CFrameRateCounter* counter = GetBenchmarkFrameCounter()) {
            frame.CounterFrames = counter->Frames;
            frame.CounterSeconds = counter->ElapsedSeconds;
            frame.CounterFramesPerSecond = counter->FramesPerSecond;
        }
        m_RunTrace.Record(frame);
    }
    if (!m_RunScreenshots.Done()) {
        RunScreenshotClocks clocks;
        clocks.RunOpen = runOpen;
        clocks.MeasuringOpen = runOpen || attractOpen;
        clocks.TitleOpen = titleOpen;
        clocks.RunStep = g_RunStep;
        clocks.SequenceClock = g_EventSequenceClock;
        clocks.TitleClock = g_TitleClock;
        const std::string due = m_RunScreenshots.Due(clocks);
        if (!due.empty())
            WriteBackBuffer(due);
    }
}

bool CDovrinApp::StopBootThread()
{
    if (!m_BootThread)
        return false;
    CBaseThread::Stop(m_BootThread, true);
    m_BootThread = nullptr;
    return true;
}

void CDovrinApp::StopWindowedHelperThread()
{
    m_SplashWindow.Stop();
}

void CDovrinApp::StopLoadingScreen()
{
    if (!StopBootThread())
        StopWindowedHelperThread();
}

void CDovrinApp::HideMainWindow()
{
    if (m_MainWnd)
        m_MainWnd->Window().Hide();
}

void CDovrinApp::ShowMainWindowTopmost()
{
    if (!m_MainWnd)
        return;
    PlatWindow& window = m_MainWnd->Window();
    window.Show();
    window.SetTopmost(true);
    window.SetTopmost(false);
    window.Raise();
}

bool CDovrinApp::IsMainWindowMinimized() const
{
    return m_MainWnd && m_MainWnd->Window().IsMinimized();
}

void CDovrinApp::InstallServices()
{
    // What needs no window first: the game's save sections (for the life of
    // the process), the interface's answers, the window contents and the
    // device's size for the cameras.
    InstallGameSections();
    InstallProgramServices();
    m_InputEnvironment = std::make_unique<CTranslatorInputEnvironment>(
        m_MainWnd->Window().Input(), [] { return static_cast<uint32_t>(g_FrameDeltaMs); },
        // While a text field has the focus the keyboard belongs to it.
        [this] { return IsKeyboardFreeForGame(m_Active != 0); });
    // The text entry works on the main window's input method; it takes no
    // typed text until a text field takes the focus.
    ImeFocusRecord& ime = GetImeFocus();
    ime.Window = InstallProgramImeWindow(&m_MainWnd->Window().Input(), this);
    ime.Focused = nullptr;
    InitImeOpenStatus(ime, false);
    SetInputEnvironment(m_InputEnvironment.get());
    m_CameraInput = std::make_unique<AppCameraInput>(*this);
    SetCameraInput(m_CameraInput.get());
}

void CDovrinApp::RemoveServices()
{
    if (GetInputEnvironment() == m_InputEnvironment.get())
        SetInputEnvironment(nullptr);
    m_InputEnvironment.reset();
    GetImeFocus().Window = nullptr;
    RemoveProgramImeWindow();
    if (m_CameraInput)
        SetCameraInput(nullptr);
    m_CameraInput.reset();
    RemoveProgramServices();
}
