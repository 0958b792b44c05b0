/*
 * Checks how a material request takes units from yard cells or puts them back, and how the yards
 * are counted and laid out. A test fills grid cells, builds a MaterialRequest with Request or
 * Load, runs TransportMaterials or BeginMaterialTransport, then compares the request, the cells
 * and the calls recorded by the booking hooks. Grid, clock, gate and record lists are shared
 * state, so a later step in a test starts from what the earlier ones left. The last tests place
 * factories and large material yards and check which owner their cells resolve to.
 */
#include "world/ConstructionMaterials.h"

#include "ConstructionFixture.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>
#include <vector>

namespace {

// Level used for most cells here. Searches also look one level up and one down, and 2 leaves room
// for both.
constexpr int kGround = 2;

// Arguments of one booking call. A transfer is booked per cell with its unit count, so taking 3
// units from one cell gives one entry with Units 3, not three entries.
struct BookCall {
    int Source;
    int Units;
    int X;
    int Y;
    int Level;
};
// File-level lists, because the hooks are plain functions with no test object to write to. Entries
// outlive a test, so SetUp has to empty both.
std::vector<BookCall> g_MaterialsLoads;
std::vector<BookCall> g_MaterialsUnloads;

void MaterialsRecordLoad(int source, int units, int x, int y, int level)
{
    g_MaterialsLoads.push_back({source, units, x, y, level});
}
void MaterialsRecordUnload(int source, int units, int x, int y, int level)
{
    g_MaterialsUnloads.push_back({source, units, x, y, level});
}

class ConstructionMaterialsTest : public ConstructionWorldTest {
protected:
    // The base set-up runs first, so the recording hooks go in last and are the ones in force when
    // the test body starts.
    void SetUp() override
    {
        ConstructionWorldTest::SetUp();
        g_MaterialsLoads.clear();
        g_MaterialsUnloads.clear();
        g_GameHooks.BookMaterialLoad = MaterialsRecordLoad;
        g_GameHooks.BookMaterialUnload = MaterialsRecordUnload;
    }

