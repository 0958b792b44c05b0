#pragma once
#include "app/DeviceLossCheck.h"
#include "app/GameFrame.h"
#include "app/GameScene.h"
#include "app/RunScreenshotPlan.h"
#include "app/RunTrace.h"
#include "app/SplashWindow.h"
#include "app/StartOptions.h"
#include "platform/GfxDevice.h"
#include "platform/PlatInstanceLock.h"

#include <cstdint>
#include <memory>
#include <string>

class CBootThread;
class CMainFrame;
class CTranslatorInputEnvironment;
class ICameraInput;

// The benchmark's application object. Start-up (InitInstance) takes the
// single-instance lock, reads the settings, makes the main window, the
// splash (windowed) or the loading screen (full screen), the graphics device,
// the sound and the game objects; the main loop (Run) updates, draws and
// presents one frame a pass at the display's pace; ExitInstance releases
// everything in the opposite order. Any error code ends the program with the
// error box.
class CDovrinApp : public ISceneHost, public IGameFrameHost {
public:
    CDovrinApp();
    ~CDovrinApp() override;
    CDovrinApp(const CDovrinApp&) = delete;
    CDovrinApp& operator=(const CDovrinApp&) = delete;

    // The program: InitInstance, then Run; when start-up ends the program,
    // ExitInstance at once. Returns the process's exit status: the error
    // code of the error box shown, else the quit message's code.
    int Main();
    // True when the program runs; false to end it (ExitInstance follows).
    bool InitInstance();
    // The main loop; returns ExitInstance's result.
    int Run();
    int ExitInstance();

    // The About box (no menu or key of the running program asks for it).
    void OnAppAbout();

    // After frame `frame` (counted from 1) is drawn and presented, the back
    // buffer is written to `path` as a PNG picture (development and tests).
    void RequestScreenshot(const std::string& path, uint32_t frame);
    // After each presented frame, the pictures the plan finds due are
    // written (development and tests).
    void RequestRunScreenshots(CRunScreenshotPlan plan);
    // One line per presented frame into `path` (development and tests);
    // false when the file cannot be written.
    bool RequestRunTrace(const std::string& path);
    // Simulated device losses at random frames, each checked: the frame is
    // drawn again after the reset and compared with its drawing before the
    // loss (development and tests). The trace gets a line for each; the end
    // of the program one line on standard error.
    void RequestDeviceLossCheck(const DeviceLossRequest& request);

    // Where the program starts: the benchmark run (the default) or, for a
    // game, the title screen with a file page open once the world is made.
    void SetStartMode(StartMode mode);
    StartMode GetStartMode() const { return m_StartMode; }
    // The graphics back end InitInstance makes the device on: OpenGL unless
    // a tool asks for the recording one (which draws nothing and presents
    // nothing, to measure the engine's own work).
    void SetGraphicsBackend(GfxBackendKind kind) { m_GraphicsBackend = kind; }

    // ISceneHost
    bool StopBootThread() override;
    void StopWindowedHelperThread() override;
    void ShowMainWindowTopmost() override;

    // IGameFrameHost
    bool IsAppActive() const override { return m_Active != 0; }
    bool IsMainWindowMinimized() const override;

    CGameFrame& GetFrame() { return m_Frame; }
    CMainFrame* GetMainFrame() const { return m_MainWnd.get(); }

private:
    bool Fail();
    void StopLoadingScreen();
    void HideMainWindow();
    void InstallServices();
    void RemoveServices();
    int FinishWithErrorBox();
    void TakeScreenshot();
    // The part of the back buffer the window shows, as a PNG picture written
    // whole under another name first, so that a reader never sees half a
    // picture.
    bool WriteBackBuffer(const std::string& path);
    // The trace line and the planned pictures of the frame just presented.
    void RecordRunOutputs();
    // The device-loss check of the frame just presented; false when the
    // reset failed (the error code is set).
    bool CheckDeviceLoss();
    // The run's step as the frame's drawing finds it.
    void NoteRunStepBeforeDraw();
    // The file page of a game start, once the scene runs.
    void OpenStartPageWhenReady();

    int32_t m_Active = 0;
    PlatInstanceLock m_Mutex;
    CGameFrame m_Frame;
    CSplashWindow m_SplashWindow;
    CBootThread* m_BootThread = nullptr;
    std::unique_ptr<CMainFrame> m_MainWnd;
    std::unique_ptr<CTranslatorInputEnvironment> m_InputEnvironment;
    std::unique_ptr<ICameraInput> m_CameraInput;
    int32_t m_QuitCode = 0;
    std::string m_ScreenshotPath;
    uint32_t m_ScreenshotFrame = 0;
    CRunScreenshotPlan m_RunScreenshots;
    CRunTrace m_RunTrace;
    CDeviceLossCheck m_DeviceLoss;
    int32_t m_RunStepBeforeDraw = 0;
    StartMode m_StartMode = StartMode::Benchmark;
    GfxBackendKind m_GraphicsBackend = GfxBackendKind::OpenGL;
    bool m_StartPagePending = false;
};

// The one application object, from its construction to its end.
extern CDovrinApp* g_pDovrinApp;
