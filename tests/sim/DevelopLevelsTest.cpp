#include "sim/DevelopLevels.h"
#include "sim/DevelopOwnership.h"
#include "sim/DevelopShuffle.h"
#include "support/DevelopFixture.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The C run time's sequence from seed 1.
constexpr int kSeedOneDraws[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};

// The map pass position that visits cell (x, y).
int MapPassPositionOf(int x, int y)
{
    const auto* at = std::find(g_MapVisitOrder, g_MapVisitOrder + kMapVisitCount, y * 256 + x);
    return static_cast<int>(at - g_MapVisitOrder);
}

// The agent step whose upkeep visits (dx, dy) from the station.
int AgentStepOf(int dx, int dy)
{
    const int v = (dy + 32) * 65 + dx + 32;
    const auto* at = std::find(g_DevelopVisitOrder, g_DevelopVisitOrder + kDevelopVisitCount, v);
    return static_cast<int>(at - g_DevelopVisitOrder);
}

} // namespace

TEST(DevelopLevels, CrtSequenceFromSeedOne)
{
    PlatSrand(1);
    for (int d : kSeedOneDraws)
        EXPECT_EQ(PlatRand(), d);
}

TEST_F(DevelopWorldTest, RaiseStopsAtTheCeilingAndLowerAtZero)
{
    const struct {
        bool Raise;
        int From, N, To;
    } kCases[] = {
        {true, 4799, 5, 4804}, {true, 4804, 5, 4804}, {true, 4800, 1, 4800}, {true, 0, 2, 2},
        {false, 10, 5, 5},     {false, 5, 5, 0},      {false, 3, 5, 0},      {false, 0, 2, 0},
    };
    for (const auto& c : kCases) {
        SetLevel(7, 9, c.From);
        if (c.Raise)
            RaiseLevel(7, 9, c.N);
        else
            LowerLevel(7, 9, c.N);
        EXPECT_EQ(Level(7, 9), c.To) << (c.Raise ? "raise " : "lower ") << c.From << " by " << c.N;
    }
    // 4,799 raised by 5 twice: 4,804, then stuck.
    SetLevel(1, 1, 4799);
    RaiseLevel(1, 1, 5);
    RaiseLevel(1, 1, 5);
    EXPECT_EQ(Level(1, 1), 4804);
    // Off the map nothing happens (and nothing is read).
    RaiseLevel(-1, 0, 5);
    LowerLevel(0, 256, 5);
}

// InitCellLevel with rand() = 41 first.
TEST_F(DevelopWorldTest, InitialLevelByKind)
{
    const struct {
        int Kind, Index, Expected;
        bool Draws;
    } kCases[] = {
        {11, 0, 41 + 240, true},      // houses, weight 1
        {13, 1, 41 + 1440, true},     // condominium, weight 6
        {20, 3, 41 + 1920, true},     // super-high-rise, weight 8
        {26, 0, 41 + 1920, true},     // aquarium
        {25, 1, 41 + 1680, true},     // stadium, weight 7
        {37, 2, 41, true},            // a park index without a record: weight 0
        {39, 0, 41 + 1680, true},     // school
        {41, 4, 41 + 1920, true},     // industrial complex
        {41, 1, 777, false},          // other special structures keep their level
        {12, 0, 0, false},            // villas are not in the list
        {36, 0, 0, false},            // factories
        {kKindRoad, 0, 0, false},
        {kKindContinuation, 1, 0, false},
    };
    for (const auto& c : kCases) {
        SetLevel(30, 30, 777);
        PlatSrand(1);
        Dev().InitCellLevel(c.Kind, c.Index, 30, 30);
        EXPECT_EQ(Level(30, 30), c.Expected) << c.Kind << "/" << c.Index;
        EXPECT_EQ(PlatRand(), c.Draws ? kSeedOneDraws[1] : kSeedOneDraws[0]) << c.Kind << "/" << c.Index;
    }
    PlatSrand(1);
    Dev().InitCellLevel(11, 0, 256, 0);
    Dev().InitCellLevel(11, 0, 0, -1);
    EXPECT_EQ(PlatRand(), kSeedOneDraws[0]);
}

