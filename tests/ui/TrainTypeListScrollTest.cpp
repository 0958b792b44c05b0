#include "ui/TrainTypeListScroll.h"

#include "trains/TrainCatalogue.h"
#include "trains/TrainCatalogueFixture.h"
#include "trains/TrainTypeList.h"
#include "ui/GameUi.h"

#include <gtest/gtest.h>

class TrainTypeListScrollTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_List = g_TrainTypeList;
        m_Rows = g_TypeListRows;
        // Types 0..39 are known, 40 is not offered.
        for (int id = 0; id <= 40; ++id) {
            TrainFileRecordBytes file;
            file.Word(TrainFileOffset::Enabled, id == 40 ? 0 : 1);
            const auto block = TrainRecordBlock({file});
            ASSERT_EQ(m_Catalogue->ParseTrainRecords(block.data(), id, 1), 1);
        }
    }
    void TearDown() override
    {
        g_TrainTypeList = m_List;
        g_TypeListRows = m_Rows;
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
