// The development agents' statistics, the passenger mixes drawn for boarders
// and the visiting orders' generator.
#include "platform/PlatRand.h"
#include "sim/DevelopAgent.h"
#include "sim/DevelopManager.h"
#include "sim/DevelopPassengers.h"
#include "sim/DevelopShuffle.h"
#include "world/StationTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr float kEven = 1.0f / 7.0f;

CDevelopAgent FreshAgent()
{
    CDevelopAgent agent{};
    agent.Reset();
    return agent;
}

// Restores the shuffle generator's seed after a test that sets it.
class ShuffleSeedGuard {
public:
    ShuffleSeedGuard() : m_Seed(GetDevelopShuffleSeed()) {}
    ~ShuffleSeedGuard() { SetDevelopShuffleSeed(m_Seed); }

private:
    uint32_t m_Seed;
};

} // namespace

TEST(DevelopShuffle, LehmerSequenceFromTheStartSeed)
{
    ShuffleSeedGuard guard;
    SetDevelopShuffleSeed(123'459'876);
    const uint32_t expected[] = {1'170'471'702, 995'895'880, 1'610'034'438, 3'685'539, 1'040'356'726};
    for (uint32_t value : expected)
        EXPECT_EQ(NextDevelopShuffleValue(), value);
}

TEST(DevelopShuffle, FirstSwapsAndTheShuffledOrders)
{
    ShuffleSeedGuard guard;
    // The first three swaps of a 4,225 shuffle, seen one at a time on
    // arrays that start as 0..n-1 (a single swap exchanges a and b).
    SetDevelopShuffleSeed(123'459'876);
    const int swaps[][2] = {{2302, 1959}, {3167, 7}, {2046, 683}};
    for (const auto& swap : swaps) {
        const uint32_t s1 = NextDevelopShuffleValue();
        const uint32_t s2 = NextDevelopShuffleValue();
        EXPECT_EQ(static_cast<int>((static_cast<uint64_t>(s1) * 4225) >> 31), swap[0]);
        EXPECT_EQ(static_cast<int>((static_cast<uint64_t>(s2) * 4225) >> 31), swap[1]);
    }

    // The orders Init fills: the square first, then the map, one sequence.
    SetDevelopShuffleSeed(123'459'876);
    FillDevelopVisitOrders();
    const uint16_t square[] = {2184, 366, 2074, 2477, 2161, 992, 2123, 528};
    EXPECT_TRUE(std::equal(std::begin(square), std::end(square), g_DevelopVisitOrder));
    const uint16_t map[] = {46325, 49745, 63701, 16967};
    EXPECT_TRUE(std::equal(std::begin(map), std::end(map), g_MapVisitOrder));

    // Both stay permutations.
    std::vector<uint16_t> sorted(g_DevelopVisitOrder, g_DevelopVisitOrder + kDevelopVisitCount);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < kDevelopVisitCount; ++i)
        ASSERT_EQ(sorted[i], i);
    sorted.assign(g_MapVisitOrder, g_MapVisitOrder + kMapVisitCount);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < kMapVisitCount; ++i)
        ASSERT_EQ(sorted[i], i);

    // The generator continues: a second fill gives another order.
    std::vector<uint16_t> first(g_DevelopVisitOrder, g_DevelopVisitOrder + kDevelopVisitCount);
    FillDevelopVisitOrders();
    EXPECT_FALSE(std::equal(first.begin(), first.end(), g_DevelopVisitOrder));
}

TEST(DevelopAgent, ResetGivesEvenSharesAndKeepsModeStepAndStation)
{
    CDevelopAgent agent{};
    agent.Mode = 4;
    agent.Step = 1234;
    agent.StationX = 17;
    agent.StationY = 18;
    agent.StationLevel = 2;
    agent.Budget = 500;
    agent.NeighbourCount = 9;
    agent.SampleBuffers[1][3] = 77;
    agent.Reset();
    EXPECT_EQ(agent.Mode, 4);
    EXPECT_EQ(agent.Step, 1234);
    EXPECT_EQ(agent.StationX, 17);
    EXPECT_EQ(agent.Budget, 0);
    EXPECT_EQ(agent.NeighbourCount, 0);
    for (int i = 0; i < kDevelopCategories; ++i) {
        EXPECT_FLOAT_EQ(agent.RunningShares[i], kEven);
        EXPECT_FLOAT_EQ(agent.LastProfile[i], kEven);
        EXPECT_FLOAT_EQ(agent.Shares[i], kEven);
        EXPECT_EQ(agent.Counts[i], 0);
    }
}