// Row by row: listed kinds draw their start and then 240 + rand() % 240,
// every other occupied cell (continuation cells too) the second draw only.
TEST_F(DevelopWorldTest, ResetLevelGridDrawsPerCell)
{
    Put(11, 0, 10, 10);          // draws 41, 18467
    Put(kKindRoad, 0, 20, 10);   // 6334
    Put(15, 0, 31, 11, 2, 2);    // (30, 10) 26500, (31, 10) 19169, (30, 11) 15724, (31, 11) 11478 and 29358
    SetLevel(50, 50, 99);        // an empty cell is cleared
    PlatSrand(1);
    Dev().ResetLevelGrid();
    EXPECT_EQ(Level(10, 10), 41 + 240 + 240 + 18467 % 240);
    EXPECT_EQ(Level(20, 10), 240 + 6334 % 240);
    EXPECT_EQ(Level(30, 10), 240 + 26500 % 240);
    EXPECT_EQ(Level(31, 10), 240 + 19169 % 240);
    EXPECT_EQ(Level(30, 11), 240 + 15724 % 240);
    EXPECT_EQ(Level(31, 11), 11478 % 240 + 960 + 240 + 29358 % 240);
    EXPECT_EQ(Level(50, 50), 0);
    EXPECT_EQ(PlatRand(), kSeedOneDraws[8]);
}

TEST_F(DevelopWorldTest, PlayerOwnershipNeedsAPropertyKindAndTheBit)
{
    const struct {
        int Kind, Index;
        bool Owned;
    } kCases[] = {
        {13, 0, true}, {17, 0, true}, {36, 0, true}, {38, 0, true}, {40, 0, true}, {42, 0, true},
        {11, 0, false}, // houses are no company property
        {12, 0, false}, {kKindRoad, 0, false}, {37, 0, false}, {39, 0, false}, {kKindTrack, 0, false},
    };
    for (const auto& c : kCases) {
        Put(c.Kind, c.Index, 61, 61, 2, 2);
        EXPECT_FALSE(IsPlayerOwned(kGround, 60, 60)) << c.Kind;
        Own(61, 61);
        EXPECT_EQ(IsPlayerOwned(kGround, 60, 60), c.Owned) << c.Kind; // followed to the owner's column
        EXPECT_EQ(IsPlayerOwnedKind(c.Kind, 61, 61), c.Owned) << c.Kind;
        g_CellFlagTable[StructColumnOffset(61, 61)] = 0;
        Own(60, 60); // the bit of a continuation column does not count
        EXPECT_FALSE(IsPlayerOwned(kGround, 60, 60)) << c.Kind;
        g_CellFlagTable[StructColumnOffset(60, 60)] = 0;
    }
    EXPECT_FALSE(IsPlayerOwned(kGround, 5, 5));
    EXPECT_FALSE(IsPlayerOwnedKind(13, -1, 0));
}

// A house at level 0 survives a draw when rand() % 20 < 9: with seed 1 the
// draws 41 and 18467 keep it, 6334 (14) takes it down.
TEST_F(DevelopWorldTest, HouseDecaysWithTheDraw)
{
    Put(11, 0, 70, 70);
    PlatSrand(1);
    Dev().DecayCell(kGround, 70, 70);
    Dev().DecayCell(kGround, 70, 70);
    EXPECT_EQ(Ground(70, 70).Kind, 11);
    EXPECT_EQ(Scene->ObjectSceneFlag & 1, 0);
    Dev().DecayCell(kGround, 70, 70);
    EXPECT_EQ(Ground(70, 70).Kind, kKindEmpty);
    EXPECT_EQ(Scene->ObjectSceneFlag & 1, 1);
    EXPECT_EQ(PlatRand(), kSeedOneDraws[3]);
}

TEST_F(DevelopWorldTest, DecayOnlyTakesListedKindsAtLevelZero)
{
    const struct {
        int Kind, Index, Level;
        bool Demolished; // with rand() = 41 first
    } kCases[] = {
        {17, 0, 0, true},    // weight 5: 41 % 60 >= 9
        {17, 0, 1, false},   // vitality left
        {11, 0, 0, false},   // 41 % 20 = 1
        {12, 0, 0, false},   // villas never decay
        {37, 2, 0, false},   // nor park 2
        {37, 0, 0, true},    // weight 7: 41 % 80
        {41, 1, 0, false},   // nor special structures but the complexes
        {41, 4, 0, true},
        {36, 0, 0, false},
        {kKindRoad, 0, 0, false},
    };
    for (const auto& c : kCases) {
        Put(c.Kind, c.Index, 90, 90);
        SetLevel(90, 90, c.Level);
        PlatSrand(1);
        Dev().DecayCell(kGround, 90, 90);
        EXPECT_EQ(Ground(90, 90).Kind == kKindEmpty, c.Demolished) << c.Kind << "/" << c.Index;
        Clear(90, 90);
    }
}

