#include "app/LoadGameThread.h"

#include "Common/CDirectGraphics.h"
#include "Common/SoundManager.h"
#include "core/DataFiles.h"
#include "core/GameClockState.h"
#include "core/GameSections.h"
#include "ui/GameSetup.h"
#include "core/KeyTrack.h"
#include "render/LightTable.h"
#include "ui/SessionCommands.h"
#include "core/SlotFiles.h"
#include "core/SystemSettings.h"
#include "platform/GfxDevice.h"
#include "trains/TrainTypeList.h"
#include "ui/GameMessages.h"
#include "ui/windows/benchmark/SequenceState.h"

namespace {

constexpr int kMusicBenchmark = 4;
constexpr int kMusicNewGame = 2;
constexpr int kMusicGame = 3;

void ReadKeyTrack()
{
    // A missing or short file leaves the track (or its end) as it was.
    ReadDataFile(kKeyTrackFile, g_KeyTrack, kKeyTrackSize);
}

} // namespace

int CLoadGameThread::SelectMusic(Completion completion, bool constructionMode, int32_t startKindFlag,
                                 bool keepsMusic)
{
    switch (completion) {
    case Completion::BenchmarkMap:
        return kMusicBenchmark;
    case Completion::Game:
        if (keepsMusic)
            return -1;
        return !constructionMode && startKindFlag != 0 ? kMusicNewGame : kMusicGame;
    case Completion::None:
        break;
    }
    return -1;
}

CLoadGameThread::CLoadGameThread()
    : m_ConstructionMode(g_MapConstructionMode != 0)
{
    if (g_pD3DDevice)
        m_GfxContext = g_pD3DDevice->CreateThreadContext();
}

CLoadGameThread::~CLoadGameThread()
{
    // The thread uses this object's members: it ends before they go.
    Stop(this, false);
    if (m_GfxContext && g_pD3DDevice)
        g_pD3DDevice->DestroyThreadContext(m_GfxContext);
    m_GfxContext = nullptr;
}

bool CLoadGameThread::ThreadMain()
{
    // The models of the loaded trains are made and freed on this thread.
    const bool bound = m_GfxContext && g_pD3DDevice && g_pD3DDevice->BindThreadContext(m_GfxContext);
    Load();
    if (bound)
        g_pD3DDevice->UnbindThreadContext();
    return true;
}

void CLoadGameThread::RunHere()
{
    if (IsDone())
        return;
    Load();
    m_RanHere = true;
}

void CLoadGameThread::Load()
{
    if (g_CurrentSlot == kBenchmarkSlot) {
        g_CurrentSlotKind = kExtraSlotKind;
        g_MapLoadResult = LoadSlotFile(kExtraSlotKind) ? 1 : 0;
        LoadLightTable();
        ReadKeyTrack();
        // Whatever the result: a failed first attempt is set up as well.
        m_Completion = Completion::BenchmarkMap;
    } else {
        g_MapLoadResult = LoadSlotFile(g_CurrentSlotKind) ? 1 : 0;
    }

    // A game that carries another scenario number counts as not loaded; it
    // gets no set-up of its own.
    if (g_MapLoadResult == 1 &&
        g_ScenarioId != RequiredScenarioId(g_CurrentSlot, g_CurrentSlotKind, m_ConstructionMode))
        g_MapLoadResult = 0;
    if (g_MapLoadResult == 1) {
        if (m_Completion == Completion::None) {
            m_Completion = Completion::Game;
            // The purchase status of the train types the loaded game offers.
            RefreshTrainTypeStatus();
            LoadLightTable();
        }
        return;
    }

    // The benchmark map in its place. After it loads the result stays 0.
    g_CurrentSlot = kBenchmarkSlot;
    g_CurrentSlotKind = kExtraSlotKind;
    if (!LoadSlotFile(kExtraSlotKind)) {
        g_MapLoadResult = -1;
        return;
    }
    LoadLightTable();
    ReadKeyTrack();
    m_Completion = Completion::BenchmarkMap;
}

void CLoadGameThread::FinishOnMainThread(CSoundManager& sound)
{
    if (m_Finished || !IsDone())
        return;
    m_Finished = true;
    if (m_Completion == Completion::None)
        return;

    if (m_Completion == Completion::Game)
        LoadSystemSettings();
    OnGameLoaded();
    sound.FadeOutBgm();
    if (m_Completion == Completion::Game)
        g_TimeSpeed.PauseFlags[kPauseFlagWindows] = 1;
    const bool keepsMusic = StartSequenceKeepsMusic() != 0;
    const int music = SelectMusic(m_Completion, m_ConstructionMode, g_StartKindFlag, keepsMusic);
    if (music >= 0)
        sound.PlayBgm(static_cast<uint32_t>(music), 0);
}
