#include "MapSceneFixture.h"

#include "core/GameClockState.h"
#include "sim/EventObject.h"
#include "sim/SimTicks.h"
#include "render/MapScene.h"
#include "world/ConstructionAnimation.h"
#include "world/ConstructionManager.h"
#include "world/MapData.h"
#include "world/StructMap.h"
#include "world/TerrainTrackMask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using Strings = std::vector<std::string>;

// A track cell holding up to three parts.
void PutTrack(CStructMap& grid, int level, int x, int y, int first, int second = 255, int third = 255, int direction = 0)
{
    StructCell& c = grid.Cell(level, x, y);
    c = kEmptyStructCell;
    c.Kind = kKindTrack;
    c.Index = static_cast<uint8_t>(first);
    c.SecondPart = static_cast<uint8_t>(second);
    c.ThirdPart = static_cast<uint8_t>(third);
    c.Direction = static_cast<uint8_t>(direction);
    UpdateColumnLevelRange(&grid, x, y);
}

void SetGround(CMapData& map, int x, int y, int level)
{
    map.Grid.Cells[static_cast<size_t>(y * kMapCells + x)].Level = static_cast<uint8_t>(level);
}

} // namespace

TEST(MapSceneMatrix, CellWorldMatrixTurnsTranslatesAndCentres)
{
    struct Case {
        int direction, sizeA, sizeB;
        float tx, tz, m00, m02;
    };
    // Cell (5, 7) at level 3: (100, 60.3, -140) before centring.
    const Case cases[] = {
        {0, 3, 2, 80.0f, -130.0f, 1.0f, 0.0f},  // x - (3 - 1) 10, z + (2 - 1) 10
        {1, 3, 2, 90.0f, -120.0f, 0.0f, 1.0f},  // odd: the sizes change places
        {2, 1, 1, 100.0f, -140.0f, -1.0f, 0.0f},
        {3, 0, 0, 100.0f, -140.0f, 0.0f, -1.0f}, // size 0: no centring
    };
    for (const Case& c : cases) {
        Matrix4 m;
        EXPECT_EQ(MakeCellWorldMatrix(&m, 5, 7, 3, c.direction, c.sizeA, c.sizeB), &m);
        EXPECT_NEAR(m.m[3][0], c.tx, 1e-4f) << c.direction;
        EXPECT_NEAR(m.m[3][1], 60.3f, 1e-4f) << c.direction;
        EXPECT_NEAR(m.m[3][2], c.tz, 1e-4f) << c.direction;
        EXPECT_NEAR(m.m[0][0], c.m00, 1e-5f) << c.direction;
        EXPECT_NEAR(m.m[0][2], c.m02, 1e-5f) << c.direction;
        EXPECT_FLOAT_EQ(m.m[1][1], 1.0f);
    }
}