// A tower still under construction goes at once, without a draw; once built
// it takes its chance like any other.
TEST_F(DevelopWorldTest, UnfinishedTowerAtLevelZeroIsDemolishedAtOnce)
{
    Put(19, 0, 120, 120, 2, 2);
    PlatSrand(1);
    Dev().DecayCell(kGround, 120, 120);
    EXPECT_EQ(Ground(120, 120).Kind, kKindEmpty);
    EXPECT_EQ(Ground(119, 119).Kind, kKindEmpty);
    EXPECT_EQ(PlatRand(), kSeedOneDraws[0]);

    Put(19, 0, 120, 120, 2, 2);
    Construction->Stages[StructColumnOffset(120, 120)] = 255;
    ASSERT_EQ(IsBuildStageComplete(*Construction, 120, 120, kGround), 1);
    PlatSrand(12345); // 7584 % 80 = 64: demolished after a draw
    Dev().DecayCell(kGround, 120, 120);
    EXPECT_EQ(Ground(120, 120).Kind, kKindEmpty);
    EXPECT_EQ(PlatRand(), 19164);
}

TEST_F(DevelopWorldTest, DemolishLeavesPlayerPropertyAndClearsTheLevel)
{
    Put(13, 0, 141, 141, 2, 2);
    Own(141, 141);
    SetLevel(141, 141, 0);
    EXPECT_EQ(Dev().Demolish(kGround, 141, 141), 1);
    EXPECT_EQ(Ground(141, 141).Kind, 13);
    EXPECT_EQ(Scene->ObjectSceneFlag & 1, 0);

    Put(15, 0, 151, 151, 2, 2);
    SetLevel(150, 150, 300);
    SetLevel(151, 151, 300);
    EXPECT_EQ(Dev().Demolish(kGround, 150, 150), 1); // from a continuation cell: the whole hotel goes
    EXPECT_EQ(Ground(151, 151).Kind, kKindEmpty);
    EXPECT_EQ(Ground(150, 151).Kind, kKindEmpty);
    EXPECT_EQ(Level(150, 150), 0);
    EXPECT_EQ(Level(151, 151), 300); // only the named cell's level is cleared
    EXPECT_EQ(Scene->ObjectSceneFlag & 1, 1);

    // The player's houses are no property: a house is demolished.
    Put(11, 0, 160, 160);
    Own(160, 160);
    Dev().Demolish(kGround, 160, 160);
    EXPECT_EQ(Ground(160, 160).Kind, kKindEmpty);
}

// Outside every station area: the level falls by 2, a shop lifts houses at
// four drawn cells (x draw, then y draw), then decay.
TEST_F(DevelopWorldTest, MapPassLowersShopsAndLiftsHouses)
{
    const int x = 100, y = 100;
    Put(17, 0, x, y); // low-rise
    SetLevel(x, y, 10);
    // Seed 1: offsets (1, 7), (4, 0), (9, 4), (8, 8).
    Put(11, 0, x + 1, y + 7);
    Put(11, 0, x + 4, y);
    Put(12, 0, x + 9, y + 4); // a villa is no house
    Put(11, 0, x + 2, y + 2); // not drawn
    for (const auto& c : {std::pair{x + 1, y + 7}, std::pair{x + 4, y}, std::pair{x + 9, y + 4},
                          std::pair{x + 2, y + 2}})
        SetLevel(c.first, c.second, 100);
    Dev().MapPassPosition = MapPassPositionOf(x, y);
    const int next = Dev().MapPassPosition + 1;
    PlatSrand(1);
    Dev().MapPassStep();
    EXPECT_EQ(Level(x, y), 8);
    EXPECT_EQ(Level(x + 1, y + 7), 102);
    EXPECT_EQ(Level(x + 4, y), 102);
    EXPECT_EQ(Level(x + 9, y + 4), 100);
    EXPECT_EQ(Level(x + 2, y + 2), 100);
    EXPECT_EQ(Ground(x, y).Kind, 17); // level 8: no decay draw
    EXPECT_EQ(PlatRand(), kSeedOneDraws[8]);
    EXPECT_EQ(Dev().MapPassPosition, next % kMapVisitCount);
}

