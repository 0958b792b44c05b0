// Save section 14, the point schedules: the byte-for-byte round trip
// through the container's handler that the world load installs with the
// cursor's hook, and the damaged sections that are refused with the pool
// left as it was; the generated benchmark map's section with the schedules
// of its passing loop's points.
#include "core/GameHooks.h"
#include "core/SaveSections.h"
#include "core/WorldPointers.h"
#include "support/GeneratedMapWorld.h"
#include "tools/datagen/GenCityLayout.h"
#include "tools/datagen/GenTimetables.h"
#include "trains/PointSchedule.h"
#include "trains/PointScheduleSection.h"
#include "world/StructMap.h"
#include "world/TrackShapes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kSectionJoinPiece = 64;

std::vector<uint8_t> PoolSectionBytes()
{
    const auto* p = reinterpret_cast<const uint8_t*>(g_pDiagramRecords);
    return {p, p + kPointScheduleSectionSize};
}

std::vector<uint8_t> SerializePointScheduleSection()
{
    std::vector<uint8_t> out(static_cast<size_t>(GetSectionSize(kPointScheduleSection) * 2));
    uint64_t size = 0;
    EXPECT_TRUE(SerializeSection(kPointScheduleSection, out.data(), &size));
    out.resize(static_cast<size_t>(size));
    return out;
}

class PointScheduleSectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Hooks = g_GameHooks;
        ResetSectionHandlers();
        CreatePointSchedules();
    }
    void TearDown() override
    {
        FreePointSchedules();
        ResetSectionHandlers();
        g_GameHooks = m_Hooks;
    }

    // Points at the map's corners, two on one cell, a freed record that kept
    // its piece kind, and minute runs in many rows.
    void FillPool()
    {
        const uint32_t cells[][3] = {{0, 0, 0}, {255, 255, 15}, {128, 77, 5}, {128, 77, 5}, {12, 200, 2}};
        for (const auto& c : cells)
            ASSERT_EQ(AllocDiagram(c[0], c[1], c[2], kSectionJoinPiece), 1);
        FreeDiagram(12, 200, 2, kSectionJoinPiece);
        for (int i = 0; i < 4; ++i)
            for (int t = i; t < kDiagramTrainRows; t += 3)
                SetDiagramMinutes(t, 17 * (t + 1), t % 24, (t * 7) % 60, g_pDiagramRecords[i]);
        g_pDiagramRecords[kDiagramPoolSize - 1].PieceKind = 0xBEEF;
    }

private:
    GameHooks m_Hooks;
};

TEST_F(PointScheduleSectionTest, WorldLoadInstallsThePoolItsSectionAndTheCursorsHook)
{
    ASSERT_NE(g_pDiagramRecords, nullptr);
    EXPECT_EQ(CountFreeDiagrams(), kDiagramPoolSize);
    EXPECT_EQ(GetSectionSize(kPointScheduleSection), 5'408'000u);
    EXPECT_EQ(SerializePointScheduleSection(), std::vector<uint8_t>(kPointScheduleSectionSize, 0));

    // The track following finds the pool's records directly, the cursor
    // through its hook.
    ASSERT_NE(g_GameHooks.FindDiagram, nullptr);
    AllocDiagram(30, 31, 4, kSectionJoinPiece);
    SetDiagramMinutes(2, 1, 6, 0, g_pDiagramRecords[0]);
    EXPECT_EQ(GetPointScheduleBranch(30, 31, 4, kSectionJoinPiece, 2, 360), 1);
    EXPECT_EQ(GetPointScheduleBranch(30, 31, 4, kSectionJoinPiece, 2, 361), 0);
    EXPECT_EQ(GetPointScheduleBranch(30, 32, 4, kSectionJoinPiece, 2, 360), -1);
    EXPECT_EQ(g_GameHooks.FindDiagram(30, 31, 4, 0), &g_pDiagramRecords[0]);
    EXPECT_EQ(g_GameHooks.FindDiagram(30, 31, 4, 1), nullptr);
    EXPECT_EQ(g_GameHooks.FindDiagram(-1, 31, 4, 0), nullptr);

    FreePointSchedules();
    EXPECT_EQ(g_pDiagramRecords, nullptr);
    EXPECT_EQ(g_GameHooks.FindDiagram, nullptr);
    EXPECT_EQ(GetSectionSize(kPointScheduleSection), 5'408'000u);
    CreatePointSchedules();
}

TEST_F(PointScheduleSectionTest, SectionRoundTripsByteForByte)
{
    FillPool();
    const std::vector<uint8_t> written = SerializePointScheduleSection();
    EXPECT_EQ(written, PoolSectionBytes());

    ClearAllDiagrams();
    ASSERT_TRUE(DeserializeSection(kPointScheduleSection, written.data(), written.size()));
    EXPECT_EQ(PoolSectionBytes(), written);
    EXPECT_EQ(SerializePointScheduleSection(), written);
    EXPECT_EQ(FindDiagram(128, 77, 5, 1), 3);
    EXPECT_EQ(CountFreeDiagrams(), kDiagramPoolSize - 4);
}

