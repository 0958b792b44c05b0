/*
 * Turns window messages into program state: mouse messages go to the input state, activation to
 * the callback, minimising to the graphics device, and a close request to DecideClose. A close
 * that arrives while the scene is not running is held in g_ClosePending until CheckDeferredClose
 * finds the scene running. The interface asks for a close through g_pfnRequestAppClose, set by
 * LoadFrame and cleared by the destructor, which only posts a close message and so takes the same
 * path. DestroyWindow hides the window and posts the quit message, but the window exists until the
 * destructor runs.
 */
#include "app/MainFrame.h"

#include "Common/CDirectGraphics.h"
#include "app/AppResources.h"
#include "ui/GameWindows.h"
#include "app/GameScene.h"
#include "core/GameWindowIds.h"
#include "core/InputState.h"
#include "core/ProgramTitle.h"
#include "settings/AppProfile.h"
#include "ui/ImeRouter.h"
#include "ui/UiCommands.h"
#include "ui/UiFocus.h"
#include "ui/UiInput.h"

uint8_t g_MouseCaptured = 0;
int32_t g_ClosePending = 0;

namespace {

// The frame whose window takes the interface's quit request.
CMainFrame* g_pQuitRequestFrame = nullptr;

void PostCloseToMainFrame()
{
    if (g_pQuitRequestFrame)
        g_pQuitRequestFrame->Window().PostMessage(kPlatMsgClose);
}

bool IsSceneRunning()
{
    return g_pGameScene && g_pGameScene->GetState() == CGameScene::kStateRunning;
}

} // namespace

CloseAction DecideClose(const CloseQuery& query)
{
    // The order of the tests matters: a scene that is not running defers the close even with a
    // benchmark screen open, and a benchmark screen closes without asking.
    if (!query.SceneRunning)
        return CloseAction::Defer;
    if (query.BenchmarkScreenOpen)
        return CloseAction::Close;
    if (!query.ConfirmationOpen)
        return CloseAction::OpenConfirmation;
    return query.YesIsCurrent ? CloseAction::Close : CloseAction::Ignore;
}

void WriteWindowPlacement(const CDVNAppProfile& profile, const PlatRect& window)
{
    profile.WritePosition(window.Left, window.Top);
    profile.WriteWindowSize(window.Width(), window.Height());
}

CMainFrame::CMainFrame(std::function<void(bool)> onActivateApp) : m_OnActivateApp(std::move(onActivateApp)) {}

CMainFrame::~CMainFrame()
{
    // Skipped after DestroyWindow, so the placement is written once; it must come before Destroy
    // because OnDestroy reads the window's rectangle.
    if (m_Window.IsCreated() && !m_Destroyed) {
        m_Destroyed = true;
        OnDestroy();
    }
    m_Window.Destroy();
    // A frame loaded later has put itself here, and its close request must stay in place.
    if (g_pQuitRequestFrame == this) {
        g_pQuitRequestFrame = nullptr;
        g_pfnRequestAppClose = nullptr;
    }
}

bool CMainFrame::LoadFrame()
{
    const CDVNAppProfile& profile = GetAppProfile();
    if (!m_Window.Create(kProgramTitle, profile.DeviceWidth, profile.DeviceHeight))
        return false;
    const StartupPicture icon = LoadIconResource(kIdrMainFrame);
    m_Window.SetIcon(icon.Argb.data(), icon.Width, icon.Height);
    m_Window.SetStyle(PlatWindowStyle::Overlapped);
    m_Destroyed = false;
    g_pQuitRequestFrame = this;
    g_pfnRequestAppClose = PostCloseToMainFrame;
    return true;
}

