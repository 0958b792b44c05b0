#include "ui/TrainTypeListScroll.h"

#include "trains/TrainCatalogue.h"
#include "trains/TrainCatalogueFixture.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "trains/TrainTypeList.h"
#include "core/WorldPointers.h"
#include "ui/GameUi.h"

#include <memory>

#include <gtest/gtest.h>

class TrainTypeListScrollTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_List = g_TrainTypeList;
        m_Rows = g_TypeListRows;
        m_Table = g_pTrainOperation;
        m_Selected = g_SelectedTrain;
        // Types 0..39 are known, 40 is not offered. Type k needs 1 + k % 3
        // cars at least.
        for (int id = 0; id <= 40; ++id) {
            TrainFileRecordBytes file;
            file.Word(TrainFileOffset::Enabled, id == 40 ? 0 : 1);
            file.Word(TrainFileOffset::MinCars, 1 + id % 3).Word(TrainFileOffset::DefaultCars, 3);
            const auto block = TrainRecordBlock({file});
            ASSERT_EQ(m_Catalogue->ParseTrainRecords(block.data(), id, 1), 1);
        }
    }
    void TearDown() override
    {
        g_TrainTypeList = m_List;
        g_TypeListRows = m_Rows;
        g_pTrainOperation = m_Table;
        g_SelectedTrain = m_Selected;
    }
    // Train `train` of type `typeId` in a table of its own, selected.
    void SelectTrainOfType(int train, int32_t typeId)
    {
        m_Trains = std::make_unique<CTrainOperation>();
        g_pTrainOperation = m_Trains.get();
        m_Trains->slotType[train] = static_cast<uint8_t>(typeId);
        m_Trains->typeId[train] = static_cast<uint16_t>(typeId);
        m_Trains->formation[train] = 2;
        g_SelectedTrain = train;
    }
    // A list of `count` types (ids 0..count-1) with `selected` chosen.
    static void MakeList(int count, int selected)
    {
        for (int i = 0; i < count; ++i)
            g_TrainTypeList.typeIds[i] = i;
        g_TrainTypeList.count = count;
        g_TrainTypeList.selectedTypeId = selected;
    }

    ::TrainCatalogueScope m_Catalogue;

private:
    TrainTypeListState m_List{};
    int m_Rows = 0;
    CTrainOperation* m_Table = nullptr;
    int m_Selected = 0;
    std::unique_ptr<CTrainOperation> m_Trains;
};

TEST_F(TrainTypeListScrollTest, TheChosenTypeStandsInTheMiddleAsFarAsTheEndsAllow)
{
    struct Case {
        int Count, Rows, Selected, Before, First;
    };
    const Case cases[] = {
        {30, 14, 0, 9, 0},
        {30, 14, 7, 9, 0},
        {30, 14, 10, 0, 3},
        {30, 14, 23, 0, 16},
        {30, 14, 29, 0, 16},
        {30, 15, 10, 0, 3},
        // A list shorter than the window starts at its top.
        {5, 14, 4, 3, 0},
        // A type the list does not hold counts as the first row.
        {10, 4, 35, 6, 0},
        // An unknown or not offered type leaves the list where it was.
        {30, 14, 100, 9, 9},
        {30, 14, 40, 9, 9},
        {30, 14, -1, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Count << " rows " << c.Rows << " type " << c.Selected);
        MakeList(c.Count, c.Selected);
        g_TypeListRows = c.Rows;
        g_TrainTypeList.firstRow = c.Before;
        CentreTypeListOnSelectedType();
        EXPECT_EQ(g_TrainTypeList.firstRow, c.First);
    }
}

TEST_F(TrainTypeListScrollTest, ADamagedCountIsKeptWithinTheList)
{
    MakeList(30, 3);
    g_TrainTypeList.count = 5000;
    g_TypeListRows = 14;
    CentreTypeListOnSelectedType();
    EXPECT_EQ(g_TrainTypeList.firstRow, 0);
    g_TrainTypeList.count = -3;
    g_TrainTypeList.firstRow = 7;
    CentreTypeListOnSelectedType();
    EXPECT_EQ(g_TrainTypeList.firstRow, 0);
}

TEST_F(TrainTypeListScrollTest, TheSelectedTrainsTypeIsChosenAndScrolledIntoViewOnlyWhenHidden)
{
    struct Case {
        int Count, Rows, TrainType, Before, First;
    };
    const Case cases[] = {
        // Already shown: the list stays.
        {30, 14, 12, 5, 5},
        {30, 14, 5, 5, 5},
        {30, 14, 18, 5, 5},
        // Just below or above the shown rows: centred.
        {30, 14, 19, 5, 12},
        {30, 14, 4, 5, 0},
        // Centred as far as the list's end allows.
        {30, 14, 28, 0, 16},
        // Shown, but the list starts past where it can fill the window.
        {30, 14, 25, 20, 16},
        // A list shorter than the window starts at its top.
        {5, 14, 4, 3, 0},
        // A known type the list does not hold counts as its first row.
        {10, 4, 35, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Count << " rows " << c.Rows << " type " << c.TrainType << " from "
                                        << c.Before);
        MakeList(c.Count, 0);
        g_TypeListRows = c.Rows;
        g_TrainTypeList.firstRow = c.Before;
        SelectTrainOfType(7, c.TrainType);
        ShowSelectedTrainTypeInList();
        EXPECT_EQ(g_TrainTypeList.selectedTypeId, c.TrainType);
        EXPECT_EQ(g_TrainTypeList.firstRow, c.First);
    }
}

TEST_F(TrainTypeListScrollTest, NoTrainOrAnUnofferedTypeLeavesTheListAlone)
{
    struct Case {
        const char* What;
        int Train;
        int32_t TrainType;
        bool FreeSlot;
    };
    const Case cases[] = {
        {"free slot", 3, 20, true},
        {"not offered", 3, 40, false},
        {"unknown type", 3, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        MakeList(30, 2);
        g_TypeListRows = 14;
        g_TrainTypeList.firstRow = 9;
        SelectTrainOfType(c.Train, c.TrainType);
        if (c.FreeSlot)
            g_pTrainOperation->slotType[c.Train] = 255;
        ShowSelectedTrainTypeInList();
        EXPECT_EQ(g_TrainTypeList.selectedTypeId, 2);
        EXPECT_EQ(g_TrainTypeList.firstRow, 9);
    }
    // A selected train index past the table, or no table at all.
    MakeList(30, 2);
    g_TrainTypeList.firstRow = 9;
    SelectTrainOfType(3, 20);
    g_SelectedTrain = 60;
    ShowSelectedTrainTypeInList();
    g_pTrainOperation = nullptr;
    g_SelectedTrain = 3;
    ShowSelectedTrainTypeInList();
    EXPECT_EQ(g_TrainTypeList.selectedTypeId, 2);
    EXPECT_EQ(g_TrainTypeList.firstRow, 9);
}

TEST_F(TrainTypeListScrollTest, TheSelectedTypesMinimumCars)
{
    const std::pair<int32_t, int> cases[] = {{0, 1}, {4, 2}, {8, 3}, {40, 2}, {100, -1}, {-1, -1}};
    for (const auto& [type, cars] : cases) {
        g_TrainTypeList.selectedTypeId = type;
        EXPECT_EQ(GetSelectedTypeMinCars(), cars) << "type " << type;
    }
    g_TrainTypeList.selectedTypeId = 100;
    EXPECT_TRUE(GetSelectedTypeName().empty());
}
