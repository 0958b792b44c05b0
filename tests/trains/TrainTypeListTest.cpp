/*
 * Exercises which train types are offered to the player, in what order they are listed and which
 * one is selected. The tests work on program-wide state: the status tables, the type list, the
 * reverse option and the map construction hook, which the fixture resets or puts back. The usual
 * path is to parse types into a catalogue, call RefreshTrainTypeStatus to bring the current
 * statuses up from the base ones, then call BuildTrainTypeList with a sort mode and read the list.
 * A status changed by hand must be set after the refresh and before the build.
 */
#include "trains/TrainTypeList.h"

#include "TrainCatalogueFixture.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace off = TrainFileOffset;

// Filled by position, so the order of the fields matters. The last value may be left out, which
// gives an enabled type.
struct ListType {
    int32_t Id;
    int32_t Class, Company, Order, TopSpeed;
    int32_t Enabled = 1;
};

class TrainTypeListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTrainTypeStatus();
        m_Option = g_OptionTable[kOptionReverseTrainList].flag;
        g_OptionTable[kOptionReverseTrainList].flag = 0;
        m_ConstructionHook = g_GameHooks.IsMapConstructionMode;
        // With no hook set the game counts as not being in map construction, which is the starting
        // point the tests need.
        g_GameHooks.IsMapConstructionMode = nullptr;
    }
    void TearDown() override
    {
        ResetTrainTypeStatus();
        g_OptionTable[kOptionReverseTrainList].flag = m_Option;
        g_GameHooks.IsMapConstructionMode = m_ConstructionHook;
    }
    // Parses each type as a block of its own with its id as the first id, so a test can leave gaps
    // between ids. The types are loaded in the order given, which decides ties in the sort.
    void AddTypes(const std::vector<ListType>& types)
    {
        for (const auto& t : types) {
            TrainFileRecordBytes file;
            file.Word(off::Class, t.Class).Word(off::Company, t.Company).Word(off::Order, t.Order);
            file.Word(off::TopSpeed, t.TopSpeed).Word(off::Enabled, t.Enabled);
            const auto block = TrainRecordBlock({file});
            ASSERT_EQ(m_Catalogue->ParseTrainRecords(block.data(), t.Id, 1), 1);
        }
    }
    static std::vector<int32_t> Listed()
    {
        return std::vector<int32_t>(g_TrainTypeList.typeIds, g_TrainTypeList.typeIds + g_TrainTypeList.count);
    }

    TrainCatalogueScope m_Catalogue;
    int8_t m_Option = 0;
    int (*m_ConstructionHook)() = nullptr;
};

TEST_F(TrainTypeListTest, StartValuesOfTheStatusTables)
{
    for (int id = 0; id < kTrainTypeSlots; ++id) {
        EXPECT_EQ(g_TrainTypeStatus.base[id], (id >= 173 && id <= 178) ? -1 : 2) << id;
        EXPECT_EQ(g_TrainTypeStatus.current[id], -1) << id;
    }
    // The list starts with a full count although nothing has been built, so the count means
    // something only after a build or a refresh.
    EXPECT_EQ(g_TrainTypeList.count, kTrainTypeSlots);
    EXPECT_EQ(GetTrainTypeStatus(0), -1);
    EXPECT_EQ(GetTrainTypeStatus(206), -1);
    EXPECT_EQ(GetTrainTypeStatus(-1), -1);
}

TEST_F(TrainTypeListTest, NothingIsListedBeforeTheRefreshAndEverythingOfferedAfter)
{
    AddTypes({{0, 0, 0, 0, 100}, {172, 0, 0, 1, 100}, {173, 0, 0, 2, 100}, {178, 0, 0, 3, 100},
              {179, 0, 0, 4, 100}, {205, 0, 0, 5, 100}, {206, 0, 0, 6, 100}, {300, 0, 0, 7, 100},
              {5, 0, 0, 8, 100, 0}});
    // A selection made beforehand shows that building an empty list clears both the position and
    // the type to -1.
    g_TrainTypeList.selectedTypeId = 0;
    BuildTrainTypeList(3);
    EXPECT_EQ(g_TrainTypeList.count, 0);
    EXPECT_EQ(g_TrainTypeList.selectedPosition, -1);
    EXPECT_EQ(g_TrainTypeList.selectedTypeId, -1);

    // The refresh also rebuilds the list, which is why it can be read here without another build.
    RefreshTrainTypeStatus();
    EXPECT_EQ(Listed(), (std::vector<int32_t>{0, 172, 179, 205})); // 173..178 not offered, 206 on never, 5 disabled
    EXPECT_EQ(GetTrainTypeStatus(0), 2);
    EXPECT_EQ(GetTrainTypeStatus(175), -1);
    EXPECT_EQ(g_TrainTypeList.selectedPosition, 3); // -1 is not listed: the last type
    EXPECT_EQ(g_TrainTypeList.selectedTypeId, 205);
}

TEST_F(TrainTypeListTest, RefreshKeepsOtherStatusesAndAllowAllRaisesOnes)
{
    g_TrainTypeStatus.base[7] = 1;
    g_TrainTypeStatus.current[7] = 1;
    // A base status of 0 against a current status of 1: the refresh must not copy the base
    // blindly, or type 8 would drop to 0.
    g_TrainTypeStatus.base[8] = 0;
    g_TrainTypeStatus.current[8] = 1;
    RefreshTrainTypeStatus();
    EXPECT_EQ(g_TrainTypeStatus.current[7], 1);
    EXPECT_EQ(g_TrainTypeStatus.current[8], 1);
    EXPECT_EQ(GetTrainTypeStatus(7), 1);
    g_AllowAllPurchases = 1;
    EXPECT_EQ(GetTrainTypeStatus(7), 2);
    EXPECT_EQ(GetTrainTypeStatus(175), -1);
}