TEST_F(PointScheduleSectionTest, DamagedSectionIsRefusedAndThePoolKept)
{
    FillPool();
    const std::vector<uint8_t> good = PoolSectionBytes();
    constexpr size_t kRecord = sizeof(DiagramRecord);
    auto putWord = [](size_t offset, uint32_t value, size_t bytes) {
        return [offset, value, bytes](std::vector<uint8_t>& b) { std::memcpy(b.data() + offset, &value, bytes); };
    };
    struct Case {
        std::string Name;
        std::function<void(std::vector<uint8_t>&)> Damage;
    };
    const std::vector<Case> cases = {
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"one byte short", [](std::vector<uint8_t>& b) { b.pop_back(); }},
        {"one record short", [](std::vector<uint8_t>& b) { b.resize(b.size() - kRecord); }},
        {"one byte long", [](std::vector<uint8_t>& b) { b.push_back(0); }},
        {"flag bit 1 on a record in use", putWord(0, 0x0003, 2)},
        {"flag bit 15 on a free record", putWord(499 * kRecord, 0x8000, 2)},
        {"cell x outside the grid", putWord(1 * kRecord + 4, 256, 4)},
        {"cell y outside the grid", putWord(2 * kRecord + 8, 0xFFFFFFFF, 4)},
        {"level above the grid", putWord(3 * kRecord + 12, 16, 4)},
        {"piece kind of no point", putWord(0 * kRecord + 2, 32, 2)},
        {"piece kind beyond the pieces", putWord(1 * kRecord + 2, 0x0140, 2)},
        {"a free record taken into use with its old kind", putWord(499 * kRecord, 0x0001, 2)},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.Damage(bytes);
        EXPECT_FALSE(IsPointScheduleSectionSound(bytes.data(), bytes.size())) << c.Name;
        EXPECT_FALSE(DeserializeSection(kPointScheduleSection, bytes.data(), bytes.size())) << c.Name;
        EXPECT_EQ(PoolSectionBytes(), good) << c.Name;
    }
    EXPECT_FALSE(LoadPointScheduleSection(g_pDiagramRecords, nullptr, kPointScheduleSectionSize));
    EXPECT_FALSE(LoadPointScheduleSection(nullptr, good.data(), good.size()));

    // A free record's keys, kind and rows are whatever it last held.
    std::vector<uint8_t> free = good;
    putWord(4 * kRecord + 4, 0xFFFFFFFF, 4)(free);
    free[4 * kRecord + 100] = 0x5A;
    EXPECT_TRUE(DeserializeSection(kPointScheduleSection, free.data(), free.size()));
    EXPECT_EQ(PoolSectionBytes(), free);

    // Without the pool the section is neither written nor read.
    FreePointSchedules();
    SetSectionHandler(kPointScheduleSection, PointScheduleSectionHandler());
    std::vector<uint8_t> out(static_cast<size_t>(kPointScheduleSectionSize));
    uint64_t size = 1;
    EXPECT_FALSE(SerializeSection(kPointScheduleSection, out.data(), &size));
    EXPECT_EQ(size, 0u);
    EXPECT_FALSE(DeserializeSection(kPointScheduleSection, good.data(), good.size()));
    CreatePointSchedules();
}

// Frees the point schedules before the generated world goes.
struct GeneratedPointSchedules {
    GeneratedPointSchedules() { CreatePointSchedules(); }
    ~GeneratedPointSchedules() { FreePointSchedules(); }
};

// The benchmark map's section holds one record for each of the passing
// loop's two points, on their join cells as laid: at the west points the
// odd trains take the branch at every minute of the day, the even ones
// never; the east points send no train over the branch. The section read
// from the file writes back byte for byte.
TEST(PointScheduleGeneratedMapTest, PassingLoopPointsHaveTheirSchedulesAndRoundTrip)
{
    using namespace CityLayout;
    GeneratedMapWorld world;
    GeneratedPointSchedules points;
    ASSERT_TRUE(world.Load());
    ASSERT_NE(g_pStructMap, nullptr);
    EXPECT_EQ(CountFreeDiagrams(), kDiagramPoolSize - 2);

    struct PointCase {
        int X;
        uint16_t Piece;
        int Train;
        int Branch;
    };
    const PointCase cases[] = {
        {kPassingWestJoinX, kPassingWestJoin, 1, 1},  {kPassingWestJoinX, kPassingWestJoin, 3, 1},
        {kPassingWestJoinX, kPassingWestJoin, 59, 1}, {kPassingWestJoinX, kPassingWestJoin, 0, 0},
        {kPassingWestJoinX, kPassingWestJoin, 2, 0},  {kPassingWestJoinX, kPassingWestJoin, 58, 0},
        {kPassingEastJoinX, kPassingEastJoin, 0, 0},  {kPassingEastJoinX, kPassingEastJoin, 1, 0},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "points " << c.Piece << " train " << c.Train);
        const StructCell& cell = g_pStructMap->Cell(kLoopLevel, c.X, kLoopSouthRow);
        EXPECT_EQ(cell.Kind, kKindTrack);
        EXPECT_EQ(cell.Index, c.Piece);
        EXPECT_EQ(IsTrackJoinPiece(c.Piece), 1);
        for (int minute : {0, 1, 359, 720, 1439})
            EXPECT_EQ(GetPointScheduleBranch(c.X, kLoopSouthRow, kLoopLevel, c.Piece, c.Train, minute), c.Branch)
                << minute;
        // Another piece on the same cell has no schedule.
        EXPECT_EQ(GetPointScheduleBranch(c.X, kLoopSouthRow, kLoopLevel, 64, c.Train, 0), -1);
    }
    // No point elsewhere on the loop's row has a schedule.
    EXPECT_EQ(GetPointScheduleBranch(kPassingWestJoinX + 1, kLoopSouthRow, kLoopLevel, kPassingWestJoin, 1, 0), -1);

    const std::vector<uint8_t> loaded = PoolSectionBytes();
    const std::vector<uint8_t> written = SerializePointScheduleSection();
    EXPECT_EQ(written, loaded);
    ClearAllDiagrams();
    EXPECT_EQ(CountFreeDiagrams(), kDiagramPoolSize);
    ASSERT_TRUE(DeserializeSection(kPointScheduleSection, written.data(), written.size()));
    EXPECT_EQ(PoolSectionBytes(), loaded);
    EXPECT_EQ(SerializePointScheduleSection(), written);
}

} // namespace
