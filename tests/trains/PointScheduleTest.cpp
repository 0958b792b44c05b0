// The point schedule pool: taking and giving back records, ordinals among
// the records of one cell, the train masks a freed point clears, the minute
// rows (bit order, runs kept inside the day) and the track following's
// branch question.
#include "core/WorldPointers.h"
#include "trains/PointSchedule.h"
#include "trains/TrainOperation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Join cells of two different points.
constexpr uint16_t kPoolJoinA = 64;
constexpr uint16_t kPoolJoinB = 94;

class PointScheduleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Pool = std::make_unique<DiagramRecord[]>(kDiagramPoolSize);
        g_pDiagramRecords = Pool.get();
        ClearAllDiagrams();
    }
    void TearDown() override
    {
        g_pDiagramRecords = nullptr;
        g_pTrainOperation = nullptr;
    }

    std::vector<uint8_t> PoolBytes() const
    {
        const auto* p = reinterpret_cast<const uint8_t*>(Pool.get());
        return {p, p + sizeof(DiagramRecord) * kDiagramPoolSize};
    }

    std::unique_ptr<DiagramRecord[]> Pool;
};

TEST_F(PointScheduleTest, FullPoolRefusesAndStaysUnchanged)
{
    EXPECT_EQ(CountFreeDiagrams(), kDiagramPoolSize);
    for (int i = 0; i < kDiagramPoolSize; ++i)
        ASSERT_EQ(AllocDiagram(static_cast<uint32_t>(i % 256), static_cast<uint32_t>(i / 256), 5, kPoolJoinA), 1);
    EXPECT_EQ(CountFreeDiagrams(), 0);
    const std::vector<uint8_t> full = PoolBytes();
    EXPECT_EQ(AllocDiagram(9, 9, 9, kPoolJoinB), 0);
    EXPECT_EQ(PoolBytes(), full);
    EXPECT_EQ(CountFreeDiagrams(), 0);

    // The last record is found by its keys; a freed one is taken again first.
    EXPECT_EQ(FindDiagram(499 % 256, 1, 5, 0), 499);
    FreeDiagram(10, 0, 5, kPoolJoinA);
    EXPECT_EQ(CountFreeDiagrams(), 1);
    EXPECT_EQ(AllocDiagram(9, 9, 9, kPoolJoinB), 1);
    EXPECT_EQ(FindDiagram(9, 9, 9, 0), 10);
}

TEST_F(PointScheduleTest, NewRecordHasItsKeysAndEmptyRows)
{
    std::memset(&Pool[0], 0xFF, sizeof(DiagramRecord));
    Pool[0].Flags = 0;
    ASSERT_EQ(AllocDiagram(200, 17, 3, kPoolJoinB), 1);
    const DiagramRecord& r = Pool[0];
    EXPECT_EQ(r.Flags, kDiagramInUse);
    EXPECT_EQ(r.PieceKind, kPoolJoinB);
    EXPECT_EQ(r.X, 200u);
    EXPECT_EQ(r.Y, 17u);
    EXPECT_EQ(r.Level, 3u);
    for (int t = 0; t < kDiagramTrainRows; ++t)
        for (int b = 0; b < kDiagramRowBytes; ++b)
            ASSERT_EQ(r.Rows[t][b], 0);

    // Emptying the pool keeps each record's piece kind.
    SetDiagramMinutes(3, 10, 1, 0, Pool[0]);
    ClearAllDiagrams();
    EXPECT_EQ(Pool[0].Flags, 0);
    EXPECT_EQ(Pool[0].X, 0u);
    EXPECT_EQ(Pool[0].PieceKind, kPoolJoinB);
    EXPECT_EQ(IsMinuteSet(1, 0, 3, Pool[0]), 0);
    EXPECT_EQ(FindDiagram(200, 17, 3, 0), -1);
}