TEST_F(TrainTypeListTest, StatusOneIsListedOutsideMapConstructionOnly)
{
    AddTypes({{1, 0, 0, 0, 100}, {2, 0, 0, 1, 100}});
    RefreshTrainTypeStatus();
    // Has to follow the refresh, which raises the current status to 2 again where the base status
    // is 2.
    g_TrainTypeStatus.current[2] = 1;
    const struct {
        const char* Name;
        bool Construction;
        int32_t AllowAll;
        std::vector<int32_t> Listed;
    } cases[] = {
        {"game", false, 0, {1, 2}},
        {"construction", true, 0, {1}},
        {"construction, all allowed", true, 1, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The plus sign turns the lambda into a plain function pointer; without it the two
        // branches of the conditional would have no common type.
        g_GameHooks.IsMapConstructionMode = c.Construction ? +[]() { return 1; } : nullptr;
        g_AllowAllPurchases = c.AllowAll;
        BuildTrainTypeList(3);
        EXPECT_EQ(Listed(), c.Listed);
    }
}

TEST_F(TrainTypeListTest, SortModesOrderByTheirKeysInTurn)
{
    // id, class, company, order, top speed
    AddTypes({{0, 2, 1, 5, 130}, {1, 0, 3, 1, 100}, {2, 2, 1, 2, 130}, {3, 0, 1, 9, 250}, {4, 1, 0, 0, 130},
              {5, 0, 1, 9, 90}});
    RefreshTrainTypeStatus();
    // In mode 1 types 4, 2 and 0 share 130 km/h. Company 0 puts 4 first, then order 2 puts type 2
    // ahead of type 0 with order 5. Reversing turns the finished list round.
    const struct {
        int Mode;
        bool Reverse;
        std::vector<int32_t> Listed;
    } cases[] = {
        {0, false, {3, 5, 1, 4, 2, 0}}, // class, company, order (3 and 5 tie: load order)
        {1, false, {5, 1, 4, 2, 0, 3}}, // top speed, company, order
        {2, false, {4, 2, 0, 3, 5, 1}}, // company, order
        {3, false, {0, 1, 2, 3, 4, 5}},
        {3, true, {5, 4, 3, 2, 1, 0}},
        {1, true, {3, 0, 2, 4, 1, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << (c.Reverse ? " reversed" : ""));
        g_OptionTable[kOptionReverseTrainList].flag = c.Reverse ? 1 : 0;
        BuildTrainTypeList(c.Mode);
        EXPECT_EQ(Listed(), c.Listed);
        EXPECT_EQ(g_TrainTypeList.sortMode, c.Mode);
    }
}

TEST_F(TrainTypeListTest, SelectionFollowsItsTypeOrFallsToTheLastEntry)
{
    AddTypes({{0, 0, 0, 0, 100}, {1, 0, 0, 1, 100}, {2, 0, 0, 2, 100}});
    RefreshTrainTypeStatus();
    g_TrainTypeList.selectedTypeId = 1;
    BuildTrainTypeList(3);
    EXPECT_EQ(g_TrainTypeList.selectedPosition, 1);
    g_OptionTable[kOptionReverseTrainList].flag = 1;
    BuildTrainTypeList(3);
    // Type 1 is the middle one of three, so it keeps position 1 when the list is reversed.
    EXPECT_EQ(g_TrainTypeList.selectedPosition, 1);
    EXPECT_EQ(g_TrainTypeList.selectedTypeId, 1);
    // The selected type drops out: the last listed type is selected.
    g_OptionTable[kOptionReverseTrainList].flag = 0;
    // Leaves types 0 and 2 listed, so position 1 stays the same number but now means type 2.
    g_TrainTypeStatus.current[1] = 0;
    BuildTrainTypeList(3);
    EXPECT_EQ(g_TrainTypeList.selectedPosition, 1);
    EXPECT_EQ(g_TrainTypeList.selectedTypeId, 2);
    m_Catalogue->SetChosenFormationLength(2, 4);
    EXPECT_EQ(GetSelectedTypeFormationLength(), 4);
    // A count out of range is clamped.
    g_TrainTypeList.count = 1000;
    g_TrainTypeList.selectedTypeId = 99;
    ClampTrainTypeSelection();
    EXPECT_EQ(g_TrainTypeList.selectedPosition, kTrainTypeSlots - 1);
}

TEST_F(TrainTypeListTest, ClassesAndSpeedRanks)
{
    AddTypes({{0, 0, 0, 0, 130}, {1, 6, 0, 0, 35}, {2, 7, 0, 0, 701}, {3, 8, 0, 0, 1000}, {4, 5, 0, 0, 36},
              {5, 9, 0, 0, 118}, {6, -1, 0, 0, 100}});
    // Passenger classes here are 0, 5 and 8. Different speeds can share a rank, as 118 and 130 do
    // with 6, and an id that is not in the catalogue gives class -1 and the slowest rank, 20.
    const struct {
        int32_t Id;
        int Class, Passenger, Rank;
    } cases[] = {
        {0, 0, 1, 6},  {1, 6, 0, 20}, {2, 7, 0, 1},   {3, 8, 1, 1},
        {4, 5, 1, 20}, {5, 9, 0, 6},  {6, -1, 0, 8}, {99, -1, 0, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        EXPECT_EQ(GetTrainTypeClass(c.Id), c.Class);
        EXPECT_EQ(IsPassengerTrainType(c.Id), c.Passenger);
        EXPECT_EQ(GetTrainSpeedRank(c.Id), c.Rank);
    }
    // A step that is not in the table ranks 20.
    FindTrainType(0)->speedStep = 120;
    EXPECT_EQ(GetTrainSpeedRank(0), 20);
}

} // namespace
