// The jet: waypoints placed by a structure's direction, the route check
// against terrain and buildings, the flight profile by route parameter, the
// gate income, the structure clearance and the approach corridor.
#include "WaterCraftFixture.h"

#include "sim/JetFlight.h"
#include "core/GameClockState.h"
#include "core/Weather.h"
#include "sim/AreaStats.h"
#include "sim/BusinessClimate.h"
#include "sim/PropertyTable.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>


class JetFlightTest : public CraftWorldTest {
protected:
    static constexpr int kAirportX = 100;
    static constexpr int kAirportY = 100;

    // An airport at (x, y) as the area statistics found it.
    void SetAirport(int x, int y, int direction = 0)
    {
        g_CityStats.AirportCount = 1;
        g_AirportCell = AirportCellState{x, y, direction};
        PlaceOwner(2, x, y, kKindAirport, 0, direction, 1, 1);
        UpdateColumnLevelRange(Grid.get(), x, y);
    }
    // An owner cell of (kind, index) standing on `level` of each cell from
    // x0 to x1 in row y.
    void PlaceRow(int kind, int index, int level, int x0, int x1, int y)
    {
        for (int x = x0; x <= x1; ++x) {
            PlaceOwner(level, x, y, kind, index, 0);
            UpdateColumnLevelRange(Grid.get(), x, y);
        }
    }
    EventSlot& Jet() { return g_EventSlots[kJetSlot]; }
    void ClearGrid()
    {
        for (int level = 0; level < kStructLevels; ++level)
            for (int y = 0; y < kStructMapSide; ++y)
                for (int x = 0; x < kStructMapSide; ++x)
                    Grid->Cell(level, x, y) = kEmptyStructCell;
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x)
                Grid->Range(x, y) = {kEmptyColumnLevel, kEmptyColumnLevel};
    }
};

TEST_F(JetFlightTest, AddStructureWaypointTurnsTheOffsetWithTheDirection)
{
    struct Case {
        int Kind, Direction;
        float X, Y;
    } cases[] = {
        // 1 x 1: the offsets turn about the cell.
        {0, 0, 1100.0f, 2030.0f},
        {0, 1, 1030.0f, 1900.0f},
        {0, 2, 900.0f, 1970.0f},
        {0, 3, 970.0f, 2100.0f},
        // The port counts 5 x 2 (2 x 5 turned): fx, fy = 80, 20 or 20, 80.
        {28, 0, 1100.0f, 2030.0f},
        {28, 1, 1030.0f, 1820.0f},
        {28, 2, 820.0f, 1950.0f},
        {28, 3, 950.0f, 2100.0f},
        // The airport's catalogue footprint, 12 x 5 (5 x 12 turned).
        {kKindAirport, 2, 680.0f, 1890.0f},
        {kKindAirport, 3, 890.0f, 2100.0f},
    };
    for (const Case& c : cases) {
        float x = 0.0f, y = 0.0f;
        AddStructureWaypoint(1000.0f, 2000.0f, 100.0f, 30.0f, c.Kind, c.Direction, &x, &y);
        EXPECT_FLOAT_EQ(x, c.X) << c.Kind << " dir " << c.Direction;
        EXPECT_FLOAT_EQ(y, c.Y) << c.Kind << " dir " << c.Direction;
    }
}

TEST_F(JetFlightTest, BuildJetRouteLaysTheTemplateThroughTheAirport)
{
    SetAirport(kAirportX, kAirportY);
    EXPECT_EQ(BuildJetRoute(kJetSlot, kAirportX, kAirportY, 0), 0);
    EXPECT_EQ(CountRouteWaypoints(kJetSlot), kJetWaypointCount);
    EXPECT_FLOAT_EQ(WaypointX(kJetSlot, 0), 2000.0f - 5320.0f);
    EXPECT_FLOAT_EQ(WaypointY(kJetSlot, 0), 2000.0f - 1757.8f);
    EXPECT_FLOAT_EQ(WaypointH(kJetSlot, 0), 320.0f);
    EXPECT_FLOAT_EQ(WaypointX(kJetSlot, 7), 1880.0f);
    EXPECT_FLOAT_EQ(WaypointY(kJetSlot, 7), 2000.0f - 57.8f);
    EXPECT_FLOAT_EQ(WaypointH(kJetSlot, 7), 44.8f);
    EXPECT_FLOAT_EQ(WaypointH(kJetSlot, 9), 44.8f + 150.0f);
    EXPECT_FLOAT_EQ(WaypointX(kJetSlot, 14), 2000.0f + 5080.0f);
    EXPECT_FLOAT_EQ(Jet().S, 14.0f);
    EXPECT_FLOAT_EQ(Jet().Speed, 250.0f);
    EXPECT_FLOAT_EQ(Jet().T, 0.0f);
    EXPECT_EQ(Jet().RouteMode, 0);
    EXPECT_EQ(Jet().BaseCell[0], kAirportX);
    EXPECT_EQ(Jet().BaseCell[1], kAirportY);
}