TEST_F(PointScheduleTest, OrdinalsCountInUseRecordsOfOneCellInPoolOrder)
{
    AllocDiagram(1, 1, 1, kPoolJoinA);    // 0: another cell
    AllocDiagram(50, 60, 4, kPoolJoinA);  // 1
    AllocDiagram(50, 60, 5, kPoolJoinA);  // 2: another level
    AllocDiagram(50, 60, 4, kPoolJoinB);  // 3
    EXPECT_EQ(FindDiagram(50, 60, 4, 0), 1);
    EXPECT_EQ(FindDiagram(50, 60, 4, 1), 3);
    EXPECT_EQ(FindDiagram(50, 60, 4, 2), -1);
    EXPECT_EQ(FindDiagram(50, 60, 4, -1), -1);
    EXPECT_EQ(GetDiagramRecord(50, 60, 4, 1), &Pool[3]);
    EXPECT_EQ(GetDiagramRecord(50, 61, 4, 0), nullptr);
    EXPECT_EQ(GetDiagramOrdinal(&Pool[3], 50, 60, 4), 1);
    EXPECT_EQ(GetDiagramOrdinal(&Pool[2], 50, 60, 4), 0) << "not among the records of these keys";
    EXPECT_EQ(GetDiagramOrdinal(nullptr, 50, 60, 4), 0);

    // The earlier one freed, the later one is ordinal 0; a record taken
    // again before it in the pool becomes ordinal 0 in its turn.
    FreeDiagram(50, 60, 4, kPoolJoinA);
    EXPECT_EQ(FindDiagram(50, 60, 4, 0), 3);
    EXPECT_EQ(GetDiagramOrdinal(&Pool[3], 50, 60, 4), 0);
    AllocDiagram(50, 60, 4, kPoolJoinA);
    EXPECT_EQ(FindDiagram(50, 60, 4, 0), 1);
    EXPECT_EQ(GetDiagramOrdinal(&Pool[3], 50, 60, 4), 1);
}

