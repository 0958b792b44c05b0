/*
 * Two parts work together here: a plain struct that copies the globals out and back, and a
 * googletest fixture that brackets a test with them. SetUp takes the copy first, then puts the
 * globals, the frame hooks, the key track and the scene pointer into a known start state; TearDown
 * undoes this and writes the copy back last. In between, the frame helpers set the global frame
 * time and call a window's draw function directly, so a test advances a run one call at a time.
 * EventSequenceTest builds on this fixture and relies on its SetUp running first and its TearDown
 * running last.
 */
#pragma once
// The benchmark run and the attract run driven frame by frame without a
// graphics device: a scene object (not started) whose frame counter the
// window openings restart, a small key track, and every global the runs and
// the title return touch saved and put back around each test. The test runs
// in a fresh folder (no language tables, no system data file).
#include "core/AppError.h"
#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "app/GameScene.h"
#include "core/InputState.h"
#include "core/KeyTrack.h"
#include "app/LoadGameThread.h"
#include "ui/SessionCommands.h"
#include "core/SlotFiles.h"
#include "core/SystemSettings.h"
#include "math/CameraControl.h"
#include "render/GLib.h"
#include "sim/EventRoute.h"
#include "sim/EventSlot.h"
#include "core/Weather.h"
#include "ui/GameMessages.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiFrame.h"
#include "ui/windows/benchmark/AttractRun.h"
#include "ui/windows/benchmark/BenchmarkRun.h"
#include "ui/windows/benchmark/CameraKeyTrack.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "ui/windows/benchmark/TitleScreen.h"

#include "tests/support/TempDir.h"
#include "ui/TrainSelection.h"
#include "tests/support/KeptSavedState.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

// Everything the runs write, as one copy.
struct RunGlobalsSnapshot {
    // The byte copies in Take and Restore use the size of these members, not of the globals, so
    // each array must keep the element type and length of the global it mirrors.
    GameWindowRecord Windows[kGameWindowCount];
    EventSlot Events[kEventSlotCount];
    float RouteX[kEventRouteFloats], RouteY[kEventRouteFloats], RouteH[kEventRouteFloats];
    int32_t Stack[kGameWindowCount];
    int32_t ActiveWindow, ActiveMenuWindow;
    GameOptionEntry Options[kGameOptionCount];
    int32_t SystemBlock[kSystemRecordWords];
    int32_t SystemWord;
    int32_t Language;
    GameDateRecord Date;
    GameClockState Clock;
    TimeSpeedState Speed;
    int32_t FrameDelta;
    // EventSequenceTest sets g_CurrentSlot to 30 and g_InGameUi to 1 without saving them itself.
    // It depends on this snapshot to put both back.
    int32_t MapLoadResult, CurrentSlot, ErrorCode;
    UiFrameHooks FrameHooks;
    GameHooks Hooks;
    WeatherState Weather;
    int32_t ScreenW, ScreenH;
    NoticeBannerState Banner;
    GameMessageQueue Messages;
    int32_t RunStep, SequenceAlpha, MusicState, AttractState;
    int64_t SequenceClock, FadeStart, AttractClock;
    float AttractFade, LogoZoom;
    CameraPose SequenceCamera, TitleCamera, AttractStartCamera;
    int RunWithFade, SequenceSkip, SkipNext, InGameUi, TitleHold, GameStartRequest;
    int32_t RunRequest, TitlePhase, ConstructionMode;
    int64_t TitleClock;
    int32_t KeySequence, Key, NextKey, AverageWindow, AverageCount;
    float Progress, Step;
    // The platform marks that the options' application takes from the
    // train marks.
    uint8_t TrainPlatformMarks[60][kSelectionPlatforms];