TEST_F(JetFlightTest, BuildJetRouteIsRefusedByWhatStandsInThePath)
{
    // Waypoint 5 lies at (1280, 1942.2), 134.8 high: the probe there is
    // 119.8 (level 6) over cells 63..65 of row 97.
    struct Case {
        const char* What;
        int Kind, Level; // structure row at cells 63..65, row 97 (kind 0: none)
        int Terrain;     // terrain level of those cells
        int Expected;
    } cases[] = {
        {"open ground", 0, 0, 2, 0},
        {"low building", 14, 2, 2, 0},
        {"elevated structure up to level 9", 6, 8, 2, 1},
        {"hill up to level 8", 0, 0, 8, 1},
        {"hill below the probe", 0, 0, 5, 0},
        {"road on a high deck does not count", 9, 8, 2, 0},
    };
    for (const Case& c : cases) {
        ClearGrid();
        Terrain.Fill(0, 0, 255, 255, 2);
        Terrain.Fill(63, 97, 65, 97, c.Terrain);
        SetAirport(kAirportX, kAirportY);
        if (c.Kind != 0)
            PlaceRow(c.Kind, 0, c.Level, 63, 65, 97);
        EXPECT_EQ(BuildJetRoute(kJetSlot, kAirportX, kAirportY, 0), c.Expected) << c.What;
        // Refused or not, the slot keeps the new route.
        EXPECT_EQ(CountRouteWaypoints(kJetSlot), kJetWaypointCount) << c.What;
    }
}

TEST_F(JetFlightTest, AirportFootprintAndCellsOffTheMapAreNotChecked)
{
    // A tall structure under the touchdown point inside the airport's 12 x 5
    // footprint (cells 89..100 x 96..100) does not count; the same one just
    // outside it does.
    SetAirport(kAirportX, kAirportY);
    PlaceRow(6, 0, 8, 95, 95, 97);
    EXPECT_EQ(BuildJetRoute(kJetSlot, kAirportX, kAirportY, 0), 0);
    PlaceRow(6, 0, 8, 84, 86, 97);
    EXPECT_EQ(BuildJetRoute(kJetSlot, kAirportX, kAirportY, 0), 1);

    // An airport in the map's corner: most of the route lies off the map.
    ClearGrid();
    Terrain.Fill(0, 0, 255, 255, 12);
    Terrain.Fill(150, 230, 255, 255, 2);
    SetAirport(250, 250);
    EXPECT_EQ(BuildJetRoute(kJetSlot, 250, 250, 0), 0);
}

TEST_F(JetFlightTest, ScheduleJetStartsAFlightOnlyWithAClearRoute)
{
    ScheduleJet(kJetSlot);
    EXPECT_EQ(Jet().Active, 0); // no airport

    SetAirport(kAirportX, kAirportY);
    Hooks().WindowsOpen = {17};
    Jet().Active = 1;
    Jet().SoundCue = 1;
    ScheduleJet(kJetSlot);
    EXPECT_EQ(Jet().Active, 0); // terrain editing stops the jet
    EXPECT_EQ(Jet().SoundCue, 0);

    Hooks().WindowsOpen.clear();
    PlaceRow(6, 0, 8, 63, 65, 97);
    ScheduleJet(kJetSlot);
    EXPECT_EQ(Jet().Active, 0); // blocked: tried again next frame
    EXPECT_EQ(Jet().BaseCell[0], kAirportX);

    for (int x = 63; x <= 65; ++x) {
        Grid->Cell(8, x, 97) = kEmptyStructCell;
        UpdateColumnLevelRange(Grid.get(), x, 97);
    }
    Jet().FadeLevel = 0.7f;
    Jet().WaitTimer = 5.0f;
    ScheduleJet(kJetSlot);
    EXPECT_EQ(Jet().Active, 1);
    EXPECT_EQ(Jet().FadingIn, 1);
    EXPECT_EQ(Jet().FadingOut, 0);
    EXPECT_FLOAT_EQ(Jet().FadeLevel, 0.0f);
    EXPECT_FLOAT_EQ(Jet().WaitTimer, 0.0f);
    EXPECT_FLOAT_EQ(Jet().T, 0.0f);
}