    // A request at (x, y, level) that moves everything at once (interval 0).
    static MaterialRequest Request(int direction, int source, int amount, int moved, int x, int y, int level)
    {
        MaterialRequest r;
        // Setting the running state by hand lets a test call TransportMaterials directly.
        // BeginMaterialTransport would first overwrite Interval and, for an unload, Amount. The
        // position is cast to signed 16-bit values, so a coordinate off the map such as -40 keeps
        // its sign.
        r.State = kMaterialRequestRunning;
        r.Direction = static_cast<uint16_t>(direction);
        r.Amount = static_cast<uint16_t>(amount);
        r.Moved = static_cast<uint16_t>(moved);
        r.Source = static_cast<uint16_t>(source);
        r.X = static_cast<int16_t>(x);
        r.Y = static_cast<int16_t>(y);
        r.Level = static_cast<int16_t>(level);
        return r;
    }
    // A load starts with nothing moved, so Amount is its whole need. Unloads are built through
    // Request with direction 1 and carry their units in Moved.
    static MaterialRequest Load(int source, int amount, int x, int y, int level = kGround)
    {
        return Request(kMaterialLoad, source, amount, 0, x, y, level);
    }
};

// A cell's units are its index minus a base that depends on the kind: 0 for kind 40, 3 for 36 and
// 1 for 28. Kind 36 with index 11 therefore holds 11 - 3 = 8. An index below the base, or a kind
// that is no yard, gives -1, which keeps "no yard" apart from an empty yard at 0. Reading has no
// cap at eight, as index 12 of kind 40 shows.
TEST_F(ConstructionMaterialsTest, YardUnitsByKind)
{
    struct Case {
        int Kind;
        int Index;
        int Units;
    };
    const Case cases[] = {
        {40, 0, 0}, {40, 7, 7}, {40, 12, 12}, {36, 0, -1}, {36, 2, -1}, {36, 3, 0}, {36, 11, 8},
        {28, 0, -1}, {28, 1, 0}, {28, 9, 8},  {19, 0, -1}, {43, 1, -1}, {0, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetYardCellUnits(c.Kind, c.Index), c.Units) << c.Kind << "/" << c.Index;
}

TEST_F(ConstructionMaterialsTest, MaterialYardsOnlyRequestIgnoresFactoryAndPortYards)
{
    PutYard(kGround, 99, 99, kKindFactory, 3 + 5); // first of ring 1, 5 units
    PutYard(kGround, 100, 99, kKindPort, 1 + 4);   // second, 4 units
    PutMaterials(kGround, 101, 101, 3);

    // The wanted 10 units are not there: the two nearer yards are of other kinds, so 3 units from
    // (101, 101) are all the request gets, and it stays running to be called again.
    MaterialRequest r = Load(kMaterialSourceMaterialYards, 10, 100, 100);
    EXPECT_EQ(TransportMaterials(r), kMaterialRequestRunning);
    EXPECT_EQ(r.Moved, 3);
    EXPECT_EQ(r.MovedThisCall, 3);
    EXPECT_EQ(UnitsAt(kGround, 101, 101), 0);
    EXPECT_EQ(Grid->Cell(kGround, 101, 101).Index, 0);
    EXPECT_EQ(UnitsAt(kGround, 99, 99), 5);
    EXPECT_EQ(UnitsAt(kGround, 100, 99), 4);
    EXPECT_EQ(Scene->ObjectSceneFlag, 1);
    ASSERT_EQ(g_MaterialsLoads.size(), 1U);
    EXPECT_EQ(g_MaterialsLoads[0].Source, 2);
    EXPECT_EQ(g_MaterialsLoads[0].Units, 3);
    EXPECT_EQ(g_MaterialsLoads[0].X, 101);
    EXPECT_EQ(g_MaterialsLoads[0].Y, 101);
    EXPECT_EQ(g_MaterialsLoads[0].Level, kGround);

    // Source 0 takes from all three kinds, in search order, and stops when
    // satisfied; the cells keep their kind's index base.
    PutMaterials(kGround, 101, 101, 3);
    // The 7 units come as 5 from the factory yard and 2 from the port yard; the search ends before
    // it reaches the material yard. Both cells end at index 3 for different reasons: the factory
    // yard is empty at its base of 3, while the port yard still holds 2 above its base of 1.
    MaterialRequest any = Load(kMaterialSourceAnyYard, 7, 100, 100);
    EXPECT_EQ(TransportMaterials(any), kMaterialRequestSatisfied);
    EXPECT_EQ(any.Moved, 7);
    EXPECT_EQ(UnitsAt(kGround, 99, 99), 0);
    EXPECT_EQ(Grid->Cell(kGround, 99, 99).Index, 3);
    EXPECT_EQ(UnitsAt(kGround, 100, 99), 2);
    EXPECT_EQ(Grid->Cell(kGround, 100, 99).Index, 3);
    EXPECT_EQ(UnitsAt(kGround, 101, 101), 3);
}

TEST_F(ConstructionMaterialsTest, UnloadFillsACellToEightAndMovesOn)
{
    struct Case {
        bool SecondCell;
        uint16_t State;
        int Kept;
        int Second;
    };
    // The request carries 4 units and the cell at (100, 100) has room for one, since 7 + 1 = 8.
    // Without a second cell 3 units stay in the request and it keeps running. With one at (102,
    // 102) those 3 go there and the request is satisfied. The -1 is a filler that is not compared.
    const Case cases[] = {{false, kMaterialRequestRunning, 3, -1}, {true, kMaterialRequestSatisfied, 0, 3}};
    for (const Case& c : cases) {
        PutMaterials(kGround, 100, 100, 7);
        PutYard(kGround, 99, 99, kKindFactory, 3); // an empty factory yard takes nothing
        if (c.SecondCell)
            PutMaterials(kGround, 102, 102, 0);
        MaterialRequest r = Request(1, kMaterialSourceAnyYard, 0, 4, 100, 100, kGround);
        r.Interval = 500;
        // Beginning an unload sets the interval to 0 and takes the carried units as the amount, so
        // the amount of 0 given above becomes 4.
        EXPECT_EQ(BeginMaterialTransport(r), c.State);
        EXPECT_EQ(r.Interval, 0);
        EXPECT_EQ(r.Amount, 4);
        EXPECT_EQ(r.Moved, c.Kept);
        EXPECT_EQ(r.MovedThisCall, 4 - c.Kept);
        EXPECT_EQ(UnitsAt(kGround, 100, 100), 8);
        // The empty factory yard lies on ring 1, nearer than (102, 102) on ring 2, and is still
        // passed over when unloading.
        EXPECT_EQ(UnitsAt(kGround, 99, 99), 0);
        if (c.SecondCell) {
            EXPECT_EQ(UnitsAt(kGround, 102, 102), c.Second);
        }
        ASSERT_GE(g_MaterialsUnloads.size(), 1U);
        EXPECT_EQ(g_MaterialsUnloads[0].Units, 1);
        // The second case needs the same start as the first. The list is emptied so entry 0 is
        // again the first booking, and the column's level range is recomputed because the cell was
        // written directly.
        g_MaterialsUnloads.clear();
        Grid->Cell(kGround, 102, 102) = kEmptyStructCell;
        UpdateColumnLevelRange(Grid.get(), 102, 102);
    }

    // A full cell is passed over; source 2 puts nothing anywhere.
    PutMaterials(kGround, 100, 100, 8);
    PutMaterials(kGround, 101, 101, 0);
    MaterialRequest yardsOnly = Request(1, kMaterialSourceMaterialYards, 2, 2, 100, 100, kGround);
    EXPECT_EQ(TransportMaterials(yardsOnly), kMaterialRequestRunning);
    EXPECT_EQ(UnitsAt(kGround, 101, 101), 0);
    EXPECT_EQ(yardsOnly.Moved, 2);
}

// Each request takes one unit and so empties the nearest cell that still has one. The next request
// must go one cell further along the path, which makes the bookings spell out the search order.
TEST_F(ConstructionMaterialsTest, SearchFollowsTheSquareSpiral)
{
    // One unit on every cell of rings 0 to 2 around (100, 100).
    for (int y = 98; y <= 102; ++y)
        for (int x = 98; x <= 102; ++x)
            PutMaterials(kGround, x, y, 1);
    // A ring starts at its corner with the lowest x and y, then runs along +x, +y, -x and -y back
    // to just before the start. The list has 1 + 8 + 16 = 25 entries, one for each filled cell.
    const std::vector<std::pair<int, int>> expected = {
        {100, 100},                                                                       // ring 0
        {99, 99},  {100, 99},  {101, 99},  {101, 100}, {101, 101}, {100, 101}, {99, 101}, // ring 1
        {99, 100},
        {98, 98},  {99, 98},   {100, 98},  {101, 98},  {102, 98},                         // ring 2, +x
        {102, 99}, {102, 100}, {102, 101}, {102, 102},                                    // +y
        {101, 102}, {100, 102}, {99, 102}, {98, 102},                                     // -x
        {98, 101}, {98, 100},  {98, 99},                                                  // -y
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        MaterialRequest r = Load(kMaterialSourceMaterialYards, 1, 100, 100);
        // These two checks are fatal because the next lines index the list with i, which would be
        // out of range if a request had booked nothing.
        ASSERT_EQ(TransportMaterials(r), kMaterialRequestSatisfied) << i;
        ASSERT_EQ(g_MaterialsLoads.size(), i + 1);
        EXPECT_EQ(g_MaterialsLoads[i].X, expected[i].first) << i;
        EXPECT_EQ(g_MaterialsLoads[i].Y, expected[i].second) << i;
    }
}

// The request's own level is searched through all 15 rings before the level above, and that one
// before the level below. A cell 15 columns away on the same level is therefore used before the
// cell directly overhead. The cells are placed in another order than they are found, so placement
// order cannot explain the result.
TEST_F(ConstructionMaterialsTest, ThreeLevelPassesWithinFifteenCells)
{
    const int level = 5;
    PutMaterials(level + 2, 100, 100, 1); // two levels up: never
    PutMaterials(level, 116, 100, 1);     // ring 16: never
    PutMaterials(level - 1, 100, 100, 1); // third pass
    PutMaterials(level + 1, 100, 100, 1); // second pass
    PutMaterials(level, 115, 100, 1);     // first pass, at the edge
    const std::array<std::array<int, 3>, 3> expected = {{{115, 100, level}, {100, 100, level + 1},
                                                         {100, 100, level - 1}}};
    for (size_t i = 0; i < expected.size(); ++i) {
        MaterialRequest r = Load(kMaterialSourceMaterialYards, 1, 100, 100, level);
        ASSERT_EQ(TransportMaterials(r), kMaterialRequestSatisfied) << i;
        EXPECT_EQ(g_MaterialsLoads.back().X, expected[i][0]);
        EXPECT_EQ(g_MaterialsLoads.back().Y, expected[i][1]);
        EXPECT_EQ(g_MaterialsLoads.back().Level, expected[i][2]);
    }
    // The three reachable cells are empty by now. What is left lies two levels up or on ring 16,
    // so the request finds nothing and keeps running.
    MaterialRequest r = Load(kMaterialSourceMaterialYards, 1, 100, 100, level);
    EXPECT_EQ(TransportMaterials(r), kMaterialRequestRunning);
    EXPECT_EQ(r.Moved, 0);
    EXPECT_EQ(UnitsAt(level + 2, 100, 100), 1);
    EXPECT_EQ(UnitsAt(level, 116, 100), 1);

    // At the map's corners and top and bottom levels the search stays on
    // the grid.
    PutMaterials(0, 0, 0, 2);
    PutMaterials(15, 255, 255, 2);
    // From (3, 2) the corner (0, 0) is on ring 3, so that ring and the one before it already reach
    // past the edge. The pass for the level below 0 must be left out as well.
    MaterialRequest low = Load(kMaterialSourceMaterialYards, 2, 3, 2, 0);
    EXPECT_EQ(TransportMaterials(low), kMaterialRequestSatisfied);
    MaterialRequest high = Load(kMaterialSourceMaterialYards, 2, 250, 255, 15);
    EXPECT_EQ(TransportMaterials(high), kMaterialRequestSatisfied);
    // Even 15 rings around x = -40 reach no further than x = -25, so no cell of the map is met.
    // The call returns with the request still running.
    MaterialRequest outside = Load(kMaterialSourceMaterialYards, 2, -40, 300, 20);
    EXPECT_EQ(TransportMaterials(outside), kMaterialRequestRunning);
}

// A port request serves the port whose owner cell is at the request's position. It uses yard cells
// that resolve to that owner and ignores other ports' yards and material yards, however near.
TEST_F(ConstructionMaterialsTest, PortRequestUsesOnlyItsOwnPortsYard)
{
    Grid->Cell(kGround, 120, 120) = kEmptyStructCell;
    Grid->Cell(kGround, 120, 120).Kind = kKindPort;
    UpdateColumnLevelRange(Grid.get(), 120, 120);
    // The last two arguments lead from the yard cell to its owner. 0x01 and 0x02 go back from
    // (121, 122) to (120, 120). With the top bit set they go forward, so 0x8A and 0x89 lead from
    // (120, 121) by 10 and 9 to (130, 130).
    PutYard(kGround, 121, 122, kKindPort, 1 + 2, 0x01, 0x02); // owner (120, 120)
    PutYard(kGround, 120, 121, kKindPort, 1 + 6, 0x8A, 0x89); // owner (130, 130)
    PutMaterials(kGround, 119, 119, 5);

    MaterialRequest r = Load(kMaterialSourcePort, 5, 120, 120);
    EXPECT_EQ(TransportMaterials(r), kMaterialRequestRunning);
    EXPECT_EQ(r.Moved, 2);
    EXPECT_EQ(UnitsAt(kGround, 121, 122), 0);
    EXPECT_EQ(UnitsAt(kGround, 120, 121), 6);
    EXPECT_EQ(UnitsAt(kGround, 119, 119), 5);

    // Unloading goes back into the same yard.
    MaterialRequest back = Request(1, kMaterialSourcePort, 0, 3, 120, 120, kGround);
    EXPECT_EQ(BeginMaterialTransport(back), kMaterialRequestSatisfied);
    EXPECT_EQ(UnitsAt(kGround, 121, 122), 3);
    EXPECT_EQ(UnitsAt(kGround, 120, 121), 6);
    EXPECT_EQ(UnitsAt(kGround, 119, 119), 5);
}

TEST_F(ConstructionMaterialsTest, SpentCapacityEndsTheSearch)
{
    // The gate allows one unit; an interval of 0 sets no time limit. The
    // call ends although the cell still holds units.
    PutMaterials(kGround, 100, 100, 4);
    MaterialRequest r = Load(kMaterialSourceMaterialYards, 5, 100, 100);
    // The gate must be set after the request is built, because constructing a MaterialRequest
    // clears it. The call uses it up and leaves it at 0.
    g_MaterialTransportGate = 1;
    EXPECT_EQ(TransportMaterials(r), kMaterialRequestRunning);
    EXPECT_EQ(r.Moved, 1);
    EXPECT_EQ(UnitsAt(kGround, 100, 100), 3);
    EXPECT_EQ(g_MaterialTransportGate, 0);

    // An unload whose amount is below what it carries (a damaged record).
    PutMaterials(kGround, 110, 110, 0);
    // TransportMaterials is called directly because BeginMaterialTransport would raise the amount
    // to the 5 units carried. With the amount left at 1, one unit goes into the cell, 4 stay in
    // the request, and it does not count as satisfied.
    MaterialRequest unload = Request(1, kMaterialSourceAnyYard, 1, 5, 110, 110, kGround);
    EXPECT_EQ(TransportMaterials(unload), kMaterialRequestRunning);
    EXPECT_EQ(unload.Moved, 4);
    EXPECT_EQ(UnitsAt(kGround, 110, 110), 1);

    // A load of source 0 that already holds more than it wants takes
    // nothing.
    MaterialRequest over = Request(kMaterialLoad, kMaterialSourceAnyYard, 2, 3, 100, 100, kGround);
    EXPECT_EQ(TransportMaterials(over), kMaterialRequestRunning);
    EXPECT_EQ(over.Moved, 3);
    EXPECT_EQ(UnitsAt(kGround, 100, 100), 3);
}

TEST_F(ConstructionMaterialsTest, IntervalPacesTheTransfers)
{
    PutMaterials(kGround, 100, 100, 8);
    MaterialRequest r = Load(kMaterialSourceMaterialYards, 8, 100, 100);
    r.Interval = 5000;
    g_GameClock.FrameDelta = 1000;
    // Four calls bring the elapsed time to 4000 of 5000 and move nothing. The fifth reaches the
    // interval, moves one unit and sets the elapsed time back to 0.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(TransportMaterials(r), kMaterialRequestRunning);
        EXPECT_EQ(r.Elapsed, 1000 * i);
        EXPECT_EQ(r.MovedThisCall, 0);
    }
    EXPECT_EQ(UnitsAt(kGround, 100, 100), 8);
    EXPECT_EQ(TransportMaterials(r), kMaterialRequestRunning);
    EXPECT_EQ(r.Elapsed, 0);
    EXPECT_EQ(r.MovedThisCall, 1);
    EXPECT_EQ(UnitsAt(kGround, 100, 100), 7);

    // A frame longer than two intervals still moves one unit a call.
    g_GameClock.FrameDelta = 60000;
    EXPECT_EQ(TransportMaterials(r), kMaterialRequestRunning);
    EXPECT_EQ(r.MovedThisCall, 1);
    EXPECT_EQ(UnitsAt(kGround, 100, 100), 6);

    // The gate skips the wait.
    g_GameClock.FrameDelta = 1;
    g_MaterialTransportGate = 1;
    EXPECT_EQ(TransportMaterials(r), kMaterialRequestRunning);
    EXPECT_EQ(r.MovedThisCall, 1);
    EXPECT_EQ(r.Elapsed, 0);
}

TEST_F(ConstructionMaterialsTest, FinishedRequestsReturnAtOnceAndResetReArms)
{
    PutMaterials(kGround, 100, 100, 8);
    for (const uint16_t state : {kMaterialRequestSatisfied, kMaterialRequestEnded}) {
        MaterialRequest r = Load(kMaterialSourceMaterialYards, 3, 100, 100);
        r.State = state;
        // The stale 9 shows that even a call that does no work clears the per-call count. It
        // clears the gate too, so the permission does not carry over to another request.
        r.MovedThisCall = 9;
        g_MaterialTransportGate = 1;
        EXPECT_EQ(TransportMaterials(r), state);
        EXPECT_EQ(r.MovedThisCall, 0);
        EXPECT_EQ(g_MaterialTransportGate, 0);
    }
    EXPECT_EQ(UnitsAt(kGround, 100, 100), 8);

    MaterialRequest load = Load(kMaterialSourceMaterialYards, 3, 100, 100);
    load.State = kMaterialRequestSatisfied;
    load.Moved = 3;
    load.Elapsed = 77;
    load.MovedThisCall = 1;
    g_MaterialTransportGate = 1;
    // Resetting goes back to the start of a round, which depends on direction. A load starts with
    // nothing moved, while an unload starts with its whole amount still carried, here 6.
    ResetMaterialRequest(load);
    EXPECT_EQ(load.State, kMaterialRequestIdle);
    EXPECT_EQ(load.Moved, 0);
    EXPECT_EQ(load.Elapsed, 0);
    EXPECT_EQ(load.MovedThisCall, 0);
    EXPECT_EQ(g_MaterialTransportGate, 0);
    MaterialRequest unload = Request(1, kMaterialSourceAnyYard, 6, 0, 100, 100, kGround);
    ResetMaterialRequest(unload);
    EXPECT_EQ(unload.Moved, 6);

    // Default construction clears the gate as a side effect. Code that builds a request between
    // setting the gate and transporting loses the permission.
    g_MaterialTransportGate = 1;
    const MaterialRequest fresh;
    EXPECT_EQ(g_MaterialTransportGate, 0);
    EXPECT_EQ(fresh.State, 0);
}

TEST_F(ConstructionMaterialsTest, CountNearbyMaterials)
{
    // 120 cells of 12 units: need 0 counts up to 1000.
    for (int y = 90; y < 100; ++y)
        for (int x = 90; x < 102; ++x)
            PutMaterials(kGround, x, y, 12);
    // The 120 cells hold 1440 units and all lie within 15 rings of (95, 95). A need of 0 stops at
    // 1000, while a positive need is its own limit: 30 stops the count at 30, and 5000 is never
    // reached, so the full 1440 comes back.
    EXPECT_EQ(CountNearbyMaterials(kMaterialSourceMaterialYards, 0, 95, 95, kGround), 1000);
    EXPECT_EQ(CountNearbyMaterials(kMaterialSourceMaterialYards, 30, 95, 95, kGround), 30);
    EXPECT_EQ(CountNearbyMaterials(kMaterialSourceMaterialYards, 5000, 95, 95, kGround), 1440);
    EXPECT_EQ(UnitsAt(kGround, 95, 95), 12); // counting takes nothing

    // Together the yards hold 5 + 4 + 3 + 2 = 14 units. The material yards sit one level above and
    // one below the position asked for, so their 5 units are counted when all three levels are
    // searched.
    PutYard(kGround, 200, 200, kKindFactory, 3 + 5);
    PutYard(kGround, 201, 200, kKindPort, 1 + 4);
    PutMaterials(kGround + 1, 202, 200, 3);
    PutMaterials(kGround - 1, 199, 200, 2);
    struct Case {
        int Source;
        int Need;
        int Count;
    };
    const Case cases[] = {
        {kMaterialSourceAnyYard, 0, 14},
        {kMaterialSourceAnyYard, 6, 6},
        {kMaterialSourcePort, 0, 4}, // any port's yard
        {kMaterialSourceMaterialYards, 0, 5},
        {kMaterialSourceMaterialYards, 4, 4},
        {kMaterialSourceMaterialYards, -1, 0},
        {3, 0, 5}, // any other source: the material yards alone
        {7, 4, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountNearbyMaterials(c.Source, c.Need, 200, 200, kGround), c.Count)
            << "source " << c.Source << " need " << c.Need;
}

// For size 1 in direction 0 placed at x = 50, y = 50, the owner is at (48, 50). The factory covers
// x 46 to 48 and the yard x 49 to 50, both on y 49 to 50. Their 6 + 4 cells are the 5 x 2 area
// exactly.
TEST_F(ConstructionMaterialsTest, FactoryAndYardTileTheWholeFootprint)
{
    FactoryBlockLayout whole;
    FactoryBlockLayout yard;
    ASSERT_EQ(GetFactoryLayout(1, 0, whole), 1);
    ASSERT_EQ(GetFactoryYardLayout(1, 0, yard), 1);
    EXPECT_EQ(whole.Width, 5);
    EXPECT_EQ(whole.Depth, 2);
    EXPECT_EQ(yard.Width, 2);
    EXPECT_EQ(yard.Depth, 2);
    EXPECT_EQ(yard.Dx, 1); // the +x side of the factory
    EXPECT_EQ(yard.Dy, -1);

    for (int size = 0; size <= 2; ++size) {
        for (int dir = 0; dir < 4; ++dir) {
            ASSERT_EQ(GetFactoryLayout(size, dir, whole), 1);
            ASSERT_EQ(GetFactoryYardLayout(size, dir, yard), 1);
            const int x = 50;
            const int y = 50;
            const int ownerX = x + whole.Dx;
            const int ownerY = y + whole.Dy;
            // A multiset keeps duplicates, so a cell covered by both factory and yard would differ
            // from the area just as a gap would.
            std::multiset<std::pair<int, int>> cells;
            const int w = GetStructSizeX(kKindFactory, size, dir);
            const int d = GetStructSizeY(kKindFactory, size, dir);
            // The factory runs from its owner towards lower x and y, while the yard runs from its
            // own low corner upwards. The whole area again runs downwards from the placement cell.
            for (int r = 0; r < d; ++r)
                for (int c = 0; c < w; ++c)
                    cells.insert({ownerX - c, ownerY - r});
            for (int r = 0; r < yard.Depth; ++r)
                for (int c = 0; c < yard.Width; ++c)
                    cells.insert({ownerX + yard.Dx + c, ownerY + yard.Dy + r});
            std::multiset<std::pair<int, int>> area;
            for (int r = 0; r < whole.Depth; ++r)
                for (int c = 0; c < whole.Width; ++c)
                    area.insert({x - c, y - r});
            EXPECT_EQ(cells, area) << "size " << size << " direction " << dir;
            int fw = 0;
            int fd = 0;
            GetStructureFootprint(kKindFactory, size, dir, &fw, &fd);
            EXPECT_EQ(fw, whole.Width) << "size " << size << " direction " << dir;
            EXPECT_EQ(fd, whole.Depth) << "size " << size << " direction " << dir;
        }
    }
    // Sizes outside 0 to 2 are refused with 0 and leave the caller's layout as it was.
    FactoryBlockLayout untouched{7, 7, 7, 7};
    EXPECT_EQ(GetFactoryLayout(3, 0, untouched), 0);
    EXPECT_EQ(GetFactoryYardLayout(-1, 0, untouched), 0);
    EXPECT_EQ(untouched.Width, 7);
    EXPECT_EQ(PlaceFactoryWithYard(Grid.get(), 1, 3, 0, 50, 50, kGround), kPlacementRefused);
}

TEST_F(ConstructionMaterialsTest, LargeMaterialYardPointsAtItsCorner)
{
    // With 1 as the second argument the call reports whether the yard would fit; with 0 it builds
    // and returns 0.
    EXPECT_EQ(PlaceMaterialYard(Grid.get(), 1, 14, 0, 20, 20, kGround), kPlacementFits);
    EXPECT_EQ(PlaceMaterialYard(Grid.get(), 0, 14, 1, 20, 20, kGround), 0);
    for (int y = 18; y <= 20; ++y) {
        for (int x = 18; x <= 20; ++x) {
            const StructCell& c = Grid->Cell(kGround, x, y);
            EXPECT_EQ(c.Kind, kKindMaterialYard);
            EXPECT_EQ(c.Index, 0);
            int level = kGround;
            // ResolveOwnerCell rewrites the position in place, so each cell starts from fresh
            // copies. The corner cell (20, 20) must resolve to itself.
            int ox = x;
            int oy = y;
            ResolveOwnerCell(Grid.get(), &level, &ox, &oy);
            EXPECT_EQ(ox, 20);
            EXPECT_EQ(oy, 20);
        }
    }
    EXPECT_EQ(Grid->Cell(kGround, 20, 20).State, 4);
    EXPECT_TRUE(IsEmptyStructCell(Grid->Cell(kGround, 17, 20)));
    EXPECT_TRUE(IsEmptyStructCell(Grid->Cell(kGround, 20, 17)));

    // Over the yard it fits once that is cleared; off the map it does not.
    EXPECT_EQ(PlaceMaterialYard(Grid.get(), 1, 14, 0, 21, 21, kGround), kPlacementFitsAfterClearing);
    // Index 15 reaches three cells back from its corner, as the (57, 57) check below shows. From
    // (2, 2) that would be -1, off the map.
    EXPECT_EQ(PlaceMaterialYard(Grid.get(), 1, 15, 0, 2, 2, kGround), kPlacementRefused);

    PlaceMaterialYard(Grid.get(), 0, 13, 0, 40, 40, kGround);
    EXPECT_EQ(Grid->Cell(kGround, 40, 40).State, 2);
    EXPECT_EQ(Grid->Cell(kGround, 39, 39).Kind, kKindMaterialYard);
    PlaceMaterialYard(Grid.get(), 0, 15, 0, 60, 60, kGround);
    EXPECT_EQ(Grid->Cell(kGround, 60, 60).State, 8);
    EXPECT_EQ(Grid->Cell(kGround, 57, 57).Kind, kKindMaterialYard);
}

TEST_F(ConstructionMaterialsTest, FactoryWithYardAndItsMaterials)
{
    EXPECT_EQ(PlaceFactoryWithYard(Grid.get(), 1, 1, 0, 60, 60, kGround), kPlacementFits);
    EXPECT_EQ(PlaceFactoryWithYard(Grid.get(), 0, 1, 0, 60, 60, kGround), 0);
    // Medium factory, direction 0: owner (58, 60), yard (59..60, 59..60).
    EXPECT_EQ(Grid->Cell(kGround, 58, 60).Kind, kKindFactory);
    // The owner's index is the factory size, 1. The yard cells carry index 3, which is an empty
    // yard, so a new factory starts without units.
    EXPECT_EQ(Grid->Cell(kGround, 58, 60).Index, 1);
    for (int y = 59; y <= 60; ++y) {
        for (int x = 59; x <= 60; ++x) {
            EXPECT_EQ(Grid->Cell(kGround, x, y).Kind, kKindFactory);
            EXPECT_EQ(Grid->Cell(kGround, x, y).Index, 3);
            int level = kGround;
            int ox = x;
            int oy = y;
            ResolveOwnerCell(Grid.get(), &level, &ox, &oy);
            EXPECT_EQ(ox, 58);
            EXPECT_EQ(oy, 60);
        }
    }
    EXPECT_EQ(PlaceFactoryWithYard(Grid.get(), 1, 1, 0, 60, 60, kGround), kPlacementFitsAfterClearing);
    EXPECT_EQ(PlaceFactoryWithYard(Grid.get(), 1, 2, 0, 1, 1, kGround), kPlacementRefused);

    // Units produced into the yard are taken by a source-0 request and
    // refused to a source-2 one.
    Grid->Cell(kGround, 60, 60).Index = 3 + 6;
    MaterialRequest yardsOnly = Load(kMaterialSourceMaterialYards, 4, 60, 60);
    EXPECT_EQ(TransportMaterials(yardsOnly), kMaterialRequestRunning);
    EXPECT_EQ(yardsOnly.Moved, 0);
    MaterialRequest any = Load(kMaterialSourceAnyYard, 4, 60, 60);
    EXPECT_EQ(TransportMaterials(any), kMaterialRequestSatisfied);
    EXPECT_EQ(UnitsAt(kGround, 60, 60), 2);
}

} // namespace
