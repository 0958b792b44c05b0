// The event routes: one frame's motion of an aircraft on a closed 40-point
// route (splines rebuilt at every evaluation), and the obstacle scan of a
// route (500 samples of three points) on an empty map.
#include "sim/EventRoute.h"
#include "sim/EventSlot.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void EventBenchSetRoute(int slot, int points)
{
    ResetEventSlot(slot);
    ResetEventRoute(slot);
    for (int k = 0; k < points; ++k) {
        const float a = 6.2831855f * static_cast<float>(k) / static_cast<float>(points);
        g_EventRouteX[slot * kEventRouteStride + k] = 2560.0f + 800.0f * std::cos(a);
        g_EventRouteY[slot * kEventRouteStride + k] = 2560.0f + 800.0f * std::sin(a);
        g_EventRouteH[slot * kEventRouteStride + k] = 180.0f;
    }
    EventSlot& s = g_EventSlots[slot];
    s.Active = 1;
    s.RouteMode = 1;
    s.Speed = 60.0f;
    s.Throttle = 1.0f;
    s.Position[0] = 3360.0f, s.Position[1] = 2560.0f, s.Position[2] = 180.0f;
}

void BM_AdvanceEventSlotClosed40(benchmark::State& state)
{
    EventBenchSetRoute(7, 40);
    for (auto _ : state) {
        float x, y, h, heading, pitch, roll;
        AdvanceEventSlot(7, 1, 0.5f, x, y, h, heading, pitch, roll);
        benchmark::DoNotOptimize(x);
    }
    ResetEventSlot(7);
    ResetEventRoute(7);
}
BENCHMARK(BM_AdvanceEventSlotClosed40);

void BM_MaxRouteObstacleHeight(benchmark::State& state)
{
    EventBenchSetRoute(6, 5);
    g_EventSlots[6].RouteMode = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(MaxRouteObstacleHeight(6));
    ResetEventSlot(6);
    ResetEventRoute(6);
}
BENCHMARK(BM_MaxRouteObstacleHeight);

} // namespace