TEST(MapSceneArea, BoundsAroundTheVisibleRectangle)
{
    struct Case {
        int x, y, w, h;
        bool any;
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {10, 20, 30, 40, true, 3, 13, 46, 68},      // 7 cells out, 6 past the width, 8 past the height
        {2, 3, 10, 10, true, 0, 0, 18, 21},         // clamped at 0
        {240, 240, 16, 16, true, 233, 233, 255, 255}, // clamped at 255
        {10, 10, 0, 5, false, 0, 0, 0, 0},
        {10, 10, 5, -1, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        EXPECT_EQ(ComputeMapSceneArea(c.x, c.y, c.w, c.h, &x0, &y0, &x1, &y1), c.any);
        EXPECT_EQ(x0, c.x0);
        EXPECT_EQ(y0, c.y0);
        EXPECT_EQ(x1, c.x1);
        EXPECT_EQ(y1, c.y1);
    }
}

TEST_F(MapSceneTest, EmptyVisibleRectangleLeavesListsAndMaskAlone)
{
    // No terrain walk yet: the visible rectangle is empty.
    Grid->SceneObjectCount = 3;
    Grid->LevelCrossingCount = 2;
    Map->MaskLayer[5] = 1;
    Map->MaskEnabled = 1;
    RefreshMapSceneArea(1, 1, 1);
    RebuildTrackTerrainMask();
    EXPECT_EQ(Grid->SceneObjectCount, 3);
    EXPECT_EQ(Grid->LevelCrossingCount, 2);
    EXPECT_EQ(Map->MaskLayer[5], 1);
    EXPECT_EQ(Map->MaskEnabled, 1);
}

TEST_F(MapSceneTest, TrackRowsByPlace)
{
    // Part 8 (rail row 3, elevated variant) on the ground, raised and in a
    // tunnel; the wall piece 121 (row 133) on the ground.
    PutTrack(*Grid, 2, 1, 1, 8);
    PutTrack(*Grid, 4, 2, 1, 8);
    SetGround(*Map, 3, 1, 4);
    PutTrack(*Grid, 2, 3, 1, 8);
    PutTrack(*Grid, 2, 4, 1, 121, 255, 255, 1);
    Rebuild();
    EXPECT_EQ(Rows(1), (Strings{"r3", "r64", "r138", "r199", "r133"}));
    EXPECT_EQ(Rows(2), (Strings{"r260", "r320"}));
    const auto items = Items(1);
    EXPECT_EQ(items[4].Item->Flags, 0x10000u); // the wall piece's own model
    EXPECT_EQ(items[0].Item->Flags, 0u);
    EXPECT_EQ(items[2].Item->Variant, 4);      // the column's ground level
    EXPECT_FLOAT_EQ(items[0].Item->Opacity, 1.0f);
}

TEST_F(MapSceneTest, TunnelPortalModels)
{
    // Slope part 1 (row 125) below the ground: portal walls, portal track.
    SetGround(*Map, 10, 10, 4);
    PutTrack(*Grid, 2, 10, 10, 1, 255, 255, 0);
    // The far end (10, 7) is higher than level + 1: the second wall too.
    SetGround(*Map, 10, 7, 4);
    // The same portal with a far end at level + 1.
    SetGround(*Map, 20, 10, 4);
    PutTrack(*Grid, 2, 20, 10, 1, 255, 255, 0);
    SetGround(*Map, 20, 7, 3);
    Rebuild();
    EXPECT_EQ(Rows(2), (Strings{"r318", "r319", "r318"}));
    EXPECT_EQ(Rows(1), (Strings{"r124", "r134", "r124", "r134"}));
}

TEST_F(MapSceneTest, CrossingIdsGoToTheCrossingListOnly)
{
    PutTrack(*Grid, 2, 6, 6, 52, 54, 8, 1);
    Rebuild();
    ASSERT_EQ(Grid->LevelCrossingCount, 2);
    EXPECT_EQ(Grid->LevelCrossings[0].X, 6);
    EXPECT_EQ(Grid->LevelCrossings[1].Level, 2);
    EXPECT_EQ(Grid->LevelCrossings[1].Direction, 1);
    EXPECT_EQ(Rows(1), (Strings{"r3"}));
}

TEST_F(MapSceneTest, StationRowsByKindAndLength)
{
    struct Case {
        int kind, tracks, length;
        const char* row;
        uint16_t lightOn;
    };
    // Part 0 is row 115, part 1 row 116.
    const Case cases[] = {
        {0, 1, 5, "s115", 1020}, {1, 1, 5, "s125", 1020}, {1, 2, 7, "s131", 1020},
        {2, 1, 7, "s140", 300},  {3, 1, 5, "s145", 1020},
    };
    int x = 10;
    for (size_t i = 0; i < std::size(cases); ++i, x += 12)
        PlaceStation(static_cast<int>(i), cases[i].kind, cases[i].tracks, cases[i].length, 0, x, 20, 2);
    Rebuild();
    const auto items = Items(1);
    ASSERT_EQ(items.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ("s" + std::to_string(items[i].Row), cases[i].row) << i;
        EXPECT_EQ(items[i].Item->LightOnMinute, cases[i].lightOn) << i;
        EXPECT_EQ(items[i].Item->LightOffMinute, 300);
        EXPECT_EQ(items[i].Item->LightColor, kStationLightColor);
    }
    // The underground station row 140 adds its wall row.
    EXPECT_EQ(Rows(2), (Strings{"s165"}));
}

TEST_F(MapSceneTest, StationWithoutRecordDrawsNothing)
{
    PlaceOwner(2, 30, 30, kKindStation, 0, 0, 5, 2);
    Rebuild();
    EXPECT_TRUE(Items(1).empty());
    EXPECT_TRUE(Items(2).empty());
}

TEST_F(MapSceneTest, StructuresTreesAndYardsBuckets)
{
    PlaceOwner(2, 1, 1, 1, 0, 0);            // tree: bucket 4
    PlaceOwner(2, 5, 5, 15, 0, 0, 2, 2);     // hotel with warning lights: bucket 3
    PlaceYardCell(2, 8, 8, kKindMaterialYard, 0, 0, 0); // yard cell: bucket 5
    Rebuild();
    const auto trees = Items(4);
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(trees[0].Row, 212);
    EXPECT_EQ(trees[0].Item->Flags, 0x2000u);
    EXPECT_EQ(Rows(3), (Strings{"s19"}));
    EXPECT_EQ(Items(5).size(), 1u);
    ASSERT_EQ(Grid->SceneObjectCount, 1);
    EXPECT_EQ(Grid->SceneObjects[0].Kind, 15u);
    EXPECT_EQ(Grid->SceneObjects[0].Done, 1);
    // Its warning lights, 10 of them, in the static list.
    EXPECT_EQ(GetLightPointSystem().StaticCount, 10u);
}

TEST_F(MapSceneTest, ConstructionSiteRisesByStage)
{
    CConstructionManager manager;
    CConstructionManager* previous = g_pConstructionManager;
    g_pConstructionManager = &manager;
    // High-rise 19/0 (6 levels, pieces from 12) at stage 3.
    PlaceOwner(2, 9, 9, 19, 0, 0, 3, 2);
    manager.Stages[9 * 256 + 9] = 3;
    Rebuild();
    // Pieces 12 (row 200), 15 (row 201), 14 (row 202) at levels 2, 3, 4.
    const auto items = Items(3);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Row, 200);
    EXPECT_EQ(items[1].Row, 201);
    EXPECT_EQ(items[2].Row, 202);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(items[static_cast<size_t>(k)].Item->World[13], 20.0f * (2 + k) + 0.3f, 1e-4f);
    ASSERT_EQ(Grid->SceneObjectCount, 1);
    EXPECT_EQ(Grid->SceneObjects[0].Done, 0);
    EXPECT_EQ(Grid->SceneObjects[0].Stage, 2);
    g_pConstructionManager = previous;
}

