#include "DevelopBuildFixture.h"

#include "sim/DevelopCellTests.h"

TEST(DevelopCellTestsTest, CellTestsByKindAndIndex)
{
    struct Case {
        int Kind;
        int Index;
        int House, Tall, Park, Store, Restaurant, Junction, Road, School, Shrine, Hall, Golf, Tennis, Building,
            MidRiseThree;
    };
    const Case cases[] = {
        // kind, index: house tall park store rest junction road school shrine hall golf tennis building mid3
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},    {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {6, 51, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   {6, 52, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
        {6, 54, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},   {6, 55, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {9, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},    {9, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
        {9, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0},    {9, 3, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0},
        {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   {11, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
        {17, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},   {18, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
        {18, 3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},   {19, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
        {20, 5, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},   {21, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
        {22, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0},   {24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
        {24, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0},   {29, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0},
        {31, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0},   {33, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0},
        {37, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},   {39, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0},
        {41, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},   {41, 4, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
        {42, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   {43, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        StructCell cell = kEmptyStructCell;
        cell.Kind = static_cast<uint8_t>(c.Kind);
        cell.Index = static_cast<uint8_t>(c.Index);
        SCOPED_TRACE(::testing::Message() << "kind " << c.Kind << " index " << c.Index);
        EXPECT_EQ(IsHouseCell(cell), c.House);
        EXPECT_EQ(TallBuildingScore(cell), c.Tall);
        EXPECT_EQ(IsParkCell(cell), c.Park);
        EXPECT_EQ(IsConvenienceStoreCell(cell), c.Store);
        EXPECT_EQ(IsFamilyRestaurantCell(cell), c.Restaurant);
        EXPECT_EQ(IsRoadJunctionCell(cell), c.Junction);
        EXPECT_EQ(IsRoadOrCrossingCell(cell), c.Road);
        EXPECT_EQ(IsSchoolCell(cell), c.School);
        EXPECT_EQ(IsShrineCell(cell), c.Shrine);
        EXPECT_EQ(IsExhibitionHallCell(cell), c.Hall);
        EXPECT_EQ(IsGolfCourseCell(cell), c.Golf);
        EXPECT_EQ(IsTennisCourtCell(cell), c.Tennis);
        EXPECT_EQ(IsBuildingCell(cell), c.Building);
        EXPECT_EQ(IsMidRiseThreeCell(cell), c.MidRiseThree);
    }
}

using DevelopStampScanTest = DevelopBuildTest;

TEST_F(DevelopStampScanTest, CountInStampReadsTheCrossAndOwnerCellsOnly)
{
    // Stamp 0 is the five-cell cross: the corners do not count.
    Put(18, 0, 51, 50);
    Put(17, 0, 50, 49);
    Put(19, 0, 49, 49); // a corner
    EXPECT_EQ(CountInStamp(0, 50, 50, TallBuildingScore), 2);
    Put(20, 0, 50, 50); // the centre counts, double
    EXPECT_EQ(CountInStamp(0, 50, 50, TallBuildingScore), 4);

    // A 2 x 2 mid-rise whose owner lies outside the cross adds nothing
    // through its continuation cells inside it.
    Put(18, 0, 80, 81, 2, 2, 0); // cells (79..80, 80..81); owner (80, 81)
    EXPECT_EQ(CountInStamp(0, 79, 80, TallBuildingScore), 0);
    EXPECT_EQ(CountInStamp(0, 80, 80, TallBuildingScore), 1);

    // Radius 2 around a corner of the map: only the cells on the map.
    Put(11, 0, 0, 0);
    Put(11, 0, 1, 1);
    Put(11, 0, 2, 0);
    EXPECT_EQ(CountInStamp(1, 0, 0, IsHouseCell), 3);
    EXPECT_EQ(CountInStamp(1, 255, 255, IsHouseCell), 0);
    // Stamp numbers outside the table count nothing.
    EXPECT_EQ(CountInStamp(-1, 0, 0, IsHouseCell), 0);
    EXPECT_EQ(CountInStamp(17, 0, 0, IsHouseCell), 0);
}

TEST_F(DevelopStampScanTest, FindBestInStampTakesTheLargestByteAndTheLastOfEquals)
{
    int x = -1;
    int y = -1;
    EXPECT_FALSE(FindBestInStamp(2, 60, 60, 13, -1, &x, &y));

    // Two condominiums at distance 2 (equal bytes) and one at distance 3.
    Put(13, 2, 63, 60);
    Put(13, 1, 58, 60);
    Put(13, 0, 62, 60);
    ASSERT_TRUE(FindBestInStamp(2, 60, 60, 13, -1, &x, &y));
    EXPECT_EQ(x, 62); // last in row order of the two at distance 2
    EXPECT_EQ(y, 60);
    // An index filter skips the others.
    ASSERT_TRUE(FindBestInStamp(2, 60, 60, 13, 2, &x, &y));
    EXPECT_EQ(x, 63);
    EXPECT_FALSE(FindBestInStamp(2, 60, 60, 13, 3, &x, &y));
    // Rows top to bottom: of equal bytes the lower row wins.
    Put(13, 0, 60, 62);
    ASSERT_TRUE(FindBestInStamp(2, 60, 60, 13, 0, &x, &y));
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 62);
    // The nearest wins over the later row.
    Put(13, 0, 60, 59);
    ASSERT_TRUE(FindBestInStamp(2, 60, 60, 13, 0, &x, &y));
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 59);
    // The stamp's empty corners are not part of it.
    Put(29, 0, 104, 104);
    EXPECT_FALSE(FindBestInStamp(2, 100, 100, 29, 0, &x, &y));
}
