#pragma once
// The development's visiting orders and the generator that shuffles them.
// g_DevelopVisitOrder is a permutation of the 4,225 cells of the 65 x 65
// square around a station (v = cell (v mod 65 - 32, v / 65 - 32) relative
// to the station); g_MapVisitOrder a permutation of all 65,536 map cells
// (v = cell (v mod 256, v / 256)). Both are refilled and shuffled by
// CDevelopManager::Init.
#include <cstddef>
#include <cstdint>

constexpr int kDevelopVisitCount = 4225;
constexpr int kMapVisitCount = 65536;

extern uint16_t g_DevelopVisitOrder[kDevelopVisitCount];
extern uint16_t g_MapVisitOrder[kMapVisitCount];

// The development's own Lehmer generator: seed = 69,621 x seed mod
// (2^31 - 1), starting at 123,459,876 when the program starts and never
// reseeded. Returns the new seed.
uint32_t NextDevelopShuffleValue();
// The generator's current seed (for tests and diagnostics).
uint32_t GetDevelopShuffleSeed();
// Sets the seed; the program never calls it (tests restore the state).
void SetDevelopShuffleSeed(uint32_t seed);

// 5 x n swaps of entries floor(s1 x n / 2^31) and floor(s2 x n / 2^31) with
// s1, s2 two successive generator values.
void ShuffleOrder(uint16_t* order, int n);
// Fills both orders with 0, 1, 2, ... and shuffles them (square first).
void FillDevelopVisitOrders();