TEST_F(MapSceneTest, LevelCutHidesUpperLevels)
{
    PutTrack(*Grid, 2, 1, 1, 8);
    PutTrack(*Grid, 6, 2, 2, 8);
    Map->HeightCut = 1;
    Map->ViewHeightLimit = 80.0f; // level 4
    Rebuild();
    EXPECT_EQ(Rows(1), (Strings{"r3"}));
}

TEST_F(MapSceneTest, CutStructuresDrawTheirCutModels)
{
    CConstructionManager manager;
    CConstructionManager* previous = g_pConstructionManager;
    g_pConstructionManager = &manager;
    PlaceOwner(2, 5, 5, 15, 0, 0, 2, 2);   // hotel 1 (row 19, 5 levels) with warning lights
    PlaceOwner(2, 20, 20, 19, 0, 0, 3, 2); // high-rise A (6 levels) at stage 3
    manager.Stages[20 * 256 + 20] = 3;
    PlaceOwner(2, 30, 30, 11, 0, 0);       // a house of one level
    PlaceOwner(2, 40, 40, 17, 2, 0);       // low-rise 3 (row 4, 3 levels)

    // Every level drawn: the buildings themselves, the site's three pieces.
    Rebuild();
    EXPECT_EQ(Rows(3), (Strings{"s19", "s200", "s201", "s202", "s60", "s4"}));
    EXPECT_EQ(Grid->SceneObjectCount, 2);

    // The cut at level 4: the hotel (its top on level 6 over level-2 ground)
    // shows its lower storey, the site only its cut bottom piece; the house
    // and the low-rise building (top on level 4) stay whole.
    Map->HeightCut = 1;
    Map->ViewHeightLimit = 80.0f;
    Rebuild();
    EXPECT_EQ(Rows(3), (Strings{"s253", "s269", "s60", "s4"}));
    // A cut structure carries no warning lights and no cranes.
    EXPECT_EQ(Grid->SceneObjectCount, 0);
    EXPECT_EQ(GetLightPointSystem().StaticCount, 0u);

    // The cut at level 3: the low-rise building is cut too.
    Map->ViewHeightLimit = 60.0f;
    Rebuild();
    EXPECT_EQ(Rows(3), (Strings{"s253", "s269", "s60", "s240"}));
    // The cut model stands where the building stood.
    const auto items = Items(3);
    EXPECT_NEAR(items[0].Item->World[12], 5 * 20.0f - 10.0f, 1e-4f);
    EXPECT_NEAR(items[0].Item->World[13], 2 * 20.0f + 0.3f, 1e-4f);
    g_pConstructionManager = previous;
}

