/*
 * Gathers the structure weights of the square around a station and turns them into the shares the
 * agent works with. Samples go to the buffer that is not current, so the finished cycle stays
 * readable meanwhile; EndCycle swaps the two and derives Counts, Percentages and Shares. Arrivals
 * take a separate path through AddArrivals into RunningShares, whose largest entry sets Mode.
 * WeeklyReset joins the paths by feeding the area shares back in as arrivals, so it needs a cycle
 * ended before it.
 */
#include "sim/DevelopAgent.h"

#include "sim/DevelopCellTests.h"
#include "sim/DevelopPassengers.h"
#include "sim/StructPriceTable.h"
#include "world/StructMap.h"
#include "world/TerrainQueries.h"

#include <algorithm>

namespace {

constexpr float kAgentEvenShare = 1.0f / 7.0f;
constexpr int32_t kAgentCountScale = 10'000;

void FillDevelopEven(float* values)
{
    for (int i = 0; i < kDevelopCategories; ++i)
        values[i] = kAgentEvenShare;
    values[kDevelopCategories] = 0.0f;
}

} // namespace

void CDevelopAgent::Reset()
{
    NeighbourCount = 0;
    SampleIndex = 0;
    std::fill(&SampleBuffers[0][0], &SampleBuffers[0][0] + 16, 0);
    std::fill(Counts, Counts + kDevelopCategories, 0);
    FillDevelopEven(RunningShares);
    FillDevelopEven(LastProfile);
    Budget = 0;
    ArrivalsCounted = 0;
    LastArrivalCount = 0;
    // With both buffers zero this yields zero counts and even shares.
    EndCycle();
}

void CDevelopAgent::WeeklyReset()
{
    FillDevelopEven(RunningShares);
    FillDevelopEven(LastProfile);
    ArrivalsCounted = 0;
    Budget = 0;
    LastArrivalCount = 0;
    const int i = LargestShareIndex(Shares, kDevelopCategories);
    // Slot 7 of the current buffer is the last finished cycle's total weight. ArrivalsCounted is
    // already 0 here, so the area shares replace the even running shares outright; when n is 0,
    // Mode keeps its old value.
    const int n = SampleBuffers[SampleIndex & 1][7] / g_WeeklyDivisors[i];
    if (n > 0)
        AddArrivals(Shares, n);
}

void CDevelopAgent::EndCycle()
{
    int32_t* current = SampleBuffers[SampleIndex & 1];
    // The old current buffer must be emptied before the swap, because it takes the next cycle's
    // sums.
    std::fill(current, current + 8, 0);
    SampleIndex = (SampleIndex & 1) ^ 1;
    const int32_t* filled = SampleBuffers[SampleIndex];
    std::copy(filled, filled + kDevelopCategories, Counts);

    // Starting at 1 avoids a division by zero for an empty square. Sums of 300 and 150 become
    // counts 10,000 and 5,000, percentages 100 and 50, and shares 2/3 and 1/3.
    int32_t m = 1;
    for (int i = 0; i < kDevelopCategories; ++i)
        m = std::max(m, Counts[i]);
    // The sums of a busy square reach millions: scale in 64 bits.
    for (int i = 0; i < kDevelopCategories; ++i)
        Counts[i] = static_cast<int32_t>(static_cast<int64_t>(Counts[i]) * kAgentCountScale / m);

    float sum = 0.0f;
    for (int i = 0; i < kDevelopCategories; ++i) {
        Percentages[i] = static_cast<float>(Counts[i]) / 10000.0f * 100.0f;
        sum += Percentages[i];
    }
    for (int i = 0; i < kDevelopCategories; ++i)
        Shares[i] = sum == 0.0f ? kAgentEvenShare : Percentages[i] / sum;
}

void CDevelopAgent::SampleCell(int x, int y)
{
    const StructCell* ground = GetDevelopGroundCell(x, y);
    if (ground == nullptr)
        return;
    const StructCell& cell = *ground;
    if (cell.Kind == kKindEmpty)
        return;
    // A continuation cell counts as (43, 0), so a structure counts once, at
    // its owner cell.
    const int index = cell.Kind == kKindContinuation ? 0 : cell.Index;
    const StructPriceRecord* record = FindStructPriceRecord(cell.Kind, index);
    if (record == nullptr)
        return;
    int32_t* buffer = SampleBuffers[(SampleIndex & 1) ^ 1];
    for (int i = 0; i < kDevelopCategories; ++i)
        buffer[i] += record->Tallies[i];
    buffer[7] += record->AreaValue;
}

void CDevelopAgent::Sample()
{
    // Step 0 is offset (-32, -32), step 100 is (3, -31) and step 4,224 is (32, 32).
    SampleCell(StationX + Step % kDevelopSquareSide - kDevelopSquareRadius,
               StationY + Step / kDevelopSquareSide - kDevelopSquareRadius);
}

void CDevelopAgent::AddArrivals(const float* profile, int n)
{
    if (n == 0)
        return;
    for (int i = 0; i < kDevelopCategories; ++i)
        LastProfile[i] = profile[i];
    LastArrivalCount = n;
    const int64_t total64 = static_cast<int64_t>(ArrivalsCounted) + n;
    const int32_t total = static_cast<int32_t>(std::clamp<int64_t>(total64, INT32_MIN, INT32_MAX));
    // Weighted mean: 30 passengers at share 0.2 and 10 more at 0.6 give (6 + 6) / 40 = 0.3.
    // ArrivalsCounted must still hold the old count here.
    for (int i = 0; i < kDevelopCategories; ++i) {
        if (total > 0)
            RunningShares[i] = (RunningShares[i] * static_cast<float>(ArrivalsCounted) +
                                profile[i] * static_cast<float>(n)) /
                               static_cast<float>(total);
        else
            RunningShares[i] = 0.0f;
    }
    ArrivalsCounted = total;
    Mode = LargestShareIndex(RunningShares, kDevelopCategories);
}

int CDevelopAgent::DrawPassengerMix() const
{
    return DrawMixForShareIndex(LargestShareIndex(Shares, kDevelopCategories));
}
