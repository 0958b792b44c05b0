// The development manager's schedule (agent steps per game second, the hour
// and day passes), the binding of agents to stations and of roads to the
// access grid, the registration of a loaded map and the post-load order.
#include "world/StructureWorldFixture.h"

#include "sim/DevelopManager.h"
#include "world/StationTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

class DevelopManagerTest : public StructureWorldTest {
protected:
    void SetUp() override
    {
        StructureWorldTest::SetUp();
        Manager = std::make_unique<CDevelopManager>();
    }
    // A ground station of two tracks, platform 5, direction 0, bound to its
    // agent as the station building reports it.
    StationRecord& BindStation(int slot, int kind, int x, int y)
    {
        StationRecord& record = PlaceStation(slot, kind, 2, 5, 0, x, y, 2);
        UpdateAllColumns();
        Manager->OnStructurePlaced(kKindStation, x, y, 0, 2, 1, 0);
        return record;
    }
    std::vector<int32_t> StationArea() const
    {
        return {Manager->StationAreaGrid, Manager->StationAreaGrid + kDevelopMapCells};
    }
    std::vector<int32_t> Access() const { return {Manager->AccessGrid, Manager->AccessGrid + kDevelopMapCells}; }
    static bool AllZero(const std::vector<int32_t>& grid)
    {
        return std::all_of(grid.begin(), grid.end(), [](int32_t v) { return v == 0; });
    }
    std::unique_ptr<CDevelopManager> Manager;
};

