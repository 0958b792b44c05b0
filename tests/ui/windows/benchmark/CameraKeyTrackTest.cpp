#include "ui/windows/benchmark/CameraKeyTrack.h"

#include "core/KeyTrack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

// The track image and the flight state saved around every test; each test
// writes the records it needs into a zeroed track.
class CameraKeyTrackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Track.assign(g_KeyTrack, g_KeyTrack + kKeyTrackSize);
        m_Step = g_KeyTrackStep;
        m_Window = g_CameraAverageWindow;
        std::memset(g_KeyTrack, 0, kKeyTrackSize);
        g_KeyTrackStep = 0.0f;
        g_CameraAverageWindow = 64;
    }
    void TearDown() override
    {
        std::memcpy(g_KeyTrack, m_Track.data(), kKeyTrackSize);
        g_KeyTrackStep = m_Step;
        g_CameraAverageWindow = m_Window;
    }

    // Writes a little-endian float at a record offset, byte by byte.
    static void Put(int sequence, int record, int offset, float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        const size_t at = static_cast<size_t>(sequence) * kKeyTrackSequenceSize +
                          static_cast<size_t>(record) * kKeyTrackRecordSize + static_cast<size_t>(offset);
        for (int i = 0; i < 4; ++i)
            g_KeyTrack[at + i] = static_cast<uint8_t>(bits >> (8 * i));
    }
    static void PutStart(int sequence, const float (&pose)[6])
    {
        for (int i = 0; i < 6; ++i)
            Put(sequence, 0, 4 * i, pose[i]);
    }
    // Key k: its six increments and unit length; records after 0 are marked
    // used.
    static void PutKey(int sequence, int key, const float (&increments)[6], float unitLength)
    {
        if (key > 0)
            Put(sequence, key, 0, 1.0f);
        for (int i = 0; i < 6; ++i)
            Put(sequence, key, 24 + 4 * i, increments[i]);
        Put(sequence, key, 48, unitLength);
    }
    // A sequence with a start and `keys` keys that all move.
    static void PutFlight(int sequence, int keys, float unitLength = 300.0f)
    {
        PutStart(sequence, kStart);
        for (int k = 0; k < keys; ++k)
            PutKey(sequence, k, kIncrement, unitLength);
    }
    static float Value(const CameraPose& pose, int v)
    {
        const float values[6] = {pose.TargetX, pose.TargetY, pose.TargetHeight, pose.Distance, pose.Yaw, pose.Pitch};
        return values[v];
    }

    static constexpr float kStart[6] = {2400.0f, 2600.0f, 80.0f, 150.0f, 0.5f, 0.25f};
    static constexpr float kIncrement[6] = {100.0f, -60.0f, 20.0f, 40.0f, 0.8f, 0.1f};

private:
    std::vector<uint8_t> m_Track;
    float m_Step = 0.0f;
    int32_t m_Window = 0;
};