    // Only reads the globals, so it must run before a test changes any of them. A field added here
    // needs its counterpart in Restore, or the test's value leaks into the next test.
    void Take()
    {
        std::memcpy(Windows, g_GameWindows, sizeof Windows);
        std::memcpy(TrainPlatformMarks, g_TrainPlatformMarks, sizeof TrainPlatformMarks);
        // Copied by element assignment, unlike the byte-copied arrays around it, so the copy stays
        // valid even if EventSlot has an assignment of its own.
        std::copy(std::begin(g_EventSlots), std::end(g_EventSlots), Events);
        std::memcpy(RouteX, g_EventRouteX, sizeof RouteX);
        std::memcpy(RouteY, g_EventRouteY, sizeof RouteY);
        std::memcpy(RouteH, g_EventRouteH, sizeof RouteH);
        std::memcpy(Stack, g_WindowStack, sizeof Stack);
        ActiveWindow = g_ActiveWindow;
        ActiveMenuWindow = g_ActiveMenuWindow;
        std::memcpy(Options, g_OptionTable, sizeof Options);
        std::memcpy(SystemBlock, g_SystemRecordBlock, sizeof SystemBlock);
        SystemWord = g_SystemRecordWord;
        Language = g_LanguageIndex;
        Date = GameDate;
        Clock = g_GameClock;
        Speed = g_TimeSpeed;
        FrameDelta = g_FrameDeltaMs;
        MapLoadResult = g_MapLoadResult;
        CurrentSlot = g_CurrentSlot;
        // The error code is reached through a pointer. The value behind it is kept, not the
        // pointer, and Restore writes through a fresh call.
        ErrorCode = *GetAppErrorCode();
        FrameHooks = g_UiFrameHooks;
        Hooks = g_GameHooks;
        Weather = g_Weather;
        ScreenW = g_UiScreenWidth;
        ScreenH = g_UiScreenHeight;
        Banner = g_NoticeBanner;
        Messages = g_MessageQueue;
        RunStep = g_RunStep;
        SequenceAlpha = g_SequenceAlpha;
        MusicState = g_SequenceMusicState;
        AttractState = g_AttractState;
        SequenceClock = g_EventSequenceClock;
        FadeStart = g_SequenceFadeStart;
        AttractClock = g_AttractClock;
        AttractFade = g_AttractFade;
        LogoZoom = g_LogoZoomScale;
        SequenceCamera = g_SequenceCamera;
        TitleCamera = g_TitleCamera;
        AttractStartCamera = g_AttractStartCamera;
        RunWithFade = g_RunWithFade;
        SequenceSkip = g_SequenceSkip;
        SkipNext = g_SkipNextUiCommand;
        InGameUi = g_InGameUi;
        TitleHold = g_TitleHold;
        GameStartRequest = g_GameStartRequest;
        RunRequest = g_BenchmarkRunRequest;
        ConstructionMode = g_MapConstructionMode;
        TitlePhase = g_TitlePhase;
        TitleClock = g_TitleClock;
        KeySequence = g_KeyTrackSequence;
        Key = g_KeyTrackKey;
        NextKey = g_KeyTrackNextKey;
        AverageWindow = g_CameraAverageWindow;
        AverageCount = g_CameraAverageCount;
        Progress = g_KeyTrackProgress;
        Step = g_KeyTrackStep;
    }
    // Leaves the snapshot itself unchanged. It covers plain values only: objects created during a
    // test, such as the camera control, have to be deleted by the fixture's TearDown.
    void Restore() const
    {
        std::memcpy(g_GameWindows, Windows, sizeof Windows);
        std::memcpy(g_TrainPlatformMarks, TrainPlatformMarks, sizeof TrainPlatformMarks);
        std::copy(std::begin(Events), std::end(Events), g_EventSlots);
        std::memcpy(g_EventRouteX, RouteX, sizeof RouteX);
        std::memcpy(g_EventRouteY, RouteY, sizeof RouteY);
        std::memcpy(g_EventRouteH, RouteH, sizeof RouteH);
        std::memcpy(g_WindowStack, Stack, sizeof Stack);
        g_ActiveWindow = ActiveWindow;
        g_ActiveMenuWindow = ActiveMenuWindow;
        std::memcpy(g_OptionTable, Options, sizeof Options);
        std::memcpy(g_SystemRecordBlock, SystemBlock, sizeof SystemBlock);
        g_SystemRecordWord = SystemWord;
        g_LanguageIndex = Language;
        GameDate = Date;
        g_GameClock = Clock;
        g_TimeSpeed = Speed;
        g_FrameDeltaMs = FrameDelta;
        g_MapLoadResult = MapLoadResult;
        g_CurrentSlot = CurrentSlot;
        *GetAppErrorCode() = ErrorCode;
        g_UiFrameHooks = FrameHooks;
        g_GameHooks = Hooks;
        g_Weather = Weather;
        g_UiScreenWidth = ScreenW;
        g_UiScreenHeight = ScreenH;
        g_NoticeBanner = Banner;
        g_MessageQueue = Messages;
        g_RunStep = RunStep;
        g_SequenceAlpha = SequenceAlpha;
        g_SequenceMusicState = MusicState;
        g_AttractState = AttractState;
        g_EventSequenceClock = SequenceClock;
        g_SequenceFadeStart = FadeStart;
        g_AttractClock = AttractClock;
        g_AttractFade = AttractFade;
        g_LogoZoomScale = LogoZoom;
        g_SequenceCamera = SequenceCamera;
        g_TitleCamera = TitleCamera;
        g_AttractStartCamera = AttractStartCamera;
        g_RunWithFade = RunWithFade;
        g_SequenceSkip = SequenceSkip;
        g_SkipNextUiCommand = SkipNext;
        g_InGameUi = InGameUi;
        g_TitleHold = TitleHold;
        g_GameStartRequest = GameStartRequest;
        g_BenchmarkRunRequest = RunRequest;
        g_MapConstructionMode = ConstructionMode;
        g_TitlePhase = TitlePhase;
        g_TitleClock = TitleClock;
        g_KeyTrackSequence = KeySequence;
        g_KeyTrackKey = Key;
        g_KeyTrackNextKey = NextKey;
        g_CameraAverageWindow = AverageWindow;
        g_CameraAverageCount = AverageCount;
        g_KeyTrackProgress = Progress;
        g_KeyTrackStep = Step;
    }
};

