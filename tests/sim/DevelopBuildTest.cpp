#include "DevelopBuildFixture.h"

#include "sim/DevelopBuild.h"
#include "sim/DevelopCellTests.h"
#include "sim/DevelopScores.h"
#include "sim/DevelopTable.h"
#include "sim/StructPriceTable.h"
#include "world/StructCatalog.h"
#include "world/TerrainQueries.h"

#include <functional>

namespace {

// The first seed from 1 whose first draws satisfy `want`.
uint32_t FindDevelopSeed(const std::function<bool(const std::vector<int>&)>& want, int draws)
{
    for (uint32_t seed = 1; seed < 100000; ++seed) {
        PlatSrand(seed);
        std::vector<int> v;
        for (int i = 0; i < draws; ++i)
            v.push_back(PlatRand());
        if (want(v))
            return seed;
    }
    return 0;
}

} // namespace

TEST_F(DevelopBuildTest, KindAllowedByTheAreaShareAndTheModesMix)
{
    struct Case {
        int Mode;
        int Kind;
        int Index;
        float Share2;
        float Share3;
        float Share6;
        bool Allowed;
    };
    const Case cases[] = {
        {0, 4, 0, 0.9f, 0.9f, 0.9f, true},         // fields are always allowed
        {0, 11, 0, 0.0f, 0.0f, 0.125f, true},      // houses: category 6, 12.5 of 15
        {0, 11, 0, 0.0f, 0.0f, 0.25f, false},      // 25 of 15
        {6, 11, 0, 0.0f, 0.0f, 0.25f, true},       // mode 6 allows 35
        {0, 17, 0, 0.125f, 0.125f, 0.0f, true},    // low-rise: categories 2 and 3
        {0, 17, 0, 0.125f, 0.25f, 0.0f, false},    // category 3 over the mix
        {3, 17, 0, 0.125f, 0.25f, 0.0f, true},     // mode 3 allows 40 of category 3
        {3, 17, 0, 0.25f, 0.25f, 0.0f, false},     // but only 15 of category 2
        {1, 41, 4, 0.0f, 0.0f, 0.0f, true},        // industrial complexes: categories 1..3
    };
    for (const Case& c : cases) {
        Agent().Mode = c.Mode;
        for (float& s : Agent().Shares)
            s = 0.0f;
        Agent().Shares[2] = c.Share2;
        Agent().Shares[3] = c.Share3;
        Agent().Shares[6] = c.Share6;
        EXPECT_EQ(IsKindAllowed(*Manager, c.Kind, c.Index), c.Allowed) << "mode " << c.Mode << " kind " << c.Kind;
    }
}

