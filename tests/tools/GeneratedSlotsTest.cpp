// The slots of the sample data set: each file page lists them, and each
// reads back through the engine's own reader as the game it names.
#include "tools/RunFolderFixture.h"

#include "app/LoadGameThread.h"
#include "core/SlotPreviews.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>

namespace {

using GeneratedSlotsTest = RunFolderTest;

TEST_F(GeneratedSlotsTest, EverySlotLoadsAsTheGameItsPageOffers)
{
    struct Case {
        int Slot;
        int Kind;
        bool Construction; // the mode whose page lists it
        const char16_t* GameName;
        int32_t StartYear;
        int32_t NewGameMark;  // the registered-game word
        int32_t NewGameMapMark;
    };
    const Case cases[] = {
        {0, 0, false, u"Dovrin", 2008, 0, 1},
        {1, 0, false, u"Two towns", 2008, 0, 1},
        {10, 1, false, u"Spring line", 2010, 1, 0},
        {10, 1, true, u"Spring line", 2010, 1, 0},
        {30, 2, false, u"Dovrin", 2008, 0, 0},
        {110, 4, true, u"New map", 2008, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Slot);
        ClearSlotPreview(c.Slot);
        ASSERT_TRUE(ReadSlotPreviewByNumber(c.Slot, c.Kind));
        const SlotPreviewRecord& preview = g_SlotPreviews[c.Slot];
        EXPECT_EQ(preview.Present, 1);
        EXPECT_EQ(preview.Damaged, 0);
        EXPECT_EQ(std::u16string(preview.GameName), c.GameName);
        EXPECT_EQ(preview.StartDate.Year, c.StartYear);
        // The map picture shows the land.
        EXPECT_TRUE(std::any_of(std::begin(preview.MapPicture), std::end(preview.MapPicture),
                                [](uint8_t index) { return index != 0; }));

        g_ScenarioId = -1;
        g_CurrentSlot = c.Slot;
        g_CurrentSlotKind = c.Kind;
        ASSERT_TRUE(LoadSlotFile(c.Kind));
        EXPECT_EQ(g_ScenarioId, RequiredScenarioId(c.Slot, c.Kind, c.Construction));
        EXPECT_EQ(g_SaveCompleteMark, 1);
        EXPECT_EQ(g_pSectionFile->Header.Count, 23u);
        EXPECT_EQ(std::u16string(g_GameHeader.GameName), c.GameName);
        EXPECT_EQ(g_GameHeader.ScenarioWords[1], c.NewGameMark);
        EXPECT_EQ(g_GameHeader.MapWords[1], c.NewGameMapMark);
    }
    // The saved game is some weeks into its first summer.
    g_CurrentSlot = 30;
    ASSERT_TRUE(LoadSlotFile(2));
    EXPECT_EQ(GameDate.Month, 6);
    EXPECT_EQ(g_SlotPreviews[30].SaveDate.Month, 6);
}

// The real-time fields hold the player's clock, as the game writes them: the
// saved games of the city were begun at one real moment, before each was
// saved, and neither moment is a date of the game.
TEST_F(GeneratedSlotsTest, SavedGamesCarryTheRealTimesTheyWereBegunAndSavedAt)
{
    const auto order = [](const HeaderLocalTime& t) {
        return std::make_tuple(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
    };
    const auto sameAsGameDate = [](const HeaderLocalTime& t, const HeaderGameDate& d) {
        return t.Year == d.Year && t.Month == d.Month && t.Day == d.Day;
    };
    ClearSlotPreview(30);
    ASSERT_TRUE(ReadSlotPreviewByNumber(30, 2));
    const HeaderLocalTime begun = g_SlotPreviews[30].RealStart;
    for (int slot : {30, 32, 33}) {
        SCOPED_TRACE(slot);
        ClearSlotPreview(slot);
        ASSERT_TRUE(ReadSlotPreviewByNumber(slot, 2));
        const SlotPreviewRecord& preview = g_SlotPreviews[slot];
        EXPECT_EQ(order(preview.RealStart), order(begun));
        EXPECT_LT(order(preview.RealStart), order(preview.RealSave));
        EXPECT_FALSE(sameAsGameDate(preview.RealStart, preview.StartDate));
        EXPECT_FALSE(sameAsGameDate(preview.RealSave, preview.SaveDate));
    }
}

} // namespace
