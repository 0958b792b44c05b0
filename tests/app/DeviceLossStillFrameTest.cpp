// The device-loss check in the running program: the still frame drawn around
// a loss and its reset must leave the benchmark run where the frame left it.
#include "GamePlayFixture.h"
#include "app/DeviceLossCheck.h"
#include "core/GameWindowIds.h"
#include "core/SectionReadLock.h"
#include "platform/GfxDevice.h"
#include "platform/GfxLossPlan.h"
#include "ui/windows/benchmark/BenchmarkRun.h"
#include "ui/windows/benchmark/CameraKeyTrack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <optional>
#include <thread>

namespace {

// A seed whose plan takes its first loss at the very next present.
uint64_t SeedLosingAtOnce()
{
    for (uint64_t seed = 1; seed < 1000; ++seed)
        if (GfxLossPlan(1, seed).DueAtNextPresent())
            return seed;
    return 0;
}

struct FlightState {
    FlightState()
        : Sequence(g_KeyTrackSequence), Key(g_KeyTrackKey), NextKey(g_KeyTrackNextKey), Progress(g_KeyTrackProgress)
    {
        std::memcpy(History, g_CameraHistory, sizeof History);
    }
    int32_t Sequence;
    int32_t Key;
    int32_t NextKey;
    float Progress;
    float History[6][kCameraHistoryLength];
};

// The program played on the game fixture's clock, whose passes draw the
// benchmark run frame by frame.
class DeviceLossStillFrameTest : public GamePlayTest {
protected:
    // A test that stops between a drawing before a loss and the check after
    // it lets the load it held go on, so that the program's end can wait for
    // the loading thread.
    void TearDown() override
    {
        m_Check.ReleaseLoad();
        GamePlayTest::TearDown();
    }

    // The passes a step of the run may take, far beyond the longest (the
    // map's banner, some seconds of frames); the map load's own wait does
    // not count.
    static constexpr int64_t kStepPasses = 5000;