TEST_F(DevelopBuildTest, CanReplaceCellWeightRules)
{
    // Levels marked relative are taken from the new type's target level at
    // the cell.
    struct Case {
        int Kind; // standing structure, 0 none
        int Index;
        int NewKind;
        int NewIndex;
        bool Relative;
        int Level;
        uint32_t Seed;
        int Result;
        int LevelAfter;
        int Draws;
    };
    const Case cases[] = {
        {0, 0, 11, 0, false, 300, 1, 1, 300, 0},   // empty
        {36, 0, 11, 0, false, 0, 1, 0, 0, 0},      // factories stay
        {5, 0, 11, 0, false, 0, 1, 0, 0, 0},       // station parts stay
        {41, 1, 11, 0, false, 0, 1, 0, 0, 0},      // special structures other than index 4 stay
        {9, 0, 11, 0, false, 0, 1, 0, 0, 0},       // weight 10
        {4, 0, 4, 1, false, 0, 1, 0, 0, 0},        // a field over a field
        {11, 3, 11, 3, false, 0, 1, 0, 0, 0},      // the same type
        {11, 0, 13, 0, false, 900, 1, 1, 900, 0},  // weight 5 over weight 1: at once
        {17, 0, 11, 0, false, 100, 1, 0, 100, 0},  // lighter: only with no vitality left
        {17, 0, 11, 0, false, 0, 1, 1, 0, 0},
        {21, 0, 21, 1, false, 100, 1, 0, 100, 0},  // equal weights too
        {21, 0, 21, 1, false, 0, 1, 1, 0, 0},
        // Weight 5 over weight 3: a coin; seed 1 draws 41 and lowers the
        // level by 5, seed 12345 draws 7584 (84) and does not.
        {15, 2, 17, 0, true, 3, 1, 1, -2, 1},
        {15, 2, 17, 0, true, 3, 12345, 0, 3, 1},
        {15, 2, 17, 0, false, 0, 12345, 1, 0, 1},
        {15, 2, 17, 0, false, 3, 1, 1, 0, 1},
    };
    int x = 88;
    for (const Case& c : cases) {
        x += 2;
        const int y = 110;
        SCOPED_TRACE(::testing::Message() << "standing " << c.Kind << "/" << c.Index << " new " << c.NewKind << "/"
                                          << c.NewIndex << " level " << c.Level);
        if (c.Kind != 0)
            Put(c.Kind, c.Index, x, y);
        const int target = CalcTargetLevel(*Manager, c.NewKind, c.NewIndex, x, y, kStationX, kStationY);
        if (c.Relative) {
            ASSERT_GT(target, 5);
        }
        const int base = c.Relative ? target : 0;
        Manager->SetLevel(x, y, base + c.Level);
        PlatSrand(c.Seed);
        const int result = CanReplaceCell(*Manager, Ground(x, y), c.NewKind, c.NewIndex, x, y, kGround);
        EXPECT_EQ(DrawsTaken(c.Seed), c.Draws);
        EXPECT_EQ(result, c.Result);
        EXPECT_EQ(Manager->GetLevel(x, y), base + c.LevelAfter);
    }
}

TEST_F(DevelopBuildTest, CanReplaceCellKeepsThePlayersStructures)
{
    Put(15, 2, 60, 150, 2, 2, 0);
    g_CellFlagTable[150 * kStructMapSide + 60] = kCellOwnedFlag;
    // A continuation cell of the hotel answers for its owner.
    EXPECT_EQ(CanReplaceCell(*Manager, Ground(60, 150), 19, 0, 59, 149, kGround), 0);
    g_CellFlagTable[150 * kStructMapSide + 60] = 0;
    EXPECT_EQ(CanReplaceCell(*Manager, Ground(60, 150), 20, 0, 59, 149, kGround), 1);
}

TEST_F(DevelopBuildTest, ChooseDirectionNeedsTheRoadOnTheSideOfTheDirection)
{
    // Condominium (13, 0): 4 x 2 facing 0 and 2, 2 x 4 facing 1 and 3; the
    // road side is the direction itself.
    ASSERT_EQ(GetStructSizeX(13, 0, 0), 4);
    ASSERT_EQ(GetStructSizeY(13, 0, 0), 2);
    EXPECT_EQ(ChooseDirection(*Manager, 13, 0, 0, 60, 60, CanReplaceCell), -1);

    // A through road along y = 58 passes side 2 of the 4 x 2 footprint
    // ((57, 58) for the far corner (60, 60)).
    RoadLine(50, 58, 70, 58);
    EXPECT_EQ(ChooseDirection(*Manager, 13, 0, 0, 60, 60, CanReplaceCell), 2);
    EXPECT_EQ(ChooseDirection(*Manager, 13, 0, 3, 60, 60, CanReplaceCell), 2);

    // A through road along x = 91 serves side 1 ((91, 90)); a building in the
    // 2 x 4 footprint of direction 1 only makes that direction fail too.
    RoadLine(91, 80, 91, 100);
    EXPECT_EQ(ChooseDirection(*Manager, 13, 0, 0, 90, 90, CanReplaceCell), 1);
    Put(36, 0, 89, 87);
    EXPECT_EQ(ChooseDirection(*Manager, 13, 0, 0, 90, 90, CanReplaceCell), -1);

    // A road dead end is no through road.
    RoadLine(120, 121, 120, 121);
    EXPECT_EQ(ChooseDirection(*Manager, 13, 0, 0, 120, 120, CanReplaceCell), -1);

    // Off the map: nothing.
    EXPECT_EQ(ChooseDirection(*Manager, 11, 0, 0, -1, 5, CanReplaceCell), -1);
    EXPECT_EQ(ChooseDirection(*Manager, 11, 0, 0, 5, 256, CanReplaceCell), -1);
}

