// The benchmark's screens from program start at 60 frames a second: the
// interface step and the interface frame with the real window contents,
// the scene's part (the map load, the frame counter) played by the test.
// The first run is measured, the title screen waits, the attract run
// measures again, and re-measure alternates the attract run and a full run.
#include "ui/windows/BenchmarkRunFixture.h"

#include "ui/UiCommands.h"
#include "ui/UiPart.h"
#include "ui/windows/WindowContents.h"
#include "ui/windows/events/GameStartSequence.h"
#include "support/KeptPassState.h"
#include "support/KeptWindowTable.h"
#include "core/GameWindowIds.h"

#include <map>
#include <string>
#include <vector>

class RunTimelineTest : public RunSequenceTest {
protected:
    // The passes draw the windows: their draw offset goes back with the
    // window table.
    KeptGlobals m_PassState;

    void SetUp() override
    {
        RunSequenceTest::SetUp();
        KeepPassState(m_PassState);
        KeepWindowTable(m_PassState);
        m_Parts = std::make_unique<UiPart[]>(kUiPartCount);
        std::memcpy(m_Parts.get(), g_UiParts, sizeof(UiPart) * kUiPartCount);
        m_Toggle = g_RemeasureToggle;
        m_IdleClock = g_TitleIdleClock;
        m_TitleFade = g_TitleFade;
        m_Drift = g_TitleDriftSpeed;
        m_Music = g_TitleMusic;
        g_TitleMusic = TitleMusicHooks{};
        ResetGameUiState(); // run request -1: the first frame starts a run
        g_RemeasureToggle = 0;
        g_TitlePhase = 0;
        g_TitleClock = 0;
        g_TitleIdleClock = 0;
        InstallWindowContents();
    }
    void TearDown() override
    {
        RemoveWindowContents();
        std::memcpy(g_UiParts, m_Parts.get(), sizeof(UiPart) * kUiPartCount);
        g_RemeasureToggle = m_Toggle;
        g_TitleIdleClock = m_IdleClock;
        g_TitleFade = m_TitleFade;
        g_TitleDriftSpeed = m_Drift;
        g_TitleMusic = m_Music;
        RunSequenceTest::TearDown();
    }

    // What happened on the way, with the simulated time of each change.
    struct Period {
        std::string Screen; // "run", "title" or "attract"
        int64_t Begin = 0;  // the frame the screen's window opened
        int64_t End = 0;    // the frame it closed
        int64_t Measured = 0; // last counted frame - the counter's restart
        uint32_t Frames = 0;
    };

    // One main-loop pass: the frame time, the interface step, the scene's
    // load when the run asked for it, the interface frame, and the frame
    // counter for each open measuring window.
    void Pass()
    {
        const int32_t dt = SixtyFps();
        Now += dt;
        g_FrameDeltaMs = dt;
        g_GameClock.RawFrameMs = static_cast<uint32_t>(dt);
        CFrameRateCounter& counter = Scene->GetFrameCounter();
        counter.Frames = kNotRestarted;
        UpdateGameUI();
        if (m_LoadAsked) {
            // The scene's load has ended (it draws no interface meanwhile):
            // it re-opens the run window and resumes the run.
            m_LoadAsked = false;
            g_NoticeBanner.Time = kBannerGoneTime;
            ShowGameWindow(kRunWindow, 1);
            ResumeSequencesAfterMapLoad();
        }
        const int32_t stepBefore = g_RunStep;
        UpdateUiFrame();
        // Step 2 ran this frame: it asked the scene for the map.
        if (stepBefore == 2 && g_RunStep == 2 && IsGameWindowOpen(kRunWindow))
            m_LoadAsked = true;
        if (counter.Frames == 0) {
            m_RestartAt = Now;
            m_Frames = 0;
        }
        counter.Frames = kNotRestarted;
        const bool measuring = IsGameWindowOpen(kAttractWindow) || IsGameWindowOpen(kRunWindow);
        if (measuring) {
            ++m_Frames;
            m_LastCounted = Now;
        }
        Track("run", IsGameWindowOpen(kRunWindow) != 0);
        Track("title", IsGameWindowOpen(kTitleWindow) != 0);
        Track("attract", IsGameWindowOpen(kAttractWindow) != 0);
    }

