// What the sequences tell the rest of the program once the window contents
// are installed: whether a full-screen sequence runs (the weather keeps its
// kind meanwhile) and the game start's keep-music flag.
#include "core/WeatherFixture.h"

#include "ui/GameWindows.h"
#include "ui/UiFrame.h"
#include "ui/windows/WindowContents.h"
#include "ui/windows/benchmark/AttractRun.h"
#include "ui/windows/benchmark/BenchmarkRun.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "core/GameWindowIds.h"

namespace {

class SequenceStateTest : public WeatherFixture {
protected:
    void SetUp() override
    {
        WeatherFixture::SetUp();
        m_RunStep = g_RunStep;
        m_AttractState = g_AttractState;
        m_AttractOpen = g_GameWindows[kAttractWindow].open;
        m_KeepsMusic = g_StartKeepsMusic;
        m_FrameHooks = g_UiFrameHooks;
        g_RunStep = 0;
        g_AttractState = 0;
        g_GameWindows[kAttractWindow].open = 0;
        g_StartKeepsMusic = 0;
        InstallWindowContents();
    }
    void TearDown() override
    {
        RemoveWindowContents();
        g_UiFrameHooks = m_FrameHooks;
        g_RunStep = m_RunStep;
        g_AttractState = m_AttractState;
        g_GameWindows[kAttractWindow].open = m_AttractOpen;
        g_StartKeepsMusic = m_KeepsMusic;
        WeatherFixture::TearDown();
    }

    // The kind after one frame in which the weather's timer runs out while
    // the plan asks for rain.
    static int32_t KindWhenThePlanTurnsToRain()
    {
        g_Weather.Kind = kWeatherClear;
        FillPlan(kWeatherRain);
        g_Weather.TimerMs = 1;
        g_GameClock.FrameDelta = 1000;
        UpdateWeatherAccumulators();
        return g_Weather.Kind;
    }

private:
    int32_t m_RunStep = 0;
    int32_t m_AttractState = 0;
    int32_t m_AttractOpen = 0;
    int32_t m_KeepsMusic = 0;
    UiFrameHooks m_FrameHooks;
};

TEST_F(SequenceStateTest, ARunningSequenceKeepsTheWeathersKind)
{
    struct Case {
        const char* What;
        int32_t RunStep;
        int32_t AttractState;
        int32_t AttractOpen;
        bool Running;
    } const cases[] = {
        {"the title screen at rest", 0, 0, 0, false},
        {"the benchmark run's map load", 2, 0, 0, true},
        {"the benchmark run's banner", 3, 0, 0, true},
        {"the benchmark flight", 8, 0, 0, true},
        {"the attract run's first frame", 0, 0, 1, true},
        {"the attract flight", 0, 1, 1, true},
        {"after the attract run (its state stays 1)", 0, 1, 0, false},
    };
    ASSERT_NE(g_GameHooks.IsEventSequenceRunning, nullptr);
    for (const Case& c : cases) {
        g_RunStep = c.RunStep;
        g_AttractState = c.AttractState;
        g_GameWindows[kAttractWindow].open = c.AttractOpen;
        EXPECT_EQ(g_GameHooks.IsEventSequenceRunning(), c.Running ? 1 : 0) << c.What;
        EXPECT_EQ(KindWhenThePlanTurnsToRain(), c.Running ? kWeatherClear : kWeatherRain) << c.What;
    }
}

TEST_F(SequenceStateTest, TheGameStartsKeepMusicFlagIsTheLoadsAnswer)
{
    EXPECT_EQ(StartSequenceKeepsMusic(), 0);
    g_StartKeepsMusic = 1;
    EXPECT_EQ(StartSequenceKeepsMusic(), 1);

    // The weather's question is taken out with the window contents.
    RemoveWindowContents();
    EXPECT_EQ(g_GameHooks.IsEventSequenceRunning, nullptr);
}

} // namespace