TEST_F(MapSceneTest, StaleCrossingLeavesTheNextFrame)
{
    PutTrack(*Grid, 2, 4, 4, 52);
    PutTrack(*Grid, 2, 7, 4, 52);
    RebuildLevelCrossingFlags(Grid.get());
    Rebuild();
    ASSERT_EQ(Grid->LevelCrossingCount, 2);
    Grid->CrossingClosedLayer[StructColumnOffset(7, 4)] = 1;
    SubmitLevelCrossings();
    EXPECT_EQ(Rows(0), (Strings{"r132", "r131"})); // gates up, gates down
    EXPECT_EQ(Items(0)[0].Item->Variant, 2);

    // The first crossing's track is taken away: gone before any rebuild.
    ClearDrawBucket(&Buckets(), 0);
    Grid->CrossingLayer[StructColumnOffset(4, 4)] = 0;
    SubmitLevelCrossings();
    ASSERT_EQ(Grid->LevelCrossingCount, 1);
    EXPECT_EQ(Grid->LevelCrossings[0].X, 7);
    EXPECT_EQ(Rows(0), (Strings{"r131"}));
}

TEST_F(MapSceneTest, SlopeMarksStopAtTheMapEdge)
{
    // An underground slope (direction 0) one cell from the top edge: its
    // marks at y - 2 and y - 3 would fall off the map.
    SetGround(*Map, 5, 1, 4);
    PutTrack(*Grid, 3, 5, 1, 1, 255, 255, 0);
    std::fill(Map->MaskLayer.begin(), Map->MaskLayer.end(), uint8_t{0});
    Map->MaskEnabled = 0;
    MarkColumnTrackTerrain(Grid.get(), 5, 1, 4, 4); // cut level + 1: marks
    EXPECT_EQ(Map->MaskEnabled, 2);
    EXPECT_EQ(Map->MaskLayer[1 * 256 + 5], 1);
    EXPECT_EQ(Map->MaskLayer[0 * 256 + 5], 1);
    // Direction 1 at x = 0: only the cell itself.
    PutTrack(*Grid, 3, 0, 9, 1, 255, 255, 1);
    SetGround(*Map, 0, 9, 4);
    MarkColumnTrackTerrain(Grid.get(), 0, 9, 4, 4);
    EXPECT_EQ(Map->MaskEnabled, 3);
    // Piece 121 marks its own cell.
    PutTrack(*Grid, 2, 30, 30, 121);
    MarkColumnTrackTerrain(Grid.get(), 30, 30, 2, 15);
    EXPECT_EQ(Map->MaskEnabled, 4);
    EXPECT_EQ(Map->MaskLayer[30 * 256 + 30], 1);
}