TEST_F(DevelopWorldTest, MapPassSkipsStationAreasAndPlayerProperty)
{
    const int x = 40, y = 200;
    Put(17, 0, x, y);
    SetLevel(x, y, 0);
    Dev().StationAreaGrid[CDevelopManager::GridIndex(x, y)] = 1;
    Dev().MapPassPosition = MapPassPositionOf(x, y);
    PlatSrand(1);
    Dev().MapPassStep();
    EXPECT_EQ(Ground(x, y).Kind, 17);
    EXPECT_EQ(PlatRand(), kSeedOneDraws[0]);

    Dev().StationAreaGrid[CDevelopManager::GridIndex(x, y)] = 0;
    Own(x, y);
    Dev().MapPassPosition = MapPassPositionOf(x, y);
    PlatSrand(1);
    Dev().MapPassStep();
    EXPECT_EQ(Ground(x, y).Kind, 17);
    EXPECT_EQ(PlatRand(), kSeedOneDraws[0]);

    g_CellFlagTable[StructColumnOffset(x, y)] = 0;
    Dev().MapPassPosition = MapPassPositionOf(x, y);
    PlatSrand(1);
    Dev().MapPassStep();
    EXPECT_EQ(Ground(x, y).Kind, kKindEmpty); // 41 % 60 >= 9

    // The position wraps after the last cell.
    Dev().MapPassPosition = kMapVisitCount - 1;
    Dev().MapPassStep();
    EXPECT_EQ(Dev().MapPassPosition, 0);
}

// The upkeep of a hotel (grade 4, weight 4) three cells east and four south
// of the station: A = 0 + 28 / 2 = 14 without access.
TEST_F(DevelopWorldTest, UpkeepFollowsGradeEarningsAndTarget)
{
    const int sx = 100, sy = 100, x = 103, y = 104;
    CDevelopAgent& agent = Dev().Agents[0];
    agent.StationX = sx;
    agent.StationY = sy;
    agent.Step = AgentStepOf(3, 4);
    Dev().CurrentAgent = &agent;
    Put(15, 0, x, y);
    const struct {
        int Access, Variant, From, To;
    } kCases[] = {
        {0, 0, 1000, 1000 - 5 - 2 - 5}, // grade fails, no earnings, above target 305
        {0, 0, 100, 100 - 5 - 2},       // below the target
        {400, 0, 100, 100 + 5 - 2},     // A = 34 passes grade 4
        {400, 6, 100, 100 + 5 - 2},     // 34 - 6 - 23 = 5
        {400, 11, 100, 100 - 5 - 2},    // 34 - 11 - 23 = 0 fails
        {0, 0, 0, 0},
    };
    for (const auto& c : kCases) {
        Dev().AccessGrid[CDevelopManager::GridIndex(x, y)] = c.Access;
        SetVariant(x, y, c.Variant);
        SetLevel(x, y, c.From);
        Dev().UpkeepStep();
        EXPECT_EQ(Level(x, y), c.To) << "access " << c.Access << " variant " << c.Variant << " from " << c.From;
        EXPECT_EQ(Dev().TerrainVariant, c.Variant);
    }
    // The player's hotel, a house and an unfinished tower are left alone.
    Own(x, y);
    SetLevel(x, y, 1000);
    Dev().UpkeepStep();
    EXPECT_EQ(Level(x, y), 1000);
    g_CellFlagTable[StructColumnOffset(x, y)] = 0;
    for (int kind : {11, 19}) {
        Put(kind, 0, x, y);
        Dev().UpkeepStep();
        EXPECT_EQ(Level(x, y), 1000) << kind;
    }
    Construction->Stages[StructColumnOffset(x, y)] = 255;
    Dev().UpkeepStep();
    EXPECT_LT(Level(x, y), 1000);
}