TEST(DevelopAgent, EndCycleScalesCountsToTheLargest)
{
    CDevelopAgent agent = FreshAgent();
    // The buffer that is not current holds the cycle's sums.
    int32_t* filled = agent.SampleBuffers[agent.SampleIndex ^ 1];
    const int32_t sums[8] = {0, 0, 30, 804 * 4225, 30, 60, 0, 1218};
    std::copy(std::begin(sums), std::end(sums), filled);
    const int before = agent.SampleIndex;
    agent.EndCycle();
    EXPECT_EQ(agent.SampleIndex, before ^ 1);
    EXPECT_EQ(agent.Counts[3], 10'000);
    EXPECT_EQ(agent.Counts[5], static_cast<int32_t>(60LL * 10'000 / (804 * 4225)));
    EXPECT_FLOAT_EQ(agent.Percentages[3], 100.0f);
    float sum = 0;
    for (float share : agent.Shares)
        sum += share;
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
    EXPECT_GT(agent.Shares[3], 0.99f);
    // The next cycle end clears what is now current and reads the other
    // buffer, which was cleared: even shares again.
    agent.EndCycle();
    for (float share : agent.Shares)
        EXPECT_FLOAT_EQ(share, kEven);
}

TEST(DevelopAgent, AddArrivalsKeepsARunningMeanAndTheMode)
{
    CDevelopAgent agent = FreshAgent();
    const float office[7] = {0, 0, 0, 1, 0, 0, 0};
    const float shops[7] = {0, 0, 0.5f, 0, 0, 0.5f, 0};
    struct Arrival {
        const float* profile;
        int n;
        int arrivals;
        float share3;
        float share2;
        int mode;
    };
    const Arrival steps[] = {
        {office, 30, 30, 1.0f, 0.0f, 3},   // the first profile replaces the even start
        {shops, 90, 120, 0.25f, 0.375f, 2}, // (1 x 30 + 0 x 90) / 120; (0 x 30 + 0.5 x 90) / 120
        {office, 0, 120, 0.25f, 0.375f, 2}, // count 0 changes nothing
    };
    for (const Arrival& step : steps) {
        agent.AddArrivals(step.profile, step.n);
        EXPECT_EQ(agent.ArrivalsCounted, step.arrivals);
        EXPECT_FLOAT_EQ(agent.RunningShares[3], step.share3);
        EXPECT_FLOAT_EQ(agent.RunningShares[2], step.share2);
        EXPECT_EQ(agent.Mode, step.mode);
    }
    EXPECT_EQ(agent.LastArrivalCount, 90);
    EXPECT_FLOAT_EQ(agent.LastProfile[5], 0.5f);
    EXPECT_EQ(agent.Budget, 0); // arrivals alone never pay
}

TEST(DevelopAgent, WeeklyResetReentersTheTotalWeightByTheDivisor)
{
    // Dominant area share index -> divisor 2 1 4 6 4 4 6.
    const int divisors[7] = {2, 1, 4, 6, 4, 4, 6};
    for (int dominant = 0; dominant < 7; ++dominant) {
        SCOPED_TRACE(dominant);
        CDevelopAgent agent = FreshAgent();
        for (int i = 0; i < 7; ++i)
            agent.Shares[i] = i == dominant ? 0.4f : 0.1f;
        agent.SampleBuffers[agent.SampleIndex][7] = 1201;
        agent.Budget = 900;
        agent.ArrivalsCounted = 50;
        agent.WeeklyReset();
        EXPECT_EQ(agent.Budget, 0);
        EXPECT_EQ(agent.ArrivalsCounted, 1201 / divisors[dominant]);
        EXPECT_EQ(agent.LastArrivalCount, 1201 / divisors[dominant]);
        EXPECT_EQ(agent.Mode, dominant);
        EXPECT_FLOAT_EQ(agent.RunningShares[dominant], 0.4f);
    }
    // A total below the divisor re-enters nothing: even running shares.
    CDevelopAgent agent = FreshAgent();
    agent.SampleBuffers[agent.SampleIndex][7] = 5;
    for (int i = 0; i < 7; ++i)
        agent.Shares[i] = i == 3 ? 0.4f : 0.1f;
    agent.WeeklyReset();
    EXPECT_EQ(agent.ArrivalsCounted, 0);
    EXPECT_FLOAT_EQ(agent.RunningShares[0], kEven);
}

// ---- Passengers at stations ---------------------------------------------------

class DevelopPassengersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Stations = g_pStationTable;
        m_Table = std::make_unique<CStationTable>();
        g_pStationTable = m_Table.get();
        m_Table->Records[4].Flags |= kStationInUse;
        m_Manager = std::make_unique<CDevelopManager>();
    }
    void TearDown() override
    {
        g_pStationTable = m_Stations;
        PlatSrand(1);
    }
    CDevelopAgent& Agent(int i) { return m_Manager->Agents[i]; }

    std::unique_ptr<CStationTable> m_Table;
    std::unique_ptr<CDevelopManager> m_Manager;

private:
    CStationTable* m_Stations = nullptr;
};

TEST_F(DevelopPassengersTest, SharesDrawAMixByTheDominantAreaShare)
{
    struct Case {
        uint32_t seed;
        int dominant; // -1: all shares equal
        int mix;
        int draws;
    };
    // rand() % 100 for seed 1: 41 67 34 ...; seed 7: 61 ...; seed 2024:
    // 48 42 49 36 37 42 (five at most 60 give entry 0); seed 12345: 84 ...
    const Case cases[] = {
        {1, -1, 6, 2},    // equal shares take row 0; 41 then 67: entry 1
        {7, -1, 2, 1},    // 61 is above 60 at once: entry 0
        {2024, -1, 2, 5}, // five draws of 60 or less: entry 0
        {2024, 4, 5, 5},
        {1, 1, 2, 2},
        {1, 5, 6, 3},     // entry 1 of row 5 is "any": a third draw, % 7
        {1, 6, 6, 1},     // index 6: rand() % 7 = 41 % 7
        {12345, 6, 3, 1}, // 7584 % 7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << " dominant " << c.dominant);
        for (int i = 0; i < 7; ++i)
            Agent(4).Shares[i] = c.dominant < 0 ? kEven : (i == c.dominant ? 0.5f : 0.05f);
        PlatSrand(c.seed);
        float out[7] = {};
        m_Manager->GetStationShares(4, out);
        for (int i = 0; i < 7; ++i)
            EXPECT_FLOAT_EQ(out[i], g_PassengerMixes[c.mix][i] / 100.0f);
        // The draws used: the next value is the seed's draw number `draws`.
        const int next = PlatRand();
        PlatSrand(c.seed);
        for (int i = 0; i < c.draws; ++i)
            PlatRand();
        EXPECT_EQ(next, PlatRand());
    }
}

TEST_F(DevelopPassengersTest, StationsNotInUseOrOutOfRangeGiveEvenSharesAndTakeNothing)
{
    const float profile[7] = {0, 0, 1, 0, 0, 0, 0};
    for (int station : {3, -1, 100, 250}) {
        SCOPED_TRACE(station);
        PlatSrand(1);
        float out[7] = {};
        m_Manager->GetStationShares(station, out);
        for (float share : out)
            EXPECT_FLOAT_EQ(share, kEven);
        EXPECT_EQ(PlatRand(), 41); // no draw was taken
        m_Manager->AddStationPassengers(station, profile, 40);
    }
    for (int i = 0; i < kDevelopAgentCount; ++i)
        EXPECT_EQ(Agent(i).Budget, 0);
}

TEST_F(DevelopPassengersTest, AlightingPassengersFillTheBudget)
{
    const float profile[7] = {0, 0.5f, 0.5f, 0, 0, 0, 0};
    m_Manager->AddStationPassengers(4, profile, 0); // count 0: nothing at all
    EXPECT_EQ(Agent(4).Budget, 0);
    EXPECT_EQ(Agent(4).ArrivalsCounted, 0);
    EXPECT_EQ(Agent(4).LastArrivalCount, 0);
    m_Manager->AddStationPassengers(4, profile, 120);
    m_Manager->AddStationPassengers(4, profile, 30);
    EXPECT_EQ(Agent(4).Budget, 150);
    EXPECT_EQ(Agent(4).ArrivalsCounted, 150);
    EXPECT_EQ(Agent(4).Mode, 1);
    // A negative count lowers the budget, never below 0.
    m_Manager->AddStationPassengers(4, profile, -400);
    EXPECT_EQ(Agent(4).Budget, 0);
}
