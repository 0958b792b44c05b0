/*
 * Checks the generated run folder from inside it: the benchmark slot must load and preview as
 * scenario 111, and the folders and night colour file must be in place.
 */
#include "RunFolderFixture.h"

#include "core/DataFiles.h"
#include "ui/GameSetup.h"
#include "core/NightColors.h"
#include "core/SlotPreviews.h"

namespace {

// The run folder that the sample data generator wrote.
using BenchmarkMapTest = RunFolderTest;

TEST_F(BenchmarkMapTest, LoadsAsTheBenchmarkMap)
{
    // Cleared first, so the 111 expected below cannot be left over from an earlier load.
    g_ScenarioId = 0;
    // LoadSlotFile is passed only the kind, so the slot number is set here beforehand.
    g_CurrentSlot = kBenchmarkSlot;
    g_CurrentSlotKind = kExtraSlotKind;
    ASSERT_TRUE(LoadSlotFile(kExtraSlotKind));
    EXPECT_EQ(g_ScenarioId, 111);
    EXPECT_EQ(g_SaveCompleteMark, 1);
    EXPECT_EQ(g_pSectionFile->Header.Count, 23u);
    EXPECT_EQ(std::u16string(g_GameHeader.GameName), u"Dovrin Benchmark");
    EXPECT_EQ(GameDate.Year, 2008);
    EXPECT_EQ(GameDate.Month, 4);
    EXPECT_EQ(GameDate.Hour, 9);
    EXPECT_EQ(g_GameClock.Time, GameClockFromDayTime(1, 9, 0, 0));
    EXPECT_EQ(g_TimeSpeed.SpeedSetting, 10);

    ASSERT_TRUE(ReadSlotPreviewByNumber(kBenchmarkSlot, kExtraSlotKind));
    EXPECT_EQ(g_SlotPreviews[kBenchmarkSlot].Present, 1);
    EXPECT_EQ(g_SlotPreviews[kBenchmarkSlot].Damaged, 0);
    EXPECT_EQ(g_SlotPreviews[kBenchmarkSlot].ScenarioId, 111);
}

TEST_F(BenchmarkMapTest, FoldersAndNightColoursAreThere)
{
    // Relative paths, so these checks hold only while the run folder is the working directory.
    EXPECT_TRUE(std::filesystem::is_directory("savedata"));
    EXPECT_TRUE(std::filesystem::is_directory("Data/mapdata"));
    uint8_t colors[32];
    // Must stop the test on failure, as colors is uninitialised until the read fills it.
    ASSERT_TRUE(ReadDataFile(kNightColorFile, colors, sizeof(colors)));
    EXPECT_EQ(std::memcmp(colors, kDefaultNightColors, sizeof(colors)), 0);
}

} // namespace
