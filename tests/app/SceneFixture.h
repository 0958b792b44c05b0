#pragma once
#include "support/GameDataFixture.h"

#include "app/GameScene.h"
#include "core/KeyTrack.h"
#include "core/Weather.h"
#include "app/LoadGameThread.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/SessionCommands.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/GameWindows.h"
#include "ui/UiTextures.h"
#include "ui/windows/benchmark/BenchmarkRun.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "platform/PlatClock.h"
#include "render/GLib.h"
#include "sim/GameClock.h"
#include "render/PackFileWriter.h"
#include "tests/support/SampleRunFiles.h"
#include "tests/support/WaitFor.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The application as the scene and the loading thread see it: the hooks log
// every call with the thread that made it. (The window table is the real one,
// at its defaults when a test starts; the interface's own state the scene
// reads directly too: the in-game flag, the far-distance setting, the loading
// banner, the map-construction mode and the game start's keep-music flag.)
struct FakeInterface {
    std::mutex Lock;
    std::vector<std::string> Log;
    std::vector<std::thread::id> Threads;

    void Note(const std::string& what)
    {
        std::lock_guard<std::mutex> lock(Lock);
        Log.push_back(what);
        Threads.push_back(std::this_thread::get_id());
    }
    int Count(const std::string& what)
    {
        std::lock_guard<std::mutex> lock(Lock);
        int n = 0;
        for (const std::string& entry : Log)
            n += entry == what ? 1 : 0;
        return n;
    }
    // Index of the first entry at or after `from`, or -1.
    int Find(const std::string& what, size_t from = 0)
    {
        std::lock_guard<std::mutex> lock(Lock);
        for (size_t i = from; i < Log.size(); ++i)
            if (Log[i] == what)
                return static_cast<int>(i);
        return -1;
    }
};

inline FakeInterface* g_FakeUi = nullptr;

inline void InstallFakeInterfaceHooks()
{
    GameHooks& h = g_GameHooks;
    // The folders below the interface reach the same window table as the
    // scene, as in the program.
    h.IsGameWindowOpen = IsGameWindowOpen;
    h.ShowGameWindow = ShowGameWindow;
    // The answers the program gives from the interface's flags to the
    // folders below it.
    h.IsMapConstructionMode = [] { return g_MapConstructionMode != 0 ? 1 : 0; };
    h.InstallLanguageTexts = [] { g_FakeUi->Note("install language texts"); };
}

// A step inside the scene's running pass, after the pass has cleared the
// scene flags and before it empties the buckets they name: the weather,
// whose plan step asks whether an event sequence runs once its timer has
// run out. Each pass that should make the step needs the timer at 0 again.
inline void (*g_PassStep)() = nullptr;

// The scene's running passes, each noted as "pass" by its one reading of the
// game clock's time source, while this lives.
struct NotedPasses {
    NotedPasses()
    {
        SetGameClockTimeSource([] {
            g_FakeUi->Note("pass");
            return PlatTimeMs();
        });
    }
    ~NotedPasses() { SetGameClockTimeSource(nullptr); }
    NotedPasses(const NotedPasses&) = delete;
    NotedPasses& operator=(const NotedPasses&) = delete;
};

inline void InstallPassStep(void (*step)())
{
    g_PassStep = step;
    g_GameHooks.IsEventSequenceRunning = [] {
        if (g_PassStep)
            g_PassStep();
        return 1; // the weather keeps its kind
    };
}

inline void ArmPassStep()
{
    g_Weather.TimerMs = 0;
}

// The application's side of the first pass.
class FakeSceneHost : public ISceneHost {
public:
    explicit FakeSceneHost(FakeInterface& log) : m_Log(log) {}
    bool StopBootThread() override
    {
        m_Log.Note("stop boot thread");
        if (OnStopBootThread)
            OnStopBootThread();
        return HasBootThread;
    }
    void StopWindowedHelperThread() override { m_Log.Note("stop splash"); }
    void ShowMainWindowTopmost() override { m_Log.Note("show main window"); }
    bool HasBootThread = false;
    // Looks at the scene's state at the moment the boot thread is stopped.
    std::function<void()> OnStopBootThread;

private:
    FakeInterface& m_Log;
};