TEST_F(JetFlightTest, FlightProfileSetsSpeedGearHeightAndPitchByT)
{
    SetAirport(kAirportX, kAirportY);
    ASSERT_EQ(BuildJetRoute(kJetSlot, kAirportX, kAirportY, 0), 0);
    struct Case {
        float T;
        int WaitState;
        float Height; // the slot's height before the frame
        float Speed, DrawnHeight, Pitch;
        int Variant;
    } cases[] = {
        {4.0f, 0, 60.0f, 111.0f, 60.0f, 0.1f, 0},
        {5.0f, 0, 60.0f, 277.0f, 60.0f, 0.1f, 1},
        {5.65f, 0, 60.0f, 218.5f, 60.0f, 0.225f, 1},
        {6.5f, 0, 60.0f, 135.3846f, 59.0f, 0.2730769f, 1},
        {6.9f, 0, 45.0f, 86.15385f, 44.8f, 0.1192308f, 1},
        {6.97f, 0, 46.0f, 48.7998f, 44.8f, 0.1f, 1},
        {7.05f, 2, 44.8f, 76.0f, 44.8f, 0.1f, 1},
        {7.5f, 2, 44.8f, 194.4444f, 44.8f, 0.1f, 1},
        {8.0f, 2, 60.0f, 250.0f, 60.0f, 0.1f, 0},
        {9.5f, 2, 300.0f, 111.0f, 300.0f, 0.1f, 0},
    };
    for (const Case& c : cases) {
        Jet().Active = 1;
        Jet().T = c.T;
        Jet().WaitState = c.WaitState;
        Jet().Speed = 111.0f;
        Jet().Pitch = 0.1f;
        Jet().Heading = 1.5f;
        Jet().Position[0] = 2000.0f;
        Jet().Position[1] = 1942.2f;
        Jet().Position[2] = c.Height;
        CraftPose pose;
        EXPECT_EQ(UpdateJetFlight(kJetSlot, 1.0f, 0.3f, &pose), 1) << c.T;
        EXPECT_NEAR(Jet().Speed, c.Speed, 1e-3) << c.T;
        EXPECT_NEAR(pose.Height, c.DrawnHeight, 1e-4) << c.T;
        EXPECT_NEAR(pose.Pitch, c.Pitch, 1e-5) << c.T;
        EXPECT_EQ(pose.Variant, c.Variant) << c.T;
        EXPECT_EQ(pose.Visible, 1);
        EXPECT_FLOAT_EQ(pose.Roll, 0.3f);
        EXPECT_FLOAT_EQ(pose.Heading, 1.5f);
        EXPECT_FLOAT_EQ(Jet().Position[2], c.Height); // only the drawn height changes
        EXPECT_FLOAT_EQ(Jet().PositionCopy[0], 2000.0f);
    }
}

// An airport standing at the centre of area block (6, 6), so that the
// block's amounts are read at their full weight and no other block lies
// near enough to count; at 11:00 on a rainy 10 June with a business climate
// of 0 the airport category counts in full. An amount put into the block is
// then the amount the area statistics give the jet at its gate.
class JetGateTest : public JetFlightTest {
protected:
    static constexpr int kGateX = 104;
    static constexpr int kGateY = 104;
    static constexpr int kGateBlock = 6 * kAreaBlockSide + 6;
    static constexpr int kAirportCategory = 20;

    void SetUp() override
    {
        JetFlightTest::SetUp();
        m_Kept.Keep(GameDate, g_Weather, g_BusinessClimate, g_PropertyTable[PropertyCellIndex(kGateX, kGateY)]);
        GameDate = GameDateRecord{2008, 6, 10, 11, 0, 0, 2, 0};
        g_Weather.Kind = kWeatherRain;
        g_BusinessClimate.Index = 0;
    }
    void TearDown() override
    {
        m_Kept.Restore();
        JetFlightTest::TearDown();
    }

private:
    KeptGlobals m_Kept;
};