TEST_F(MapSceneTest, CranesStandAtRestOutsideWorkingHours)
{
    float jib = 0, tower = 0;
    GetCranePose(3, 4, &jib, &tower);
    EXPECT_NEAR(jib, std::numbers::pi_v<float> / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(tower, -1.6f);

    // One site of 19/0 with one crane point: mast and arm, three lights.
    // The crane is the world's event object, with its two models.
    CXModel mast, arm;
    g_EventObjectModels[kModelCraneMast].Full.Model = &mast;
    g_EventObjectModels[kModelCraneArm].Full.Model = &arm;
    CEventObjectManeger events;
    events.CreateObjects();
    g_pEventObjectManeger = &events;
    const auto savedCrane = g_GameHooks.DrawConstructionCrane;
    g_GameHooks.DrawConstructionCrane = DrawConstructionCrane;
    SubmitSiteCranes(19, 0, 10, 10, 2, 0, 1);
    g_GameHooks.DrawConstructionCrane = savedCrane;
    g_pEventObjectManeger = nullptr;
    g_EventObjectModels[kModelCraneMast].Full.Model = nullptr;
    g_EventObjectModels[kModelCraneArm].Full.Model = nullptr;
    EXPECT_EQ(Items(0).size(), 2u);
    EXPECT_EQ(Items(0)[0].Item->Flags, 0x4200u);
    EXPECT_EQ(GetLightPointSystem().FrameCount, 3u);
    EXPECT_EQ(GetLightPointSystem().FrameLights[0].Blink, 1);
}

TEST_F(MapSceneTest, CranesSwingDuringWorkingHours)
{
    const int32_t savedWorking = g_CraneWorking;
    g_CraneWorking = 1;
    // Odd and even x sites 20 minutes apart; odd y 30 minutes.
    EXPECT_EQ(GetCraneSwingMinute(9, 0, 2, 2), 60);
    EXPECT_EQ(GetCraneSwingMinute(9, 0, 3, 2), 40);
    EXPECT_EQ(GetCraneSwingMinute(9, 0, 2, 3), 30);
    EXPECT_EQ(GetCraneSwingMinute(8, 10, 3, 3), 160);
    const GameDateRecord saved = GameDate;
    struct Case {
        int minute;
        float tower, jib;
    };
    const Case cases[] = {{10, -0.6f, 0.0f}, {35, 0.9f, -0.2f}, {60, 0.9f, -0.3f}, {85, -0.1f, 0.0f},
                          {110, -1.6f, -0.2f}, {135, -1.6f, -0.3f}, {170, -1.6f, 0.0f}};
    for (const Case& c : cases) {
        GameDate.Hour = 8 + c.minute / 60;
        GameDate.Minute = c.minute % 60;
        UpdateConstructionAnimations();
        float jib = 0, tower = 0;
        GetCranePose(0, 0, &jib, &tower);
        EXPECT_NEAR(tower, c.tower, 1e-5f) << c.minute;
        EXPECT_NEAR(jib, c.jib + std::numbers::pi_v<float> / 3.0f, 1e-5f) << c.minute;
    }
    // Outside working hours the crane rests.
    g_CraneWorking = 0;
    UpdateConstructionAnimations();
    float jib = 0, tower = 0;
    GetCranePose(0, 0, &jib, &tower);
    EXPECT_NEAR(jib, std::numbers::pi_v<float> / 3.0f, 1e-5f);
    GameDate = saved;
    g_CraneWorking = savedWorking;
    ResetConstructionAnimations();
}

TEST(MapSceneLights, WarningLightPhase)
{
    EXPECT_EQ(GetWarningLightPhase(0, 0), 0);
    EXPECT_EQ(GetWarningLightPhase(12, 0), 2);
    EXPECT_EQ(GetWarningLightPhase(30, 0), 0);  // 30 mod 31 = 30, mod 10 = 0
    EXPECT_EQ(GetWarningLightPhase(0, 1), 8);   // 256 mod 31 = 8
    EXPECT_EQ(GetWarningLightPhase(29, 1), 6);  // 285 mod 31 = 6
}

TEST(MapSceneLights, FrameListRefusesThe1025thLight)
{
    CParticleSystem2 lights;
    for (uint32_t i = 0; i < CParticleSystem2::kFrameCapacity; ++i)
        ASSERT_EQ(lights.AddLight(1.0f, 2.0f, 3.0f, 1.0f), 0);
    EXPECT_EQ(lights.AddLight(9.0f, 9.0f, 9.0f, 1.0f), 1);
    EXPECT_EQ(lights.FrameCount, CParticleSystem2::kFrameCapacity);
    EXPECT_EQ(lights.FrameLights[1023].Phase, 0);
    lights.ClearFrameLights();
    EXPECT_EQ(lights.AddLight(1.0f, 2.0f, 3.0f, 1.0f), 0);
    // The static list stops at its capacity.
    for (uint32_t i = 0; i < CParticleSystem2::kStaticCapacity; ++i)
        ASSERT_TRUE(lights.AddStaticLight(LightPoint{}));
    EXPECT_FALSE(lights.AddStaticLight(LightPoint{}));
}
