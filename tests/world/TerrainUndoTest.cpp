#include "world/TerrainUndo.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CUndoInfo> MakeUndoInfo(uint8_t tag)
{
    auto entry = std::make_unique<CUndoInfo>();
    entry->Type = 1;
    entry->Tag = tag;
    entry->Step = std::make_unique<CUndoInterface>(CUndoInterface::kVertexList);
    return entry;
}

TEST(TerrainUndoTest, TwentyPushesKeepTheLastNineteen)
{
    CDWUndo ring;
    ring.Reset(CDWUndo::kTerrainSteps);
    for (uint8_t i = 1; i <= 20; ++i)
        ring.Push(MakeUndoInfo(i));
    EXPECT_EQ(ring.Depth(), 19);
    EXPECT_EQ(ring.Count(), 19);
    EXPECT_EQ(ring.LiveEntries(), 19);
    EXPECT_EQ(ring.UndoEntry()->Tag, 20);
    EXPECT_FALSE(ring.CanRedo());
}

TEST(TerrainUndoTest, PushAfterAnUndoDropsTheUndoneStep)
{
    CDWUndo ring;
    ring.Reset(CDWUndo::kTerrainSteps);
    ring.Push(MakeUndoInfo(1));
    ring.Push(MakeUndoInfo(2));
    ring.PutBack(MakeUndoInfo(22)); // an undo puts the inverse in the step's place
    EXPECT_EQ(ring.Depth(), 1);
    EXPECT_TRUE(ring.CanRedo());
    EXPECT_EQ(ring.RedoEntry()->Tag, 22);
    ring.Push(MakeUndoInfo(3));
    EXPECT_EQ(ring.Depth(), 2);
    EXPECT_EQ(ring.Count(), 2);
    EXPECT_FALSE(ring.CanRedo());
    EXPECT_EQ(ring.LiveEntries(), 2);
    ring.Push(nullptr);
    EXPECT_EQ(ring.Count(), 2);
}

TEST(TerrainUndoTest, ResetOfAFullRingDeletesEveryEntry)
{
    CDWUndo ring;
    EXPECT_EQ(ring.Capacity(), 2);
    ring.Reset(CDWUndo::kTerrainSteps);
    for (uint8_t i = 0; i < 40; ++i)
        ring.Push(MakeUndoInfo(i));
    ASSERT_EQ(ring.LiveEntries(), 19);
    ring.Reset(CDWUndo::kTerrainSteps);
    EXPECT_EQ(ring.LiveEntries(), 0);
    EXPECT_EQ(ring.Depth(), 0);
    EXPECT_EQ(ring.Count(), 0);
    EXPECT_EQ(ring.Begin(), 0);
    EXPECT_EQ(ring.Current(), 0);
    EXPECT_EQ(ring.Capacity(), 20);
}

TEST(TerrainUndoTest, RedoMovesForwardOverThePutEntry)
{
    CDWUndo ring;
    ring.Reset(CDWUndo::kTerrainSteps);
    ring.Push(MakeUndoInfo(1));
    ring.PutBack(MakeUndoInfo(11));
    ring.Put(MakeUndoInfo(111));
    EXPECT_EQ(ring.Depth(), 1);
    EXPECT_FALSE(ring.CanRedo());
    EXPECT_EQ(ring.UndoEntry()->Tag, 111);
}

} // namespace