TEST_F(DevelopBuildTest, ChooseDirectionRoadAnywhereAndSingleCells)
{
    // Mid-rise (18, 2): road anywhere, no side: without a through road beside
    // the footprint no direction will do; with one the start direction.
    EXPECT_EQ(ChooseDirection(*Manager, 18, 2, 1, 60, 60, CanReplaceCell), -1);
    RoadLine(55, 61, 65, 61);
    EXPECT_EQ(ChooseDirection(*Manager, 18, 2, 1, 60, 60, CanReplaceCell), 1);
    EXPECT_EQ(ChooseDirection(*Manager, 18, 2, 3, 60, 60, CanReplaceCell), 3);

    // A house (1 x 1, no road rule) takes the start direction, and an uneven
    // cell or a standing factory refuses every direction.
    EXPECT_EQ(ChooseDirection(*Manager, 11, 0, 2, 30, 30, CanReplaceCell), 2);
    g_pMapData->Grid.Cells[30 * kStructMapSide + 30].Uneven = 1;
    EXPECT_EQ(ChooseDirection(*Manager, 11, 0, 2, 30, 30, CanReplaceCell), -1);
    Put(36, 0, 32, 30);
    EXPECT_EQ(ChooseDirection(*Manager, 11, 0, 2, 32, 30, CanReplaceCell), -1);

    // The footprint check of one direction: a building above the ground
    // level fails it.
    EXPECT_EQ(CheckFootprintAt(*Manager, 0, 13, 2, 40, 40, CanReplaceCell), 0);
    Structures.PlaceOwner(kGround + 1, 39, 39, 36, 0, 0);
    EXPECT_EQ(CheckFootprintAt(*Manager, 0, 13, 2, 40, 40, CanReplaceCell), -1);
    EXPECT_EQ(CheckFootprintAt(*Manager, 0, 13, 2, -1, 40, CanReplaceCell), -1);
}