// googletest builds a new fixture object for each test, so m_SavedState exists before SetUp runs
// and is destroyed only after TearDown has finished.
class RunSequenceTest : public ::testing::Test {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

protected:
    void SetUp() override
    {
        // Comes before every assignment below; a global changed ahead of this line would be
        // restored to the changed value.
        m_Saved = std::make_unique<RunGlobalsSnapshot>();
        m_Saved->Take();
        m_KeyTrack = std::make_unique<uint8_t[]>(kKeyTrackSize);
        std::memcpy(m_KeyTrack.get(), g_KeyTrack, kKeyTrackSize);
        // Notes only whether the two objects exist already. TearDown uses this to tell an object
        // the test brought into being, which it deletes, from one that was there before, which it
        // leaves alone.
        m_HadCameraControl = g_pCameraControl != nullptr;
        m_HadInputState = g_pInputState != nullptr;
        m_Dir = std::make_unique<TempDir>(true);

        for (GameWindowRecord& w : g_GameWindows)
            w.open = 0;
        g_GameHooks = GameHooks{};
        // Only these two entries are replaced; the other frame hooks keep what they held before
        // the test.
        g_UiFrameHooks.ResetSequences = ResetRunSequences;
        g_UiFrameHooks.RunSequenceStep = GetRunStep;
        g_UiScreenWidth = 1280;
        g_UiScreenHeight = 720;
        std::memset(g_TimeSpeed.PauseFlags, 0, sizeof g_TimeSpeed.PauseFlags);
        ClearGameMessages();
        *GetAppErrorCode() = 0;
        ResetRunSequences();
        // Set after the reset, so these start values hold whatever the reset itself writes.
        g_SequenceSkip = 0;
        g_SkipNextUiCommand = 0;
        g_RunWithFade = 0;
        g_MapLoadResult = 1;
        g_MapConstructionMode = 0;
        g_KeyTrackStep = 0.0f;
        // Overwrites the whole key track, which is why its bytes were copied to m_KeyTrack further
        // up.
        WriteTestKeyTrack();

        Scene = std::make_unique<CGameScene>();
        // A borrowed pointer: Scene keeps the ownership, and TearDown clears this before it
        // destroys the object.
        g_pGameScene = Scene.get();
    }
    void TearDown() override
    {
        g_pGameScene = nullptr;
        Scene.reset();
        if (!m_HadCameraControl) {
            delete g_pCameraControl;
            g_pCameraControl = nullptr;
        }
        if (!m_HadInputState) {
            delete g_pInputState;
            g_pInputState = nullptr;
        }
        m_Dir.reset();
        std::memcpy(g_KeyTrack, m_KeyTrack.get(), kKeyTrackSize);
        // Last on purpose: whatever the destructors and deletions above write to the saved globals
        // is overwritten here.
        m_Saved->Restore();
    }