void CMainFrame::WindowProc(const PlatMessage& message)
{
    // Keyboard and input-method messages reach the focused text field first;
    // the input method's own are taken there.
    if (RouteImeMessage(GetImeFocus(), message.Message, message.WParam, message.LParam) == 0)
        return;
    // These messages return before the deferred-close check, so mouse movement alone does not take
    // up a pending close.
    if (message.Message >= kPlatMsgFirstMouse && message.Message <= kPlatMsgLastMouse && g_pInputState) {
        OnMouseMessage(message);
        return;
    }
    CheckDeferredClose();
    switch (message.Message) {
    case kPlatMsgClose:
        OnClose();
        break;
    case kPlatMsgActivateApp:
        OnActivateApp(message.WParam != 0);
        break;
    case kPlatMsgSize:
        // A full-screen device is lost while its window is minimised.
        if (g_pD3DDevice)
            g_pD3DDevice->OnWindowMinimized(message.WParam == kPlatSizeMinimized);
        break;
    default:
        // System keys (no Alt+F4, no system menu) and the rest: nothing.
        break;
    }
}

void CMainFrame::OnMouseMessage(const PlatMessage& message)
{
    switch (g_pInputState->RecordMouseMessage(message.Message, message.WParam, message.LParam)) {
    case InputCapture::Capture:
        // The flag keeps a repeated Capture, with no Release between, from asking the window
        // again.
        if (!g_MouseCaptured) {
            m_Window.SetMouseCapture(true);
            g_MouseCaptured = 1;
        }
        break;
    case InputCapture::Release:
        m_Window.SetMouseCapture(false);
        g_MouseCaptured = 0;
        break;
    case InputCapture::None:
        break;
    }
}

CloseQuery CMainFrame::MakeCloseQuery() const
{
    CloseQuery query;
    query.SceneRunning = IsSceneRunning();
    query.BenchmarkScreenOpen =
        IsGameWindowOpen(kTitleWindow) || IsGameWindowOpen(kAttractWindow) || IsGameWindowOpen(kRunWindow);
    query.ConfirmationOpen = IsGameWindowOpen(kQuitConfirmationWindow) != 0;
    // Read when the close message is handled, not when it was posted, so the yes command must
    // still be current by then.
    query.YesIsCurrent = g_UiCommand == kCmdQuitYes;
    return query;
}

void CMainFrame::OnClose()
{
    switch (DecideClose(MakeCloseQuery())) {
    case CloseAction::Defer:
        g_ClosePending = 1;
        break;
    case CloseAction::Close:
        DestroyWindow();
        break;
    case CloseAction::OpenConfirmation:
        ShowGameWindow(kQuitConfirmationWindow, 1);
        break;
    case CloseAction::Ignore:
        break;
    }
}

void CMainFrame::CheckDeferredClose()
{
    if (!g_ClosePending || !IsSceneRunning() || m_Destroyed)
        return;
    // The flag falls only once the confirmation is seen open: the pass that shows the window
    // leaves it set, and a later one clears it. A window that did not open is therefore asked for
    // again.
    if (IsGameWindowOpen(kQuitConfirmationWindow))
        g_ClosePending = 0;
    else
        ShowGameWindow(kQuitConfirmationWindow, 1);
}

void CMainFrame::OnActivateApp(bool active)
{
    if (m_OnActivateApp)
        m_OnActivateApp(active);
}

void CMainFrame::DestroyWindow()
{
    if (m_Destroyed || !m_Window.IsCreated())
        return;
    // Set before OnDestroy, so that neither a second call nor the destructor writes the placement
    // again.
    m_Destroyed = true;
    OnDestroy();
    m_Window.SetMouseCapture(false);
    g_MouseCaptured = 0;
    m_Window.Hide();
    m_Window.PostQuitMessage(0);
}

void CMainFrame::OnDestroy()
{
    // Windowed: where the window is when it is not minimised, so that the
    // next start opens it where the user saw it.
    if (CDirectGraphics::GetInstance()->GetPresentParameters().Windowed)
        WriteWindowPlacement(GetAppProfile(), m_Window.GetRestoredWindowRect());
}