TEST_F(JetGateTest, GateWaitPaysTheAirportIncomeCappedAt300Units)
{
    // One visitor unit per 100 of the area amount, rounded down, at most
    // 300, none for a negative amount; each unit books 10 (units of 10,000
    // yen) in the property record of the airport cell.
    const struct {
        int32_t Amount;
        int64_t Revenue;
    } cases[] = {
        {12'345, 1'230},    // 123 units
        {29'999, 2'990},    // 299
        {30'000, 3'000},    // 300
        {1'000'000, 3'000}, // capped at 300
        {99, 0},            // below one unit
        {-500, 0},          // a negative amount pays nothing
    };
    SetAirport(kGateX, kGateY);
    PropertyRecord& record = g_PropertyTable[PropertyCellIndex(kGateX, kGateY)];
    ASSERT_EQ(BuildJetRoute(kJetSlot, kGateX, kGateY, 0), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Amount);
        g_AreaStats.CategoryAmounts[kGateBlock][kAirportCategory] = c.Amount;
        ASSERT_EQ(CollectAreaAmount(kGateX, kGateY, 0, 0), c.Amount);
        record = PropertyRecord{};
        Jet().Active = 1;
        Jet().T = 7.02f;
        Jet().WaitState = 0;
        Jet().Speed = 20.0f;
        Jet().Position[0] = 1960.0f;
        Jet().Position[1] = 2022.2f;
        Jet().Position[2] = 50.0f;
        CraftPose pose;
        UpdateJetFlight(kJetSlot, 5.0f, 0.0f, &pose);
        EXPECT_EQ(Jet().WaitState, 1);
        EXPECT_FLOAT_EQ(Jet().Speed, 0.0f);
        EXPECT_FLOAT_EQ(Jet().WaitTimer, 120.0f);
        EXPECT_FLOAT_EQ(pose.Height, 44.8f);
        UpdateJetFlight(kJetSlot, 100.0f, 0.0f, &pose);
        UpdateJetFlight(kJetSlot, 20.0f, 0.0f, &pose); // exactly 0: still waiting
        EXPECT_EQ(record.Revenue, 0);
        EXPECT_EQ(Jet().WaitState, 1);
        UpdateJetFlight(kJetSlot, 0.5f, 0.0f, &pose);
        EXPECT_EQ(Jet().WaitState, 2);
        EXPECT_FLOAT_EQ(Jet().WaitTimer, 0.0f);
        EXPECT_EQ(record.Revenue, c.Revenue);
        EXPECT_EQ(record.Profit, c.Revenue);
        UpdateJetFlight(kJetSlot, 5.0f, 0.0f, &pose); // the take-off roll pays nothing more
        EXPECT_EQ(record.Revenue, c.Revenue);
        EXPECT_NEAR(Jet().Speed, 0.02f * 148.0f / 0.0999999f + 2.0f, 1e-3);
    }
}

TEST_F(JetFlightTest, FlightEndsAtTheLastWaypointOrOffTheMapAfterLanding)
{
    SetAirport(kAirportX, kAirportY);
    ASSERT_EQ(BuildJetRoute(kJetSlot, kAirportX, kAirportY, 0), 0);
    struct Case {
        float T, X, Y;
        int FliesOn;
    } cases[] = {
        {14.0f, 3000.0f, 3000.0f, 0},
        {13.9f, 3000.0f, 3000.0f, 1},
        {10.0f, 5180.0f, 2000.0f, 0},
        {10.0f, 5179.0f, -60.0f, 1},
        {7.0f, -61.0f, 2000.0f, 0},
        {6.0f, -4000.0f, 200.0f, 1}, // on the way in, far outside
    };
    for (const Case& c : cases) {
        Jet().Active = 1;
        Jet().SoundCue = 1;
        Jet().T = c.T;
        Jet().WaitState = 2;
        Jet().Position[0] = c.X;
        Jet().Position[1] = c.Y;
        CraftPose pose;
        EXPECT_EQ(UpdateJetFlight(kJetSlot, 1.0f, 0.0f, &pose), c.FliesOn) << c.T << " " << c.X;
        EXPECT_EQ(Jet().Active, c.FliesOn);
        EXPECT_EQ(pose.Visible, c.FliesOn);
        if (!c.FliesOn) {
            EXPECT_FLOAT_EQ(Jet().T, 0.0f);
            EXPECT_EQ(Jet().SoundCue, 0);
        }
    }
}