TEST_F(DevelopManagerTest, OneAgentStepPerGameSecondKeepsTheRest)
{
    BindStation(0, kStationGround, 120, 120);
    struct Frame {
        int64_t delta;
        int agentIndex;
        int64_t kept;
        int step0;
    };
    const Frame frames[] = {
        {2'500, 2, 500, 1}, // agents 0 and 1; only station 0 is in use
        {400, 2, 900, 1},
        {100, 3, 0, 1},
        {0, 3, 0, 1},
        {-50, 3, 0, 1},     // no time backwards
        {99'000, 2, 0, 2},  // agents 3..99, 0 and 1: agent 0 steps again
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.delta);
        Manager->Advance(f.delta);
        EXPECT_EQ(Manager->AgentIndex, f.agentIndex);
        EXPECT_EQ(Manager->SecondAccum, f.kept);
        EXPECT_EQ(Manager->Agents[0].Step, f.step0);
    }
    // 2 + 1 + 99 agent steps: each moves the map pass and the rebuild by
    // one cell, whether or not its station is in use.
    EXPECT_EQ(Manager->MapPassPosition, 102);
    EXPECT_EQ(Manager->RebuildPosition, 102);
    EXPECT_EQ(Manager->Agents[1].Step, 0);
}

TEST_F(DevelopManagerTest, HourAndDayPasses)
{
    BindStation(0, kStationGround, 120, 120);
    BindStation(1, kStationGround, 30, 30);
    Manager->Agents[0].Budget = 500;
    Manager->Agents[2].Budget = 70; // no station: skipped by the weekly reset
    // Each Advance below also runs one agent step: let it fall on a record
    // without a station, so no building step spends a budget (whether one
    // builds depends on the shared rand's state).
    auto idleAgentStep = [this] { Manager->AgentIndex = 50; };

    // The last second of an hour: the hourly index moves on.
    Manager->HourAccum = 3'599'000;
    idleAgentStep();
    Manager->Advance(1'000);
    EXPECT_EQ(Manager->HourlyStation, 1);
    EXPECT_EQ(Manager->HourAccum, 0);

    // Days 1..6 of the week keep the budgets; day 0 empties them.
    Manager->DayOfWeek = 5;
    Manager->DayAccum = 86'399'000;
    idleAgentStep();
    Manager->Advance(1'000);
    EXPECT_EQ(Manager->DayOfWeek, 6);
    EXPECT_EQ(Manager->Agents[0].Budget, 500);
    Manager->DayAccum = 86'399'000;
    idleAgentStep();
    Manager->Advance(1'000);
    EXPECT_EQ(Manager->DayOfWeek, 0);
    EXPECT_EQ(Manager->Agents[0].Budget, 0);
    EXPECT_EQ(Manager->Agents[2].Budget, 70);
}

TEST_F(DevelopManagerTest, BindingAndUnbindingRestoreTheStationAreaExactly)
{
    // Station type -> whether it lays an area (stamps 13, 16, 10; type 3 none).
    const struct {
        int kind;
        bool area;
    } cases[] = {{kStationGround, true}, {kStationElevated, true}, {kStationUnderground, true}, {kStationRailYard, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Grid = std::make_unique<CStructMap>();
        ASSERT_TRUE(AllocateStructMap(Grid.get()));
        g_pStructMap = Grid.get();
        Stations = std::make_unique<CStationTable>();
        g_pStationTable = Stations.get();
        Manager = std::make_unique<CDevelopManager>();

        // A second station already bound nearby: its area must stay as it is.
        BindStation(1, kStationGround, 90, 90);
        const std::vector<int32_t> before = StationArea();
        const int neighboursBefore = Manager->Agents[1].NeighbourCount;
        EXPECT_EQ(neighboursBefore, 1); // its own owner cell

        const StationRecord& record = BindStation(0, c.kind, 100, 96);
        EXPECT_EQ(StationArea() != before, c.area);
        const CDevelopAgent& agent = Manager->Agents[0];
        EXPECT_EQ(agent.StationX, 100);
        EXPECT_EQ(agent.StationY, 96);
        EXPECT_EQ(agent.StationLevel, 2);
        EXPECT_EQ(agent.NeighbourCount, 2);                  // both owner cells
        EXPECT_EQ(Manager->Agents[1].NeighbourCount, 2);      // and the newcomer's
        if (c.area) {
            int x = 0, y = 0, w = 0, d = 0, dir = 0;
            GetStationAreaRect(record, &x, &y, &w, &d, &dir);
            EXPECT_GT(Manager->GetStationArea(x, y), before[static_cast<size_t>(y * 256 + x)]);
        }

        Manager->OnStructureRemoved(2, 100, 96);
        EXPECT_EQ(StationArea(), before);
        EXPECT_EQ(Manager->Agents[1].NeighbourCount, neighboursBefore);
    }
}

TEST_F(DevelopManagerTest, AStationRebuiltAfterItsCellsWentIsStillLifted)
{
    // The station extension removes the old cells before it reports the
    // old owner: the record still names the area to lift.
    BindStation(0, kStationGround, 100, 96);
    ASSERT_FALSE(AllZero(StationArea()));
    Grid->Cell(2, 100, 96) = kEmptyStructCell;
    Manager->OnStructureRemoved(2, 100, 96);
    EXPECT_TRUE(AllZero(StationArea()));
}

TEST_F(DevelopManagerTest, RoadsAndLevelCrossingsStampTheAccessGrid)
{
    const struct {
        int kind;
        int index;
        bool stamps;
    } cases[] = {{kKindRoad, 0, true}, {kKindRoad, 3, true}, {kKindTrack, 52, true}, {kKindTrack, 54, true},
                 {kKindTrack, 51, false}, {kKindTrack, 55, false}, {11, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.index);
        PlaceOwner(2, 0, 5, c.kind, c.index, 0); // at the map's edge: the stamp is clipped
        UpdateAllColumns();
        Manager->OnStructurePlaced(c.kind, 0, 5, 0, 2, c.index, 0);
        const std::vector<int32_t> laid = Access();
        EXPECT_EQ(!AllZero(laid), c.stamps);
        if (c.stamps) {
            EXPECT_EQ(Manager->GetAccess(0, 5), 13); // stamp 6: radius 12, centre 13
        }
        Manager->OnStructureRemoved(2, 0, 5);
        EXPECT_TRUE(AllZero(Access()));
        Grid->Cell(2, 0, 5) = kEmptyStructCell;
    }
}

TEST_F(DevelopManagerTest, RegistrationOfAMapMatchesThePlacements)
{
    BindStation(0, kStationGround, 120, 120);
    BindStation(1, kStationElevated, 110, 100);
    PlaceOwner(2, 60, 70, kKindRoad, 0, 0);
    UpdateAllColumns();
    Manager->OnStructurePlaced(kKindRoad, 60, 70, 0, 2, 0, 0);
    const std::vector<int32_t> area = StationArea();
    const std::vector<int32_t> access = Access();

    auto registered = std::make_unique<CDevelopManager>();
    registered->RegisterAllStructures();
    EXPECT_EQ(std::vector<int32_t>(registered->StationAreaGrid, registered->StationAreaGrid + kDevelopMapCells), area);
    EXPECT_EQ(std::vector<int32_t>(registered->AccessGrid, registered->AccessGrid + kDevelopMapCells), access);
    EXPECT_EQ(registered->Agents[0].StationX, 120);
    EXPECT_EQ(registered->Agents[1].StationY, 100);
    // With flag 1 each agent counts for itself only: the same counts.
    EXPECT_EQ(registered->Agents[0].NeighbourCount, Manager->Agents[0].NeighbourCount);
    EXPECT_EQ(registered->Agents[1].NeighbourCount, Manager->Agents[1].NeighbourCount);
    EXPECT_EQ(registered->Agents[0].NeighbourCount, 2);
}

TEST_F(DevelopManagerTest, AfterLoadRebuildsTheLevelGridOnlyWithoutALoadedOne)
{
    PlaceOwner(2, 40, 50, 11, 0, 0);
    BindStation(0, kStationGround, 120, 120);
    for (bool loaded : {true, false}) {
        SCOPED_TRACE(loaded);
        for (uint16_t& level : Manager->LevelGrid)
            level = 3;
        Manager->Agents[0].Budget = 999;
        Manager->AfterLoad(loaded);
        EXPECT_EQ(Manager->Agents[0].Budget, 0);
        EXPECT_EQ(Manager->Agents[0].StationX, 120); // registered again
        EXPECT_EQ(Manager->GetLevel(40, 50) == 3, loaded);
        EXPECT_EQ(Manager->GetLevel(0, 0) == 3, loaded);
    }
}