TEST_F(DevelopBuildTest, HouseBuilderConditions)
{
    // Seed 1 draws 41 (index [..][41 % 14] = 5) and 18467 (start direction 3).
    const int cost = 10 * GetDevelopRecord(11, 5).Cost;
    ASSERT_EQ(cost, 120);
    struct Case {
        const char* What;
        int Budget;
        int A;
        int V;
        int Influence;
        float Share6;
        int Standing;     // kind at the candidate, 0 none
        int Houses;       // houses around the candidate (up to 8)
        int TallAround;   // low-rise buildings in the cross around it
        bool Built;
    };
    const Case cases[] = {
        {"plain", 1000, 60, 0, 0, 0.125f, 0, 0, 0, true},
        {"budget just enough", 120, 60, 0, 0, 0.125f, 0, 0, 0, true},
        {"budget short", 119, 60, 0, 0, 0.125f, 0, 0, 0, false},
        {"area has too many residents", 1000, 60, 0, 0, 0.25f, 0, 0, 0, false},
        {"grade 2 fails", 1000, 15, 0, 0, 0.125f, 0, 0, 0, false},
        {"grade 2 passes", 1000, 16, 0, 60, 0.125f, 0, 0, 0, true},
        {"busy spot, tree", 1000, 60, 0, 0, 0.125f, 1, 0, 0, false},
        {"busy spot, field", 1000, 60, 0, 0, 0.125f, 4, 0, 0, true},
        {"quiet spot, crowded", 1000, 30, 5, 0, 0.125f, 0, 6, 0, false},
        {"quiet spot, just room", 1000, 30, 5, 0, 0.125f, 0, 5, 0, true},
        {"quiet spot, influence 60", 1000, 30, 5, 60, 0.125f, 0, 6, 0, true},
        {"two tall neighbours", 1000, 60, 0, 0, 0.125f, 0, 0, 2, false},
        {"one tall neighbour", 1000, 60, 0, 0, 0.125f, 0, 0, 1, true},
        {"factory in the way", 1000, 60, 0, 0, 0.125f, 36, 0, 0, false},
    };
    const int around[8][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    int x = 10;
    for (const Case& c : cases) {
        x += 12;
        const int y = 60;
        SCOPED_TRACE(c.What);
        if (c.Standing)
            Put(c.Standing, 0, x, y);
        for (int i = 0; i < c.Houses; ++i)
            Put(11, 0, x + around[i][0], y + around[i][1]);
        for (int i = 0; i < c.TallAround; ++i)
            Put(17, 0, x + around[4 + i][0], y + around[4 + i][1]);
        Yards(x - 4, y + 4, 4);
        SetVariant(x, y, 0); // the grade test's own variant
        SetInfluence(x, y, c.Influence);
        Attempt(x, y, c.A, c.V, 50);
        Agent().Budget = c.Budget;
        Agent().Mode = 0;
        for (float& s : Agent().Shares)
            s = 0.0f;
        Agent().Shares[6] = c.Share6;
        PlatSrand(1);
        EXPECT_EQ(Manager->DevelopHouses(x, y, kGround), c.Built ? 1 : 0);
        if (c.Built) {
            EXPECT_EQ(Ground(x, y).Kind, 11);
            EXPECT_EQ(Ground(x, y).Index, 5);
            EXPECT_EQ(Ground(x, y).Direction, 3);
            EXPECT_EQ(Agent().Budget, c.Budget - cost);
        } else {
            EXPECT_EQ(Ground(x, y).Kind, c.Standing);
            EXPECT_EQ(Agent().Budget, c.Budget);
        }
    }

    // The grade test reads the cell's own variant: with v = 3 it asks
    // A^2 - 250 > 9.
    Agent().Budget = 1000;
    Yards(196, 64, 4);
    SetVariant(200, 60, 3);
    SetInfluence(200, 60, 60);
    Attempt(200, 60, 16, 0, 50);
    PlatSrand(1);
    EXPECT_EQ(Manager->DevelopHouses(200, 60, kGround), 0);
    Attempt(200, 60, 17, 0, 50);
    PlatSrand(1);
    EXPECT_EQ(Manager->DevelopHouses(200, 60, kGround), 1);
}

TEST_F(DevelopBuildTest, PlacementFetchesTheMaterialsOfTheType)
{
    const int need = FindStructPriceRecord(11, 0)->MaterialCount;
    // Off the ground level: nothing.
    EXPECT_EQ(Manager->PlaceDevelopedStructure(11, 0, 0, 50, 50, kGround + 1), 0);
    EXPECT_EQ(Ground(50, 50).Kind, 0);
    // No yard near: only a type without materials is placed.
    EXPECT_EQ(Manager->PlaceDevelopedStructure(11, 0, 0, 50, 50, kGround), need > 0 ? 0 : 1);
    // Yards near: the units go, and the scene is asked to redraw the map.
    Yards(150, 150, 2);
    Scene->ObjectSceneFlag = 0;
    EXPECT_EQ(Manager->PlaceDevelopedStructure(11, 0, 1, 153, 153, kGround), 1);
    EXPECT_EQ(Scene->ObjectSceneFlag & 1, 1);
    EXPECT_EQ(Ground(153, 153).Kind, 11);
    EXPECT_EQ(Ground(153, 153).Direction, 1);
    EXPECT_EQ(YardUnits(150, 150, 2), 24 - need);
    // The new structure starts at its weight's level: 240 x 1 + rand() % 240.
    EXPECT_GE(Manager->GetLevel(153, 153), 240);
    EXPECT_LT(Manager->GetLevel(153, 153), 480);
}

TEST_F(DevelopBuildTest, CondominiumExtendsTheNearestCondominium)
{
    // Nine houses within radius 2 of the candidate (150, 150).
    const int houses[9][2] = {{149, 148}, {150, 148}, {151, 148}, {149, 152}, {150, 152},
                              {151, 152}, {148, 149}, {148, 150}, {148, 151}};
    for (const auto& h : houses)
        Put(11, 0, h[0], h[1]);
    Yards(140, 160, 10);
    Attempt(150, 150, 60, 0, 100);
    Agent().Budget = 100000;

    // No condominium near and no road: nothing.
    PlatSrand(7);
    EXPECT_EQ(Manager->DevelopCondominiums(150, 150, kGround), 0);
    EXPECT_EQ(Agent().Budget, 100000);

    // A 2 x 2 condominium at (153..154, 149..150): one more beside it.
    Put(13, 2, 154, 150, 2, 2, 1);
    const std::vector<int> draws = Draws(7, 2);
    const int index = draws[0] % 3;
    const int places[4][2] = {{156, 150}, {154, 152}, {152, 150}, {154, 148}};
    const int* expected = places[draws[1] % 4];
    EXPECT_EQ(Manager->DevelopCondominiums(150, 150, kGround), 1);
    EXPECT_EQ(Ground(expected[0], expected[1]).Kind, 13);
    EXPECT_EQ(Ground(expected[0], expected[1]).Index, 2);
    EXPECT_EQ(Ground(expected[0], expected[1]).Direction, 1);
    EXPECT_EQ(Agent().Budget, 100000 - 10 * GetDevelopRecord(13, index).Cost);

    // Eight houses are not enough.
    Grid().Cell(kGround, 148, 151) = kEmptyStructCell;
    const int budget = Agent().Budget;
    PlatSrand(7);
    EXPECT_EQ(Manager->DevelopCondominiums(150, 150, kGround), 0);
    EXPECT_EQ(Agent().Budget, budget);
}

TEST_F(DevelopBuildTest, HighRiseIndexTruncatesTowardZero)
{
    // Seed 1: i0 = 41 % 4 = 1, then 18467 % 100 = 67. Seed 12345: i0 = 0, 64.
    struct Case {
        int Kind;
        uint32_t Seed;
        int Influence;
        int Index;
    };
    const Case cases[] = {
        {19, 1, 60, 1},      // (67 + 60 - 150) / 100 = -23 / 100 = 0, not -1
        {19, 1, 110, 1},     // 27 / 100 = 0
        {19, 1, 250, 2},     // 167 / 100 = 1
        {19, 1, 400, 3},     // 317 / 100 = 3, at most 2
        {19, 12345, 140, 0}, // 54 / 100
        {19, 12345, 200, 1}, // 114 / 100
        {20, 1, 250, 2},     // (67 + 250 - 200) / 100 = 1
        {20, 1, 160, 1},     // (67 + 160 - 200) / 100 = 0
    };
    int x = 20;
    for (const Case& c : cases) {
        x += 12;
        const int y = 80;
        SCOPED_TRACE(::testing::Message() << "kind " << c.Kind << " seed " << c.Seed << " I " << c.Influence);
        RoadLine(x - 6, y + 1, x + 3, y + 1);
        Yards(x - 6, y + 3, 8);
        Attempt(x, y, 60, 0, c.Influence);
        Agent().Budget = 1'000'000;
        const int base = Draws(c.Seed, 1)[0] % 4;
        EXPECT_EQ(c.Kind == 19 ? Manager->DevelopHighRise(x, y, kGround) : Manager->DevelopSuperHighRise(x, y, kGround),
                  1);
        EXPECT_EQ(Ground(x, y).Kind, c.Kind);
        EXPECT_EQ(Ground(x, y).Index, c.Index);
        // The cost is that of the drawn type, not of the one placed.
        EXPECT_EQ(Agent().Budget, 1'000'000 - 10 * GetDevelopRecord(c.Kind, base).Cost);
    }

    // The last tower is still being built: nothing replaces it, even with
    // no vitality left, until its construction is complete.
    SetLevel(x, 80, 0);
    EXPECT_EQ(CanReplaceCell(*Manager, Ground(x, 80), 20, 11, x, 80, kGround), 0);
    Construction->Stages[80 * kStructMapSide + x] = 255;
    EXPECT_EQ(CanReplaceCell(*Manager, Ground(x, 80), 20, 11, x, 80, kGround), 1);
}

TEST_F(DevelopBuildTest, CheckCellDrawsUntilAnEntryIsChosen)
{
    // Mode 0, tier 2 (I 40..49): fields 3, houses 3, parks 2, stores 2. With
    // no budget every builder fails after its own draws: fields none (I is
    // not below 6), houses two, parks none (I not above 80), stores one.
    const int x = 120;
    const int y = 120;
    const int v = GetTerrainVariant(x, y);
    SetInfluence(x, y, 45 - v + 8);
    Agent().Mode = 0;
    Agent().Budget = 0;
    struct Case {
        const char* What;
        std::function<bool(const std::vector<int>&)> Want;
        int Draws;
    };
    const Case cases[] = {
        {"fields", [](const std::vector<int>& d) { return d[0] % 10 < 3; }, 1},
        {"houses", [](const std::vector<int>& d) { return d[0] % 10 >= 3 && d[1] % 10 < 3; }, 4},
        {"parks", [](const std::vector<int>& d) { return d[0] % 10 >= 3 && d[1] % 10 >= 3 && d[2] % 10 < 2; }, 3},
        {"stores",
         [](const std::vector<int>& d) {
             return d[0] % 10 >= 3 && d[1] % 10 >= 3 && d[2] % 10 >= 2 && d[3] % 10 < 2;
         },
         5},
        {"none",
         [](const std::vector<int>& d) {
             return d[0] % 10 >= 3 && d[1] % 10 >= 3 && d[2] % 10 >= 2 && d[3] % 10 >= 2;
         },
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const uint32_t seed = FindDevelopSeed(c.Want, 4);
        ASSERT_NE(seed, 0u);
        Attempt(x, y, 60, 0, 0);
        PlatSrand(seed);
        Manager->CheckCell();
        EXPECT_EQ(Manager->LocalInfluence, 45);
        EXPECT_EQ(DrawsTaken(seed), c.Draws);
        EXPECT_EQ(Ground(x, y).Kind, 0);
    }
}

TEST_F(DevelopBuildTest, CheckCellRulesForWhatStandsThere)
{
    const int v = GetTerrainVariant(70, 70);
    Agent().Budget = 0;
    // A field in a built-up spot (I > 40) goes.
    Put(4, 0, 70, 70);
    SetInfluence(70, 70, 41 - v + 8);
    Attempt(70, 70, 60, 0, 0);
    Manager->CheckCell();
    EXPECT_EQ(Ground(70, 70).Kind, 0);
    // ... but stays at I = 40.
    Put(4, 0, 72, 70);
    SetInfluence(72, 70, 40 - GetTerrainVariant(72, 70) + 8);
    Attempt(72, 70, 60, 0, 0);
    Manager->CheckCell();
    EXPECT_EQ(Ground(72, 70).Kind, 4);

    // A house between two mid-rise buildings goes.
    Put(11, 0, 80, 70);
    Put(18, 0, 79, 70);
    Put(18, 3, 80, 71);
    Attempt(80, 70, 60, 0, 0);
    Manager->CheckCell();
    EXPECT_EQ(Ground(80, 70).Kind, 0);

    // A road with no materials near the station: nothing at all, not a draw.
    RoadLine(90, 65, 90, 75);
    Attempt(90, 70, 60, 0, 0);
    PlatSrand(3);
    Manager->CheckCell();
    EXPECT_EQ(DrawsTaken(3), 0);
    EXPECT_EQ(Ground(90, 70).Kind, kKindRoad);
}

TEST_F(DevelopBuildTest, DevelopStepByStationType)
{
    // Outside every station area a step only draws its tries: 5 x 2.
    Agent().Step = 0;
    Agent().RunningShares[0] = 0.25f;
    Agent().RunningShares[1] = 0.25f;
    Agent().Mode = 4;
    PlatSrand(11);
    Manager->DevelopStep();
    EXPECT_EQ(Agent().Mode, 1); // ground station: share 1 >= share 0
    EXPECT_EQ(DrawsTaken(11), 10);
    EXPECT_EQ(Manager->CandidateX, -1);

    Agent().RunningShares[1] = 0.125f;
    Manager->DevelopStep();
    EXPECT_EQ(Agent().Mode, 0);

    // An elevated station keeps the mode; an underground one does nothing.
    Manager->CurrentStation->Kind = 1;
    Agent().Mode = 4;
    Manager->DevelopStep();
    EXPECT_EQ(Agent().Mode, 4);
    Manager->CurrentStation->Kind = 2;
    PlatSrand(11);
    Manager->DevelopStep();
    EXPECT_EQ(DrawsTaken(11), 0);

    // No budget: nothing.
    Manager->CurrentStation->Kind = 0;
    Agent().Budget = 0;
    PlatSrand(11);
    Manager->DevelopStep();
    EXPECT_EQ(DrawsTaken(11), 0);
    EXPECT_EQ(Agent().Mode, 4);
}

TEST_F(DevelopBuildTest, TryDevelopAtNudgesTheLevelTowardTheTarget)
{
    // At the station's own cell the spans never move the candidate.
    Put(17, 0, kStationX, kStationY);
    SetStationArea(kStationX, kStationY, 5);
    Agent().Budget = 0;
    const int t = CalcTargetLevel(*Manager, 17, 0, kStationX, kStationY, kStationX, kStationY);
    ASSERT_GT(t, 10);
    struct Case {
        int Before;
        int After;
    };
    const Case cases[] = {{0, 3}, {t - 1, t + 2 - 5}, {t, t}, {t + 1, t - 4}, {4800, 4795}, {3, 6}};
    for (const Case& c : cases) {
        Manager->SetLevel(kStationX, kStationY, c.Before);
        PlatSrand(5);
        Manager->TryDevelopAt(kStationX, kStationY);
        EXPECT_EQ(Manager->CandidateX, kStationX);
        EXPECT_EQ(Manager->CandidateY, kStationY);
        EXPECT_EQ(Manager->GetLevel(kStationX, kStationY), c.After) << "from " << c.Before;
    }
}

TEST_F(DevelopBuildTest, IndustrialComplexLooksTenToTwentyCellsFurther)
{
    // Budget first: short of 10 x 100, not a draw. (Mode 1 areas take
    // industry.)
    Agent().Mode = 1;
    Agent().Budget = 999;
    Attempt(100, 100, 60, 0, 100);
    PlatSrand(9);
    EXPECT_EQ(Manager->DevelopIndustrialComplexes(100, 100, kGround), 0);
    EXPECT_EQ(DrawsTaken(9), 0);

    // Without road access no cell out there passes grade 3: four tries of
    // an x and a y draw, each try becoming the candidate.
    Agent().Budget = 5000;
    const std::vector<int> d = Draws(9, 8);
    EXPECT_EQ(Manager->DevelopIndustrialComplexes(100, 100, kGround), 0);
    EXPECT_EQ(DrawsTaken(9), 8);
    EXPECT_EQ(Manager->CandidateX, 100 + 20 - d[6] % 11);
    EXPECT_EQ(Manager->CandidateY, 100 + 20 - d[7] % 11);
    EXPECT_EQ(Manager->Closeness, CalcCloseness(Manager->CandidateX, Manager->CandidateY, kStationX, kStationY));
    EXPECT_EQ(Agent().Budget, 5000);

    // Off the map every try is skipped.
    Attempt(250, 250, 60, 0, 100);
    PlatSrand(9);
    EXPECT_EQ(Manager->DevelopIndustrialComplexes(250, 250, kGround), 0);
    EXPECT_EQ(Manager->CandidateX, 250);
}