    CDeviceLossCheck m_Check;
    uint64_t m_Seed = SeedLosingAtOnce();
};

// The frame that ends the map's banner moves the run on to preparing the
// flight; when the device is lost at its present, the still drawings are the
// ones that prepare it. The flight they start must stand (the key track at
// its first key, the camera history at the track's start), not be put back
// to what it was before under a run that flies from there. A still drawing
// in the flight itself moves nothing on: the flight is as it was, and the
// picture after the reset is the one before the loss.
TEST_F(DeviceLossStillFrameTest, AStillDrawingThatStartsTheFlightKeepsItAndOneInTheFlightMovesNothing)
{
    ASSERT_NE(m_Seed, 0u);
    g_BenchmarkRunRequest = -1;
    g_RunStep = 0;
    g_MapLoadResult = 0;
    ASSERT_NO_FATAL_FAILURE(StartProgram());

    // Up to the present of the frame that moved the run to its flight's
    // preparation, which is presented with the loss.
    ASSERT_TRUE(DrawUntil([] { return g_RunStep == 4; }, kStepPasses)) << "the run never came to its flight";
    m_Check.Request({1, m_Seed});
    m_Check.Start(*g_pD3DDevice);
    m_Check.BeforePresent(m_Frame);
    g_pD3DDevice->Present(nullptr, nullptr);
    std::optional<DeviceResetResult> reset = m_Check.AfterPresent(m_Frame);
    ASSERT_TRUE(reset.has_value()) << "the device was not lost at the present";

    // The settling drawings go on through the step after it to the black
    // before the flight (5, then 7), which neither moves the flight.
    ASSERT_EQ(g_RunStep, 7) << "the still drawings did not prepare the flight";
    const CameraPose start = KeyTrackStartPose(kKeyTrackSequenceBenchmark);
    ASSERT_NE(start.TargetX, 0.0f) << "the generated key track starts at its origin";
    EXPECT_EQ(g_KeyTrackSequence, kKeyTrackSequenceBenchmark);
    EXPECT_EQ(g_KeyTrackKey, 0);
    EXPECT_EQ(g_KeyTrackNextKey, 1);
    const float startValues[6] = {start.TargetX, start.TargetY, start.TargetHeight,
                                  start.Distance, start.Yaw, start.Pitch};
    for (int v = 0; v < 6; ++v)
        EXPECT_EQ(g_CameraHistory[v][0], startValues[v]) << "value " << v;

    // Into the flight; then a loss there.
    int flying = 0;
    ASSERT_TRUE(DrawUntil([&] { return g_RunStep == 8 && ++flying == 20; }, kStepPasses))
        << "the flight never began";
    const FlightState before;
    m_Check.Start(*g_pD3DDevice);
    m_Check.BeforePresent(m_Frame);
    g_pD3DDevice->Present(nullptr, nullptr);
    reset = m_Check.AfterPresent(m_Frame);
    ASSERT_TRUE(reset.has_value()) << "the device was not lost at the present";
    EXPECT_TRUE(reset->Same()) << reset->DifferingPixels << " pixels differ";
    EXPECT_EQ(g_RunStep, 8);
    const FlightState after;
    EXPECT_EQ(after.Sequence, before.Sequence);
    EXPECT_EQ(after.Key, before.Key);
    EXPECT_EQ(after.NextKey, before.NextKey);
    EXPECT_EQ(after.Progress, before.Progress);
    EXPECT_EQ(std::memcmp(after.History, before.History, sizeof before.History), 0);
    EXPECT_EQ(m_Check.Losses(), 2u);
}

// A benchmark run started again from the title screen loads the map while
// the banner shows, and the banner is placed by the interface's window
// table: with the menu bar shown (as the title screen leaves it) the banner
// stands in the middle of the screen until the loading thread applies the
// map's window table, whose menu bar is slid off the top, and takes the
// banner with it. A loss at the first frame of the load must draw the same
// picture after its reset as before: the check holds the load still in
// between, whatever the loading thread would have done meanwhile.
TEST_F(DeviceLossStillFrameTest, AMapLoadMovesNothingBetweenThePicturesOfALoss)
{
    ASSERT_NE(m_Seed, 0u);
    g_BenchmarkRunRequest = -1;
    g_RunStep = 0;
    g_MapLoadResult = 0;
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_TRUE(DrawUntil([] { return g_pGameScene->GetState() == CGameScene::kStateLoadRequested; }, kStepPasses))
        << "the run never asked for its map";
    GameWindowRecord& menuBar = g_GameWindows[kMenuBarWindow];
    menuBar.open = 1;
    menuBar.slideY = 0;
    g_pD3DDevice->Present(nullptr, nullptr);

    // The first frame of the load. While the test holds the device the
    // loading thread waits at its first call on it (binding its context),
    // before it reads anything: the frame and the still drawings before the
    // loss see the window table as it was.
    std::unique_lock<GfxDeviceLock> device = g_pD3DDevice->Hold();
    ClockMs() += m_PassMs;
    m_Frame.UpdateFrame();
    ASSERT_EQ(g_pGameScene->GetState(), CGameScene::kStateLoading);
    const CLoadGameThread* load = g_pGameScene->GetLoadThread();
    ASSERT_NE(load, nullptr);
    m_Frame.RenderFrame();
    m_Check.Request({1, m_Seed});
    m_Check.Start(*g_pD3DDevice);
    m_Check.BeforePresent(m_Frame);
    g_pD3DDevice->Present(nullptr, nullptr);

    // Then the load may go on as far as the check lets it: to its end,
    // unless the check holds it (which a thread of its own sees, while the
    // loading thread still waits for the device and so holds nothing).
    const bool held = std::async(std::launch::async, [] {
                          std::unique_lock<std::mutex> free(SectionReadLock(), std::try_to_lock);
                          return !free.owns_lock();
                      }).get();
    device.unlock();
    if (!held)
        while (!load->IsDone())
            std::this_thread::yield();

    const std::optional<DeviceResetResult> reset = m_Check.AfterPresent(m_Frame);
    ASSERT_TRUE(reset.has_value()) << "the device was not lost at the present";
    EXPECT_TRUE(reset->Same()) << reset->DifferingPixels << " pixels differ";

    // The load, let go, applies the map's window table, which takes the
    // banner off the screen (else this test could not show a load moving it).
    while (!load->IsDone())
        std::this_thread::yield();
    EXPECT_EQ(menuBar.slideY, -720);
    ASSERT_TRUE(DrawUntil([] { return g_pGameScene->GetState() == CGameScene::kStateRunning; }, kStepPasses))
        << "the load never ended";
}

} // namespace
