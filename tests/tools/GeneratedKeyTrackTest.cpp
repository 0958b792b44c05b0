// The generated camera key track "Data\Key.dat", read as the loading thread
// reads it and flown as the two runs fly it at 16 ms frames.
#include "tests/support/GeneratedMapWorld.h"

#include "core/DataFiles.h"
#include "core/KeyTrack.h"
#include "ui/windows/benchmark/CameraKeyTrack.h"
#include "world/TerrainQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

namespace GeneratedKeyTrackTests {

float TrackFloat(int sequence, int record, int offset)
{
    float value;
    std::memcpy(&value,
                g_KeyTrack + static_cast<size_t>(sequence) * kKeyTrackSequenceSize +
                    static_cast<size_t>(record) * kKeyTrackRecordSize + static_cast<size_t>(offset),
                sizeof value);
    return value;
}

// The last used key of a sequence, or -1 when no record ends it.
int LastKey(int sequence)
{
    for (int k = 1; k < kKeyTrackRecords; ++k)
        if (TrackFloat(sequence, k, 0) == 0.0f)
            return k - 1;
    return -1;
}

class GeneratedKeyTrackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Saved.assign(g_KeyTrack, g_KeyTrack + kKeyTrackSize);
        m_Step = g_KeyTrackStep;
        const std::filesystem::path path = std::filesystem::path(DOVRIN_RUN_DIR) / "Data" / "Key.dat";
        ASSERT_EQ(std::filesystem::file_size(path), 4 + kKeyTrackSize);
        std::memset(g_KeyTrack, 0, kKeyTrackSize);
        ASSERT_TRUE(ReadDataFile(path.string(), g_KeyTrack, kKeyTrackSize));
    }
    void TearDown() override
    {
        std::memcpy(g_KeyTrack, m_Saved.data(), kKeyTrackSize);
        g_KeyTrackStep = m_Step;
    }

    struct Flight {
        KeyTrackRun Run;
        int Sequence;
        int32_t WindowNumerator, WindowFallback;
        int32_t MinimumMs; // flown before the last key becomes current
    };
    static constexpr Flight kFlights[] = {
        {KeyTrackRun::Benchmark, kKeyTrackSequenceBenchmark, 2048, 64, 48'500},
        {KeyTrackRun::Attract, kKeyTrackSequenceAttract, 1750, 50, 33'200},
    };
    static constexpr CameraPose kTitleCamera{2468.4949f, 2650.082f, 77.0f, 110.33f, 6.1835613f, 0.0021191337f};

    // Flies a run from its start at 16 ms frames for `ms`, handing each
    // averaged camera and the time to `visit`; returns the time at which the
    // last key became current (-1 if it did not).
    template <typename Visit>
    static int32_t Fly(const Flight& flight, int32_t ms, Visit visit)
    {
        const int last = LastKey(flight.Sequence);
        g_KeyTrackStep = 0.0f;
        StartKeyTrack(flight.Sequence, flight.Run == KeyTrackRun::Attract ? &kTitleCamera : nullptr);
        g_CameraAverageWindow = KeyTrackAverageWindow(16, flight.WindowNumerator, flight.WindowFallback);
        int32_t lastKeyAt = -1;
        for (int32_t t = 0; t <= ms; t += 16) {
            const CameraPose camera = StepKeyTrack(flight.Run, 16);
            if (lastKeyAt < 0 && g_KeyTrackKey == last)
                lastKeyAt = t;
            visit(t, camera);
        }
        return lastKeyAt;
    }

private:
    std::vector<uint8_t> m_Saved;
    float m_Step = 0.0f;
};

// Each flown sequence ends within its 32 records, its keys have positive
// unit lengths, and its keys before the last cover the run.
TEST_F(GeneratedKeyTrackTest, FlightsEndInTimeAndLastTheRun)
{
    for (const Flight& flight : kFlights) {
        SCOPED_TRACE(flight.Sequence);
        const int last = LastKey(flight.Sequence);
        ASSERT_GE(last, 8);
        for (int k = 0; k <= last; ++k) {
            const float unit = TrackFloat(flight.Sequence, k, 48);
            EXPECT_TRUE(std::isfinite(unit) && unit > 0.0f) << "key " << k;
        }
        const int32_t lastKeyAt = Fly(flight, 60'000, [](int32_t, const CameraPose&) {});
        EXPECT_GE(lastKeyAt, flight.MinimumMs);
    }
    // The attract flight leaves from the title camera itself.
    const CameraPose start = KeyTrackStartPose(kKeyTrackSequenceAttract);
    EXPECT_EQ(start.TargetX, kTitleCamera.TargetX);
    EXPECT_EQ(start.TargetY, kTitleCamera.TargetY);
    EXPECT_EQ(start.Distance, kTitleCamera.Distance);
    EXPECT_EQ(start.Yaw, kTitleCamera.Yaw);
}

// The helicopter's 40 waypoints (sequence 9 and the start of 10) are map
// points over the city.
TEST_F(GeneratedKeyTrackTest, HelicopterWaypointsLieOverTheMap)
{
    for (int w = 0; w < 40; ++w) {
        const int sequence = 9 + w / kKeyTrackRecords, record = w % kKeyTrackRecords;
        const float x = TrackFloat(sequence, record, 0), y = TrackFloat(sequence, record, 4);
        const float height = TrackFloat(sequence, record, 8);
        EXPECT_TRUE(x > 0.0f && x < 5120.0f && y > 0.0f && y < 5120.0f && height > 40.0f) << "waypoint " << w;
    }
}

// Over the generated map, the eye stays on the map and above the ground
// under it for the whole of both flights (the run's 47 s and its fade).
TEST_F(GeneratedKeyTrackTest, EyeStaysAboveTheGround)
{
    GeneratedMapWorld world;
    ASSERT_TRUE(world.Load());
    for (const Flight& flight : kFlights) {
        SCOPED_TRACE(flight.Sequence);
        float lowest = 1e9f;
        int32_t lowestAt = 0;
        Fly(flight, flight.MinimumMs, [&](int32_t t, const CameraPose& c) {
            const float across = c.Distance * std::cos(c.Pitch);
            const float eyeX = c.TargetX - across * std::sin(c.Yaw);
            const float eyeY = c.TargetY + across * std::cos(c.Yaw);
            const float eyeHeight = c.TargetHeight + c.Distance * std::sin(c.Pitch);
            const int cx = static_cast<int>(eyeX / 20.0f), cy = static_cast<int>(eyeY / 20.0f);
            ASSERT_TRUE(cx > 0 && cx < 255 && cy > 0 && cy < 255) << t << " ms";
            float h[4];
            GetCellCornerHeightsWorld(cx, cy, &h[0], &h[1], &h[2], &h[3]);
            const float clearance = eyeHeight - *std::max_element(h, h + 4);
            if (clearance < lowest) {
                lowest = clearance;
                lowestAt = t;
            }
        });
        EXPECT_GE(lowest, 15.0f) << "lowest at " << lowestAt << " ms";
    }
}

} // namespace GeneratedKeyTrackTests