    // Runs passes until `periods` periods have ended (at most 10 minutes).
    void RunUntil(size_t periods)
    {
        for (int guard = 0; Periods.size() < periods && guard < 36'000; ++guard)
            Pass();
        ASSERT_EQ(Periods.size(), periods);
    }
    // Runs passes until the title screen is open again.
    void RunUntilTitle()
    {
        for (int guard = 0; !IsGameWindowOpen(kTitleWindow) && guard < 36'000; ++guard)
            Pass();
        ASSERT_TRUE(IsGameWindowOpen(kTitleWindow));
    }
    // The re-measure button, handled in the scene update before the
    // interface is drawn.
    static void PressRemeasure() { DispatchUiCommand(kCmdRemeasure, true); }

    int64_t Now = 0;
    std::vector<Period> Periods;

private:
    static constexpr uint32_t kNotRestarted = 0xFFFF;

    void Track(const std::string& screen, bool open)
    {
        bool& was = m_Open[screen];
        if (open && !was) {
            m_Current[screen] = Period{screen, Now, 0, 0, 0};
        } else if (!open && was) {
            Period p = m_Current[screen];
            p.End = Now;
            if (screen != "title") {
                p.Measured = m_LastCounted - m_RestartAt;
                p.Frames = m_Frames;
            }
            Periods.push_back(p);
        }
        was = open;
    }

    std::unique_ptr<UiPart[]> m_Parts;
    uint8_t m_Toggle = 0;
    int64_t m_IdleClock = 0;
    float m_TitleFade = 1.0f;
    float m_Drift = 1.0f;
    TitleMusicHooks m_Music;
    bool m_LoadAsked = false;
    int64_t m_RestartAt = 0;
    int64_t m_LastCounted = 0;
    uint32_t m_Frames = 0;
    std::map<std::string, bool> m_Open;
    std::map<std::string, Period> m_Current;
};

TEST_F(RunTimelineTest, ProgramStartRunsTitleAttractAndTitleAgain)
{
    RunUntil(3);
    ASSERT_EQ(Periods[0].Screen, "run");
    ASSERT_EQ(Periods[1].Screen, "title");
    ASSERT_EQ(Periods[2].Screen, "attract");

    // The run: from the set-up (the last restart) through one second of
    // black, 47 s of flight and the 200 ms fade.
    EXPECT_GE(Periods[0].Measured, 48'150);
    EXPECT_LE(Periods[0].Measured, 48'300);
    EXPECT_NEAR(static_cast<double>(Periods[0].Frames), Periods[0].Measured * 0.06, 2.0);
    EXPECT_EQ(Periods[1].Begin, Periods[0].End); // the title opens as the run closes

    // The title screen waits 34.6 s, then fades for 200 ms.
    const int64_t title = Periods[1].End - Periods[1].Begin;
    EXPECT_GE(title, 34'780);
    EXPECT_LE(title, 34'880);
    EXPECT_EQ(Periods[2].Begin, Periods[1].End);

    // The attract run: past 33,000 ms and a 200 ms fade.
    EXPECT_GE(Periods[2].Measured, 33'150);
    EXPECT_LE(Periods[2].Measured, 33'260);

    RecordProperty("run_counted_ms", std::to_string(Periods[0].Measured));
    RecordProperty("run_frames", std::to_string(Periods[0].Frames));
    RecordProperty("title_ms", std::to_string(title));
    RecordProperty("attract_counted_ms", std::to_string(Periods[2].Measured));

    // Back on the title screen, no run pending.
    EXPECT_TRUE(IsGameWindowOpen(kTitleWindow));
    EXPECT_EQ(g_BenchmarkRunRequest, 2);
    Pass();
    EXPECT_EQ(g_TitlePhase, 1);
    EXPECT_FALSE(IsGameWindowOpen(kRunWindow));
}

TEST_F(RunTimelineTest, RemeasureAlternatesAttractAndFullRuns)
{
    RunUntil(3);
    RunUntilTitle();
    for (int i = 0; i < 60; ++i)
        Pass();

    std::vector<std::string> measured;
    for (int press = 0; press < 3; ++press) {
        const size_t before = Periods.size();
        const int64_t pressedAt = Now;
        PressRemeasure();
        for (int guard = 0; guard < 36'000; ++guard) {
            Pass();
            if (Periods.size() > before && IsGameWindowOpen(kTitleWindow))
                break;
        }
        ASSERT_TRUE(IsGameWindowOpen(kTitleWindow)) << press;
        for (size_t i = before; i < Periods.size(); ++i)
            if (Periods[i].Screen != "title")
                measured.push_back(Periods[i].Screen);
        // The measurement starts at once: no 34.6 s wait.
        ASSERT_GT(Periods.size(), before);
        const Period& first = Periods[before].Screen == "title" ? Periods[before + 1] : Periods[before];
        EXPECT_LT(first.Begin - pressedAt, 300) << press;
        // A second on the title screen before the next press.
        for (int i = 0; i < 60; ++i)
            Pass();
    }
    EXPECT_EQ(measured, (std::vector<std::string>{"attract", "run", "attract"}));
}
