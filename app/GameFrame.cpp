#include "app/GameFrame.h"

#include "Common/CDirect3DDeviceObject.h"
#include "Common/CDirectGraphics.h"
#include "Common/DirectSound.h"
#include "Common/SoundManager.h"
#include "core/AppError.h"
#include "core/GameClockState.h"
#include "app/GameScene.h"
#include "core/InputState.h"
#include "platform/PlatClock.h"
#include "render/GLib.h"
#include "ui/GameUi.h"
#include "ui/ImeEditBox.h"
#include "ui/UiFocus.h"

#include <clocale>

CGameFrame* g_pGameFrame = nullptr;

void SetProgramLocale()
{
    // Our texts are UTF-8 and the Japanese data is converted explicitly
    // (Shift-JIS through the code-page layer), so the run time's character
    // type is a UTF-8 one, Japanese when it is installed. Numbers keep the
    // C forms the files are written in.
    static const char* const kLocales[] = {"ja_JP.UTF-8", "ja_JP.utf8", "C.UTF-8", "C.utf8"};
    for (const char* name : kLocales)
        if (std::setlocale(LC_ALL, name))
            break;
    std::setlocale(LC_NUMERIC, "C");
}

CGameFrame::CGameFrame() : m_Clock(PlatTimeMs)
{
    StartTime = LastTime = m_Clock();
}

void CGameFrame::SetClock(uint32_t (*clock)())
{
    m_Clock = clock ? clock : PlatTimeMs;
}

int CGameFrame::CreateGameObjects(ISceneHost* sceneHost)
{
    SetProgramLocale();
    // The graphics library object, on the device and the shader archive.
    delete g_pGLib;
    g_pGLib = new GLib();
    if (!g_pGLib->Init())
        return 1;

    FrameDeltaSeconds = 0.0;
    FrameDeltaSecondsF = FrameDeltaSecondsF2 = 0.0f;
    FrameDeltaMs = FrameDeltaMs2 = 0;

    delete g_pGameScene;
    g_pGameScene = new CGameScene(sceneHost);

    int result = 0;
    if (!GetSoundManager().Init()) {
        result = 1;
        if (*GetAppErrorCode() == 0) {
            // Started without a code (no listener): the program runs
            // silent rather than with half a sound manager.
            GetSoundManager().Shutdown();
            CDirectSound::GetInstance().SetNoSound(true);
        }
    }
    // The one text field of the interface, whatever the sound did; idle
    // until the text-input window gives it the focus.
    delete g_pImeEditBox;
    g_pImeEditBox = new CImeEditBox();
    g_pImeEditBox->KillFocus();
    return result;
}

void CGameFrame::DestroyGameObjects()
{
    // A map load still running reads the graphics library's resources.
    if (g_pGameScene)
        g_pGameScene->EndLoadThread();
    delete g_pGLib;
    g_pGLib = nullptr;
    delete g_pImeEditBox;
    g_pImeEditBox = nullptr;
    if (g_pGameScene) {
        g_pGameScene->FreeWorld();
        delete g_pGameScene;
        g_pGameScene = nullptr;
    }
}

int CGameFrame::UpdateFrame()
{
    const uint32_t now = m_Clock();
    const uint32_t delta = now - LastTime;
    LastTime = now;
    FrameDeltaMs = FrameDeltaMs2 = delta;
    FrameDeltaSecondsF = FrameDeltaSecondsF2 = static_cast<float>(delta) * 0.001f;
    FrameDeltaSeconds = static_cast<double>(delta) * 0.001;

    if (g_pInputState)
        g_pInputState->Update();
    // The text field sees the frame's input before the scene's interface
    // step, so a press outside it ends the edit in this frame.
    if (CImeListener* focused = GetImeFocus().Focused)
        focused->Update();
    if (g_pGameScene)
        g_pGameScene->Update(FrameDeltaSecondsF);
    return 0;
}

int CGameFrame::RenderFrame()
{
    GfxDevice* device = g_pD3DDevice;
    if (!device)
        return 0;
    const GfxResult cooperative = device->TestCooperativeLevel();
    if (cooperative == kGfxErrDeviceNotReset) {
        DeviceObjectsOnLostDevice();
        CDirectGraphics::GetInstance()->Reset();
        if (*GetAppErrorCode() != 0)
            return 0;
        DeviceObjectsOnResetDevice();
        if (g_pGLib)
            g_pGLib->ResetRenderStates();
    } else if (GfxFailed(cooperative)) {
        GetSoundManager().SetMute(1);
        return 0;
    }

    const bool active = m_Host && m_Host->IsAppActive();
    const bool minimized = m_Host && m_Host->IsMainWindowMinimized();
    GetSoundManager().SetMute(!active || minimized ? 1 : 0);

    device->BeginScene();
    device->Clear(0, nullptr, kClearTarget | kClearZBuffer, 0x00000000, 1.0f, 0);
    ++RenderedFrames;
    if (g_pGameScene)
        g_pGameScene->Render();

    device->SetRenderState(kRsAlphaBlendEnable, 1);
    device->SetSamplerState(0, kSampMinFilter, kFilterPoint);
    device->SetSamplerState(0, kSampMagFilter, kFilterPoint);
    device->SetRenderState(kRsZEnable, 0);
    device->SetRenderState(kRsZWriteEnable, 1);
    // The text field is drawn last, over everything, without multisampling.
    if (g_pImeEditBox && g_pImeEditBox->IsActive()) {
        uint32_t multisample = 0;
        device->GetRenderState(kRsMultisampleAntialias, &multisample);
        device->SetRenderState(kRsMultisampleAntialias, 0);
        g_pImeEditBox->Draw();
        device->SetRenderState(kRsMultisampleAntialias, multisample);
    }
    device->EndScene();

    if (g_pGameScene && g_pGameScene->GetState() == CGameScene::kStateRunning) {
        const CCamera& camera = g_pGameScene->GetCamera();
        SoundListenerView view;
        view.Follow = g_InGameUi != 0 && g_TimeSpeed.PauseFlags[kPauseFlagWindows] == 0 && g_GameClock.FrameDelta != 0;
        view.ViewYaw = camera.Yaw;
        view.ViewPitch = camera.Pitch;
        view.EyeX = camera.Position.x;
        view.EyeY = camera.Position.y;
        view.EyeZ = camera.Position.z;
        GetSoundManager().UpdateListener(view);
    }
    return 0;
}
