// The edge lines on the generated world's empty grid (flat terrain at level
// 2): starting a line, its hourly growth from both ends to completion, the
// vehicles started and refused, their movement, exit and drawn cars, the
// world reset, and the lines' block in section 13.
#include "TrainPoseModels.h"
#include "TrainSectionFixture.h"
#include "support/GeneratedMapWorld.h"
#include "support/StructCellWriter.h"

#include "core/GameClockState.h"
#include "platform/PlatRand.h"
#include "sim/SimTicks.h"
#include "trains/EdgeLines.h"
#include "trains/TrainTypeList.h"
#include "world/StructMap.h"
#include "world/TerrainQueries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace TrainSectionTesting;

// Rows 0 (type 43, 12 cars), 12 (type 169, 8 cars) and 15 (type 99, 16
// cars) have types in the catalogue; row 1's type 32 has none.
constexpr int32_t kRow0Type = 43;
constexpr int32_t kRow1Type = 32;
constexpr int32_t kRow12Type = 169;
constexpr int32_t kRow15Type = 99;

std::vector<int> g_EdgeProjectSteps;
int g_EdgeProjectResets = 0;

class EdgeLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        World = std::make_unique<GeneratedMapWorld>();
        Catalogue = MakeCatalogue(true);
        m_PreviousCatalogue = g_pTrainDataManager;
        g_pTrainDataManager = Catalogue.get();
        ResetTrainTypeStatus();
        g_EdgeProjectSteps.clear();
        g_EdgeProjectResets = 0;
        g_GameHooks.CountDownLineProject = [](int line) { g_EdgeProjectSteps.push_back(line); };
        g_GameHooks.ResetLineProjects = [] { ++g_EdgeProjectResets; };
        m_PreviousDelta = g_GameClock.FrameDelta;
        PlatSrand(1);
        CreateEdgeLines();
    }
    void TearDown() override
    {
        FreeEdgeLines();
        g_GameClock.FrameDelta = m_PreviousDelta;
        ResetTrainTypeStatus();
        g_pTrainDataManager = m_PreviousCatalogue;
        World.reset();
    }

    static std::unique_ptr<CTrainDataManager> MakeCatalogue(bool withLine1Type)
    {
        auto catalogue = std::make_unique<CTrainDataManager>();
        const std::vector<uint8_t> record = MakeTypeFileRecord(1, 130);
        std::vector<int32_t> ids = {kRow0Type, kRow12Type};
        if (withLine1Type)
            ids.push_back(kRow15Type);
        for (int32_t id : ids)
            EXPECT_EQ(catalogue->ParseTrainRecords(record.data(), id, 1), 1);
        return catalogue;
    }

    static void Offer(int32_t typeId) { g_TrainTypeStatus.current[typeId] = 2; }

    // A complete line, as its last growth step leaves it, without vehicles.
    static EdgeLine& CompleteLine(int line, int position, int orientation)
    {
        SetEdgeLine(line, position, orientation);
        EdgeLine& l = g_pEdgeLines->lines[line];
        l.growth = kEdgeLineComplete;
        return l;
    }

    static int Kind(int level, int x, int y) { return GetCellKind(level, x, g_pStructMap, y); }
    static int Index(int level, int x, int y) { return GetCellIndex(level, x, g_pStructMap, y); }

    std::unique_ptr<GeneratedMapWorld> World;
    std::unique_ptr<CTrainDataManager> Catalogue;

private:
    CTrainDataManager* m_PreviousCatalogue = nullptr;
    int64_t m_PreviousDelta = 0;
};