// The shift puts the start into entry 1 and entry 0 := entry 1 + step x
// increment, so the first frame averages two start-like entries: exactly the
// start while the step left by the previous run is 0, half a step ahead of it
// otherwise; the attract run blends in the title camera it filled with.
TEST_F(CameraKeyTrackTest, FirstFrameAveragesTheStartWithWhatTheHistoriesHeld)
{
    const CameraPose title{2468.0f, 2650.0f, 77.0f, 110.0f, 6.18f, 0.002f};
    const float titleValues[6] = {title.TargetX, title.TargetY, title.TargetHeight,
                                  title.Distance, title.Yaw, title.Pitch};
    struct Case {
        KeyTrackRun Run;
        int Sequence;
        float PreviousStep;
        bool FillWithTitle;
        int Window;
        int Count;
        // camera = (starts x start + step x increment + titles x title) / count
        float Starts;
        float Titles;
    };
    const Case cases[] = {
        {KeyTrackRun::Benchmark, kKeyTrackSequenceBenchmark, 0.0f, false, 64, 2, 2.0f, 0.0f},
        {KeyTrackRun::Benchmark, kKeyTrackSequenceBenchmark, 0.25f, false, 64, 2, 2.0f, 0.0f},
        {KeyTrackRun::Attract, kKeyTrackSequenceAttract, 0.0f, true, 50, 50, 2.0f, 48.0f},
        {KeyTrackRun::Attract, kKeyTrackSequenceAttract, 0.125f, true, 116, 116, 2.0f, 114.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sequence " << c.Sequence << " step " << c.PreviousStep);
        PutFlight(c.Sequence, 2);
        StartKeyTrack(c.Sequence, c.FillWithTitle ? &title : nullptr);
        EXPECT_EQ(g_KeyTrackSequence, c.Sequence);
        EXPECT_EQ(g_KeyTrackKey, 0);
        EXPECT_EQ(g_KeyTrackNextKey, 1);
        EXPECT_EQ(g_KeyTrackProgress, 0.0f);
        g_KeyTrackStep = c.PreviousStep;
        g_CameraAverageWindow = c.Window;
        const CameraPose camera = StepKeyTrack(c.Run, 16);
        EXPECT_EQ(g_CameraAverageCount, c.Count);
        for (int v = 0; v < 6; ++v) {
            const double expected =
                (c.Starts * kStart[v] + c.PreviousStep * kIncrement[v] + c.Titles * titleValues[v]) / c.Count;
            if (c.PreviousStep == 0.0f && c.Titles == 0.0f) {
                EXPECT_EQ(Value(camera, v), kStart[v]) << "value " << v;
            } else {
                EXPECT_NEAR(Value(camera, v), expected, 1e-4 * std::fabs(expected) + 1e-6) << "value " << v;
            }
        }
    }
    EXPECT_EQ(KeyTrackStartPose(kKeyTrackSequenceAttract).Yaw, kStart[4]);
}

// Key changes: the next key becomes current, the next key moves on only to
// a used record and never past record 31, and the progress restarts at 0
// (benchmark) or keeps its excess (attract). A one-key sequence keeps key 0.
TEST_F(CameraKeyTrackTest, KeyChangesFollowTheUsedRecords)
{
    struct Case {
        const char* Name;
        KeyTrackRun Run;
        int Keys; // used keys 0..Keys-1
        int Key, Next;
        float Progress;
        int ExpectKey, ExpectNext;
        float ExpectProgress;
    };
    const Case cases[] = {
        {"not yet", KeyTrackRun::Benchmark, 4, 0, 1, 0.99f, 0, 1, 0.99f},
        {"first change", KeyTrackRun::Benchmark, 4, 0, 1, 1.0f, 1, 2, 0.0f},
        {"benchmark drops the excess", KeyTrackRun::Benchmark, 4, 1, 2, 1.75f, 2, 3, 0.0f},
        {"attract keeps the excess", KeyTrackRun::Attract, 4, 1, 2, 1.75f, 2, 3, 0.75f},
        {"onto the last key", KeyTrackRun::Benchmark, 4, 2, 3, 1.0f, 3, 3, 0.0f},
        {"the last key stays", KeyTrackRun::Attract, 4, 3, 3, 1.5f, 3, 3, 0.5f},
        {"one-key sequence keeps key 0", KeyTrackRun::Benchmark, 1, 0, 1, 1.0f, 0, 1, 0.0f},
        {"stops at record 31", KeyTrackRun::Benchmark, 32, 30, 31, 1.0f, 31, 31, 0.0f},
        {"record 31 stays current", KeyTrackRun::Benchmark, 32, 31, 31, 1.0f, 31, 31, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::memset(g_KeyTrack, 0, kKeyTrackSize);
        PutFlight(0, c.Keys);
        StartKeyTrack(0, nullptr);
        g_KeyTrackKey = c.Key;
        g_KeyTrackNextKey = c.Next;
        g_KeyTrackProgress = c.Progress;
        StepKeyTrack(c.Run, 0); // dt 0: the step after the change is 0
        EXPECT_EQ(g_KeyTrackKey, c.ExpectKey);
        EXPECT_EQ(g_KeyTrackNextKey, c.ExpectNext);
        EXPECT_FLOAT_EQ(g_KeyTrackProgress, c.ExpectProgress);
        EXPECT_EQ(g_KeyTrackStep, 0.0f);
    }
}

// Over a whole key at constant speed each value moves by the key's increment
// (a key lasts unit length / v ms), then the next key's increments apply.
TEST_F(CameraKeyTrackTest, AWholeKeyMovesEachValueByItsIncrement)
{
    // Attract speed 0.04 for next keys up to 7: unit length 40 lasts 1,000 ms.
    PutFlight(kKeyTrackSequenceAttract, 3, 40.0f);
    StartKeyTrack(kKeyTrackSequenceAttract, nullptr);
    g_CameraAverageWindow = 50;
    int frames = 0;
    while (g_KeyTrackProgress < 1.0f && frames < 1000) {
        StepKeyTrack(KeyTrackRun::Attract, 10);
        ++frames;
    }
    // The first frame flew the previous run's step (0 here), then 0.01 each.
    EXPECT_NEAR(frames, 101, 1);
    const float flown = g_KeyTrackProgress - g_KeyTrackStep;
    for (int v = 0; v < 6; ++v)
        EXPECT_NEAR(g_CameraHistory[v][0], kStart[v] + flown * kIncrement[v], 1e-3 * std::fabs(kIncrement[v]))
            << "value " << v;
    EXPECT_NEAR(flown, 1.0f, 0.011f);
    StepKeyTrack(KeyTrackRun::Attract, 10);
    EXPECT_EQ(g_KeyTrackKey, 1);
}

// The averaging window grows 2, 3, 4 ... from zeroed histories until it
// holds N entries; a history filled with the title camera averages N at once.
TEST_F(CameraKeyTrackTest, AverageCountGrowsUntilTheWindowIsFull)
{
    for (const int window : {50, 64, 118}) {
        SCOPED_TRACE(window);
        PutFlight(0, 2);
        StartKeyTrack(0, nullptr);
        g_CameraAverageWindow = window;
        for (int frame = 1; frame <= 130; ++frame) {
            StepKeyTrack(KeyTrackRun::Benchmark, 16);
            ASSERT_EQ(g_CameraAverageCount, std::min(frame + 1, window)) << "frame " << frame;
        }
        const CameraPose title{1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
        StartKeyTrack(0, &title);
        StepKeyTrack(KeyTrackRun::Attract, 16);
        EXPECT_EQ(g_CameraAverageCount, window);
    }
}

TEST_F(CameraKeyTrackTest, AverageWindowFromTheFrameTime)
{
    struct Case {
        int32_t Dt, Numerator, Fallback, Expected;
    };
    const Case cases[] = {
        // The benchmark run's flight start.
        {1, 2048, 64, 64},   {0, 2048, 64, 64},   {16, 2048, 64, 118}, {40, 2048, 64, 51},
        {50, 2048, 64, 50},  {2, 2048, 64, 118},  {1000, 2048, 64, 50},
        // The attract run's first frame.
        {15, 1750, 50, 116}, {10, 1750, 50, 118}, {35, 1750, 50, 50}, {1, 1750, 50, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyTrackAverageWindow(c.Dt, c.Numerator, c.Fallback), c.Expected)
            << c.Dt << " ms, " << c.Numerator;
}

// The schedules at the start and the end of a key, worked out in double and
// kept as floats.
TEST_F(CameraKeyTrackTest, SpeedSchedules)
{
    struct Case {
        KeyTrackRun Run;
        int32_t Next;
        double AtStart;
        double AtEnd;
    };
    const Case cases[] = {
        {KeyTrackRun::Benchmark, 1, 0.072961378, 0.072961378 - 0.1 / 23.3},
        {KeyTrackRun::Benchmark, 2, 0.068669531, 0.068669531 - 0.2 / 23.3},
        {KeyTrackRun::Benchmark, 3, 0.055793991, 0.055793991 - 0.15 / 23.3},
        {KeyTrackRun::Benchmark, 4, 0.03862661, 0.03862661 + 0.9 / 23.3},
        {KeyTrackRun::Benchmark, 5, 0.077253219, 0.077253219 - 0.5 / 23.3},
        {KeyTrackRun::Benchmark, 6, 0.055793991, 0.055793991 - 0.5 / 23.3},
        {KeyTrackRun::Benchmark, 7, 0.034334766, 0.034334766 - 0.5 / 23.3},
        {KeyTrackRun::Benchmark, 8, 0.012875537, 0.012875537 - 0.2 / 23.3},
        {KeyTrackRun::Benchmark, 0, 0.072961375, 0.072961375},
        {KeyTrackRun::Benchmark, 9, 0.072961375, 0.072961375},
        {KeyTrackRun::Benchmark, 31, 0.072961375, 0.072961375},
        {KeyTrackRun::Attract, 1, 0.04, 0.04},
        {KeyTrackRun::Attract, 7, 0.04, 0.04},
        {KeyTrackRun::Attract, 8, 0.04, 0.04 - 0.2 / 25},
        {KeyTrackRun::Attract, 9, 0.032, 0.0},
        {KeyTrackRun::Attract, 10, 0.04, 0.04},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.Run == KeyTrackRun::Benchmark ? "benchmark" : "attract")
                                          << " next key " << c.Next);
        EXPECT_EQ(KeyTrackSpeed(c.Run, c.Next, 0.0f), static_cast<float>(c.AtStart));
        EXPECT_NEAR(KeyTrackSpeed(c.Run, c.Next, 1.0f), c.AtEnd, 1e-8);
    }
}

// dt 0 (the message pause): no progress, but the histories keep shifting, so
// the camera settles on the newest entry.
TEST_F(CameraKeyTrackTest, PausedFramesSettleOnTheNewestEntry)
{
    PutFlight(0, 2);
    StartKeyTrack(0, nullptr);
    g_CameraAverageWindow = 64;
    for (int i = 0; i < 40; ++i)
        StepKeyTrack(KeyTrackRun::Benchmark, 16);
    StepKeyTrack(KeyTrackRun::Benchmark, 0); // flies the last step, makes it 0
    const float progress = g_KeyTrackProgress;
    float newest[6];
    for (int v = 0; v < 6; ++v)
        newest[v] = g_CameraHistory[v][0];
    CameraPose camera;
    for (int i = 0; i < 64; ++i)
        camera = StepKeyTrack(KeyTrackRun::Benchmark, 0);
    EXPECT_EQ(g_KeyTrackStep, 0.0f);
    EXPECT_EQ(g_KeyTrackProgress, progress);
    EXPECT_EQ(g_CameraAverageCount, 64);
    for (int v = 0; v < 6; ++v)
        EXPECT_FLOAT_EQ(Value(camera, v), newest[v]) << "value " << v;
}

// A 500 ms frame advances by 500 x v / unit length at once and may pass more
// than a whole key: the benchmark run drops the excess, the attract run
// keeps it.
TEST_F(CameraKeyTrackTest, LongFramePassesAWholeKey)
{
    struct Case {
        KeyTrackRun Run;
        float ProgressAfterChange;
    };
    for (const Case& c : {Case{KeyTrackRun::Benchmark, 0.0f}, Case{KeyTrackRun::Attract, 0.5f}}) {
        const float speed = KeyTrackSpeed(c.Run, 1, 0.0f);
        PutFlight(0, 3, 500.0f * speed / 1.5f);
        StartKeyTrack(0, nullptr);
        StepKeyTrack(c.Run, 500);
        EXPECT_NEAR(g_KeyTrackProgress, 1.5f, 1e-5f);
        StepKeyTrack(c.Run, 0);
        EXPECT_EQ(g_KeyTrackKey, 1);
        EXPECT_NEAR(g_KeyTrackProgress, c.ProgressAfterChange, 1e-5f);
    }
}

// A track that is missing, zeroed, short or damaged must never give a camera
// that is not a finite number: a unit length that is not a positive number
// keeps the key still, a damaged increment moves nothing, a damaged start
// value starts at 0.0 and a value that would overflow holds.
TEST_F(CameraKeyTrackTest, DamagedTrackGivesFiniteCameras)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* Name;
        int Record, Offset; // -1: no change to the good flight
        float Value;
        size_t ZeroFrom;    // bytes of the track kept; the rest zero (short file)
        bool StepStaysZero;
    };
    const Case cases[] = {
        {"zeroed track", -1, 0, 0.0f, 0, true},
        {"short file: start only", -1, 0, 0.0f, 24, true},
        {"short file: key 0 without its unit length", -1, 0, 0.0f, 48, true},
        {"short file: cut inside key 1", -1, 0, 0.0f, 140, false},
        {"unit length 0", 0, 48, 0.0f, kKeyTrackSize, true},
        {"negative unit length", 0, 48, -300.0f, kKeyTrackSize, true},
        {"NaN unit length", 0, 48, nan, kKeyTrackSize, true},
        {"infinite unit length", 0, 48, inf, kKeyTrackSize, true},
        {"denormal unit length", 0, 48, 1e-45f, kKeyTrackSize, true},
        {"NaN increment", 0, 24, nan, kKeyTrackSize, false},
        {"infinite increment", 0, 36, -inf, kKeyTrackSize, false},
        {"huge increment", 0, 28, 3e38f, kKeyTrackSize, false},
        {"increment far beyond the map", 0, 24, 1e30f, kKeyTrackSize, false},
        {"tiny unit length", 0, 48, 1e-30f, kKeyTrackSize, true},
        {"NaN start", 0, 0, nan, kKeyTrackSize, false},
        {"infinite start distance", 0, 12, inf, kKeyTrackSize, false},
        {"huge start", 0, 4, -3.4e38f, kKeyTrackSize, false},
        {"NaN key marker", 1, 0, nan, kKeyTrackSize, false},
    };
    const int32_t frameTimes[] = {16, 500, 0, 1, 40, 16, 2000};
    for (const KeyTrackRun run : {KeyTrackRun::Benchmark, KeyTrackRun::Attract}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.Name << (run == KeyTrackRun::Benchmark ? ", benchmark" : ", attract"));
            std::memset(g_KeyTrack, 0, kKeyTrackSize);
            PutFlight(0, 4);
            if (c.Record >= 0)
                Put(0, c.Record, c.Offset, c.Value);
            std::memset(g_KeyTrack + c.ZeroFrom, 0, kKeyTrackSize - c.ZeroFrom);
            const CameraPose title{2468.0f, 2650.0f, 77.0f, 110.0f, 6.18f, 0.002f};
            StartKeyTrack(0, run == KeyTrackRun::Attract ? &title : nullptr);
            g_KeyTrackStep = 0.0f;
            g_CameraAverageWindow = 118;
            for (int frame = 0; frame < 400; ++frame) {
                const CameraPose camera = StepKeyTrack(run, frameTimes[frame % std::size(frameTimes)]);
                for (int v = 0; v < 6; ++v)
                    // Finite and within the range the camera converts to map
                    // cells without overflow.
                    ASSERT_TRUE(std::isfinite(Value(camera, v)) && std::fabs(Value(camera, v)) <= 1.0e6f)
                        << "frame " << frame << " value " << v << " = " << Value(camera, v);
                ASSERT_TRUE(std::isfinite(g_KeyTrackProgress));
                if (c.StepStaysZero) {
                    ASSERT_EQ(g_KeyTrackStep, 0.0f) << "frame " << frame;
                }
            }
        }
    }
}

// A zeroed track (no file loaded yet) has nothing to average: the camera is
// the newest entry, not a division by zero.
TEST_F(CameraKeyTrackTest, ZeroedTrackKeepsTheCameraOnTheNewestEntry)
{
    StartKeyTrack(kKeyTrackSequenceBenchmark, nullptr);
    const CameraPose camera = StepKeyTrack(KeyTrackRun::Benchmark, 16);
    EXPECT_EQ(g_CameraAverageCount, 0);
    for (int v = 0; v < 6; ++v)
        EXPECT_EQ(Value(camera, v), 0.0f);
    // No averaging window yet (the attract run's start sets it to 0).
    PutFlight(kKeyTrackSequenceAttract, 2);
    StartKeyTrack(kKeyTrackSequenceAttract, nullptr);
    g_CameraAverageWindow = 0;
    const CameraPose start = StepKeyTrack(KeyTrackRun::Attract, 16);
    EXPECT_EQ(g_CameraAverageCount, 0);
    EXPECT_EQ(start.TargetX, kStart[0]);
}