TEST_F(JetFlightTest, StructureClearanceReportsCountedStructuresAboveTheProbe)
{
    PlaceRow(6, 0, 5, 10, 10, 10);        // elevated part, top level 6
    PlaceRow(kKindAirport, 0, 2, 20, 20, 10);
    PlaceRow(9, 0, 4, 30, 30, 10);        // road: never counts
    PlaceRow(6, 0, 3, 0, 0, 10);
    const float airportTop = 20.0f * static_cast<float>(2 + GetStructHeightLevels(kKindAirport, 0));
    struct Case {
        float X, Y, Height;
        int Result;
        float Top;
    } cases[] = {
        {200.0f, 200.0f, 100.0f, 1, 120.0f},  // probe level 5 < 6
        {200.0f, 200.0f, 109.9f, 1, 120.0f},
        {200.0f, 200.0f, 110.0f, 0, 120.0f},  // probe level 6
        {209.9f, 190.0f, 0.0f, 1, 120.0f},    // (209.9 + 10) / 20 is still cell 10
        {400.0f, 200.0f, 10.0f, 0, airportTop},
        {600.0f, 200.0f, 10.0f, 0, 40.0f},
        {800.0f, 200.0f, 10.0f, 0, 40.0f},    // empty column
        {-25.0f, 200.0f, 10.0f, 1, 80.0f},    // -0.75 truncates to cell 0
        {-31.0f, 200.0f, 10.0f, 0, 40.0f},    // cell -1: off the grid
        {200.0f, 200.0f, 400.0f, 0, 40.0f},   // level 20: off the grid
        {200.0f, 5200.0f, 10.0f, 0, 40.0f},
    };
    for (const Case& c : cases) {
        float top = -1.0f;
        EXPECT_EQ(StructureClearance(c.X, c.Y, c.Height, &top), c.Result) << c.X << "," << c.Y << "," << c.Height;
        EXPECT_FLOAT_EQ(top, c.Top) << c.X << "," << c.Y << "," << c.Height;
    }
}

TEST_F(JetFlightTest, ApproachCorridorRefusesStructuresInTheJetsPath)
{
    SetAirport(kAirportX, kAirportY);
    ASSERT_EQ(BuildJetRoute(kJetSlot, kAirportX, kAirportY, 0), 0);
    // The jet passes (1280, 1942.2) at 134.8 (sampled 10 lower): cell
    // (64, 97), inside the band of rows 96..98.
    struct Case {
        const char* What;
        int Kind, Index, Direction, X, Y, Level, Extent;
        int Expected;
    } cases[] = {
        {"elevated track up to level 7", 6, 0, 0, 64, 97, 6, 0, 1},
        {"elevated track up to level 5", 6, 0, 0, 64, 97, 4, 0, 0},
        {"outside the band", 6, 0, 0, 64, 93, 6, 0, 0},
        {"road", 9, 0, 0, 64, 97, 6, 0, 0},
        {"underground", 6, 0, 0, 64, 97, 1, 0, 0},
        {"long station reaching under the path", 5, 0, 0, 70, 97, 6, 5, 1},
        {"waterside", kKindWaterside, 0, 0, 64, 97, 6, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInAirportApproach(c.Kind, c.Index, c.Direction, c.X, c.Y, c.Level, c.Extent), c.Expected)
            << c.What;
    g_CityStats.AirportCount = 0;
    EXPECT_EQ(IsInAirportApproach(6, 0, 0, 64, 97, 6, 0), 0);
}

TEST_F(JetFlightTest, BoxIntersectsJetPathAtTheTouchdownPoint)
{
    SetAirport(kAirportX, kAirportY);
    // Before any route: only the slot's own position is looked at.
    Jet().Position[0] = 500.0f;
    Jet().Position[1] = 500.0f;
    Jet().Position[2] = 110.0f;
    EXPECT_EQ(BoxIntersectsJetPath(490.0f, 490.0f, 90.0f, 510.0f, 510.0f, 110.0f), 1);
    EXPECT_EQ(BoxIntersectsJetPath(490.0f, 490.0f, 101.0f, 510.0f, 510.0f, 110.0f), 0);

    ASSERT_EQ(BuildJetRoute(kJetSlot, kAirportX, kAirportY, 0), 0);
    // Waypoint 7 is (1880, 1942.2) at 44.8: sampled at 34.8.
    EXPECT_EQ(BoxIntersectsJetPath(1870.0f, 1930.0f, 30.0f, 1890.0f, 1950.0f, 40.0f), 1);
    EXPECT_EQ(BoxIntersectsJetPath(1870.0f, 1930.0f, 40.0f, 1890.0f, 1950.0f, 60.0f), 0);
    EXPECT_EQ(BoxIntersectsJetPath(0.0f, 0.0f, 0.0f, 1000.0f, 1000.0f, 400.0f), 0);
}