TEST_F(PointScheduleTest, FreeingClearsTheTrainMasksOfTheCellsRecords)
{
    auto table = std::make_unique<CTrainOperation>();
    g_pTrainOperation = table.get();
    AllocDiagram(7, 8, 2, kPoolJoinA); // 0
    AllocDiagram(7, 8, 2, kPoolJoinB); // 1
    AllocDiagram(7, 9, 2, kPoolJoinA); // 2
    for (int i = 0; i < 3; ++i)
        table->pointTrainMasks[i] = 0xFFFF'FFFF'FFFF'FFFFull;

    // A kind that matches neither frees nothing but clears both masks
    // (trains 0 to 59; the top four bits stay).
    FreeDiagram(7, 8, 2, 100);
    EXPECT_EQ(CountFreeDiagrams(), kDiagramPoolSize - 3);
    EXPECT_EQ(table->pointTrainMasks[0], 0xF000'0000'0000'0000ull);
    EXPECT_EQ(table->pointTrainMasks[1], 0xF000'0000'0000'0000ull);
    EXPECT_EQ(table->pointTrainMasks[2], 0xFFFF'FFFF'FFFF'FFFFull);

    // The second record's kind: it goes, the first stays.
    table->pointTrainMasks[0] = table->pointTrainMasks[1] = 0x0FFF'FFFF'FFFF'FFFFull;
    FreeDiagram(7, 8, 2, kPoolJoinB);
    EXPECT_EQ(FindDiagram(7, 8, 2, 0), 0);
    EXPECT_EQ(FindDiagram(7, 8, 2, 1), -1);
    EXPECT_EQ(Pool[1].Flags, 0);
    EXPECT_EQ(table->pointTrainMasks[0], 0u);
    EXPECT_EQ(table->pointTrainMasks[1], 0u);

    // Without a train table the records are still freed.
    g_pTrainOperation = nullptr;
    FreeDiagram(7, 8, 2, kPoolJoinA);
    EXPECT_EQ(FindDiagram(7, 8, 2, 0), -1);
}

TEST_F(PointScheduleTest, MinuteRowsKeepTheirBitOrderAndStayInsideTheDay)
{
    struct Case {
        int Row, Count, Hour, Minute;
        int FirstSet, LastSet; // -1: nothing set
    };
    const Case cases[] = {
        {5, 0, 10, 0, -1, -1},
        {5, -3, 10, 0, -1, -1},
        {5, 1, 23, 59, 1'439, 1'439},
        {0, 8, 0, 0, 0, 7},
        {59, 100, 23, 0, 23 * 60, 1'439},   // row 59 of record 499: the end of the pool
        {30, 5'000, 0, 0, 0, 1'439},
        {30, 3, 24, 0, -1, -1},             // outside the day
        {60, 3, 1, 0, -1, -1},              // outside the table
        {-1, 3, 1, 0, -1, -1},
    };
    for (const Case& c : cases) {
        DiagramRecord& r = Pool[kDiagramPoolSize - 1];
        std::memset(r.Rows, 0, sizeof(r.Rows));
        SetDiagramMinutes(c.Row, c.Count, c.Hour, c.Minute, r);
        // The row of the case holds exactly the run; every other row is empty.
        int elsewhere = 0;
        for (int row = 0; row < kDiagramTrainRows; ++row)
            for (int b = 0; b < kDiagramRowBytes; ++b)
                elsewhere += row != c.Row ? std::popcount(r.Rows[row][b]) : 0;
        EXPECT_EQ(elsewhere, 0) << "case row " << c.Row << " count " << c.Count;
        if (c.Row < 0 || c.Row >= kDiagramTrainRows)
            continue;
        for (int m = 0; m < 1'440; ++m) {
            const bool set = c.FirstSet >= 0 && m >= c.FirstSet && m <= c.LastSet;
            ASSERT_EQ(IsMinuteSet(m / 60, m % 60, c.Row, r), set ? 1 : 0)
                << "case row " << c.Row << " count " << c.Count << ": minute " << m;
        }
    }
    // 23:59 is the low bit of byte 179, 00:08 the high bit of byte 1.
    DiagramRecord& r = Pool[3];
    r.Rows[12][179] = 0x01;
    r.Rows[12][1] = 0x80;
    EXPECT_EQ(IsMinuteSet(23, 59, 12, r), 1);
    EXPECT_EQ(IsMinuteSet(0, 8, 12, r), 1);
    EXPECT_EQ(IsMinuteSet(23, 58, 12, r), 0);
    EXPECT_EQ(IsMinuteSet(0, 7, 12, r), 0);
    ClearDiagramRow(12, r);
    EXPECT_EQ(IsMinuteSet(23, 59, 12, r), 0);
}

TEST_F(PointScheduleTest, BranchQuestionOfTheTrackFollowing)
{
    AllocDiagram(40, 41, 5, kPoolJoinA); // 0
    AllocDiagram(40, 41, 5, kPoolJoinB); // 1
    AllocDiagram(90, 91, 2, kPoolJoinB); // 2: one record, another kind
    SetDiagramMinutes(7, 10, 8, 0, Pool[0]);  // 08:00..08:09
    SetDiagramMinutes(7, 1, 9, 30, Pool[1]);  // 09:30
    SetDiagramMinutes(7, 1, 9, 30, Pool[2]);

    struct Case {
        int X, Y, Level, Piece, Train, Minute;
        int Branch;
    };
    const Case cases[] = {
        {40, 41, 5, kPoolJoinA, 7, 8 * 60, 1},
        {40, 41, 5, kPoolJoinA, 7, 8 * 60 + 9, 1},
        {40, 41, 5, kPoolJoinA, 7, 8 * 60 + 10, 0},
        {40, 41, 5, kPoolJoinA, 6, 8 * 60, 0},        // another train's row
        {40, 41, 5, kPoolJoinB, 7, 9 * 60 + 30, 1},   // the second record of the cell
        {40, 41, 5, kPoolJoinB, 7, 8 * 60, 0},
        {90, 91, 2, kPoolJoinA, 7, 9 * 60 + 30, -1},  // first record of another kind, no second
        {90, 91, 2, kPoolJoinB, 7, 9 * 60 + 30, 1},
        {40, 41, 4, kPoolJoinA, 7, 8 * 60, -1},       // no record on that level
        {-40, 41, 5, kPoolJoinA, 7, 8 * 60, -1},
        {40, 41, 5, kPoolJoinA, 7, 1'440, 0},         // a minute outside the day reads nothing
        {40, 41, 5, kPoolJoinA, 60, 8 * 60, 0},       // a train outside the table
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPointScheduleBranch(c.X, c.Y, c.Level, c.Piece, c.Train, c.Minute), c.Branch)
            << c.X << "," << c.Y << "," << c.Level << " piece " << c.Piece << " train " << c.Train << " minute "
            << c.Minute;

    g_pDiagramRecords = nullptr;
    EXPECT_EQ(GetPointScheduleBranch(40, 41, 5, kPoolJoinA, 7, 8 * 60), -1);
    EXPECT_EQ(CountFreeDiagrams(), 0);
    EXPECT_EQ(AllocDiagram(1, 1, 1, kPoolJoinA), 0);
}

} // namespace
