#pragma once
// The program started as its start-up does - its services, the main window,
// the graphics device, the sound, the shader archive and the game objects -
// in a copy of the run folder, with one main-loop pass at a time, and ended
// as its exit does.
#include "Common/CDirectGraphics.h"
#include "Common/DirectSound.h"
#include "Common/SoundManager.h"
#include "core/AppError.h"
#include "app/GameFrame.h"
#include "app/GameScene.h"
#include "app/LoadGameThread.h"
#include "app/MainFrame.h"
#include "app/ProgramServices.h"
#include "ui/SessionCommands.h"
#include "core/SlotFiles.h"
#include "render/GLib.h"
#include "render/ShaderArchive.h"
#include "settings/AppProfile.h"
#include "ui/TextureFontManager.h"
#include "ui/windows/benchmark/BenchmarkRun.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "render/LightTable.h"
#include "sim/NearbyPropertyList.h"
#include "ui/BuildItemPreview.h"
#include "ui/GameWindows.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/windows/benchmark/SequenceState.h"

#include "support/FakeDisplayAdapters.h"
#include "support/FinanceSnapshot.h"
#include "support/KeptGlobals.h"
#include "support/KeptLanguage.h"
#include "support/KeptPassState.h"
#include "support/KeptSavedState.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// What the scene asks of the application: nothing to stop, the window is
// shown from the start.
class ProgramSceneHost final : public ISceneHost {
public:
    bool StopBootThread() override { return false; }
    void StopWindowedHelperThread() override {}
    void ShowMainWindowTopmost() override {}
};

// The settings record as found, put back at the end.
struct KeptProfile {
    std::string Path;
    int32_t Values[16];
    static int32_t* Fields(CDVNAppProfile& p, int i)
    {
        int32_t* fields[16] = {&p.Adapter, &p.Format, &p.DeviceWidth, &p.DeviceHeight, &p.Window, &p.Width,
                               &p.Height, &p.MultiSampleType, &p.PosX, &p.PosY, &p.TextureLevel, &p.Mipmap,
                               &p.Simple, &p.Bgm, &p.Effect, &p.LocSoftware};
        return fields[i];
    }
    KeptProfile()
    {
        CDVNAppProfile& p = GetAppProfile();
        Path = p.Path;
        for (int i = 0; i < 16; ++i)
            Values[i] = *Fields(p, i);
    }
    ~KeptProfile()
    {
        CDVNAppProfile& p = GetAppProfile();
        p.Path = Path;
        for (int i = 0; i < 16; ++i)
            *Fields(p, i) = Values[i];
    }
};

class ProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        *GetAppErrorCode() = 0;
        // The service hooks, which the program's start fills and its end
        // empties.
        m_Hooks = g_GameHooks;
        // The sequences' cameras, the property list, the light table and
        // the time speed the program's start and run change, and the
        // interface's parts, windows, pointer state and construction item
        // preview its frames write.
        m_Kept.Keep(g_ItemPreview, g_TimeSpeed, g_TitleCamera, g_SequenceCamera, g_NearbyPropertyList, g_LightTable, g_UiParts,
                    g_UiCommand, g_UiHoverPart, g_PointerX, g_PointerY, g_WheelCode, g_PointerMode, g_HeldPart,
                    g_PrevHeldPart, g_PointerBusy, g_PendingUiSound, g_UiDrag, g_UiInputFrame);
        // And all a save writes, which a game the program plays or loads
        // changes throughout.
        KeepSavedState(m_Kept);
        KeepPassState(m_Kept);
        m_RunRequest = g_BenchmarkRunRequest;
        m_RunStep = g_RunStep;
        m_MapLoadResult = g_MapLoadResult;
        m_Slot = g_CurrentSlot;
        m_SlotKind = g_CurrentSlotKind;
        // A copy of the run folder (its data linked, what the program
        // writes its own), as the program's own tests start it.
        program_process::CopyRunFolder(m_Run.Path());
        m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(m_Run.Path());
        // The display: one adapter whose desktop holds the window.
        m_Hardware.AddModes(0, kDisplayFormat, {{1280, 720}, {1920, 1080}});
        m_Display = std::make_unique<FakeDisplayHardware::Installed>(&m_Hardware);
    }
    void TearDown() override
    {
        StopProgram();
        m_Display.reset();
        std::filesystem::current_path(m_Previous);
        g_BenchmarkRunRequest = m_RunRequest;
        g_RunStep = m_RunStep;
        g_MapLoadResult = m_MapLoadResult;
        g_CurrentSlot = m_Slot;
        g_CurrentSlotKind = m_SlotKind;
        g_GameHooks = m_Hooks;
        *GetAppErrorCode() = 0;
    }

    // The program's start, in the order of its start-up, up to the game
    // objects; checked with ASSERT_NO_FATAL_FAILURE.
    void StartProgram()
    {
        CDVNAppProfile& profile = GetAppProfile();
        profile.Path = (std::filesystem::current_path() / "Dovrin.ini").string();
        ASSERT_TRUE(profile.Read());
        m_MainFrame = std::make_unique<CMainFrame>([](bool) {});
        ASSERT_TRUE(m_MainFrame->LoadFrame());
        InstallProgramServices();
        m_ServicesInstalled = true;
        ASSERT_TRUE(CreateGraphicsSystem());
        CDirectGraphics::GetInstance()->CreateDevice(
            m_MainFrame->Window().GetSdlWindow(), static_cast<uint32_t>(profile.DeviceWidth),
            static_cast<uint32_t>(profile.DeviceHeight), profile.Format, profile.MultiSampleType,
            static_cast<uint32_t>(profile.Adapter), profile.Window != 0);
        ASSERT_EQ(*GetAppErrorCode(), 0);
        ASSERT_NE(g_pD3DDevice, nullptr);
        CDirectSound::GetInstance().Init();
        ASSERT_EQ(LoadShaderArchive(GetShaderArchive()), 1);
        g_pGameFrame = &m_Frame;
        m_Frame.CreateGameObjects(&m_SceneHost);
        ASSERT_EQ(*GetAppErrorCode(), 0);
        ASSERT_NE(g_pGLib, nullptr);
        ASSERT_NE(g_pGameScene, nullptr);
    }

    // One pass of the main loop: update, draw, present.
    void RunPass()
    {
        m_Frame.UpdateFrame();
        if (*GetAppErrorCode() != 0)
            return;
        m_Frame.RenderFrame();
        if (g_pD3DDevice)
            g_pD3DDevice->Present(nullptr, nullptr);
    }

    // The program's end, in the order of its exit; safe after a start that
    // stopped part way.
    void StopProgram()
    {
        m_Frame.DestroyGameObjects();
        if (g_pGameFrame == &m_Frame)
            g_pGameFrame = nullptr;
        GetSoundManager().Shutdown();
        CDirectSound::GetInstance().Release();
        if (m_ServicesInstalled)
            RemoveProgramServices();
        m_ServicesInstalled = false;
        // The font's texture belongs to the device that goes now.
        GetTextureFontManager()->ReleaseFont();
        CDirectGraphics::GetInstance()->Release();
        if (m_MainFrame) {
            m_MainFrame->DestroyWindow();
            m_MainFrame.reset();
        }
        FreeShaderArchive();
    }

    static constexpr int32_t kDisplayFormat = 22;

    // The language tables the start reads and the language it sets.
    KeptLanguage m_Language;
    // The economy of the maps the program loads.
    FinanceSnapshot m_Economy;
    KeptGlobals m_Kept;
    KeptProfile m_Profile;
    TempDir m_Run;
    std::filesystem::path m_Previous;
    FakeDisplayHardware m_Hardware = FakeDisplayHardware::OneAdapter();
    std::unique_ptr<FakeDisplayHardware::Installed> m_Display;
    std::unique_ptr<CMainFrame> m_MainFrame;
    ProgramSceneHost m_SceneHost;
    CGameFrame m_Frame;
    bool m_ServicesInstalled = false;

private:
    int32_t m_RunRequest = 0;
    int32_t m_RunStep = 0;
    int32_t m_MapLoadResult = 0;
    int32_t m_Slot = 0;
    int32_t m_SlotKind = 0;
    GameHooks m_Hooks;
};
