#include "PropertyFixture.h"

#include "sim/AreaStatsFactors.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

namespace {

GameDateRecord FactorDate(int month, int day, int hour)
{
    GameDateRecord d{};
    d.Year = 2008;
    d.Month = month;
    d.Day = day;
    d.Hour = hour;
    return d;
}

} // namespace

TEST(AreaCategoryFactorTest, SeasonsWeatherAndClimate)
{
    const struct {
        int Category;
        int Month, Day, Hour;
        int32_t Weather;
        int32_t Climate;
        int32_t Factor;
    } cases[] = {
        {11, 1, 1, 10, kWeatherCloudy, 0, 37},    // 99 x 10 / 50 = 19, x 1.8, x 1.1
        {11, 1, 2, 10, kWeatherCloudy, 0, 20},    // only x 1.1 after New Year's Day
        {9, 1, 5, 12, kWeatherCloudy, 0, 107},    // 70 x 70 / 50 = 98, x 1.1 in early January
        {10, 12, 24, 18, kWeatherCloudy, 0, 255}, // 99, x 1.8 on Christmas Eve, x 1.2, x 1.2
        {10, 12, 24, 17, kWeatherCloudy, 0, 55},  // before 18:00: 39, x 1.2, x 1.2
        {11, 12, 31, 18, kWeatherCloudy, 0, 100}, // 99 x 20 / 50 = 39, x 1.8, x 1.2, x 1.2
        {9, 12, 15, 12, kWeatherCloudy, 0, 151},  // 90 x 70 / 50 = 126, x 1.2 before the 20th
        {9, 5, 3, 12, kWeatherCloudy, 0, 127},    // holiday week: 98 x 1.3
        {9, 4, 29, 12, kWeatherCloudy, 0, 127},
        {9, 8, 19, 12, kWeatherCloudy, 0, 109},   // August: 60 x 70 / 50 = 84, x 1.3
        {9, 8, 20, 12, kWeatherCloudy, 0, 84},
        {9, 6, 3, 12, kWeatherClear, 0, 107},
        {9, 6, 3, 12, kWeatherRain, 0, 88},
        {9, 6, 3, 12, kWeatherSnow, 0, 68},
        {9, 6, 3, 12, kWeatherCloudy, 100, 117},
        {9, 6, 3, 12, kWeatherCloudy, -100, 78},
        {0, 1, 1, 12, kWeatherClear, 100, 0},     // ports draw nothing
        {21, 6, 3, 12, kWeatherCloudy, 0, 0},     // no such category
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalcAreaCategoryFactor(c.Category, FactorDate(c.Month, c.Day, c.Hour), c.Weather, c.Climate),
                  c.Factor)
            << c.Category << " " << c.Month << "/" << c.Day << " " << c.Hour;
}