    // Writes float `value` at byte `offset` of record `record` of sequence
    // `sequence` of the key track.
    static void PutKeyFloat(int sequence, int record, int offset, float value)
    {
        // The offset is in bytes and nothing checks it, so the caller must stay inside the track.
        // Sequence 2, record 1, offset 24 lands two sequence sizes plus one record size plus 24
        // bytes in. Copying the bytes needs no float alignment at the target.
        std::memcpy(g_KeyTrack + sequence * kKeyTrackSequenceSize + record * kKeyTrackRecordSize + offset, &value,
                    sizeof value);
    }
    // Sequences 0 and 2: a start pose and two keys that move the target.
    static void WriteTestKeyTrack()
    {
        // Everything not written below stays zero, including the first float of the records after
        // key 1, so those are not marked as used.
        std::memset(g_KeyTrack, 0, kKeyTrackSize);
        for (int sequence : {kKeyTrackSequenceBenchmark, kKeyTrackSequenceAttract}) {
            // Sequence 0 starts at (1000, 1500) and the other at (2000, 2500), so a camera pose
            // shows which sequence it came from.
            const float base = sequence == 0 ? 1000.0f : 2000.0f;
            const float start[6] = {base, base + 500.0f, 60.0f, 150.0f, 1.0f, 0.5f};
            // The six floats fill bytes 0 to 23 of record 0, just short of the key fields, which
            // begin at byte 24.
            for (int i = 0; i < 6; ++i)
                PutKeyFloat(sequence, 0, i * 4, start[i]);
            for (int key = 0; key < 2; ++key) {
                // Key 0 shares record 0 with the start pose. Writing the mark there would replace
                // the start's first float, 1000 or 2000, with 1.
                if (key > 0)
                    PutKeyFloat(sequence, key, 0, 1.0f); // used
                PutKeyFloat(sequence, key, 24, 300.0f); // target x
                PutKeyFloat(sequence, key, 28, -200.0f); // target y
                PutKeyFloat(sequence, key, 48, 1000.0f); // unit length
            }
        }
    }

    // One frame of window 59 after a frame of `dt` ms.
    static int RunFrame(int32_t dt)
    {
        // The frame time is a global and not an argument, so it has to be set before the draw
        // call. It keeps this value until another helper changes it.
        g_FrameDeltaMs = dt;
        return DrawBenchmarkRun(0, 0, 255);
    }
    static int AttractFrame(int32_t dt)
    {
        g_FrameDeltaMs = dt;
        return DrawAttractRun(0, 0, 255);
    }
    // The next frame time of a 60 fps run: 17, 17 and 16 ms in turn, 3
    // frames in 50 ms.
    int32_t SixtyFps() { return (m_FrameIndex++ % 3 == 2) ? 16 : 17; }

    // Takes a fresh run from step 0 to the start of its flight (step 8) the
    // way the program does: window 59 opens, the scene loads and resumes the
    // run, the banner fades, then the set-up and one second of black.
    void RunToFlight(int32_t dt)
    {
        // A failing ASSERT returns from this helper only. The calling test goes on unless it wraps
        // the call in ASSERT_NO_FATAL_FAILURE or checks for a fatal failure.
        ShowGameWindow(kRunWindow, 1);
        ASSERT_EQ(RunFrame(dt), 1);
        ASSERT_EQ(g_RunStep, 2);
        ASSERT_EQ(RunFrame(dt), 1); // asks the scene for the map
        // The scene is not started, so no load will finish by itself; the test makes the call that
        // would follow the load.
        ResumeBenchmarkRunAfterLoad();
        // Jumps the banner to about 3.456 (1.1 + 2.356) instead of drawing frames until it has
        // faded, so the very next frame can leave the waiting step.
        g_NoticeBanner.Time = kBannerGoneTime;
        ASSERT_EQ(RunFrame(dt), 1);
        ASSERT_EQ(g_RunStep, 4);
        ASSERT_EQ(RunFrame(dt), 1);
        ASSERT_EQ(g_RunStep, 5);
        // The number of frames depends on dt: at 17 ms, one second of black takes about 59. The
        // guard ends the loop if step 8 is never reached, and the check after it then reports the
        // failure.
        for (int guard = 0; g_RunStep != 8 && guard < 1000; ++guard)
            ASSERT_EQ(RunFrame(dt), 1);
        ASSERT_EQ(g_RunStep, 8);
    }

    // A banner time at which its progress has fallen below 0.01.
    static constexpr float kBannerGoneTime = 1.1f + 3.14159265f * 3.0f / 4.0f;

    std::unique_ptr<CGameScene> Scene;

private:
    // Private, so EventSequenceTest can have a member of the same name for its own additional
    // state.
    std::unique_ptr<RunGlobalsSnapshot> m_Saved;
    std::unique_ptr<uint8_t[]> m_KeyTrack;
    std::unique_ptr<TempDir> m_Dir;
    bool m_HadCameraControl = false;
    bool m_HadInputState = false;
    // Starts at 0 for each test. Indexes 0 and 1 give 17 ms, index 2 gives 16, and then the
    // pattern repeats.
    int m_FrameIndex = 0;
};