TEST_F(EdgeLineTest, WorldLoadStartsBothLinesEmpty)
{
    ASSERT_NE(g_pEdgeLines, nullptr);
    EXPECT_EQ(g_SimTickSlots.GrowEdgeLines, &GrowEdgeLines);
    for (const EdgeLine& line : g_pEdgeLines->lines) {
        EXPECT_EQ(line.growth, 0);
        for (int w = 0; w < 4; ++w) {
            EXPECT_EQ(line.vehicleSlot[w], -1);
            EXPECT_EQ(line.carCount[w], 0);
            EXPECT_GE(line.respawnMs[w], 3'600'005);
            EXPECT_LE(line.respawnMs[w], 3'600'008);
        }
    }
    // Step times: the type's speed rank x 60,000 / 32; a type the catalogue
    // does not hold counts as rank 20.
    EXPECT_EQ(g_EdgeVehicleStepMs[0], GetTrainSpeedRank(kRow0Type) * 60'000 / 32);
    EXPECT_LT(g_EdgeVehicleStepMs[0], 37'500);
    EXPECT_EQ(g_EdgeVehicleStepMs[1], 37'500);
}

TEST_F(EdgeLineTest, StartingALine)
{
    struct Case {
        const char* name;
        int position, orientation;
        int32_t wantPosition, wantOrientation;
    } const cases[] = {
        {"plain", 100, 1, 100, 1},
        {"position 300 stops at 254", 300, 0, 254, 0},
        {"position 255", 255, 0, 254, 0},
        {"negative position stops at 0", -5, 0, 0, 0},
        {"orientation is bit 0", 10, 3, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *g_pEdgeLines = EdgeLineBlock{};
        SetEdgeLine(1, c.position, c.orientation);
        const EdgeLine& line = g_pEdgeLines->lines[1];
        EXPECT_EQ(line.position, c.wantPosition);
        EXPECT_EQ(line.orientation, c.wantOrientation);
        EXPECT_EQ(line.growth, 1);
        // A second start while the line grows changes nothing.
        SetEdgeLine(1, 7, 0);
        EXPECT_EQ(line.position, c.wantPosition);
        EXPECT_EQ(line.orientation, c.wantOrientation);
        EXPECT_EQ(g_pEdgeLines->lines[0].growth, 0);
    }
}

// 128 hours build the line from both ends; the last builds the two middle
// slices, completes the line and starts both vehicles at once.
TEST_F(EdgeLineTest, GrowthFromBothEndsToCompletion)
{
    ASSERT_EQ(GetTerrainLevel(100, 0), 2);
    Offer(kRow0Type);
    Offer(kRow12Type);
    SetEdgeLine(0, 100, 0); // along y over columns 100 and 101
    const EdgeLine& line = g_pEdgeLines->lines[0];
    for (int hour = 1; hour <= 127; ++hour)
        GrowEdgeLines();
    EXPECT_EQ(line.growth, 128);
    EXPECT_EQ(Kind(5, 100, 127), kKindEmpty);
    EXPECT_EQ(Kind(5, 100, 128), kKindEmpty);
    EXPECT_EQ(Kind(5, 100, 126), kKindHighSpeedLine);
    EXPECT_EQ(Kind(5, 100, 129), kKindHighSpeedLine);
    EXPECT_EQ(line.vehicleSlot[0], -1);

    GrowEdgeLines();
    EXPECT_EQ(line.growth, kEdgeLineComplete);
    EXPECT_EQ(g_EdgeProjectSteps.size(), 128u);
    EXPECT_EQ(g_EdgeProjectSteps.front(), 0);
    // Track 1 starts first; the two tracks run the two offered types.
    EXPECT_TRUE(line.vehicleSlot[2] == 60 || line.vehicleSlot[2] == 72);
    EXPECT_EQ(line.vehicleSlot[0], 132 - line.vehicleSlot[2]);
    EXPECT_EQ(line.running[0], 1);
    EXPECT_EQ(line.running[2], 1);

    // Every slice: the deck (index 0 on the line's column, 1 beside it) at
    // level 5; pillars on every fifth slice (indexes 4, 5 from the ground at
    // level 2 up to level 3, indexes 2, 3 at level 4), nothing under the
    // others.
    for (int y = 0; y < 256; ++y) {
        SCOPED_TRACE("slice " + std::to_string(y));
        ASSERT_EQ(Kind(5, 100, y), kKindHighSpeedLine);
        ASSERT_EQ(Index(5, 100, y), 0);
        ASSERT_EQ(Index(5, 101, y), 1);
        ASSERT_EQ(Kind(5, 102, y), kKindEmpty);
        if (y % 5 == 0) {
            ASSERT_EQ(Index(2, 100, y), 4);
            ASSERT_EQ(Index(3, 101, y), 5);
            ASSERT_EQ(Index(4, 100, y), 2);
            ASSERT_EQ(Index(4, 101, y), 3);
        } else {
            ASSERT_EQ(Kind(4, 100, y), kKindEmpty);
            ASSERT_EQ(Kind(2, 101, y), kKindEmpty);
        }
    }

    // A complete line grows no more.
    GrowEdgeLines();
    EXPECT_EQ(g_EdgeProjectSteps.size(), 128u);
}

TEST_F(EdgeLineTest, BlockedSliceStopsTheGrowth)
{
    struct Case {
        const char* name;
        int line, level, x, y, kind;
        int32_t wantGrowth;
    } const cases[] = {
        // Line 1 along x over rows 40 and 41, level 6.
        {"track at the far end", 1, 6, 255, 41, kKindTrack, 1},
        {"station at the near end", 1, 6, 0, 40, kKindStation, 1},
        {"track on another level", 1, 5, 255, 41, kKindTrack, 2},
        {"a road at the line's level", 1, 6, 0, 41, kKindRoad, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *g_pEdgeLines = EdgeLineBlock{};
        WriteStructOwner(*g_pStructMap, c.level, c.x, c.y, c.kind, 0, 0);
        SetEdgeLine(c.line, 40, 1);
        for (int hour = 0; hour < (c.wantGrowth == 1 ? 24 : 1); ++hour)
            GrowEdgeLines();
        EXPECT_EQ(g_pEdgeLines->lines[c.line].growth, c.wantGrowth);
        EXPECT_EQ(Kind(6, 0, 40) == kKindMaglevLine, c.wantGrowth == 2);
        g_pStructMap->Cell(c.level, c.x, c.y) = kEmptyStructCell;
        g_pStructMap->Cell(6, 0, 40) = kEmptyStructCell;
        g_pStructMap->Cell(6, 0, 41) = kEmptyStructCell;
        g_pStructMap->Cell(6, 255, 40) = kEmptyStructCell;
        g_pStructMap->Cell(6, 255, 41) = kEmptyStructCell;
    }
    // The route test says the same before a line is started.
    WriteStructOwner(*g_pStructMap, 6, 130, 41, kKindTrack, 0, 0);
    EXPECT_EQ(CanBuildEdgeLine(40, 1, 1), 0);
    EXPECT_EQ(CanBuildEdgeLine(42, 1, 1), 1);
    EXPECT_EQ(CanBuildEdgeLine(40, 0, 1), 1); // line 0 stands at level 5
    EXPECT_EQ(IsEdgeCellBuildable(256, 0, 0), 0);
    EXPECT_EQ(IsEdgeCellBuildable(-1, 0, 0), 0);
}

// The vehicle a track starts: its slot, cars and place beyond the map edge,
// or none.
TEST_F(EdgeLineTest, VehiclesStartedAndRefused)
{
    struct Case {
        const char* name;
        int line, orientation, track;
        std::vector<int32_t> offered;
        bool line1TypeKnown;
        int32_t wantSlot, wantCars, wantX, wantY;
    } const cases[] = {
        {"along x, track 0 from the west", 0, 1, 0, {kRow0Type}, true, 60, 12, -32, 50 * 32 + 16},
        {"along x, track 1 from the east", 0, 1, 1, {kRow0Type}, true, 60, 12, (12 + 255) * 32, 51 * 32 + 16},
        {"along y, track 0 from the south", 0, 0, 0, {kRow12Type}, true, 72, 8, 50 * 32 + 16, (8 + 255) * 32},
        {"along y, track 1 from the north", 0, 0, 1, {kRow12Type}, true, 72, 8, 51 * 32 + 16, -8 * 32},
        {"line 1 runs slot 75", 1, 1, 0, {}, true, 75, 16, -32, 50 * 32 + 16},
        {"no line-0 type offered", 0, 1, 0, {}, true, -1, 0, 0, 0},
        {"only a type without record offered", 0, 1, 0, {kRow1Type}, true, -1, 0, 0, 0},
        {"line 1 type without record", 1, 1, 0, {}, false, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetTrainTypeStatus();
        for (int32_t id : c.offered)
            Offer(id);
        auto catalogue = MakeCatalogue(c.line1TypeKnown);
        g_pTrainDataManager = catalogue.get();
        *g_pEdgeLines = EdgeLineBlock{};
        for (EdgeLine& l : g_pEdgeLines->lines)
            std::fill(std::begin(l.vehicleSlot), std::end(l.vehicleSlot), -1);
        EdgeLine& line = CompleteLine(c.line, 50, c.orientation);
        SpawnEdgeVehicle(c.line, c.track);
        const int i = 2 * c.track;
        EXPECT_EQ(line.vehicleSlot[i], c.wantSlot);
        EXPECT_EQ(line.carCount[i], c.wantCars);
        EXPECT_EQ(line.running[i], c.wantSlot >= 0 ? 1 : 0);
        if (c.wantSlot >= 0) {
            EXPECT_EQ(line.x[i], c.wantX);
            EXPECT_EQ(line.y[i], c.wantY);
            EXPECT_EQ(GetEdgeVehicleCarCount(c.wantSlot), c.wantCars);
        }
        EXPECT_EQ(line.vehicleSlot[2 - i], -1);
        g_pTrainDataManager = Catalogue.get();
    }
}

TEST_F(EdgeLineTest, TheTwoTracksOfLineZeroRunDifferentVehicles)
{
    Offer(kRow0Type);
    EdgeLine& line = CompleteLine(0, 50, 1);
    SpawnEdgeVehicle(0, 0);
    EXPECT_EQ(line.vehicleSlot[0], 60);
    SpawnEdgeVehicle(0, 1);
    EXPECT_EQ(line.vehicleSlot[2], -1);
    // A track that runs a vehicle starts none.
    Offer(kRow12Type);
    const int32_t x = line.x[0];
    SpawnEdgeVehicle(0, 0);
    EXPECT_EQ(line.vehicleSlot[0], 60);
    EXPECT_EQ(line.x[0], x);
    SpawnEdgeVehicle(0, 1);
    EXPECT_EQ(line.vehicleSlot[2], 72);
    EXPECT_EQ(GetEdgeVehicleCarCount(72), 8);
    EXPECT_EQ(GetEdgeVehicleCarCount(61), kEdgeVehicleNoCarCount);
    EXPECT_EQ(GetEdgeVehicleCarCount(-1), kEdgeVehicleNoCarCount);
}

// A waiting track's timer runs down by the frame's game time and starts a
// vehicle when it falls below 1; it is armed again whether one starts or
// not.
TEST_F(EdgeLineTest, RespawnTimer)
{
    struct Case {
        const char* name;
        int32_t timer;
        int64_t delta;
        bool offered;
        bool wantRearmed;
        int32_t wantSlot;
    } const cases[] = {
        {"counts down", 5'000, 1'000, true, false, -1},
        {"reaches 1", 1'001, 1'000, true, false, -1},
        {"falls below 1", 1'000, 1'000, true, true, 60},
        {"nothing offered", 10, 1'000, false, true, -1},
        {"a long frame", 10, int64_t{1} << 40, true, true, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetTrainTypeStatus();
        if (c.offered)
            Offer(kRow0Type);
        *g_pEdgeLines = EdgeLineBlock{};
        for (EdgeLine& l : g_pEdgeLines->lines)
            std::fill(std::begin(l.vehicleSlot), std::end(l.vehicleSlot), -1);
        EdgeLine& line = CompleteLine(0, 50, 1);
        line.respawnMs[0] = c.timer;
        line.respawnMs[2] = 1'000'000'000;
        g_GameClock.FrameDelta = c.delta;
        UpdateEdgeVehicles();
        if (c.wantRearmed) {
            EXPECT_GE(line.respawnMs[0], 18'000'000);
            EXPECT_LE(line.respawnMs[0], 23'400'000);
            EXPECT_EQ(line.respawnMs[0] % 1'800'000, 0);
        } else {
            EXPECT_EQ(line.respawnMs[0], c.timer - c.delta);
        }
        EXPECT_EQ(line.vehicleSlot[0], c.wantSlot);
    }
}

// One map unit per step time of the frame's game time; leaving the map
// frees the track.
TEST_F(EdgeLineTest, VehiclesMoveAndLeave)
{
    Offer(kRow0Type);
    const int64_t step = g_EdgeVehicleStepMs[0];
    struct Case {
        const char* name;
        int orientation, track;
        int32_t startX, startY;
        int64_t delta;
        int32_t wantX, wantY;
        bool wantGone;
    } const cases[] = {
        {"no game time", 1, 0, 100, 1616, 0, 100, 1616, false},
        {"three steps", 1, 0, 100, 1616, 3 * step, 103, 1616, false},
        {"three steps and a bit", 1, 0, 100, 1616, 3 * step + 1, 104, 1616, false},
        {"three steps less a bit", 1, 0, 100, 1616, 3 * step - 1, 103, 1616, false},
        {"track 1 runs west", 1, 1, 100, 1648, 2 * step, 98, 1648, false},
        {"along y, track 0 runs north", 0, 0, 1616, 500, step, 1616, 499, false},
        {"along y, track 1 runs south", 0, 1, 1648, 500, step, 1648, 501, false},
        {"east edge", 1, 0, (12 + 256) * 32 - 1, 1616, step, 0, 0, true},
        {"short of the east edge", 1, 0, (12 + 256) * 32 - 2, 1616, step, (12 + 256) * 32 - 1, 1616, false},
        {"west edge", 1, 1, -31, 1648, step, 0, 0, true},
        {"north edge", 0, 0, 1616, -12 * 32 + 1, step, 0, 0, true},
        {"south edge", 0, 1, 1648, 8'191, step, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *g_pEdgeLines = EdgeLineBlock{};
        EdgeLine& line = CompleteLine(0, 50, c.orientation);
        std::fill(std::begin(line.vehicleSlot), std::end(line.vehicleSlot), -1);
        line.respawnMs[2 - 2 * c.track] = 1'000'000'000;
        SpawnEdgeVehicle(0, c.track);
        const int i = 2 * c.track;
        ASSERT_EQ(line.vehicleSlot[i], 60);
        line.x[i] = c.startX;
        line.y[i] = c.startY;
        g_GameClock.FrameDelta = c.delta;
        UpdateEdgeVehicles();
        if (c.wantGone) {
            EXPECT_EQ(line.vehicleSlot[i], -1);
            EXPECT_EQ(line.running[i], 0);
            EXPECT_EQ(line.carCount[i], 0);
        } else {
            EXPECT_EQ(line.vehicleSlot[i], 60);
            EXPECT_EQ(line.x[i], c.wantX);
            EXPECT_EQ(line.y[i], c.wantY);
        }
    }
}

// The cars drawn: car 0, the middle cars at formation position 1, the last
// car at the type's last position; only cars within the map's units.
TEST_F(EdgeLineTest, DrawnCars)
{
    Offer(kRow0Type);
    EdgeLine& line = CompleteLine(0, 50, 1);
    SpawnEdgeVehicle(0, 0);
    EdgeCarPose cars[kEdgeVehicleMaxCars];

    line.x[0] = 20 * 32;
    ASSERT_EQ(ListEdgeVehicleCars(0, 0, cars), 12);
    for (int c = 0; c < 12; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(cars[c].Car, c);
        EXPECT_EQ(cars[c].Position, c == 0 ? 0 : (c == 11 ? 6 : 1));
        EXPECT_EQ(cars[c].X, 20 * 32 - 32 * c);
        EXPECT_EQ(cars[c].Y, 50 * 32 + 16);
        EXPECT_EQ(cars[c].Z, 160.0f);
        EXPECT_FLOAT_EQ(cars[c].Yaw, 3.0f * std::numbers::pi_v<float> / 2.0f);
    }

    // Coming in from the west: only the cars past unit 16.
    line.x[0] = 100;
    ASSERT_EQ(ListEdgeVehicleCars(0, 0, cars), 3);
    EXPECT_EQ(cars[2].Car, 2);
    EXPECT_EQ(cars[2].Position, 1);

    // Along y on line 1: height 192, yaw pi, the cars behind at larger y.
    EdgeLine& other = CompleteLine(1, 60, 0);
    SpawnEdgeVehicle(1, 1);
    other.y[2] = 8'175 - 32 * 15;
    ASSERT_EQ(ListEdgeVehicleCars(1, 1, cars), 16);
    EXPECT_EQ(cars[15].Y, 8'175.0f);
    EXPECT_EQ(cars[15].Position, 6);
    EXPECT_EQ(cars[0].X, 61 * 32 + 16);
    EXPECT_EQ(cars[0].Z, 192.0f);
    EXPECT_FLOAT_EQ(cars[0].Yaw, std::numbers::pi_v<float>);
    other.y[2] += 1;
    EXPECT_EQ(ListEdgeVehicleCars(1, 1, cars), 15);

    // A frame without game time still lists the cars; no vehicle, no cars.
    g_GameClock.FrameDelta = 0;
    UpdateEdgeVehicles();
    EXPECT_EQ(ListEdgeVehicleCars(0, 0, cars), 3);
    EXPECT_EQ(ListEdgeVehicleCars(0, 1, cars), 0);
}

// Track 0 draws its model slot forward, track 1 reversed; both tracks of
// line 1 share slot 75, whose flag the later start sets.
TEST_F(EdgeLineTest, ReversedFlagOfTheModelSlot)
{
    NullTrainModelScope models;
    Offer(kRow0Type);
    CompleteLine(0, 50, 1);
    SpawnEdgeVehicle(0, 1);
    EXPECT_EQ(models.Models().Slot(60)->Reversed, 1);
    g_pEdgeLines->lines[0].vehicleSlot[2] = -1;
    SpawnEdgeVehicle(0, 0);
    EXPECT_EQ(models.Models().Slot(60)->Reversed, 0);

    CompleteLine(1, 80, 0);
    SpawnEdgeVehicle(1, 1);
    EXPECT_EQ(models.Models().Slot(75)->Reversed, 1);
    SpawnEdgeVehicle(1, 0);
    EXPECT_EQ(g_pEdgeLines->lines[1].vehicleSlot[0], 75);
    EXPECT_EQ(g_pEdgeLines->lines[1].vehicleSlot[2], 75);
    EXPECT_EQ(models.Models().Slot(75)->Reversed, 0);
}

TEST_F(EdgeLineTest, WorldResetStopsVehiclesAndLines)
{
    Offer(kRow0Type);
    EdgeLine& line = CompleteLine(0, 50, 1);
    SpawnEdgeVehicle(0, 0);
    line.respawnMs[0] = 1234;
    SetEdgeLine(1, 70, 1);
    ResetEdgeLines();
    for (const EdgeLine& l : g_pEdgeLines->lines) {
        EXPECT_EQ(l.position, 0);
        EXPECT_EQ(l.orientation, 0);
        EXPECT_EQ(l.growth, 0);
        EXPECT_EQ(l.vehicleSlot[0], -1);
        EXPECT_EQ(l.running[0], 0);
        EXPECT_EQ(l.carCount[0], 0);
    }
    EXPECT_EQ(line.respawnMs[0], 1234);
    EXPECT_EQ(g_EdgeProjectResets, 1);
}

// Section 13 carries the lines' block byte for byte at 0x1D10; a block that
// cannot be run is refused with the lines left as they were.
TEST_F(EdgeLineTest, SectionBlockRoundTripAndDamage)
{
    Offer(kRow0Type);
    EdgeLine& line = CompleteLine(0, 50, 1);
    SpawnEdgeVehicle(0, 0);
    SetEdgeLine(1, 200, 0);
    g_pEdgeLines->lines[1].growth = 57;
    const EdgeLineBlock lines = *g_pEdgeLines;

    CTrainOperation table;
    const std::vector<uint8_t> state = SaveState(table, lines);
    ASSERT_EQ(std::memcmp(state.data() + kEdgeLineBlockOffset, &lines, kEdgeLineBlockSize), 0);
    auto word = [&state](size_t offset) {
        int32_t v;
        std::memcpy(&v, state.data() + kEdgeLineBlockOffset + offset, sizeof(v));
        return v;
    };
    EXPECT_EQ(word(0), 50);
    EXPECT_EQ(word(4), 1);
    EXPECT_EQ(word(8), -1);
    EXPECT_EQ(word(16) & 0xFFFF, 1); // running, track 0
    EXPECT_EQ(word(32), 60);
    EXPECT_EQ(word(36), -1);
    EXPECT_EQ(word(40), -1);
    EXPECT_EQ(word(48), 12);
    EXPECT_EQ(word(64), -32);
    EXPECT_EQ(word(80), 50 * 32 + 16);
    EXPECT_EQ(word(96), line.respawnMs[0]);
    EXPECT_EQ(word(112 + 0), 200);
    EXPECT_EQ(word(112 + 8), 57);

    EdgeLineBlock loaded{};
    ASSERT_TRUE(LoadTrainState(table, loaded, state.data(), state.size()));
    EXPECT_EQ(std::memcmp(&loaded, &lines, sizeof(lines)), 0);
    EXPECT_EQ(SaveState(table, loaded), state);

    // The block a map without edge lines was written with: zero words.
    const std::vector<uint8_t> zero = SaveState(table, EdgeLineBlock{});
    EXPECT_TRUE(LoadTrainState(table, loaded, zero.data(), zero.size()));

    struct Damage {
        const char* name;
        size_t offset;
        int32_t value;
    } const damages[] = {
        {"position 255", 0, 255},
        {"negative position", 112, -1},
        {"orientation 2", 4, 2},
        {"growth 129", 8, 129},
        {"growth -2", 112 + 8, -2},
        {"running flag 2", 16, 2},
        {"slot 76", 32, 76},
        {"line 0 runs slot 75", 32, 75},
        {"line 1 runs slot 74", 112 + 32, 74},
        {"17 cars", 48, 17},
        {"negative cars", 48, -1},
        {"x far beyond the map", 64, 1'000'000},
        {"y far before the map", 80, -1'000'000},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        std::vector<uint8_t> bytes = state;
        std::memcpy(bytes.data() + kEdgeLineBlockOffset + d.offset, &d.value, sizeof(d.value));
        if (d.offset == 112 + 32) {
            const int32_t cars = 16;
            std::memcpy(bytes.data() + kEdgeLineBlockOffset + 112 + 48, &cars, sizeof(cars));
        }
        EdgeLineBlock kept = SoundEdgeLines();
        const EdgeLineBlock before = kept;
        EXPECT_FALSE(LoadTrainState(table, kept, bytes.data(), bytes.size()));
        EXPECT_EQ(std::memcmp(&kept, &before, sizeof(kept)), 0);
    }
}

} // namespace