TEST_F(PropertyWorldTest, CensusCountsTheFixtureGrid)
{
    // Three condominiums in block (0, 0), a house in block (1, 0), two road
    // cells, a park, and a structure on another level that is not counted.
    PlaceOwner(2, 5, 5, 13, 0, 0);
    PlaceOwner(2, 6, 5, 13, 0, 0);
    PlaceOwner(2, 7, 5, 13, 0, 0);
    PlaceOwner(2, 20, 3, 11, 0, 0);
    PlaceOwner(2, 30, 30, kKindRoad, 0, 0);
    PlaceOwner(2, 31, 30, kKindRoad, 0, 0);
    PlaceOwner(2, 100, 100, 37, 0, 0);
    PlaceOwner(5, 8, 5, 13, 0, 0);
    UpdateAllColumns();
    ForceRecomputeAreaStats();

    EXPECT_EQ(g_AreaStats.Targets[0], 3 * 117);
    EXPECT_EQ(g_AreaStats.CategoryAmounts[0][14], 3 * 117);
    EXPECT_EQ(g_AreaStats.Tallies[0][5], 45);
    EXPECT_EQ(g_AreaStats.Tallies[0][6], 795);
    EXPECT_EQ(g_AreaStats.Targets[16], 8);
    EXPECT_EQ(GetAreaBlockTally(16, 6), 8);
    EXPECT_EQ(GetAreaBlockTally(256, 0), 0);
    EXPECT_EQ(GetAreaBlockTally(0, 7), 0);
    EXPECT_EQ(g_YearlyValue[0], 803);
    EXPECT_EQ(g_CityStats.RoadCells, 2);
    EXPECT_EQ(g_CityStats.ParksAndSchools, 1);
    EXPECT_EQ(g_CityStats.LandCount, 256 * 256);
    EXPECT_EQ(g_CityStats.CityClass, 0);
    EXPECT_EQ(g_CityStats.DominantCharacter, 0); // the largest tally sum is below 1,000
    EXPECT_EQ(g_CityStats.CharacterShares[5], 10'000);
    EXPECT_EQ(g_CityStats.CharacterShares[0], 0);

    // A fourth condominium passes 1,000 residents: city class 1.
    PlaceOwner(2, 9, 5, 13, 0, 0);
    UpdateAllColumns();
    ForceRecomputeAreaStats();
    EXPECT_EQ(g_YearlyValue[0], 1'068);
    EXPECT_EQ(g_CityStats.CityClass, 1);
}

TEST_F(PropertyWorldTest, EmptyMapPublishesNoCharacter)
{
    ForceRecomputeAreaStats();
    EXPECT_EQ(g_CityStats.DominantCharacter, 0);
    for (int32_t share : g_CityStats.CharacterShares)
        EXPECT_EQ(share, 0);
    EXPECT_EQ(g_YearlyValue[0], 0);
}

TEST_F(PropertyWorldTest, OneBlockPerCallPublishesAfterTheLastBlock)
{
    PlaceOwner(2, 250, 250, 13, 0, 0);
    UpdateAllColumns();
    for (int i = 0; i < 255; ++i)
        RecomputeAreaStats();
    EXPECT_EQ(g_AreaStats.Targets[255], 0);
    RecomputeAreaStats();
    EXPECT_EQ(g_AreaStats.Targets[255], 117);
}

TEST_F(PropertyWorldTest, BlockWeightsAtTheMapCorner)
{
    // Only block (0, 0) counts at (0, 0): centre (8, 8), distance 11,
    // weight 5/16.
    for (int b = 0; b < kAreaBlockCount; ++b)
        g_AreaStats.Targets[b] = 1'600;
    EXPECT_EQ(SumAreaValueNear(0, 0), 500);
    // At a block centre the own block counts whole and its four edge
    // neighbours (distance 16) not at all.
    EXPECT_EQ(SumAreaValueNear(40, 40), 1'600);
    // (0, 1): distance 10, weight 6/16.
    EXPECT_EQ(SumAreaValueNear(0, 1), 600);
}

TEST_F(PropertyWorldTest, TakeModeNeverDrainsAPoolBelowZeroNorReturnsMoreThanTheLimit)
{
    // 15 June 12:00: category 14 draws 14 %, category 7 (hour 12: 30,
    // month 70) 42 %.
    const int block = 2 * 16 + 2; // centre (40, 40)
    const struct {
        int32_t Amount14;
        int32_t Amount7;
        int32_t Pool;
        int Limit;
        int32_t Result;
        int32_t PoolAfter;
    } cases[] = {
        {10'000, 0, 50, 30, 30, 20},   // the limit holds
        {10'000, 0, 10, 30, 10, 0},    // the pool runs dry
        {10'000, 10'000, 50, 30, 30, 0}, // both take, the total is cut back
        {0, 0, 50, 30, 0, 50},
    };
    for (const auto& c : cases) {
        g_AreaStats.CategoryAmounts[block][14] = c.Amount14;
        g_AreaStats.CategoryAmounts[block][7] = c.Amount7;
        g_AreaStats.Pools[block] = c.Pool;
        EXPECT_EQ(CollectAreaAmount(40, 40, 1, c.Limit), c.Result) << c.Amount7 << " " << c.Pool;
        EXPECT_EQ(g_AreaStats.Pools[block], c.PoolAfter) << c.Amount7 << " " << c.Pool;
    }
    // Reading leaves the pool alone and ignores the limit.
    g_AreaStats.CategoryAmounts[block][14] = 10'000;
    g_AreaStats.Pools[block] = 5;
    EXPECT_EQ(CollectAreaAmount(40, 40, 0, 0), 1'400);
    EXPECT_EQ(g_AreaStats.Pools[block], 5);
}

TEST_F(PropertyWorldTest, PoolsMoveAnEighthTowardsTheTarget)
{
    g_AreaStats.Targets[3] = 800;
    g_AreaStats.Pools[3] = 0;
    g_AreaStats.Targets[4] = 0;
    g_AreaStats.Pools[4] = 81;
    SmoothAreaPools();
    EXPECT_EQ(g_AreaStats.Pools[3], 100);
    EXPECT_EQ(g_AreaStats.Pools[4], 70);
}

TEST_F(PropertyWorldTest, PortListKeepsFourPortsAndDropsVanishedOnes)
{
    for (int i = 0; i < 5; ++i)
        PlaceOwner(2, 20 + 10 * i, 50, kKindPort, 0, 0);
    UpdateAllColumns();
    ForceRecomputeAreaStats();
    EXPECT_EQ(g_CityStats.PortCount, 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g_PortList.X[i], 20 + 10 * i);
    Grid->Cell(2, 30, 50) = kEmptyStructCell;
    UpdateAllColumns();
    ValidatePorts();
    EXPECT_EQ(g_PortList.X[1], -1);
    EXPECT_EQ(g_PortList.Y[1], -1);
    RegisterPort(60, 50, 0);
    EXPECT_EQ(g_PortList.X[1], 60);
    RegisterPort(60, 50, 0); // already listed
    EXPECT_EQ(g_PortList.X[2], 40);
}

TEST_F(PropertyWorldTest, LandPricesFollowTheAreaAndTheClimate)
{
    g_AreaStats.Targets[0] = 1'600; // 500 at (0, 0)
    const struct {
        int32_t Climate;
        uint32_t Price;
    } cases[] = {{-100, 600}, {0, 850}, {100, 1'100}};
    for (const auto& c : cases) {
        g_BusinessClimate.Index = c.Climate;
        RebuildLandPriceTable();
        EXPECT_EQ(GetLandPrice(0, 0), c.Price) << c.Climate;
        EXPECT_EQ(GetLandPrice(255, 255), 100u);
    }
    // One row per call, x first: row y = 0 is renewed, (0, 1) keeps its
    // price (600 near, climate 100).
    g_AreaStats.Targets[0] = 0;
    UpdateLandPriceRow();
    EXPECT_EQ(GetLandPrice(0, 0), 100u);
    EXPECT_EQ(GetLandPrice(1, 0), 100u);
    EXPECT_EQ(GetLandPrice(0, 1), 1'300u);
    UpdateLandPriceRow();
    EXPECT_EQ(GetLandPrice(0, 1), 100u);
    EXPECT_EQ(GetLandPrice(-1, 0), 0u);
}