// A test in a fresh folder with the fake interface installed; puts the load
// results, the start flags and the key track back afterwards.
class SceneTest : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        // The interface's state the scene reads, the sequences' state its
        // return from a map load changes, what the world load's loading of
        // the interface textures resets, the sound a window opening queues
        // and the title screen's run request.
        m_KeptUi.Keep(g_InGameUi, g_FarClip, g_NoticeBanner, g_MapConstructionMode, g_StartKeepsMusic,
                      g_SequenceCamera, g_TitleCamera, g_EventSequenceClock, g_RunStep, g_Weather, g_UiTextures,
                      g_AdvisorFaces, g_MessageQueue, g_PendingUiSound, g_BenchmarkRunRequest);
        // Outside a game, at the start-up far distance, no banner showing.
        g_InGameUi = 0;
        g_FarClip = 900.0f;
        g_NoticeBanner.Progress = 0.0f;
        g_MapConstructionMode = 0;
        g_StartKeepsMusic = 0;
        // The run already asked for: the title screen's step opens no run
        // window of its own.
        g_BenchmarkRunRequest = 1;
        m_MapLoadResult = g_MapLoadResult;
        m_StartKindFlag = g_StartKindFlag;
        std::memcpy(m_KeyTrack, g_KeyTrack, sizeof(m_KeyTrack));
        CopyWindowDefaults();
        g_FakeUi = &Ui;
        InstallFakeInterfaceHooks();
        WriteModelArchives();
        CopyTrainData();
    }
    void TearDown() override
    {
        if (Scene) {
            Scene->FreeWorld();
            Scene.reset();
        }
        g_FakeUi = nullptr;
        g_PassStep = nullptr;
        m_KeptUi.Restore();
        g_MapLoadResult = m_MapLoadResult;
        g_StartKindFlag = m_StartKindFlag;
        std::memcpy(g_KeyTrack, m_KeyTrack, sizeof(m_KeyTrack));
        GameDataTest::TearDown();
    }

    // The model archives of the world load, holding no model: every row of
    // the model tables stays empty, and no train has car models.
    static void WriteModelArchives()
    {
        for (const char* path :
             {"Data\\xbg.bin", "Data\\special.bin", "Data\\train_mod.bin", "Data\\train_tex.bin"}) {
            CPackFileWriter archive;
            ASSERT_TRUE(archive.AddFile("readme.txt", std::vector<unsigned char>{'n', 'o', 'n', 'e'}));
            ASSERT_TRUE(archive.WriteFile(path));
        }
    }

    // Trains: the generated train data, whose types the trains of the
    // generated benchmark map must find when it loads.
    static void CopyTrainData()
    {
        std::filesystem::create_directories("Data/Train");
        for (const char* file : {"Data/Train/_traindata.dat", "Data/Train/_TCAT.DAT", "Data/Train/_DCAT.DAT"})
            CopySampleRunFile(file);
    }

    // Writes the current game as slot `slot` of `kind` carrying `scenarioId`.
    static void WriteMap(int slot, int kind, int32_t scenarioId)
    {
        const int32_t savedSlot = g_CurrentSlot;
        const int32_t savedScenario = g_ScenarioId;
        g_CurrentSlot = slot;
        g_ScenarioId = scenarioId;
        ASSERT_TRUE(SaveSlotFile(kind)) << slot;
        g_CurrentSlot = savedSlot;
        g_ScenarioId = savedScenario;
    }

    // A key track of a recognisable pattern behind its header word.
    static std::string WriteKeyTrack()
    {
        std::string track(kKeyTrackSize, '\0');
        for (size_t i = 0; i < track.size(); ++i)
            track[i] = static_cast<char>(i * 31 + 7);
        std::filesystem::create_directories("Data");
        WriteBytes("Data/Key.dat", std::string("\x01\x02\x03\x04", 4) + track);
        return track;
    }

    // The window table at its defaults with window `window` opened on top
    // (0: none).
    static void OpenOnly(int window)
    {
        CopyWindowDefaults();
        if (window != 0)
            ShowGameWindow(window, 1);
    }

    // Makes the scene and runs its first pass.
    void StartScene()
    {
        Scene = std::make_unique<CGameScene>(&Host);
        ASSERT_EQ(Scene->Update(0.016f), 0);
        ASSERT_EQ(Scene->GetState(), CGameScene::kStateRunning);
    }

    // Runs the scene's update and render, as the main loop does, until it is
    // running again; false only when the load hangs.
    bool RunUntilRunning()
    {
        return test_wait::WaitUntil(
            [&] {
                if (Scene->GetState() == CGameScene::kStateRunning)
                    return true;
                Scene->Update(0.016f);
                Scene->Render();
                return false;
            },
            std::chrono::milliseconds(1));
    }

    FakeInterface Ui;
    FakeSceneHost Host{Ui};
    std::unique_ptr<CGameScene> Scene;

private:
    KeptGlobals m_KeptUi;
    int32_t m_MapLoadResult = 0;
    int32_t m_StartKindFlag = 0;
    uint8_t m_KeyTrack[kKeyTrackSize];
};

// The graphics library object of the program, made before the scene (on no
// device here: the scene's steps need none of its device resources).
class SceneWithLibraryTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        g_pGLib = new GLib();
    }
    void TearDown() override
    {
        SceneTest::TearDown();
        delete g_pGLib;
        g_pGLib = nullptr;
    }
};

